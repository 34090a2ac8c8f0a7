/*
 * Turns pointer and wheel input into a whole-number speed, which Glide spends frame by frame on
 * the content's position along the scroll axis. While the pointer is down, a speed is used once
 * and cleared; after release it fades while the content is drawn back into dis. Input is ignored
 * until isInit is set.
 */
#include "ui/framework/widgets/UIScrollView.h"

#include "engine/widgets/Canvas.h"

DEFINE_COMPONENT(UIScrollView)

namespace {

constexpr float Friction = 0.1f;
constexpr float WheelSpeed = 16;  // A notch glides about one row.

}  // namespace

void UIScrollView::OnPointerDown(const PointerEvent&) {
    if (!isInit) return;
    isMove = true;
    unspent = 0;
}

void UIScrollView::OnDrag(const PointerEvent& event) {
    if (!isInit) return;
    unspent += MovementOf(event);
    // The fraction is carried over: two drags of 0.6 give speeds of 0 and 1 and leave 0.2.
    speed = TruncateToInt(unspent);
    unspent -= static_cast<float>(speed);
}

void UIScrollView::OnPointerUp(const PointerEvent& event) {
    if (!isInit) return;
    isMove = false;
    speed = TruncateToInt(MovementOf(event));
}

void UIScrollView::OnWheel(float notches) {
    if (isInit) speed += TruncateToInt(notches * (ScrollAxis() == 0 ? WheelSpeed : -WheelSpeed));
}

float UIScrollView::MovementOf(const PointerEvent& event) const {
    // A movement of 30 at a canvas scale of 1.5 counts as 20 canvas units.
    return event.delta[ScrollAxis()] / Widgets::RootCanvas(object)->ScaleFactor();
}

void UIScrollView::Glide(SceneObject& content) {
    if (dis.x >= dis.y) {
        speed = 0;
        return;
    }
    Vec2 position = content.AnchoredPosition();
    float& along = position[ScrollAxis()];
    const float low = dis.x - static_cast<float>(disOut);
    const float high = dis.y + static_cast<float>(disOut);

    // Pulled to its limit it only moves back in.
    if ((along > low || speed > 0) && (along < high || speed < 0)) along += static_cast<float>(speed);
    if (along <= low || along >= high) {
        if (isMove) along = (along + Clamp(along, low, high)) / 2;
        speed = 0;
    }
    if (isMove) {
        speed = 0;
    } else {
        // Truncation brings the speed to a full stop: 25 goes to 22, 19, 17 and in the end from 1
        // to 0.
        speed = TruncateToInt(Lerp(static_cast<float>(speed), 0, Friction));
        // Halves the overshoot each frame: 40 past an end becomes 20, then 10. Inside the range
        // this changes nothing.
        along = (along + Clamp(along, dis.x, dis.y)) / 2;
    }
    if (position != content.AnchoredPosition()) content.SetAnchoredPosition(position);
}
