/*
 * Scrolls a child whose height may change: each frame the range is measured afresh before Glide
 * moves the content within it.
 */
#include "ui/framework/widgets/UIScrollPage.h"

#include <algorithm>
#include <cmath>

DEFINE_COMPONENT(UIScrollPage)

void UIScrollPage::OnCreate() {
    dragType = DragType::down;
    isInit = true;
}

void UIScrollPage::FitRange() {
    const float hidden = std::trunc(std::max(content->Size().y - object->Size().y, 0.0f));
    dis = {0, hidden};
    // Glide leaves content without a range where it is, so content that has come to fit is put
    // back at the top here.
    if (hidden == 0 && content->AnchoredPosition() != Vec2{}) content->SetAnchoredPosition({0, 0});
}

void UIScrollPage::OnStep() {
    FitRange();
    Glide(*content);
}

void UIScrollPage::ResetToStart() {
    speed = 0;
    content->SetAnchoredPosition({0, 0});
}

float UIScrollPage::Scrolled() const {
    return content->AnchoredPosition().y;
}
