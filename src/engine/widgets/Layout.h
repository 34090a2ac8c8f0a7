#pragma once

#include "engine/widgets/Text.h"

// Places its active children, late in each frame.
class LayoutGroup : public Component {
public:
    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
    Align align = Align::topLeft;
    COMPONENT(LayoutGroup, Component, paddingLeft, paddingTop, paddingRight, paddingBottom, align)
};

class LinearLayout : public LayoutGroup {
public:
    float spacing = 0;
    bool fitChildren = false;      // Along the line, children take their preferred size instead of keeping their own.
    bool stretchChildren = false;  // Across the line, they fill the group.
    COMPONENT(LinearLayout, LayoutGroup, spacing, fitChildren, stretchChildren)
};

class HorizontalLayout : public LinearLayout {
public:
    COMPONENT(HorizontalLayout, LinearLayout)
};

class VerticalLayout : public LinearLayout {
public:
    COMPONENT(VerticalLayout, LinearLayout)
};

class GridLayout : public LayoutGroup {
public:
    enum class Constraint { flexible, columns, rows };
    NESTED_ENUM_NAMES(Constraint, flexible, columns, rows)

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Constraint constraint = Constraint::flexible;
    int constraintCount = 1;
    COMPONENT(GridLayout, LayoutGroup, cellSize, spacing, constraint, constraintCount)
};

// What a child asks of the layout around it. A negative size asks nothing.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    Vec2 preferredSize{-1, -1};
    COMPONENT(LayoutElement, Component, ignoreLayout, preferredSize)
};

// Gives its object the size that its text or layout group prefers.
class SizeFitter : public Component {
public:
    bool fitWidth = false;
    bool fitHeight = false;
    COMPONENT(SizeFitter, Component, fitWidth, fitHeight)
};

namespace Widgets {
// Lays out the widget and all below it now.
void RebuildLayout(Ref<SceneObject> widget);
}  // namespace Widgets
