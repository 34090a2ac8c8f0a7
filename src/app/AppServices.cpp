/*
 * Sets up what the whole app shares and ties separate layers together with callbacks. Start finds
 * or creates the one component, and OnCreate adds the log and the exception catcher before it sets
 * the language, reads the service configuration and connects the ad hooks, the ranked room and the
 * framework. After that, OnStep shows two notices that have to wait for a suitable screen; the
 * state behind them is set elsewhere and only checked here.
 */
#include "app/AppServices.h"

#include "app/FrameworkStart.h"
#include "backend/DBClient.h"
#include "data/GManager.h"
#include "data/config/ServiceConfigBook.h"
#include "data/log/ExcetionCatcher.h"
#include "data/log/OutputLog.h"
#include "data/text/DataLang.h"
#include "data/text/TextLocaliza.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Xml.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/screen/G_ScreenSizeCtrl.h"
#include "match/world/voice/YouMeTalkTool.h"
#include "playerdata/LastData.h"
#include "playerdata/system/PD_Net.h"
#include "services/Analytics_Zarn.h"
#include "services/SystemDialogs.h"
#include "services/ZarnZuvManager.h"
#include "services/share/ShareService.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/LinkDialogs.h"
#include "ui/rooms/RankedRoomLink.h"

DEFINE_COMPONENT(AppServices)

void AppServices::Start() {
    Scene::FindOrCreate<AppServices>("AppServices");
}

void AppServices::OnCreate() {
    object->Add<OutputLog>();
    object->Add<ExcetionCatcher>();
    // The client is looked up anew for each report, because it may be made long after this point.
    // With none in the scene, as in offline play, the report is not sent.
    ExcetionCatcher::OnReport->Add(this, [](const std::string& report) {
        if (const auto client = Scene::Find<DBClient>()) client->SendExceptionData(report);
    });
    // The change can come in the middle of a match, so the handler only notes the debt; OnStep
    // pays it once IsCalm agrees.
    G_ScreenSizeCtrl::OnLowered().Add(this, [this] { owesLoweredNotice = true; });

    DataLang::SetLanguage(DataLang::StartupLanguage());
    ServiceConfigBook::LoadXML(XmlNode::Load("serviceconfigbook"));
    Analytics_Zarn::Instance();
    WireAdVoiceChat();
    RoomsUI::WireRankedRoom();
    StartFramework(*this);
}

// The ad road quiets the match's voice chat while the app is away, and asks to go back to the start after long away.
void AppServices::WireAdVoiceChat() {
    // The tool is searched for at each call and not kept, since it need not exist yet or any more.
    // Without it this gives null: the two getters below then answer false and the two setters do
    // nothing.
    const auto voice = [] {
        const Ref<YouMeTalkTool> tool = Scene::FindCached<YouMeTalkTool>();
        return tool ? &tool->YouMeVoice() : nullptr;
    };
    auto& hooks = ZarnZuvManager::Voice();
    hooks.inMatch = [] { return GameData::GManager::Instance().lastScene == SceneType::levelStart; };
    hooks.getMicrophoneMute = [voice] { return voice() && voice()->IsMicrophoneMuted(); };
    hooks.getSpeakerMute = [voice] { return voice() && voice()->IsSpeakerMuted(); };
    hooks.setMicrophoneMute = [voice](bool mute) {
        if (auto* chat = voice()) chat->SetMicrophoneMute(mute);
    };
    hooks.setSpeakerMute = [voice](bool mute) {
        if (auto* chat = voice()) chat->SetSpeakerMute(mute);
    };
    hooks.showToStart = [] {
        if (const Ref<Panel_NetRelink> relink = Panel_NetRelink::Instance()) relink->ShowToStart();
    };
    auto& relinks = ZarnZuvManager::Relinks();
    relinks.relink = [](std::function<void(bool)> done) {
        PlayerData::PD_Net::Instance()->Net_Relink({Unowned, std::move(done)}, false);
    };
    relinks.openDialog = [] {
        if (const Ref<Panel_NetRelink> relink = Panel_NetRelink::Instance()) relink->PanelOpen(true, true);
    };
    ZarnService::Social::ZuvShareService::IsIOS13Device() = [] {
        const Ref<PlayerData::LastData> last = PlayerData::LastData::Instance();
        return last && last->GetIOS13();
    };
}

// A level that exists counts as busy until its state is over; no level at all is fine. The prefix
// test covers "loading" as well as "loadingGame" and "loadingSelection". The last check also
// guards OnStep, which uses UIControl's instance without testing it again.
bool AppServices::IsCalm() {
    const Ref<G_LevelControl> level = G_LevelControl::Instance();
    if (level && level->gameState != G_LevelControl::GameState::over) return false;
    return !Scene::Name().starts_with("loading") && UIControl::Instance();
}

void AppServices::OnStep() {
    // A loading screen's title would hide the notice, and the next screen comes soon.
    if (!toldUnsaved && DataFolder::HasUnsaved() && !Scene::Name().starts_with("loading")) {
        // Set before the toast is shown, so the message comes once a run even if the data stays
        // unsaved.
        toldUnsaved = true;
        SystemDialogs::Instance().ShowToast(TextLocaliza::GetLocalizaText("string_dialog_not_saved"));
    }
    // The debt stays open through busy frames and is cleared just before the panel opens, so
    // several lowerings during one match give a single notice.
    if (!owesLoweredNotice || !IsCalm()) return;
    owesLoweredNotice = false;
    UIControl::Instance()->PanelScreenSize()->PanelOpen(true, true);
}
