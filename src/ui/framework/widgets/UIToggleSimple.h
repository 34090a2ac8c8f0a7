#pragma once

#include "engine/widgets/Pointer.h"

// A switch that flips as soon as it is touched.
class UIToggleSimple : public PointerHandler {
public:
    bool isOn = false;
    Ref<SceneObject> obj_on, obj_off;
    BindableEvent<> OnToggleChance;

    void SetState(bool onBool);  // Raises nothing.
    void OnPointerDown(const PointerEvent& event) override;

    COMPONENT(UIToggleSimple, PointerHandler, isOn, obj_on, obj_off, OnToggleChance)
};
