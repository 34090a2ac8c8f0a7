#include "app/UIStart.h"

#include "app/LocalLoading.h"
#include "app/OnlineRoad.h"
#include "data/GManager.h"
#include "engine/scene/Scene.h"
#include "playerdata/Manager.h"
#include "services/Analytics_Zarn.h"

DEFINE_COMPONENT(UIStart, Btn_Guest, Btn_Google, Btn_Facebook)

namespace {

constexpr int LastGuideLevelProgress = 1;
constexpr float DataShare = 0.7f;  // Of the bar.

}  // namespace

void UIStart::OnCreate() {
    ShowSignInList(false);
}

void UIStart::Begin() {
    Analytics_Zarn::Instance().Analytics_OnAppStartEvent({APPStartEvents::APPStart_StartDownloadSaveData});
    if (OnlineRoad::Server()) return BeginOnline();
    LoadFrom(0);
}

void UIStart::LoadFrom(int step) {
    SetProgress(DataShare * static_cast<float>(step) / static_cast<float>(LocalLoading::StepCount()));
    if (step == LocalLoading::StepCount()) return MoveOn();
    LocalLoading::RunStep(step, {this, [this, step] { LoadFrom(step + 1); }});
}

void UIStart::MoveOn() {
    Analytics_Zarn::Instance().Analytics_OnAppStartEvent({APPStartEvents::APPStart_DownloadSaveDataSuccess});
    GameData::GManager::Instance().lastScene = SceneType::start;
    const bool isNew = PlayerData::Manager::Instance()->GetTutorialProgress() <= LastGuideLevelProgress;
    Enter(isNew ? "Beginer" : "loadingSelection");
}

void UIStart::OnLoadFailed() {
    Scene::Load("loadingSelection");
}
