/*
 * Loads the login reward record, then opens or closes the panel by whether a day can be claimed or
 * the player asked for it. BeginPresent stores the callback and the asked flag before it requests
 * anything, since OnLoadedData and OnClose depend on them.
 */
#include "ui/lobby/boxes/Panel_FFDLoginReward.h"

#include "engine/core/Log.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"

DEFINE_SCREEN(Panel_FFDLoginReward, Btn_RewardAllItem)

void Panel_FFDLoginReward::BeginPresent(Callback<> onComplete, bool asked) {
    onCompleteAct = std::move(onComplete);
    isAsked = asked;
    const auto holder = PlayerData::PD_LoginReward::Instance();
    // The load waits for the update check to answer, and goes ahead whatever that answer says.
    holder->CheckUpdate({this,
                         [this, holder](const std::string&) {
                             holder->LoadFFDloginReward({this, &Panel_FFDLoginReward::OnLoadedData}, false);
                         }},
                        false);
}

void Panel_FFDLoginReward::OnLoadedData(const UserLoginReward::FFDLoginReward& record) {
    // A focus day of -1 means that no day can be claimed.
    const bool claimable = record.mFocusDay() != -1;
    PanelOpen(claimable || isAsked, true);
    btn_all->object->SetActive(claimable);
    obj_later->SetActive(!claimable);
    rewardItemGroup->SetUserData(record, {this, [] { Log::Info("OnGotReawrd"); }});
}

void Panel_FFDLoginReward::Btn_RewardAllItem() {
    // The panel closes only from the group's callback, and that close runs onCompleteAct.
    rewardItemGroup->OnGotAllReward({this, [this] { PanelOpen(false, true); }});
}

void Panel_FFDLoginReward::Control_ExitShow() {
    // Offered on entry, it stands for the lobby, whose back key asks to quit.
    if (isAsked) return Btn_PanelClose();
    UIControl::Instance()->PanelAndroidQuit()->PanelOpen(true, true);
}

void Panel_FFDLoginReward::OnClose() {
    UIPanel::OnClose();
    if (onCompleteAct) onCompleteAct();
}
