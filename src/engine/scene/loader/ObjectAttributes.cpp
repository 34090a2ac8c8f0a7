/*
 * Applies to an object the attributes that describe the object itself, such as its name, layer,
 * anchors and size. The work is driven by a table that pairs each name with a function that parses
 * the text and calls the object's setters. ApplyObjectAttributes walks that table, not the
 * settings, so the order in which the attributes were written has no effect on the result.
 * IsObjectAttribute searches the same table, so a new entry is recognized and applied at once.
 */
#include "engine/scene/loader/ObjectAttributes.h"

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

namespace Detail {
namespace {

constexpr int LastLayer = 31;

struct NamedAnchor {
    std::string_view name;
    Vec2 min, max;
};

// Each entry gives the minimum and then the maximum corner as fractions of the parent, with y = 1
// at the top. Where the two differ on an axis the object stretches along it.
constexpr NamedAnchor NamedAnchors[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},       {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},        {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},          {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},       {"fill", {0, 0}, {1, 1}},
    {"fill-top", {0, 1}, {1, 1}},           {"fill-bottom", {0, 0}, {1, 0}},
    {"fill-left", {0, 0}, {0, 1}},          {"fill-right", {1, 0}, {1, 1}},
    {"fill-x", {0, 0.5f}, {1, 0.5f}},       {"fill-y", {0.5f, 0}, {0.5f, 1}},
};

template <class T>
T Read(std::string_view text) {
    T value{};
    ReadText(text, value);
    return value;
}

size_t WordCount(std::string_view text) {
    return SplitWords(text).size();
}

// A named anchor also moves the pivot to the middle of its range: "top" gives (0.5, 1) and "fill"
// gives (0.5, 0.5). Four numbers leave the pivot as it was.
void SetAnchor(SceneObject& object, std::string_view text) {
    const auto named = std::ranges::find(NamedAnchors, text, &NamedAnchor::name);
    if (named != std::end(NamedAnchors)) {
        object.SetAnchors(named->min, named->max);
        object.SetPivot((named->min + named->max) * 0.5f);
        return;
    }
    // A single word cannot be four numbers, so it is reported as an unknown name.
    if (WordCount(text) == 1) ThrowUnknownEnumerator(text);
    const auto corners = Read<Vec4>(text);
    object.SetAnchors({corners.x, corners.y}, {corners.z, corners.w});
}

void SetPosition(SceneObject& object, std::string_view text) {
    // Two numbers mean a z of 0.
    const Vec3 position = WordCount(text) == 2 ? Vec3{Read<Vec2>(text), 0} : Read<Vec3>(text);
    object.SetLocalPosition(position);  // For its z.
    object.SetAnchoredPosition(Vec2{position});
}

void SetScale(SceneObject& object, std::string_view text) {
    object.SetLocalScale(WordCount(text) == 1 ? Vec3{Read<float>(text)} : Read<Vec3>(text));
}

// The four numbers are left, top, right and bottom; a single number serves for all four.
void SetMargin(SceneObject& object, std::string_view text) {
    const Vec4 margin = WordCount(text) == 1 ? Vec4{Read<float>(text)} : Read<Vec4>(text);
    const Vec2 leftBottom{margin[0], margin[3]};
    const Vec2 rightTop{margin[2], margin[1]};

    Vec2 delta = object.SizeDelta();
    Vec2 position = object.AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        // Without a stretch on this axis there is nothing to inset, so its size and position stay.
        if (object.AnchorMin()[axis] == object.AnchorMax()[axis]) continue;
        delta[axis] = -(leftBottom[axis] + rightTop[axis]);
        // With "10 20 30 40" on "fill" and a pivot of 0.5, delta is (-40, -60) and the position is
        // (10 - 20, 40 - 30) = (-10, 10).
        position[axis] = leftBottom[axis] + delta[axis] * object.Pivot()[axis];
    }
    object.SetSizeDelta(delta);
    object.SetAnchoredPosition(position);
}

struct ObjectAttribute {
    std::string_view name;
    void (*apply)(SceneObject& object, std::string_view text);
};

// In the order they are applied: a pivot replaces the anchor's, and a margin builds on all the rest.
constexpr ObjectAttribute ObjectAttributes[] = {
    {"name", [](SceneObject& object, std::string_view text) { object.name = text; }},
    {"tag", [](SceneObject& object, std::string_view text) { object.tag = text; }},
    {"layer", [](SceneObject& object, std::string_view text) { object.layer = int(ReadInteger(text, 0, LastLayer)); }},
    {"active", [](SceneObject& object, std::string_view text) { object.SetActive(Read<bool>(text)); }},
    {"rot", [](SceneObject& object, std::string_view text) { object.SetLocalRotation(Read<Quat>(text)); }},
    {"scale", &SetScale},
    {"anchor", &SetAnchor},
    {"pivot", [](SceneObject& object, std::string_view text) { object.SetPivot(Read<Vec2>(text)); }},
    {"size", [](SceneObject& object, std::string_view text) { object.SetSizeDelta(Read<Vec2>(text)); }},
    {"pos", &SetPosition},
    {"margin", &SetMargin},
};

}  // namespace

bool IsObjectAttribute(std::string_view name) {
    return std::ranges::find(ObjectAttributes, name, &ObjectAttribute::name) != std::end(ObjectAttributes);
}

void ApplyObjectAttributes(SceneObject& object, std::span<const Setting> settings) {
    for (const ObjectAttribute& attribute : ObjectAttributes) {
        // The search runs from the back, so an element's own attribute beats one from a style,
        // which comes earlier in the list.
        const auto setting = std::ranges::find(settings.rbegin(), settings.rend(), attribute.name, &Setting::name);
        if (setting == settings.rend()) continue;
        try {
            attribute.apply(object, setting->value);
        } catch (const FormatError& error) {
            setting->node.Fail(fmt::format("{}: {}", attribute.name, error.what()));
        }
    }
}

}  // namespace Detail
