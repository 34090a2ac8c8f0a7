#pragma once

#include "engine/widgets/Pointer.h"

class Image;
class MatchHud;

// A stick that is its own base. Each pointer event writes the finger's offset, unclamped, to the HUD's `inputDir`.
class UIInputDir1 : public PointerHandler {
public:
    static constexpr float KnobTravel = 0.28f;  // Of the base's width.

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { Apply({}); }

    Part<SceneObject> knob;
    Part<Image> glow;  // On the knob, turned the way it is pushed.

    COMPONENT(UIInputDir1, PointerHandler, knob, glow)

protected:
    void OnCreate() override { Bind(object); }
    void Bind(Ref<SceneObject> base);
    void Apply(Vec2 offset);

    Ref<SceneObject> rect_back;
    bool isActive = true;

private:
    Ref<MatchHud> ui;
};

// The movement stick: a touch area whose base is fixed or appears under the finger.
class UIInputDir : public UIInputDir1 {
public:
    enum class Mode { free, fix };

    void SetMode(Mode newMode);
    bool IsActive() const { return isActive; }
    void SetIsActive(bool active);  // Switching it off also releases it.

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    Part<SceneObject> base;

    COMPONENT(UIInputDir, UIInputDir1, base)

protected:
    void OnCreate() override { Init(); }

private:
    void Init();
    void Release();

    Mode mode = Mode::free;
    std::optional<int> finger;  // A second one is ignored.
};
