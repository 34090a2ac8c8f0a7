/*
 * Works out where widgets lie on the screen by carrying a Placement down the object tree.
 * PlaceRoot starts one at a root canvas; Inside adds the parent's mask, PlaceChild the child's
 * pose, and Enter what the object's own components say. All and Below walk down through Collect,
 * while Of climbs to the root and places each step on the way back. A mask therefore cuts the
 * children of its widget, not the widget itself.
 */
#include "engine/widgets/detail/Placement.h"

#include <climits>

#include "engine/platform/Device.h"
#include "engine/widgets/Controls.h"

namespace {

using Purpose = Placement::Purpose;

constexpr float SmallestArea = 1e-9f;
constexpr float FaintestAlpha = 1.0f / 255;

template <class T>
Ref<T> EnabledOn(const SceneObject& object) {
    const Ref<T> component = object.Get<T>();
    return component && component->Enabled() ? component : nullptr;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.min, b.min);
    return {min, glm::max(glm::min(a.Max(), b.Max()) - min, Vec2{0})};
}

bool RoundedRectContains(const Rect& rect, float radius, Vec2 point) {
    // Measured from the rect shrunk by the radius on every side. For 100 x 40 with radius 10 that
    // core reaches 40 and 10 from the center, so a point 47 and 17 away is 7 and 7 beyond it, a
    // length of 9.9, and counts as inside.
    const Vec2 beyondCore = glm::abs(point - rect.Center()) - (rect.size * 0.5f - radius);
    return Length(glm::max(beyondCore, Vec2{0})) <= radius;
}

Mat4 Pose(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 pose = glm::mat4_cast(rotation);
    for (int axis = 0; axis < 3; ++axis) pose[axis] *= scale[axis];
    pose[3] = {position, 1};
    return pose;
}

void ApplyFeedback(Placement& placement) {
    const auto control = EnabledOn<Selectable>(*placement.object);
    if (!control || !control->showsFeedback) return;
    const Selectable::Feedback feedback = control->CurrentFeedback();
    const Vec2 center = placement.object->LocalRect().Center();
    // Scales about the center, wherever the local origin is: at 0.9 a center at x 50 lands on 50 *
    // 0.1 + 50 * 0.9 = 50.
    placement.toScreen *= Pose({center * (1 - feedback.scale), 0}, {}, Vec3{feedback.scale});
    placement.brightness *= feedback.brightness;
    placement.grey |= feedback.grey;
}

// Takes on what the object itself says about it and its children.
void Enter(Placement& placement, Ref<SceneObject> object) {
    placement.object = object;
    placement.graphic = EnabledOn<Graphic>(*object);
    placement.isShown &= object->ActiveSelf();
    if (const auto group = EnabledOn<CanvasGroup>(*object)) {
        // Groups multiply, so 0.5 within 0.5 gives 0.25. Input that one group lets through stays
        // let through for all below it.
        placement.alpha *= Clamp01(group->alpha);
        placement.blocksInput &= group->blocksInput;
    }
    if (const auto canvas = object->Get<Canvas>()) {
        placement.isShown &= canvas->Enabled();
        if (!canvas->overrideSorting) return;
        // Sorted on its own, it is also free of the masks around it.
        placement.sortingOrder = canvas->sortingOrder;
        placement.clip = {{}, Screen::Size()};
        placement.clipRadius = 0;
    }
}

Placement PlaceRoot(const Canvas& canvas) {
    const Vec2 screen = Screen::Size();
    Placement root;
    root.canvasScale = canvas.ScaleFactor();
    root.toScreen = Pose({screen * 0.5f, 0}, {}, Vec3{root.canvasScale});
    root.clip = {{}, screen};
    // Enter sees only the canvas object itself, so inactive objects above it are caught here.
    root.isShown = canvas.object->ActiveInHierarchy();
    root.camera = canvas.ActiveCamera();
    root.sortingOrder = canvas.sortingOrder;
    Enter(root, canvas.object);
    return root;
}

// What the children of a widget start from.
Placement Inside(Placement parent) {
    if (!EnabledOn<Mask>(*parent.object)) return parent;
    const Rect area = parent.ScreenRect();
    parent.clip = Intersection(parent.clip, area);
    if (const auto image = parent.object->Get<Image>(); image && image->radius > 0) {
        parent.roundedClip = area;
        // The length of the x axis turns local units into pixels: radius 20 at scale 2 is 40, cut
        // to 30 when the shorter side is 60.
        parent.clipRadius =
            std::min({image->radius * Length(Vec2{parent.toScreen[0]}), area.size.x / 2, area.size.y / 2});
    }
    return parent;
}

Placement PlaceChild(Placement inside, Ref<SceneObject> child) {
    inside.toScreen *= Pose(child->LocalPosition(), child->LocalRotation(), child->LocalScale());
    Enter(inside, child);
    return inside;
}

// A parent comes before its children, so they are drawn over it. A hidden or flattened widget ends
// its whole branch.
void Collect(Placement placement, Purpose purpose, std::vector<Placement>& all) {
    if (!placement.isShown || !placement.HasExtent()) return;
    // Before Inside, so that the children shrink and tint with their control.
    if (purpose == Purpose::drawing) ApplyFeedback(placement);
    all.push_back(placement);
    if (placement.object->ChildCount() == 0) return;
    const Placement inside = Inside(placement);
    for (const Ref<SceneObject> child : placement.object->Children()) {
        if (child->ActiveSelf()) Collect(PlaceChild(inside, child), purpose, all);
    }
}

// The signed pixel area of one local unit square: negative when mirrored, 0 when the widget is
// seen edge-on.
float Determinant(const Mat4& toScreen) {
    return toScreen[0].x * toScreen[1].y - toScreen[1].x * toScreen[0].y;
}

}  // namespace

bool Placement::HasExtent() const {
    return std::abs(Determinant(toScreen)) > SmallestArea;
}

std::optional<Vec2> Placement::ToLocal(Vec2 screen) const {
    if (!HasExtent()) return std::nullopt;
    return glm::inverse(glm::mat2{toScreen}) * (screen - Vec2{toScreen[3]});
}

Rect Placement::ScreenRect() const {
    const Rect local = object->LocalRect();
    // The box around the widget however it is turned: 100 x 20 at a quarter turn gives (0, 100) +
    // (20, 0), so 20 x 100.
    const Vec2 extent = glm::abs(Vec2{toScreen[0]} * local.size.x) + glm::abs(Vec2{toScreen[1]} * local.size.y);
    return {ToScreen(local.Center()) - extent * 0.5f, extent};
}

bool Placement::IsVisible() const {
    if (!isShown || !HasExtent() || alpha < FaintestAlpha || clip.size.x <= 0 || clip.size.y <= 0) return false;
    const Rect area = ScreenRect();
    return glm::all(glm::lessThan(area.min, clip.Max())) && glm::all(glm::greaterThan(area.Max(), clip.min));
}

bool Placement::Covers(Vec2 screen) const {
    if (!clip.Contains(screen)) return false;
    if (clipRadius > 0 && !RoundedRectContains(roundedClip, clipRadius, screen)) return false;
    const auto local = ToLocal(screen);
    // Tested in local space, so a turned widget is hit in its own shape, not in its bounding box.
    return local && object->LocalRect().Contains(*local);
}

std::optional<Placement> Placement::Of(Ref<SceneObject> widget) {
    if (!widget) return std::nullopt;
    // A canvas counts as a root only when nothing above it could be placed.
    if (const auto parent = Of(widget->Parent())) return PlaceChild(Inside(*parent), widget);
    if (const auto canvas = widget->Get<Canvas>()) return PlaceRoot(*canvas);
    return std::nullopt;
}

std::vector<Placement> Placement::All(Purpose purpose) {
    std::vector<Placement> all;
    for (const Ref<Canvas> canvas : Canvas::All()) {
        if (canvas && canvas->IsRoot()) Collect(PlaceRoot(*canvas), purpose, all);
    }
    const auto depth = [](const Placement& placement) {
        return std::pair{placement.camera ? placement.camera->depth : INT_MAX, placement.sortingOrder};
    };
    // Stable, so that widgets of equal depth keep the parent-first order from Collect.
    if (!std::ranges::is_sorted(all, {}, depth)) std::ranges::stable_sort(all, {}, depth);
    return all;
}

std::vector<Placement> Placement::Below(Ref<SceneObject> widget) {
    std::vector<Placement> all;
    if (const auto placement = Of(widget)) Collect(*placement, Purpose::input, all);
    return all;
}
