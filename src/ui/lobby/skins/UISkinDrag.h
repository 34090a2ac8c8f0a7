#pragma once

#include "engine/widgets/Pointer.h"

class UISkin;

// A list that a finger flicks up and down in steps of 140 units. Let go, it coasts on, slows down and settles on a
// whole step. It does nothing until it is told how many steps there are.
class UISkinDrag : public PointerHandler {
public:
    static constexpr int SizeOne = 140;

    Part<SceneObject> list;  // What it moves.

    // Takes the skin screen it belongs to.
    void Init(Ref<UISkin> skinScript);
    // Sets the range for that many steps and starts; again later, it keeps the list within the new range.
    void InitSize(int num);

    int Step() const { return num; }
    float SizeMax() const { return sizeMax; }

    bool TakesDrags() const override { return true; }
    void OnDrag(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    COMPONENT(UISkinDrag, PointerHandler, list)

protected:
    void OnStep() override;

private:
    Ref<UISkin> ui_skin;
    float sizeMax = 0, sizeNum = 0, sizeTo = 0;
    bool isInit = false, isMove = false;
    int num = 0;
    int speed = 0;
};
