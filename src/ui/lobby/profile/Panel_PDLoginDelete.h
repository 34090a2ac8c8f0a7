#pragma once

#include "engine/scene/Component.h"

class Button;

namespace PlayerData {
class LastData;
}

struct ZuvLoginInfo;

// The account dialogs of the account page: confirm the sign-out, the account is now bound to a provider, and that
// provider's sign-in belongs to another account, with the offer to switch to it. At most one shows.
class Panel_PDLoginDelete : public Component {
public:
    enum class PanelType { delete_, bindOk, isHave, no };
    static constexpr float RestartDelay = 0.1f;

    void PanelOpen(PanelType type);
    void Btn_PanelClose() { PanelOpen(PanelType::no); }
    void Btn_LoginDelete() { PanelOpen(PanelType::delete_); }
    void Btn_LoginDeleteReal();
    void Btn_LoginBink(int typeNum);
    void Btn_BindOk();
    void Btn_IsHave();

    // By PanelType.
    std::array<Part<SceneObject>, 3> dialogs;
    Part<Button> btn_signOut, btn_switch;

    COMPONENT(Panel_PDLoginDelete, Component, dialogs, btn_signOut, btn_switch)

protected:
    void OnCreate() override;

private:
    void TakeBind(int type, const ZuvLoginInfo& info);
    void TakeSwitch(const ZuvLoginInfo& info);
    Routine SceneLoadDelay();

    Ref<PlayerData::LastData> lastData;
};
