/*
 * Reads and writes object properties as four numbers, and mixes weighted clip values into them. A
 * PartMix gathers shares through Add, then ApplyTo joins the sum with the value at rest, in the
 * form that PartSlot reads and writes. Rotations are keyed as Euler angles but rest and result are
 * packed quaternions.
 */
#include "engine/anim/PartProperty.h"

#include "engine/render/Renderer.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"

namespace {

Vec4 Pack(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

Quat Unpack(Vec4 value) {
    // The quaternion's constructor takes w first, whereas the packed form holds it last.
    return {value.w, value.x, value.y, value.z};
}

// Points into the component itself, so writing through it changes the part. A Graphic goes before
// a Renderer.
Color* ColorOf(const SceneObject& part) {
    if (const auto graphic = part.Get<Graphic>()) return &graphic->color;
    if (const auto renderer = part.Get<Renderer>()) return &renderer->color;
    return nullptr;
}

float* AlphaOf(const SceneObject& part) {
    if (const auto group = part.Get<CanvasGroup>()) return &group->alpha;
    // Without a CanvasGroup, alpha and color share the same number.
    Color* color = ColorOf(part);
    return color ? &color->a : nullptr;
}

}  // namespace

Vec4 PartSlot::Read() const {
    switch (property) {
        // The anchored position stays the same when a widget's parent is resized.
        case PartProperty::position: return {part->AnchoredPosition(), part->LocalPosition().z, 0};
        case PartProperty::rotation: return Pack(part->LocalRotation());
        case PartProperty::scale: return {part->LocalScale(), 0};
        case PartProperty::active: return Vec4{part->ActiveSelf() ? 1.0f : 0.0f};
        case PartProperty::color:
            if (const Color* color = ColorOf(*part)) return {color->r, color->g, color->b, color->a};
            break;
        case PartProperty::alpha:
            if (const float* alpha = AlphaOf(*part)) return Vec4{*alpha};
            break;
    }
    return {};
}

void PartSlot::Write(Vec4 value) const {
    switch (property) {
        case PartProperty::position:
            // Sets the depth only, keeping x and y, which the anchored position then supplies.
            part->SetLocalPosition({Vec2{part->LocalPosition()}, value.z});
            part->SetAnchoredPosition(Vec2{value});
            break;
        case PartProperty::rotation: part->SetLocalRotation(Unpack(value)); break;
        case PartProperty::scale: part->SetLocalScale(Vec3{value}); break;
        case PartProperty::active: part->SetActive(value.x != 0); break;
        case PartProperty::color:
            if (Color* color = ColorOf(*part)) *color = {value.r, value.g, value.b, value.a};
            break;
        case PartProperty::alpha:
            if (float* alpha = AlphaOf(*part)) *alpha = value.x;
            break;
    }
}

void PartMix::Add(Vec4 keyedValue, float share) {
    if (slot.property == PartProperty::rotation) {
        // As quaternions on one side of the sphere, so that a fade out of a full turn does not unwind it.
        keyedValue = Pack(Euler(Vec3{keyedValue}));
        // A quaternion and its negative are the same rotation, but opposite signs would cancel out
        // in the sum.
        if (glm::dot(keyedValue, sum) < 0) keyedValue = -keyedValue;
    }
    sum += keyedValue * share;
    weight += share;
}

Vec4 PartMix::ApplyTo(Vec4 rest) const {
    const float restWeight = 1 - weight;
    switch (slot.property) {
        // Keyed positions are offsets from rest, so the unused weight adds nothing.
        case PartProperty::position: return rest + sum;
        // Keyed scales are factors, and the unused weight counts as a factor of 1: a key of 2 at
        // share 0.5 gives 1.5.
        case PartProperty::scale: return rest * (sum + restWeight);
        case PartProperty::rotation: {
            // The unused weight goes to the identity rotation, with the sign of w chosen to lie on
            // the sum's side.
            const Vec4 turn = sum + Vec4{0, 0, 0, std::copysign(restWeight, sum.w)};
            return Pack(Unpack(rest) * glm::normalize(Unpack(turn)));
        }
        // A plain blend: a key of 1 at share 0.25 over a rest of 0.2 gives 0.4.
        default: return sum + rest * restWeight;
    }
}
