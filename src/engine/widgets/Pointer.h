#pragma once

#include "engine/platform/Input.h"
#include "engine/scene/Component.h"

struct PointerEvent {
    int pointer = 0;
    Vec2 position, delta, pressPosition;  // Screen pixels.
    Ref<SceneObject> over;                // What lies under the pointer now.
};

// A component that hears pointers. A press goes to the nearest object, at or above the graphic that was hit, that has
// an enabled handler, and that object keeps the pointer until it is lifted. The drags go to the nearest one that
// TakesDrags; when that is another object, such as the list around a button, the press ends without a click
// and that object takes it over.
class PointerHandler : public Component {
public:
    virtual bool TakesDrags() const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}  // Lifted over the object that was pressed.
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnWheel(float /*notches*/) {}  // Goes where a drag would.

    COMPONENT(PointerHandler, Component)
};

// Lets keys work a widget as a finger would, through the same hit test, so that whatever covers or locks the widget
// also stops the keys. They rest while text is being typed.
class KeyBinding : public Component {
public:
    std::vector<Key> press;
    // These press the widget's centre and drag from there.
    std::vector<Key> up, down, left, right;
    float dragDistance = 100;
    Ref<SceneObject> hint;  // Shown until the screen is touched.
    COMPONENT(KeyBinding, Component, press, up, down, left, right, dragDistance, hint)

    // Once a frame, from the pointer router.
    static void StepAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FollowKeys();
    void ShowHint();

    std::optional<int> pointer;  // While it holds the widget down.
    Vec2 pressPosition;
};

namespace Widgets {
// The topmost graphic that blocks input at a screen point.
Ref<SceneObject> HitTest(Vec2 screen);
// The object that a press there would go to.
Ref<SceneObject> PressTarget(Vec2 screen);
// Set on a press, before any handler runs.
Ref<SceneObject> Selected();
void Select(Ref<SceneObject> widget);
// Active, under a canvas, not scaled or faded to nothing, and at least partly on the screen and inside its masks.
bool IsVisible(Ref<SceneObject> widget);
// The screen rectangles of the visible widgets from this one down that carry a graphic, switched on or off, in drawing
// order and leaving out those of no area. Each widget is placed from its parent, once.
std::vector<Rect> VisibleGraphicRects(Ref<SceneObject> widget);
// Every visible object that has a graphic or a handler, in drawing order.
std::vector<Ref<SceneObject>> AllVisible();
}  // namespace Widgets
