#pragma once

// Asks for the runtime permissions the game needs, one after the other, and answers once: "ok" when all are granted,
// "fail" when one stays refused after a plain request and one with its reason, "notsupport" without an activity
// link. It sits beside the first scene's root, which starts it. A request whose answer never comes leaves it waiting
// (the player may take their time over a dialog); a second start meanwhile is ignored.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Zarn_AndroidPermission : public Component {
public:
    std::vector<std::string> perString;
    // The reason shown with the second request of the permission at the same position.
    std::vector<std::string> perInfo;

    Zarn_AndroidPermission();

    void CheakAndGetPre(Callback<std::string> callback);
    bool IsRunning() const { return isPer; }

    // The reasons in the player's language, one for each permission; wired by the app.
    static std::function<std::vector<std::string>()>& RationaleTexts();

    COMPONENT(Zarn_AndroidPermission, Component)

protected:
    void OnCreate() override;

private:
    Routine CheakPerDelay(int count);
    void Finish(const std::string& result);

    Callback<std::string> OnPerBack;
    bool isPer = false;
};
