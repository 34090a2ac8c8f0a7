#pragma once

#include <string>

#include "data/guide/DataBeginer.h"
#include "engine/scene/Component.h"

class Button;
class Text;

// A large card for a mode or a side: a button, a glow while it is the chosen one, and a lock over it until the
// player's level opens what it leads to.
class ChoiceCard : public Component {
public:
    Part<SceneObject> light, lock;
    Part<Text> lockText;
    Part<SceneObject> focusRing;  // Rings the card while the keys' focus is on it.

    Ref<Button> Press() const;
    void SetUsable(bool usable);
    // What a press of the card says while it is not usable for a reason other than its level lock.
    void SetRefusal(std::string why);
    void SetChosen(bool chosen);
    // Answers whether the part is open.
    bool ShowLevelLock(DataBeginer::GamePart part, int playerLevel, bool onTwoLines);
    // The lock over a card that the level has opened but that needs what the game lacks now, such as the servers:
    // `shown` on the card, `why` answers a press. The card is not usable.
    void ShowLockedBy(std::string shown, std::string why);

    COMPONENT(ChoiceCard, Component, light, lock, lockText, focusRing)

protected:
    void OnCreate() override;
    void OnLateStep() override;

private:
    void TellWhyNot();

    std::string lockReason, otherReason;
};
