/*
 * Measures how far content can glide within its mask, again whenever either height changes.
 */
#include "ui/framework/widgets/UIDragOne.h"

DEFINE_COMPONENT(UIDragOne)

void UIDragOne::ResetDrag() {
    isInit = false;
    Measure();
}

void UIDragOne::OnStep() {
    if (!isInit || measured != Vec2{rect_drag->Size().y, rect_mask->Size().y}) Measure();
    if (isInit) Glide(*rect_drag);
}

void UIDragOne::Measure() {
    if (dragType != DragType::down || rect_drag->SizeDelta().y <= 0) return;
    measured = {rect_drag->Size().y, rect_mask->Size().y};
    // Content 900.7 high in a mask of 600 gives 300; content that fits gives 0 and returns to its
    // origin.
    dis.y = std::max(std::trunc(measured.x - measured.y), 0.0f);
    if (dis.y == 0) rect_drag->SetAnchoredPosition({0, 0});
    isInit = true;
}
