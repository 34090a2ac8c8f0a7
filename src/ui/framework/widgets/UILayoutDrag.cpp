/*
 * Turns a filled grid or vertical list into a scroll range. Init works out the step and the total
 * length, FitRange turns that length and the view's own into the ends in dis, and each frame Glide
 * moves the group between them. A jump asked for with SetToNum waits in groupToPos and is applied
 * after Glide, so it wins over that frame's glide.
 */
#include "ui/framework/widgets/UILayoutDrag.h"

#include "engine/widgets/Layout.h"

DEFINE_COMPONENT(UILayoutDrag)

void UILayoutDrag::Init(int num, float /*size*/, float childY) {
    const int axis = ScrollAxis();
    const auto grid = group.As<GridLayout>();
    const auto list = group.As<VerticalLayout>();
    if (grid && (dragType == DragType::down || dragType == DragType::left)) {
        const int across = std::max(grid->constraintCount, 1);
        // Rounds up to whole lines: 7 items at 3 across give (7 + 2) / 3 = 3. No items still count
        // as one line, so the division below is by at least 1.
        const auto lines = static_cast<float>(std::max((num + across - 1) / across, 1));
        const float padding = axis == 0 ? grid->paddingLeft : grid->paddingTop;
        oneNum = grid->cellSize[axis] + grid->spacing[axis] + std::trunc(padding / lines);
        extent = oneNum * lines;
    } else if (list && dragType == DragType::down) {
        oneNum = list->spacing + childY;
        extent = oneNum * static_cast<float>(num);
    }
    FitRange();
    group->object->SetAnchoredPosition({0, 0});
    speed = 0;
    isInit = true;
}

void UILayoutDrag::SetToNum(int num) {
    if (dis.x >= dis.y) return;
    const auto index = static_cast<float>(num);
    // With a step of 100 and a view of 300, item 3 gives 250 - 150 = 100 downward and 150 - 350 =
    // -200 leftward.
    const float target = ScrollAxis() == 0 ? show / 2 - (index + 0.5f) * oneNum : (index - 0.5f) * oneNum - show / 2;
    groupToPos = Clamp(target, dis.x, dis.y);
}

void UILayoutDrag::OnStep() {
    if (!isInit) return;
    if (show != object->Size()[ScrollAxis()]) FitRange();
    Glide(*group->object);
    if (const auto jump = std::exchange(groupToPos, std::nullopt)) {
        Vec2 position;
        position[ScrollAxis()] = Clamp(*jump, dis.x, dis.y);
        group->object->SetAnchoredPosition(position);
    }
}

void UILayoutDrag::FitRange() {
    show = object->Size()[ScrollAxis()];
    if (!extent) return;
    const float hidden = std::trunc(std::max(*extent - show, 0.0f));
    dis = ScrollAxis() == 0 ? Vec2{-hidden, 0} : Vec2{0, hidden};
    if (hidden == 0) group->object->SetAnchoredPosition({0, 0});
}
