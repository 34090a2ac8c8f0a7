#pragma once

#include <array>
#include <optional>

#include "engine/anim/Animator.h"

enum class ParameterKind { real, whole, flag, trigger };

struct AnimatorParameter {
    std::string name;
    ParameterKind kind;
};

struct AnimatorCondition {
    enum class Test { isSet, above, below, equal };

    bool Holds(float value) const;

    int parameter = 0;
    Test test = Test::isSet;
    float threshold = 0;
    bool negated = false;
};

struct AnimatorTransition {
    int target = 0;
    std::vector<AnimatorCondition> conditions;
    std::vector<int> triggers;  // The parameters that it uses up.
    std::optional<float> exitCycles;
    float fadeSeconds = 0;
};

struct BlendPoint {
    AnimationClip clip;
    Vec2 at;
    float speed = 1;
};

// The points that share in a blend: two in each of two rows at most.
class BlendWeights {
public:
    struct Entry {
        const BlendPoint* point = nullptr;
        float weight = 0;
    };

    void Add(const BlendPoint& point, float weight);
    const BlendPoint& Strongest() const;
    const Entry* begin() const { return entries.data(); }
    const Entry* end() const { return entries.data() + count; }

private:
    std::array<Entry, 4> entries;
    size_t count = 0;
};

// A state with one clip is a blend of one point.
struct AnimatorState {
    BlendWeights Weigh(Vec2 input) const;
    Vec2 BlendInput(const std::vector<float>& parameterValues) const;

    std::string name;
    std::vector<std::vector<BlendPoint>> rows;  // By rising y, each by rising x.
    std::vector<int> blendParameters;
    float smoothing = 0;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorController::Data {
    // -1 when unknown.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
};
