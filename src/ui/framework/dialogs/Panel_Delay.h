#pragma once

#include "engine/scene/Scene.h"
#include "ui/framework/Screens.h"

class Text;

// A toast's words, on the template that the toasts are copied from.
class UIToast : public Component {
public:
    Part<Text> text;
    COMPONENT(UIToast, Component, text)
};

// The waiting overlay, which catches every touch, and the toasts. It is not on the stack, and it keeps no count of
// waits: the first reply closes it.
class Panel_Delay : public Component {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelDelay";
    static constexpr ScreenPlace Place = ScreenPlace::root;
    static constexpr float DefaultDelay = 8;

    // Made with the UI root, if need be.
    static Ref<Panel_Delay> Instance();

    Curve resultCurve;             // A toast's rise and fade, read from 0 to 4.
    Part<SceneObject> show, back;  // The busy mark, and the shade that catches touches.
    Part<SceneObject> results;     // Where the toasts rise.
    Part<UIToast> toastTemplate;
    Part<SceneObject> obj_result1;  // The larger toast for rewards.
    Part<Text> txt_result1;

    void Init(Ref<SceneObject> tf_parent);

    // Starts a wait. With `useTime`, the callback runs after `delay` seconds and the overlay closes.
    void PanelShow(bool useTime = false, float delay = DefaultDelay, Callback<> delayTimeout = {});
    void PanelOpen(bool open);  // Closing disarms the time-out.
    void Btn_PanelClose();
    bool IsOpen() const { return isOpen; }
    Ref<SceneObject> Show() const { return show; }
    Ref<SceneObject> Back() const { return back; }

    // These end the wait, and show a toast unless the text is empty.
    void ShowDelayResult(std::string_view txt);
    void ShowDelayLocaliza(std::string_view localiza);
    void ShowDelayLocaliza(std::string_view localiza, const std::vector<std::string>& args);
    void ShowDelayResult1(std::string_view txt);  // The larger toast for rewards, of which there is one.
    void ShowToast(std::string_view txt);         // Leaves the wait as it is.

    COMPONENT(Panel_Delay, Component, resultCurve, show, back, results, toastTemplate, obj_result1, txt_result1)

protected:
    void OnStep() override;

private:
    struct Toast {
        Ref<UIToast> toast;
        float startTime = 0;
        float drop = 0;  // Below the place where toasts hang, clear of a window's title.
    };

    void EndWait();
    void PaintToast(const Toast& shown, float rise, float backAlpha, float textAlpha) const;
    float DropBelowWindowTitles(const UIToast& toast) const;
    void StepToasts();
    void StepTimeOut();

    std::vector<Toast> list_resultUse;
    std::vector<Ref<UIToast>> list_result;  // Idle.
    Color result_backColor, result_txtColor;

    bool showResult1 = false;
    float result1Time = 0;

    bool isOpen = false;
    bool useTimeOut = false;
    float delayTime = DefaultDelay;
    float timeOutStart = 0;
    Callback<> OnTimeout;
};

// Turns the busy mark clockwise, in jumps.
class PDelay_Ro : public Component {
public:
    float timeDelay = 0.05f;
    int angle_number = 12;
    COMPONENT(PDelay_Ro, Component, timeDelay, angle_number)

protected:
    void OnStep() override;

private:
    float timeNow = 0;
    int angle_index = 0;
};
