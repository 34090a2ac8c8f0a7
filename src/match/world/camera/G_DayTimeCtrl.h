#pragma once

#include "engine/render/Light.h"

class G_CameraRenderCtrl;

// Blends the sky colour and the view light's intensity between a day and a night setting.
class G_DayTimeCtrl : public Component {
public:
    static constexpr int Day = 0, Night = 1;

    static int CurrentDayLightState() { return *mCurrentDayLightState; }
    static Event<bool>& OnDayTime() { return *onDayTime; }  // With true for day.

    Color DayTimeColor, NightTimeColor;
    float DayTimeViewDis = 1, NightTimeViewDis = 1;
    float LightSwitchT = 0;  // What is left of the blend; at 0 the first one ends at once.

    void SetDayLight(int type);

    COMPONENT(G_DayTimeCtrl, Component, DayTimeColor, NightTimeColor, DayTimeViewDis, NightTimeViewDis, LightSwitchT)

protected:
    void OnFirstFrame() override;
    void OnStep() override;

private:
    inline static AppStatic<int> mCurrentDayLightState;
    inline static AppStatic<Event<bool>> onDayTime;

    Ref<G_CameraRenderCtrl> CameraRenderCtrl;
    Ref<Light> ViewLight;
    bool bSwitchDayLight = false;
    Color CurrentCol, TargetCol;
    float CurrentViewDis = 0, TargetViewDis = 0;
};
