#include "ui/lobby/profile/Panel_PDLoginDelete.h"

#include "backend/DBClient.h"
#include "data/text/DataLang.h"
#include "engine/scene/Scene.h"
#include "playerdata/LastData.h"
#include "services/ZarnLoginManager.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AccountDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"

DEFINE_COMPONENT(Panel_PDLoginDelete, Btn_PanelClose, Btn_LoginDelete, Btn_LoginDeleteReal, Btn_LoginBink, Btn_BindOk,
                 Btn_IsHave)

using PlayerData::LastData;

namespace {

constexpr int SignOutFailedText = 2;  // Of the group net.
constexpr int BindFailedText = 9;     // Of the group load.
constexpr int SwitchFailedText = 17;  // Of the group load.

void NoTimeOut() {
    Panel_Delay::Instance()->PanelShow();
}

}  // namespace

void Panel_PDLoginDelete::OnCreate() {
    dialogs = {Child("Show/LoginDelete"), Child("Show/LoginBindOk"), Child("Show/LoginIsHave")};
    for (const Ref<SceneObject>& dialog : dialogs) dialog->SetActive(false);
    lastData = LastData::Instance();
}

void Panel_PDLoginDelete::PanelOpen(PanelType type) {
    for (size_t index = 0; index < dialogs.size(); ++index) {
        dialogs[index]->SetActive(index == static_cast<size_t>(type));
    }
}

void Panel_PDLoginDelete::Btn_LoginDeleteReal() {
    NoTimeOut();
    ZarnLoginManager::Instance()->LoginOut({this, [this](bool isOut) {
                                                if (!isOut) {
                                                    return Panel_Delay::Instance()->ShowDelayResult(
                                                        Lang(LangGroup::net, SignOutFailedText));
                                                }
                                                const auto changed = UIControl::Instance()->PanelAccountChance();
                                                changed->Require<Panel_AccountChance>()->Btn_ReLogin();
                                                changed->PanelOpen(false, true);
                                                PanelOpen(PanelType::no);
                                            }});
}

void Panel_PDLoginDelete::Btn_LoginBink(int typeNum) {
    NoTimeOut();
    ZarnLoginManager::Instance()->GetLoginInfo(
        static_cast<LoginType>(typeNum),
        {this, [this, typeNum](const ZuvLoginInfo& info) { TakeBind(typeNum, info); }});
}

void Panel_PDLoginDelete::TakeBind(int type, const ZuvLoginInfo& info) {
    if (info.error == ZuvLoginInfo::Ok) {
        lastData->zuvLogin = {LastData::LoginState::zuvOk, static_cast<LoginType>(type), info.account, info.session};
        lastData->SetLoginTypeLast(type);
        lastData->SetHaveGuestLogin(false);
        lastData->AddListLoginType(type);
        PanelOpen(PanelType::bindOk);
        return Panel_Delay::Instance()->ShowDelayResult("");
    }
    if (info.error == ZuvLoginInfo::BindInUse) {
        PanelOpen(PanelType::isHave);
        return Panel_Delay::Instance()->ShowDelayResult("");
    }
    Panel_Delay::Instance()->ShowDelayResult(Lang(LangGroup::load, BindFailedText));
}

// Starts again from the title, which only makes sense with a server.
void Panel_PDLoginDelete::Btn_BindOk() {
    if (!Scene::Find<DBClient>()) return;
    lastData->ResetGameInfo();
    StartRoutine("SceneLoadDelay", SceneLoadDelay());
}

Routine Panel_PDLoginDelete::SceneLoadDelay() {
    co_await Seconds{RestartDelay};
    Panel_Delay::Instance()->ShowDelayResult("");
    Scene::Load("frist");
    PanelOpen(PanelType::no);
}

void Panel_PDLoginDelete::Btn_IsHave() {
    ZarnLoginManager::Instance()->LoginByHash({this, &Panel_PDLoginDelete::TakeSwitch});
}

void Panel_PDLoginDelete::TakeSwitch(const ZuvLoginInfo& info) {
    if (info.error != ZuvLoginInfo::Ok) {
        return Panel_Delay::Instance()->ShowDelayResult(Lang(LangGroup::load, SwitchFailedText));
    }
    lastData->zuvLogin = {LastData::LoginState::zuvOk, info.type, info.account, info.session};
    lastData->SetLoginTypeLast(static_cast<int>(info.type));
    lastData->AddListLoginType(static_cast<int>(info.type));
    PanelOpen(PanelType::bindOk);
    Btn_BindOk();
}
