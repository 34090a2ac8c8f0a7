/*
 * Applies a stored resolution level, or measures frame times when none is stored. OnFirstFrame
 * reads the preference, OnStep averages 50 frames after a settling second, and OnLateStep applies
 * and stores a level requested through SwitchScreenSize. DefaultValue steers this: Unmeasured
 * keeps the measuring going, and any other value ends it.
 */
#include "match/world/screen/G_ScreenSizeCtrl.h"

#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/storage/Prefs.h"

DEFINE_COMPONENT(G_ScreenSizeCtrl)

namespace {

constexpr int Retired = 3;  // Older saves may hold it.
constexpr float LowWidth = 960, LowestWidth = 800;
constexpr float SettleSeconds = 1;
constexpr int MeasuredFrames = 50;
constexpr float SlowFrameTime = 0.04f, VerySlowFrameTime = 0.05f;

}  // namespace

void G_ScreenSizeCtrl::SwitchScreenSize(int level) {
    DefaultValue = level;
    OnSwitch = true;
}

void G_ScreenSizeCtrl::OnFirstFrame() {
    if (IsInLoading) return;
    const int stored = Prefs::GetInt(PrefsKey, Unmeasured);
    DefaultValue = stored;
    // Without a stored level, DefaultValue stays Unmeasured and OnStep starts to measure.
    if (!Prefs::HasKey(PrefsKey) || stored == Full) return;
    SwitchScreenSize(stored == Retired ? Low : stored);
    LeavesOutEdgeFilter();  // It goes before the resolution does.
}

void G_ScreenSizeCtrl::OnStep() {
    if (IsInLoading || DefaultValue != Unmeasured) return;
    if (CheckDelayFPS <= SettleSeconds) {
        CheckDelayFPS += Time::DeltaTime;
        return;
    }
    // Capped, so that one hitch does not lower the resolution for good.
    FPSTime += std::min(Time::RealFrameTime(), 2 * VerySlowFrameTime);
    if (++nFrameCount < MeasuredFrames) return;

    // With the cap of 0.1 seconds, a single hitch can add at most 0.002 to the mean.
    const float mean = FPSTime / MeasuredFrames;
    FPSTime = 0;
    nFrameCount = 0;
    // A mean of 0.02 is too slow for the filter; the sums are already cleared, so the next 50
    // frames are counted afresh.
    if (!SmoothsEdgesAt(mean) && LeavesOutEdgeFilter()) return;  // And measures again without it.
    DefaultValue = Full;                                         // Not stored, so that the next start measures again.
    if (mean < SlowFrameTime) return;
    // A mean of 0.045 gives Low, one of 0.06 gives Lowest.
    SwitchScreenSize(mean > VerySlowFrameTime ? Lowest : Low);
    OnLowered()();
}

bool G_ScreenSizeCtrl::LeavesOutEdgeFilter() {
    const Ref<Camera> camera = ChoosesEdgeFilter ? Get<Camera>() : nullptr;
    if (!camera || !camera->smoothEdges) return false;
    camera->smoothEdges = false;
    return true;
}

void G_ScreenSizeCtrl::OnLateStep() {
    if (!std::exchange(OnSwitch, false)) return;
    // A level outside the known range falls back to Low.
    if (DefaultValue < Full || DefaultValue > Retired) DefaultValue = Low;
    const float width = DefaultValue == Low ? LowWidth : LowestWidth;
    // At Low, a screen 1920 wide is drawn at a scale of 0.5.
    Graphics::SetRenderScale(DefaultValue == Full ? 1 : width / Screen::Width());
    Prefs::SetInt(PrefsKey, DefaultValue);
}
