#pragma once

#include "engine/widgets/Image.h"
#include "engine/widgets/Pointer.h"

class MatchHud;

// A button that acts while it is held, and can be locked.
class SkillButton : public PointerHandler {
public:
    Ref<Image> buttonImage;
    Sprite upSprite, pressSprite, noSprite;
    BindableEvent<> OnButtonDown, OnButtonUp;

    virtual void SetActive(bool active) = 0;
    bool IsActive() const { return isActive; }
    bool IsPress() const { return isPress; }
    void ResetButton() { SetPress(false); }  // Without an event.

    COMPONENT(SkillButton, PointerHandler, buttonImage, upSprite, pressSprite, noSprite, isActive, OnButtonDown,
              OnButtonUp)

protected:
    void SetPress(bool pressed);

    bool isActive = true;
    bool isPress = false;
};

// Reports its release late, so that tapping it quickly is as good as holding it.
class ButtonPress : public SkillButton {
public:
    float UpDelay = 0.4f;

    // Locking it reports a release, pressed or not: that ends whatever it was holding.
    void SetActive(bool active) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    COMPONENT(ButtonPress, SkillButton, UpDelay)

protected:
    void OnFirstFrame() override { SetActive(isActive); }
};

// The place to let go of the aim button without firing.
class ButtonDirX : public PointerHandler {
public:
    bool isIn = false;

    void OnPointerEnter(const PointerEvent&) override { isIn = true; }
    void OnPointerExit(const PointerEvent&) override { isIn = false; }

    COMPONENT(ButtonDirX, PointerHandler)
};

// The shooter's aim: dragging it writes the HUD's `rightDir`, and letting go fires.
class ButtonDir : public SkillButton {
public:
    bool useDirX = true;
    BindableEvent<> OnButtonUpNo;  // Let go over the cancel zone, or locked while held.

    void SetActive(bool active) override;
    void Aim(Vec2 offset);

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override { Release(); }

    Part<SceneObject> knob;
    Part<ButtonDirX> dirX;  // The cancel zone.

    COMPONENT(ButtonDir, SkillButton, useDirX, OnButtonUpNo, knob, dirX)

protected:
    void OnCreate() override;

private:
    void Release();

    Ref<MatchHud> ui;
    Ref<Image> img_me;
};

// Clicks as soon as it is touched.
class Butten_Down : public PointerHandler {
public:
    BindableEvent<> click;

    void OnPointerDown(const PointerEvent&) override { click(); }

    COMPONENT(Butten_Down, PointerHandler, click)
};

// Shows a hint while it is touched.
class UIDirShow : public PointerHandler {
public:
    Ref<SceneObject> obj_dir;

    void OnPointerDown(const PointerEvent&) override { obj_dir->SetActive(true); }
    void OnPointerUp(const PointerEvent&) override { obj_dir->SetActive(false); }

    COMPONENT(UIDirShow, PointerHandler, obj_dir)

protected:
    void OnFirstFrame() override { obj_dir->SetActive(false); }
};
