#pragma once

#include "engine/widgets/Text.h"

class LayoutDigest;

// Sets sizes or places, late in each frame in which something that it depends on has changed. Widths (axis 0) are
// settled before heights (axis 1), since a text's height follows from its width.
class LayoutController : public Component {
public:
    virtual void Apply(int /*axis*/) {}
    static void StepAll();

    COMPONENT(LayoutController, Component)

protected:
    // Adds all that Apply reads or writes.
    virtual void Describe(LayoutDigest&) const {}
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t Digest() const;

    uint64_t appliedDigest = 0;
};

// Places its active children.
class LayoutGroup : public LayoutController {
public:
    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
    Align align = Align::topLeft;

    float PreferredExtent(int axis) const;

    COMPONENT(LayoutGroup, LayoutController, paddingLeft, paddingTop, paddingRight, paddingBottom, align)

protected:
    virtual float ContentExtent(int /*axis*/) const { return 0; }
    void Describe(LayoutDigest& digest) const override;

    std::vector<Ref<SceneObject>> Items() const;
    float InnerExtent(int axis) const;
    // Offsets run from the left and from the top.
    float AlignedOffset(int axis, float extent) const;
    static void Place(SceneObject& item, int axis, float offset, float extent);
};

class LinearLayout : public LayoutGroup {
public:
    float spacing = 0;
    bool fitChildren = false;      // Along the line, children take their preferred size instead of keeping their own.
    bool stretchChildren = false;  // Across the line, they fill the group.

    void Apply(int axis) override;

    COMPONENT(LinearLayout, LayoutGroup, spacing, fitChildren, stretchChildren)

protected:
    virtual int LineAxis() const { return 0; }
    float ContentExtent(int axis) const override;
    void Describe(LayoutDigest& digest) const override;

private:
    float ItemExtent(const SceneObject& item, int axis) const;
};

class HorizontalLayout : public LinearLayout {
public:
    COMPONENT(HorizontalLayout, LinearLayout)
};

class VerticalLayout : public LinearLayout {
public:
    COMPONENT(VerticalLayout, LinearLayout)

protected:
    int LineAxis() const override { return 1; }
};

// Fills row by row; with a fixed number of rows, column by column.
class GridLayout : public LayoutGroup {
public:
    enum class Constraint { flexible, columns, rows };
    NESTED_ENUM_NAMES(Constraint, flexible, columns, rows)

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Constraint constraint = Constraint::flexible;
    int constraintCount = 1;

    void Apply(int axis) override;

    COMPONENT(GridLayout, LayoutGroup, cellSize, spacing, constraint, constraintCount)

protected:
    float ContentExtent(int axis) const override;
    void Describe(LayoutDigest& digest) const override;

private:
    Vec2i CellCounts(int items) const;
};

// What a child asks of the layout around it. A negative size asks nothing.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    Vec2 preferredSize{-1, -1};
    float maxWidth = -1;  // Of a text, which wraps beyond it.
    COMPONENT(LayoutElement, Component, ignoreLayout, preferredSize, maxWidth)
};

// Gives its object the size that its text or layout group prefers.
class SizeFitter : public LayoutController {
public:
    bool fitWidth = false;
    bool fitHeight = false;

    bool Fits(int axis) const { return Enabled() && (axis == 0 ? fitWidth : fitHeight); }
    void Apply(int axis) override;

    COMPONENT(SizeFitter, LayoutController, fitWidth, fitHeight)

protected:
    void Describe(LayoutDigest& digest) const override;
};

namespace Widgets {
// Lays out the widget and all below it now.
void RebuildLayout(Ref<SceneObject> widget);
}  // namespace Widgets
