/*
 * Runs the account dialogs and the requests behind them: signing out, binding a provider, and
 * switching to the account that already holds it. Each request goes out through ZarnLoginManager
 * with a callback wrapped by the screen's Busy, and the answer picks the next dialog or a short
 * message. A successful bind or switch rewrites the shared LastData sign-in, after which
 * Btn_BindOk restarts from the first scene.
 */
#include "ui/lobby/profile/Panel_PDLoginDelete.h"

#include "backend/DBClient.h"
#include "data/text/TextKey.h"
#include "data/text/TextKeys.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Controls.h"
#include "playerdata/LastData.h"
#include "services/ZarnLoginManager.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/dialogs/AccountDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"

DEFINE_COMPONENT(Panel_PDLoginDelete, Btn_PanelClose, Btn_LoginDelete, Btn_LoginDeleteReal, Btn_LoginBink, Btn_BindOk,
                 Btn_IsHave)

using PlayerData::LastData;

void Panel_PDLoginDelete::OnCreate() {
    for (const Ref<SceneObject> dialog : dialogs) dialog->SetActive(false);
    lastData = LastData::Instance();
}

void Panel_PDLoginDelete::PanelOpen(PanelType type) {
    // PanelType doubles as the index into dialogs; no is 3, one past the last, so it matches none
    // and hides them all.
    for (size_t index = 0; index < dialogs.size(); ++index) {
        dialogs[index]->SetActive(index == static_cast<size_t>(type));
    }
}

void Panel_PDLoginDelete::Btn_LoginDeleteReal() {
    const auto take = [this](bool isOut) {
        // A failed sign-out leaves the confirm dialog up, so the player can try again.
        if (!isOut) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::net_2));
        const auto changed = UIControl::Instance()->PanelAccountChance();
        changed->Require<Panel_AccountChance>()->Btn_ReLogin();
        changed->PanelOpen(false, true);
        PanelOpen(PanelType::no);
    };
    ZarnLoginManager::Instance()->LoginOut(object->GetInParents<UIScreen>()->Busy<bool>(btn_signOut, {this, take}));
}

void Panel_PDLoginDelete::Btn_LoginBink(int typeNum) {
    const auto take = [this, typeNum](const ZuvLoginInfo& info) { TakeBind(typeNum, info); };
    ZarnLoginManager::Instance()->GetLoginInfo(
        static_cast<LoginType>(typeNum), object->GetInParents<UIScreen>()->Busy<ZuvLoginInfo>(nullptr, {this, take}));
}

void Panel_PDLoginDelete::TakeBind(int type, const ZuvLoginInfo& info) {
    if (info.error == ZuvLoginInfo::Ok) {
        // The state becomes zuvOk, not the ok that LoginReset tests for, so the account pages
        // don't count this as signed in yet.
        lastData->zuvLogin = {LastData::LoginState::zuvOk, static_cast<LoginType>(type), info.account, info.session};
        lastData->SetLoginTypeLast(type);
        lastData->SetHaveGuestLogin(false);
        lastData->AddListLoginType(type);
        return PanelOpen(PanelType::bindOk);
    }
    // Nothing has been stored at this point, so declining the switch keeps the present sign-in.
    if (info.error == ZuvLoginInfo::BindInUse) return PanelOpen(PanelType::isHave);
    Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::load_9));
}

// Starts again from the title, which only makes sense with a server.
void Panel_PDLoginDelete::Btn_BindOk() {
    if (!Scene::Find<DBClient>()) return;
    lastData->ResetGameInfo();
    // The restart runs as a routine, so the load comes RestartDelay (0.1 seconds) after the stored
    // game info is reset.
    StartRoutine("SceneLoadDelay", SceneLoadDelay());
}

Routine Panel_PDLoginDelete::SceneLoadDelay() {
    co_await Seconds{RestartDelay};
    Panel_Delay::Instance()->ShowDelayResult("");
    Scene::Load("frist");
    PanelOpen(PanelType::no);
}

void Panel_PDLoginDelete::Btn_IsHave() {
    ZarnLoginManager::Instance()->LoginByHash(
        object->GetInParents<UIScreen>()->Busy<ZuvLoginInfo>(btn_switch, {this, &Panel_PDLoginDelete::TakeSwitch}));
}

void Panel_PDLoginDelete::TakeSwitch(const ZuvLoginInfo& info) {
    if (info.error != ZuvLoginInfo::Ok) {
        return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::load_17));
    }
    // The type comes from the answer here, since Btn_IsHave, unlike Btn_LoginBink, is not told
    // which provider was pressed.
    lastData->zuvLogin = {LastData::LoginState::zuvOk, info.type, info.account, info.session};
    lastData->SetLoginTypeLast(static_cast<int>(info.type));
    lastData->AddListLoginType(static_cast<int>(info.type));
    PanelOpen(PanelType::bindOk);
    // A switch restarts without waiting for a tap; if no DBClient is found, the bindOk dialog
    // stays up and its button can try again.
    Btn_BindOk();
}
