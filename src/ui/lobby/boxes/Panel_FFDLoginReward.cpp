#include "ui/lobby/boxes/Panel_FFDLoginReward.h"

#include "engine/core/Log.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"

DEFINE_SCREEN(Panel_FFDLoginReward, Btn_RewardAllItem)

void Panel_FFDLoginReward::BeginPresent(Callback<> onComplete) {
    onCompleteAct = std::move(onComplete);
    const auto holder = PlayerData::PD_LoginReward::Instance();
    holder->CheckUpdate({this,
                         [this, holder](const std::string&) {
                             holder->LoadFFDloginReward({this, &Panel_FFDLoginReward::OnLoadedData}, false);
                         }},
                        false);
}

void Panel_FFDLoginReward::OnLoadedData(const UserLoginReward::FFDLoginReward& record) {
    record.mFocusDay() == -1 ? PanelOpen(false, true) : PanelOpen(true, true);
    rewardItemGroup->SetUserData(record, {this, [] { Log::Info("OnGotReawrd"); }});
}

void Panel_FFDLoginReward::Btn_RewardAllItem() {
    rewardItemGroup->OnGotAllReward({this, [this] { PanelOpen(false, true); }});
}

void Panel_FFDLoginReward::Control_ExitShow() {
    UIControl::Instance()->PanelAndroidQuit()->PanelOpen(true, true);
}

void Panel_FFDLoginReward::OnClose() {
    UIPanel::OnClose();
    if (onCompleteAct) onCompleteAct();
}
