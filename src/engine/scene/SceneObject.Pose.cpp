/*
 * Keeps an object's local pose, its world pose and its widget rectangle in step. The pose setters
 * write the local values and mark the world pose stale here and below; it is computed when World()
 * is next read, which brings the ancestors up to date first. The world setters convert into the
 * parent's space and then go through the local ones. Rectangles work the other way: RefreshRect
 * computes at once and passes a changed size or pivot down to the children.
 */
#include "engine/scene/SceneObject.h"

namespace {

Vec3 DivideOrZero(Vec3 value, Vec3 divisor) {
    for (int axis = 0; axis < 3; ++axis) value[axis] = divisor[axis] == 0 ? 0 : value[axis] / divisor[axis];
    return value;
}

}  // namespace

void SceneObject::RefreshWorld() const {
    const glm::mat3 turn = glm::mat3_cast(local.rotation);
    // Scaling the columns applies the scale before the rotation, in the object's own axes.
    world.matrix = {Vec4{turn[0] * local.scale.x, 0}, Vec4{turn[1] * local.scale.y, 0},
                    Vec4{turn[2] * local.scale.z, 0}, Vec4{local.position, 1}};
    world.rotation = local.rotation;
    world.scale = local.scale;
    if (parent) {
        const WorldPose& above = parent->World();
        world.matrix = above.matrix * world.matrix;
        world.rotation = above.rotation * world.rotation;
        world.scale *= above.scale;
    }
    world.position = Vec3{world.matrix[3]};
    ++world.version;
    worldIsStale = false;
}

void SceneObject::MarkWorldStale() {
    // Reading a child's world pose refreshes its parent too, so below a stale object nothing is
    // fresh and the walk can stop here.
    if (std::exchange(worldIsStale, true)) return;
    OnPoseStale();
    for (const Ref<SceneObject> child : children) child->MarkWorldStale();
}

void SceneObject::MoveTo(Vec3 position) {
    if (std::exchange(local.position, position) != position) MarkWorldStale();
}

void SceneObject::SetLocalPosition(Vec3 position) {
    // Keeps the anchored view equal to the local one: with the anchor point at (100, 0), a
    // position of (130, 20, 5) is stored as (30, 20).
    rect.anchoredPosition = Vec2{position} - rect.anchorPoint;
    MoveTo(position);
}

void SceneObject::SetLocalRotation(Quat rotation) {
    if (std::exchange(local.rotation, rotation) != rotation) MarkWorldStale();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (std::exchange(local.scale, scale) != scale) MarkWorldStale();
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    SetLocalRotation(parent ? glm::normalize(glm::conjugate(parent->Rotation()) * rotation) : rotation);
}

void SceneObject::SetWorldPose(const Pose& pose) {
    SetPosition(pose.position);
    SetRotation(pose.rotation);
    // A world scale of 6 below a parent of scale 3 becomes a local scale of 2.
    SetLocalScale(parent ? DivideOrZero(pose.scale, parent->WorldScale()) : pose.scale);
}

void SceneObject::LookAt(Vec3 point) {
    // At the object's own position there is no direction to look in, so the rotation stays as it
    // is.
    if (!Approximately(point, Position())) SetRotation(LookRotation(point - Position()));
}

// Both renormalise, or turning a little every frame would slowly skew the object.
void SceneObject::RotateLocal(Vec3 eulerDegrees) {
    // The new turn stands on the right, so it acts about the object's own axes; RotateWorld puts
    // it on the left for the world's axes.
    SetLocalRotation(glm::normalize(local.rotation * Euler(eulerDegrees)));
}

void SceneObject::RotateWorld(Vec3 axis, float degrees) {
    SetRotation(glm::normalize(AngleAxis(degrees, axis) * Rotation()));
}

Vec3 SceneObject::TransformPoint(Vec3 localPoint) const {
    return Vec3{LocalToWorld() * Vec4{localPoint, 1}};
}

Vec3 SceneObject::InverseTransformPoint(Vec3 worldPoint) const {
    const Vec3 inParent = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    // Covers an ancestor of scale 0. Without it, an unturned child of scale 1 at (5, 0, 0) would
    // answer (-5, 0, 0) instead of 0.
    const Vec3 scale = WorldScale() == Vec3{0} ? Vec3{0} : local.scale;
    return DivideOrZero(glm::conjugate(local.rotation) * (inParent - local.position), scale);
}

// Keeps the anchored position and the size delta, and derives the rest here and below.
void SceneObject::RefreshRect(bool pivotMoved) {
    const Rect frame = parent ? parent->LocalRect() : Rect{};
    const Vec2 span = rect.anchorMax - rect.anchorMin;
    rect.anchorPoint = frame.min + frame.size * (rect.anchorMin + span * rect.pivot);
    SetAnchoredPosition(rect.anchoredPosition);

    // In a parent 200 wide, anchors from 0 to 1 and a size delta of -20 give a width of 180.
    const Vec2 size = frame.size * span + rect.sizeDelta;
    // The children depend on this rectangle through its size and pivot alone. A moved pivot shifts
    // LocalRect even when the size is unchanged, hence the flag.
    if (std::exchange(rect.size, size) == size && !pivotMoved) return;
    for (const Ref<SceneObject> child : children) child->RefreshRect();
}

void SceneObject::SetAnchors(Vec2 min, Vec2 max) {
    rect.anchorMin = min;
    rect.anchorMax = max;
    RefreshRect();
}

void SceneObject::SetPivot(Vec2 pivot) {
    if (std::exchange(rect.pivot, pivot) != pivot) RefreshRect(true);
}

void SceneObject::SetAnchoredPosition(Vec2 position) {
    rect.anchoredPosition = position;
    MoveTo({rect.anchorPoint + position, local.position.z});
}

void SceneObject::SetSizeDelta(Vec2 delta) {
    if (std::exchange(rect.sizeDelta, delta) != delta) RefreshRect();
}

void SceneObject::SetSize(Vec2 size) {
    // Solves the size formula in RefreshRect for the delta: 180 wide across the full span of a 200
    // wide parent gives -20.
    SetSizeDelta(parent ? size - parent->Size() * (rect.anchorMax - rect.anchorMin) : size);
}

Rect SceneObject::LocalRect() const {
    return {-rect.size * rect.pivot, rect.size};
}
