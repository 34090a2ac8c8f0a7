#pragma once

#include "engine/widgets/Pointer.h"

// Content that follows a finger or the wheel, glides on, and springs back into its range.
class UIScrollView : public PointerHandler {
public:
    // `right` and `up` do not scroll.
    enum class DragType { down, right, up, left };
    NESTED_ENUM_NAMES(DragType, down, right, up, left)

    DragType dragType = DragType::down;
    int disOut = 50;  // How far it can be pulled past an end.
    Vec2 dis;         // The low and the high end of the range it rests in.

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnWheel(float notches) override;

    COMPONENT(UIScrollView, PointerHandler, dragType, disOut)

protected:
    int ScrollAxis() const { return dragType == DragType::left ? 0 : 1; }
    void Glide(SceneObject& content);  // One frame.

    bool isInit = false;
    int speed = 0;  // Canvas units a frame.

private:
    float MovementOf(const PointerEvent& event) const;

    bool isMove = false;
    float unspent = 0;  // What a slow drag has moved, short of a whole unit.
};
