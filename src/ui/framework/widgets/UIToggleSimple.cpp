/*
 * Keeps one of two objects active according to isOn, and raises OnToggleChance after a press has
 * switched them.
 */
#include "ui/framework/widgets/UIToggleSimple.h"

DEFINE_COMPONENT(UIToggleSimple)

void UIToggleSimple::SetState(bool onBool) {
    isOn = onBool;
    obj_on->SetActive(isOn);
    obj_off->SetActive(!isOn);
}

void UIToggleSimple::OnPointerDown(const PointerEvent&) {
    SetState(!isOn);
    OnToggleChance();
}
