/*
 * Drag movement adds up in sizeNum, a free position clamped to the range, while the list itself
 * eases toward sizeTo, the whole step that sizeNum has reached.
 */
#include "ui/lobby/skins/UISkinDrag.h"

#include "engine/core/Math.h"
#include "ui/lobby/skins/UISkin.h"

DEFINE_COMPONENT(UISkinDrag)

void UISkinDrag::Init(Ref<UISkin> skinScript) {
    ui_skin = skinScript;
}

void UISkinDrag::InitSize(int steps) {
    if (steps == 1) sizeMax = 0;
    // The half step keeps the last index in range: 3 steps give 350, and 350 / 140 cuts to 2,
    // where a full 420 would give 3.
    if (steps > 1) sizeMax = (static_cast<float>(steps) - 0.5f) * SizeOne;
    const float y = Clamp(list->AnchoredPosition().y, 0.0f, sizeMax);
    list->SetAnchoredPosition({0, y});
    sizeNum = sizeTo = y;
    isInit = true;
}

void UISkinDrag::OnPointerDown(const PointerEvent&) {
    if (isInit) isMove = true;
}

void UISkinDrag::OnDrag(const PointerEvent& event) {
    if (isInit) speed = static_cast<int>(event.delta.y);
}

void UISkinDrag::OnPointerUp(const PointerEvent& event) {
    if (!isInit) return;
    isMove = false;
    speed = static_cast<int>(event.delta.y);
}

void UISkinDrag::OnStep() {
    if (!isInit) return;
    sizeNum += static_cast<float>(speed);
    // Held, the list follows the finger alone; let go, it coasts and slows down.
    speed = isMove ? 0 : speed / 2;
    sizeNum = Clamp(sizeNum, 0.0f, sizeMax);
    const int step = static_cast<int>(sizeNum / SizeOne);
    if (step != num) {
        num = step;
        // A position of 300 gives step 2 and a target of 280.
        sizeTo = static_cast<float>(SizeOne * num);
    }
    const float y = list->AnchoredPosition().y;
    if (y != sizeTo) list->SetAnchoredPosition({0, Lerp(y, sizeTo, 0.3f)});
}
