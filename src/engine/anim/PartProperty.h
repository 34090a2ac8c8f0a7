#pragma once

#include "engine/scene/SceneObject.h"

// What a clip can key.
enum class PartProperty { position, rotation, scale, color, alpha, active };

// One property of one object, read and written as four numbers.
struct PartSlot {
    Ref<SceneObject> part;
    PartProperty property;

    Vec4 Read() const;
    void Write(Vec4 value) const;

    friend bool operator==(const PartSlot&, const PartSlot&) = default;
};

// What several weighted clips ask of one slot. Whatever their weights leave of 1 goes to the value at rest.
class PartMix {
public:
    explicit PartMix(PartSlot slot) : slot(slot) {}

    void Add(Vec4 keyedValue, float share);
    Vec4 ApplyTo(Vec4 rest) const;

    PartSlot slot;

private:
    Vec4 sum;
    float weight = 0;
};
