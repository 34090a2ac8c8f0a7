/*
 * Keeps sizes and places of widgets in step with their layout components. Each frame step compares
 * every enabled controller's digest with the one stored after the last layout, climbs from the
 * changed ones to the outermost group around them, and rebuilds each such root once. A rebuild
 * goes from parents to children, first for widths and then for heights. Parents can go first
 * because they ask for preferences, which are worked out recursively from the children, instead of
 * waiting for the children to be resized.
 */
#include "engine/widgets/Layout.h"

#include <bit>

DEFINE_COMPONENT(LayoutController)
DEFINE_COMPONENT(LayoutGroup)
DEFINE_COMPONENT(LinearLayout)
DEFINE_COMPONENT(HorizontalLayout)
DEFINE_COMPONENT(VerticalLayout)
DEFINE_COMPONENT(GridLayout)
DEFINE_COMPONENT(LayoutElement)
DEFINE_COMPONENT(SizeFitter)

// A running hash of the values that a layout depends on. Checking it takes no allocation and writes no pose.
class LayoutDigest {
public:
    template <class... Values>
    void Add(const Values&... values) {
        (Mix(values), ...);
    }
    uint64_t Value() const { return value; }

private:
    // The rotation makes the order of values count, so two children that swap places change the
    // digest.
    void Mix(uint32_t bits) { value = (std::rotl(value, 23) ^ bits) * 0x9E3779B97F4A7C15; }
    void Mix(int number) { Mix(static_cast<uint32_t>(number)); }
    void Mix(float number) { Mix(std::bit_cast<uint32_t>(number)); }
    void Mix(Vec2 vector) { Add(vector.x, vector.y); }

    // Not 0, because mixing a 0 into 0 would give 0 again and leading zeros would leave no trace.
    uint64_t value = 1;
};

namespace {

AppStatic<std::vector<Ref<LayoutController>>> controllers;

Ref<LayoutGroup> GroupOn(Ref<SceneObject> object) {
    // A null object is allowed, since LayoutRoot asks for the parent of a topmost widget too.
    const auto group = object ? object->Get<LayoutGroup>() : nullptr;
    return group && group->Enabled() ? group : nullptr;
}

bool TakesPart(const SceneObject& child) {
    if (!child.ActiveSelf()) return false;
    const auto element = child.Get<LayoutElement>();
    return !element || !element->ignoreLayout;
}

// What a widget asks for by itself, leaving aside a group on it.
float OwnPreference(const SceneObject& object, int axis) {
    const auto element = object.Get<LayoutElement>();
    if (element && element->preferredSize[axis] >= 0) return element->preferredSize[axis];
    // The -1 tells Preference to ask the group, and keeps a digest from walking through the
    // group's children.
    if (object.Get<LayoutGroup>()) return -1;
    const auto graphic = object.Get<Graphic>();
    const float extent = graphic ? graphic->PreferredSize()[axis] : object.Size()[axis];
    // The cap applies to widths alone and not to an explicit preferred size, which has returned
    // above. A text 300 wide with a maxWidth of 200 asks for 200.
    return axis == 0 && element && element->maxWidth >= 0 ? std::min(extent, element->maxWidth) : extent;
}

float Preference(const SceneObject& object, int axis) {
    const float own = OwnPreference(object, axis);
    // A group's answer may come back here for its own items, so preferences resolve through any
    // depth of nested groups.
    const auto group = object.Get<LayoutGroup>();
    return own < 0 && group ? group->PreferredExtent(axis) : own;
}

void SetExtent(SceneObject& object, int axis, float extent) {
    Vec2 size = object.Size();
    if (size[axis] == extent) return;
    size[axis] = extent;
    object.SetSize(size);
}

void ApplyBelow(Ref<SceneObject> widget, int axis) {
    // The fitter comes first, since the group aligns its items within the object's size, and the
    // children last, since they lay out within the size that the group gives them.
    if (const auto fitter = widget->Get<SizeFitter>()) fitter->Apply(axis);
    if (const auto group = GroupOn(widget)) group->Apply(axis);
    for (const Ref<SceneObject> child : widget->Children()) {
        if (child->ActiveSelf()) ApplyBelow(child, axis);
    }
}

// A change of size matters to each group above, as far as they nest.
Ref<SceneObject> LayoutRoot(Ref<SceneObject> widget) {
    while (GroupOn(widget->Parent())) widget = widget->Parent();
    // The climb ends at the first parent without an enabled group, so a group further up beyond
    // such a gap is not reached.
    return widget;
}

}  // namespace

void Widgets::RebuildLayout(Ref<SceneObject> widget) {
    ApplyBelow(widget, 0);
    ApplyBelow(widget, 1);
}

void LayoutController::StepAll() {
    std::vector<Ref<SceneObject>> roots;
    for (const Ref<LayoutController> controller : *controllers) {
        if (!controller || controller->Digest() == controller->appliedDigest) continue;
        const Ref<SceneObject> root = LayoutRoot(controller->object);
        // Several changed controllers often share a root, which needs just one rebuild.
        if (IndexOf(roots, root) < 0) roots.push_back(root);
    }
    if (roots.empty()) return;

    for (const Ref<SceneObject> root : roots) Widgets::RebuildLayout(root);
    // Digests are taken again only after all roots are done, because a layout writes sizes and
    // positions that the digests contain. Stored any earlier, they would differ in the next frame
    // and cause another rebuild. Controllers that had not changed are included, as a rebuild may
    // have moved their objects too.
    for (const Ref<LayoutController> controller : *controllers) {
        if (controller) controller->appliedDigest = controller->Digest();
    }
}

uint64_t LayoutController::Digest() const {
    LayoutDigest digest;
    digest.Add(object->Size());
    Describe(digest);
    return digest.Value();
}

void LayoutController::OnEnable() {
    // Stands for no layout applied yet, so that the next step sees a difference.
    appliedDigest = 0;
    controllers->emplace_back(this);
}

void LayoutController::OnDisable() {
    std::erase(*controllers, Ref<LayoutController>{this});
}

float LayoutGroup::PreferredExtent(int axis) const {
    return ContentExtent(axis) + (axis == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom);
}

void LayoutGroup::Describe(LayoutDigest& digest) const {
    digest.Add(paddingLeft, paddingTop, paddingRight, paddingBottom, static_cast<int>(align));
    for (const Ref<SceneObject> child : object->Children()) {
        // Positions are included although Place writes them, so a child that is moved from
        // elsewhere is put back.
        if (TakesPart(*child)) digest.Add(child->SizeDelta(), child->AnchoredPosition(), child->Pivot());
    }
}

std::vector<Ref<SceneObject>> LayoutGroup::Items() const {
    std::vector<Ref<SceneObject>> items;
    for (const Ref<SceneObject> child : object->Children()) {
        if (TakesPart(*child)) items.push_back(child);
    }
    return items;
}

float LayoutGroup::InnerExtent(int axis) const {
    return object->Size()[axis] - (axis == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom);
}

float LayoutGroup::AlignedOffset(int axis, float extent) const {
    // The align point's y runs upwards while offsets run down, hence 1 - y. With a width of 200,
    // paddings of 10, an extent of 100 and point.x = 0.5, the spare 80 gives 10 + 40 = 50. Content
    // that is too large makes the spare negative and sticks out according to the alignment.
    const Vec2 point = AlignPoint(align);
    const float spare = InnerExtent(axis) - extent;
    return axis == 0 ? paddingLeft + spare * point.x : paddingTop + spare * (1 - point.y);
}

void LayoutGroup::Place(SceneObject& item, int axis, float offset, float extent) {
    constexpr Vec2 TopLeft{0, 1};
    if (item.AnchorMin() != TopLeft || item.AnchorMax() != TopLeft) {
        // The size is read before the anchors change. Once both anchors coincide, the size delta
        // is the size itself, so writing it back keeps the item as large as it was.
        const Vec2 size = item.Size();
        item.SetAnchors(TopLeft, TopLeft);
        item.SetSizeDelta(size);
    }
    SetExtent(item, axis, extent);
    Vec2 position = item.AnchoredPosition();
    // Turns an edge offset into the pivot's position, with y negative downwards. An offset of 20
    // and an extent of 40 with a pivot in the middle give 40 across, or -40 down.
    position[axis] = axis == 0 ? offset + extent * item.Pivot().x : -offset - extent * (1 - item.Pivot().y);
    item.SetAnchoredPosition(position);
}

float LinearLayout::ItemExtent(const SceneObject& item, int axis) const {
    const auto fitter = item.Get<SizeFitter>();
    // A fitted item is asked for its preference, as its own fitter runs after the group and its
    // present size may be out of date.
    const bool isFitted = (axis == LineAxis() ? fitChildren : stretchChildren) || (fitter && fitter->Fits(axis));
    return isFitted ? Preference(item, axis) : item.Size()[axis];
}

float LinearLayout::ContentExtent(int axis) const {
    const auto items = Items();
    // Three items of 50 with a spacing of 10 take 2 * 10 + 150 = 170. The lower bound of 0 keeps
    // an empty group from counting a negative gap.
    float extent = axis == LineAxis() ? spacing * static_cast<float>(std::max(Count(items) - 1, 0)) : 0;
    for (const Ref<SceneObject> item : items) {
        const float own = ItemExtent(*item, axis);
        extent = axis == LineAxis() ? extent + own : std::max(extent, own);
    }
    return extent;
}

void LinearLayout::Apply(int axis) {
    if (axis != LineAxis()) {
        for (const Ref<SceneObject> item : Items()) {
            const float extent = stretchChildren ? InnerExtent(axis) : ItemExtent(*item, axis);
            Place(*item, axis, AlignedOffset(axis, extent), extent);
        }
        return;
    }
    float offset = AlignedOffset(axis, ContentExtent(axis));
    for (const Ref<SceneObject> item : Items()) {
        const float extent = ItemExtent(*item, axis);
        Place(*item, axis, offset, extent);
        offset += extent + spacing;
    }
}

void LinearLayout::Describe(LayoutDigest& digest) const {
    LayoutGroup::Describe(digest);
    digest.Add(spacing, int{fitChildren}, int{stretchChildren});
    // Otherwise children keep their sizes, which the base digest already holds, and no preferences
    // need measuring.
    if (!fitChildren && !stretchChildren) return;
    for (const Ref<SceneObject> child : object->Children()) {
        if (child->ActiveSelf()) digest.Add(OwnPreference(*child, 0), OwnPreference(*child, 1));
    }
}

Vec2i GridLayout::CellCounts(int items) const {
    int fixed = constraintCount;
    if (constraint == Constraint::flexible) {
        constexpr float Tolerance = 0.001f;
        // Adding one spacing makes up for the last cell, which has no gap after it: an inner width
        // of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The tolerance stops a
        // rounding error from losing a column.
        fixed = TruncateToInt((InnerExtent(0) + spacing.x + Tolerance) / (cellSize.x + spacing.x));
    }
    // At least 1, to divide by, and at most the number of items, so that a partly filled line is
    // aligned by the cells it really has.
    fixed = Clamp(fixed, 1, std::max(items, 1));
    // Rounds up, so that 7 items at 3 to a line take 3 lines.
    const int other = (items + fixed - 1) / fixed;
    return constraint == Constraint::rows ? Vec2i{other, fixed} : Vec2i{fixed, other};
}

float GridLayout::ContentExtent(int axis) const {
    const auto cells = static_cast<float>(CellCounts(Count(Items()))[axis]);
    // With no cells along the axis the formula would give minus one spacing, hence the bound.
    return std::max(cells * (cellSize[axis] + spacing[axis]) - spacing[axis], 0.0f);
}

void GridLayout::Apply(int axis) {
    const auto items = Items();
    const Vec2i counts = CellCounts(Count(items));
    const float start = AlignedOffset(axis, ContentExtent(axis));
    for (int i = 0; i < Count(items); ++i) {
        // Item 5 lands in column 1, row 2 with three rows, and in column 2, row 1 with three
        // columns.
        const Vec2 cell =
            constraint == Constraint::rows ? Vec2i{i / counts.y, i % counts.y} : Vec2i{i % counts.x, i / counts.x};
        Place(*items[i], axis, start + cell[axis] * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    }
}

void GridLayout::Describe(LayoutDigest& digest) const {
    LayoutGroup::Describe(digest);
    digest.Add(cellSize, spacing, static_cast<int>(constraint), constraintCount);
}

void SizeFitter::Apply(int axis) {
    // An object without an element, group or graphic prefers its present size, so nothing changes.
    if (Fits(axis)) SetExtent(*object, axis, Preference(*object, axis));
}

// A group on the same object speaks for its own children.
void SizeFitter::Describe(LayoutDigest& digest) const {
    digest.Add(int{fitWidth}, int{fitHeight}, OwnPreference(*object, 0), OwnPreference(*object, 1));
}
