#pragma once

#include "ui/framework/widgets/UIScrollView.h"

class LayoutGroup;

// Scrolls a grid, or downward also a vertical list. Its own rectangle is the view.
class UILayoutDrag : public UIScrollView {
public:
    Ref<LayoutGroup> group;

    // After the list is filled with `num` items, which in a vertical list are `childY` high. Returns to the start.
    // The view's own length is used, not `size`.
    void Init(int num, float size, float childY);
    // Centres an item in the next frame. Downward they count from 1, leftward from 0.
    void SetToNum(int num);

    COMPONENT(UILayoutDrag, UIScrollView, group)

protected:
    void OnStep() override;

private:
    void FitRange();

    float oneNum = 0;             // The step from one item to the next.
    std::optional<float> extent;  // Of all the items.
    float show = 0;               // The view's length.
    std::optional<float> groupToPos;
};
