#pragma once

#include "engine/scene/Component.h"

// Chooses the resolution at which the world is drawn: the player's choice, or else by the measured frame time.
class G_ScreenSizeCtrl : public Component {
public:
    static constexpr std::string_view PrefsKey = "ScreenSize";
    static constexpr int Unmeasured = -1, Full = 0, Low = 1, Lowest = 2;

    // The game ran slowly and the resolution was lowered; the player should be told.
    static Event<>& OnLowered() { return *onLowered; }

    bool IsInLoading = false;  // Then it does nothing.
    int DefaultValue = Full;   // The level.

    // Applied and stored late in the frame.
    void SwitchScreenSize(int level);

    COMPONENT(G_ScreenSizeCtrl, Component, IsInLoading)

protected:
    void OnFirstFrame() override;
    void OnStep() override;
    void OnLateStep() override;

private:
    inline static AppStatic<Event<>> onLowered;

    bool OnSwitch = false;
    float CheckDelayFPS = 0;
    int nFrameCount = 0;
    float FPSTime = 0;
};
