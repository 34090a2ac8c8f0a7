#pragma once

#include "engine/scene/Component.h"

// Chooses the resolution at which the world is drawn: the player's choice, or else by the measured frame time.
// Where it leaves out the edge filter of the camera on its object, it does that first, and times the pictures
// again without the filter before it lowers the resolution.
class G_ScreenSizeCtrl : public Component {
public:
    static constexpr std::string_view PrefsKey = "ScreenSize";
    static constexpr int Unmeasured = -1, Full = 0, Low = 1, Lowest = 2;

    // Pictures slower than about 55 a second leave out the edge filter: on a software renderer it costs the most of
    // any pass, and no detail of the game depends on it.
    static bool SmoothsEdgesAt(float meanFrameTime) { return meanFrameTime < RoughFrameTime; }

    // The game ran slowly and the resolution was lowered; the player should be told.
    static Event<>& OnLowered() { return *onLowered; }

    bool IsInLoading = false;        // Then it does nothing.
    bool ChoosesEdgeFilter = false;  // Whether it may leave out the edge filter of the camera on its object.
    int DefaultValue = Full;         // The level.

    // Applied and stored late in the frame.
    void SwitchScreenSize(int level);

    COMPONENT(G_ScreenSizeCtrl, Component, IsInLoading, ChoosesEdgeFilter)

protected:
    void OnFirstFrame() override;
    void OnStep() override;
    void OnLateStep() override;

private:
    static constexpr float RoughFrameTime = 0.018f;
    inline static AppStatic<Event<>> onLowered;

    bool LeavesOutEdgeFilter();

    bool OnSwitch = false;
    float CheckDelayFPS = 0;
    int nFrameCount = 0;
    float FPSTime = 0;
};
