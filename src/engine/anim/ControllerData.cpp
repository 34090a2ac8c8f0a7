/*
 * Tests transition conditions and works out how much each clip of a state counts. Weigh runs
 * WeighNeighbours over the rows by y, then inside each chosen row by x, and collects the products
 * in BlendWeights. Rows and points must be sorted and not empty.
 */
#include "engine/anim/ControllerData.h"

namespace {

// Calls visit(item, weight) for the one or two items, of a sorted list, between which the value lies.
template <class Item, class Place, class Visit>
void WeighNeighbours(const std::vector<Item>& items, float value, Place placeOf, Visit visit) {
    const auto above = std::ranges::upper_bound(items, value, {}, placeOf);
    if (above == items.begin()) return visit(*above, 1.0f);
    const Item& below = *std::prev(above);
    if (above == items.end()) return visit(below, 1.0f);
    // The two places differ here, since one is past the value and the other is not. Places 0 and 2
    // with a value of 0.5 give weights of 0.75 and 0.25.
    const float share = InverseLerp(placeOf(below), placeOf(*above), value);
    visit(below, 1 - share);
    visit(*above, share);
}

template <class Item>
int IndexOfName(const std::vector<Item>& items, std::string_view name) {
    const auto found = std::ranges::find(items, name, &Item::name);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

}  // namespace

// Negation flips the finished result, so a negated `above` with threshold 3 holds at 3 itself.
bool AnimatorCondition::Holds(float value) const {
    switch (test) {
        case Test::above: return (value > threshold) != negated;
        case Test::below: return (value < threshold) != negated;
        case Test::equal: return (value == threshold) != negated;
        default: return (value != 0) != negated;
    }
}

void BlendWeights::Add(const BlendPoint& point, float weight) {
    // Keeps the point's address, so the state's rows must outlive the weights and stay unchanged.
    if (weight > 0) entries.at(count++) = {&point, weight};
}

const BlendPoint& BlendWeights::Strongest() const {
    // Needs at least one entry. The first wins among equals.
    return *std::ranges::max_element(*this, {}, &Entry::weight)->point;
}

BlendWeights AnimatorState::Weigh(Vec2 input) const {
    BlendWeights weights;
    const auto rowPlace = [](const std::vector<BlendPoint>& row) { return row.front().at.y; };
    const auto pointPlace = [](const BlendPoint& point) { return point.at.x; };
    WeighNeighbours(rows, input.y, rowPlace, [&](const std::vector<BlendPoint>& row, float rowWeight) {
        // A row weight of 0.25 and a point weight of 0.5 add 0.125, so the weights sum to 1.
        WeighNeighbours(row, input.x, pointPlace,
                        [&](const BlendPoint& point, float weight) { weights.Add(point, weight * rowWeight); });
    });
    return weights;
}

Vec2 AnimatorState::BlendInput(const std::vector<float>& parameterValues) const {
    Vec2 input;
    for (int axis = 0; axis < Count(blendParameters); ++axis) input[axis] = parameterValues[blendParameters[axis]];
    return input;
}

int AnimatorController::Data::FindParameter(std::string_view name) const {
    return IndexOfName(parameters, name);
}

int AnimatorController::Data::FindState(std::string_view name) const {
    return IndexOfName(states, name);
}
