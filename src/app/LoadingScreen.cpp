/*
 * Moves a progress bar at a limited pace and holds the next scene back until the bar is full.
 * Begin, supplied by the derived screen, does the work and calls Enter; OnStep lets the bar follow
 * the progress that LoadScene reports.
 */
#include "app/LoadingScreen.h"

#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "ui/framework/UICoin.h"
#include "ui/framework/UIControl.h"

DEFINE_COMPONENT(LoadingScreen)

namespace {

constexpr float ReadProgress = 0.9f;  // Where the load of a scene that is held back stops.

}  // namespace

void LoadingScreen::OnFirstFrame() {
    UIControl::Instance()->UI_Coin()->SetCoinShow(false);
    bar->fillAmount = 0;
    Begin();
}

void LoadingScreen::OnStep() {
    // With 0.5 seconds the bar gains at most DeltaTime / 0.5 a frame, so filling it from empty
    // takes at least half a second.
    bar->fillAmount = std::min(bar->fillAmount + Time::DeltaTime / shortestSeconds, progress);
}

void LoadingScreen::Enter(std::string scene) {
    StartRoutine(LoadScene(std::move(scene)));
}

Routine LoadingScreen::LoadScene(std::string scene) {
    const float from = progress;
    const auto load = Scene::LoadInBackground(scene);
    load->allowActivation = false;
    while (!load->failed) {
        // The load fills what the earlier work left: from 0.4, a load at 0.45 gives 0.4 + 0.6 *
        // 0.45 = 0.67. A held load stops at 0.9, which must count as 1; otherwise the bar would
        // stay short of full and the scene would never be allowed in.
        progress = load->progress < ReadProgress ? Lerp(from, 1.0f, load->progress) : 1;
        load->allowActivation = bar->fillAmount >= 1;
        co_await NextFrame{};
    }
    OnLoadFailed();
}
