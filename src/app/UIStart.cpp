/*
 * Runs the offline road of the loading scene and the ending that both roads share. Begin takes the
 * online road when a server is set; otherwise LoadFrom runs the local steps in turn, each step's
 * callback starting the next, until MoveOn enters the next scene. The developer's device number is
 * also handled here: OnCreate fills its field, and Btn_DevDevice checks and stores what is typed.
 */
#include "app/UIStart.h"

#include "app/Launch.h"
#include "app/LocalLoading.h"
#include "app/OnlineRoad.h"
#include "data/GManager.h"
#include "data/text/TextLocaliza.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "services/Analytics_Zarn.h"
#include "services/SystemDialogs.h"

DEFINE_COMPONENT(UIStart, Btn_Guest, Btn_Google, Btn_Facebook, Btn_DevDevice)

namespace {

constexpr int LastGuideLevelProgress = 1;
constexpr float DataShare = 0.7f;  // Of the bar.

}  // namespace

void UIStart::OnCreate() {
    ShowSignInList(false);
    // The number itself was taken when the app started (StartGame), before anything read the account id.
    const bool shown = DeveloperFieldsShown();
    devDevice->object->Parent()->SetActive(shown);
    if (shown) devDevice->SetText(Prefs::GetString(PlayerData::Manager::TestDeviceKey));
}

void UIStart::Btn_DevDevice(const std::string& number) {
    if (!DeveloperFieldsShown()) return;
    // An empty text passes, as it holds no character that is not a digit. Nine digits or a single
    // letter are refused, and the field goes back to the stored number.
    const bool digits = number.size() <= 8 && number.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) {
        devDevice->SetText(Prefs::GetString(PlayerData::Manager::TestDeviceKey));
        return SystemDialogs::Instance().ShowToast(TextLocaliza::GetLocalizaText("string_start_dev_device_digits"));
    }
    Prefs::SetString(PlayerData::Manager::TestDeviceKey, number);
    PlayerData::Manager::Instance()->testDeviceAdd = number;
}

void UIStart::Begin() {
    Analytics_Zarn::Instance().Analytics_OnAppStartEvent({APPStartEvents::APPStart_StartDownloadSaveData});
    if (OnlineRoad::Server()) return BeginOnline();
    LoadFrom(0);
}

void UIStart::LoadFrom(int step) {
    // With 4 steps, step 2 shows 0.7 * 2 / 4 = 0.35. It is set ahead of the end test, so the bar
    // still reaches 0.7 when the last step is done.
    SetProgress(DataShare * static_cast<float>(step) / static_cast<float>(LocalLoading::StepCount()));
    if (step == LocalLoading::StepCount()) return MoveOn();
    LocalLoading::RunStep(step, {this, [this, step] { LoadFrom(step + 1); }});
}

void UIStart::MoveOn() {
    Analytics_Zarn::Instance().Analytics_OnAppStartEvent({APPStartEvents::APPStart_DownloadSaveDataSuccess});
    GameData::GManager::Instance().lastScene = SceneType::start;
    // A progress of 1 still leads to the guide level, 2 to the lobby's loading scene.
    const bool isNew = PlayerData::Manager::Instance()->GetTutorialProgress() <= LastGuideLevelProgress;
    Enter(isNew ? "Beginer" : "loadingSelection");
}

void UIStart::OnLoadFailed() {
    Scene::Load("loadingSelection");
}
