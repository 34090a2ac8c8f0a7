/*
 * Moves a single keyboard focus among the controls below a scope and presses the focused one
 * through the pointer router. StepKeys drives it all: it drops a focus that no longer holds,
 * handles Enter, then gathers the candidates afresh and picks one by Tab order or by arrow
 * direction. Scope and focus live in one shared state, which SetScope also resets.
 */
#include "engine/widgets/Focus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/AppStatic.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/detail/PointerRouter.h"

namespace {

struct State {
    Ref<SceneObject> scope;
    Ref<Selectable> current;
};
AppStatic<State> state;

constexpr float RowTolerance = 0.5f;  // Of the smaller height: centres closer than that share a row.
constexpr float SidewaysCost = 2;     // An arrow prefers what lies straight that way.

// What a press at its centre would reach.
bool CanPress(const Selectable& control) {
    // The hit may be a child, such as a label. A control whose centre something else covers is
    // left out, since a press there would go elsewhere.
    if (!control.IsActiveAndEnabled() || !control.IsInteractable() || !Widgets::IsVisible(control.object)) return false;
    const Ref<SceneObject> hit = Widgets::HitTest(Widgets::ScreenRect(control.object).Center());
    return hit && hit->IsInside(control.object);
}

// An inactive object ends its branch, but a control that cannot be pressed does not: those below
// it are still tried.
void Collect(const SceneObject& object, std::vector<Ref<Selectable>>& found) {
    if (!object.ActiveSelf()) return;
    if (const auto control = object.Get<Selectable>(); control && CanPress(*control)) found.push_back(control);
    for (const Ref<SceneObject> child : object.Children()) Collect(*child, found);
}

// Top to bottom, and left to right within a row. Screen pixels grow upwards.
std::vector<Ref<Selectable>> Candidates() {
    std::vector<Ref<Selectable>> found;
    if (state->scope) Collect(*state->scope, found);
    std::ranges::stable_sort(found, [](Ref<Selectable> a, Ref<Selectable> b) {
        const Rect ra = Widgets::ScreenRect(a->object), rb = Widgets::ScreenRect(b->object);
        // With heights of 40 and 60 the tolerance is 20, so centres 15 pixels apart share a row
        // and are ordered by x.
        const float tolerance = RowTolerance * std::min(ra.size.y, rb.size.y);
        if (std::abs(ra.Center().y - rb.Center().y) > tolerance) return ra.Center().y > rb.Center().y;
        return ra.Center().x < rb.Center().x;
    });
    return found;
}

// Needs at least one candidate. Without a focus among them, Tab starts at the first and Shift+Tab
// at the last.
Ref<Selectable> Stepped(const std::vector<Ref<Selectable>>& candidates, int step) {
    const auto at = std::ranges::find(candidates, state->current);
    if (at == candidates.end()) return step > 0 ? candidates.front() : candidates.back();
    const auto size = std::ssize(candidates);
    // Adding the size keeps the remainder from going negative: from index 0 of 5, a step of -1
    // gives 4.
    return candidates[((at - candidates.begin()) + step + size) % size];
}

// Needs at least one candidate, and keeps the focus where it is if none lies ahead.
Ref<Selectable> Nearest(const std::vector<Ref<Selectable>>& candidates, Vec2 direction) {
    const auto at = std::ranges::find(candidates, state->current);
    if (at == candidates.end()) return candidates.front();
    const Vec2 from = Widgets::ScreenRect(state->current->object).Center();
    Ref<Selectable> best;
    float bestCost = 0;
    for (const Ref<Selectable> candidate : candidates) {
        const Vec2 offset = Widgets::ScreenRect(candidate->object).Center() - from;
        const float ahead = offset.x * direction.x + offset.y * direction.y;
        if (ahead <= 0) continue;
        const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
        // For the right arrow, a control 100 pixels straight ahead costs 100, while one 60 ahead
        // and 30 aside costs 60 + 2 * 30 = 120 and loses. The focused control is 0 ahead, so it
        // was skipped above.
        const float cost = ahead + SidewaysCost * sideways;
        if (!best || cost < bestCost) best = candidate, bestCost = cost;
    }
    return best ? best : state->current;
}

void Press(const Selectable& control) {
    PointerRouter& router = PointerRouter::Instance();
    // Taken before the press, whose handlers may move or destroy the control. Both events use this
    // same point.
    const Vec2 centre = Widgets::ScreenRect(control.object).Center();
    const int pointer = router.NewPointer();
    router.Down(pointer, centre);
    router.Up(pointer, centre);
}

}  // namespace

namespace Focus {

void SetScope(Ref<SceneObject> scope) {
    // Setting the same scope again keeps the focus.
    if (state->scope == scope) return;
    state->scope = scope;
    state->current = {};
}

Ref<SceneObject> Scope() {
    return state->scope;
}

Ref<Selectable> Current() {
    return state->current;
}

void StepKeys() {
    if (Input::PointerWentDown()) state->current = {};
    if (!state->scope || InputField::Focused()) return;
    // Comes before Enter, so that a control hidden or covered since the last frame is not pressed.
    if (state->current && !CanPress(*state->current)) state->current = {};

    const bool back = Input::IsKeyHeld(Key::Shift);
    // Opposite arrows cancel out, and two neighbouring ones give a diagonal.
    const Vec2 direction{int{Input::KeyWentDown(Key::Right)} - int{Input::KeyWentDown(Key::Left)},
                         int{Input::KeyWentDown(Key::Up)} - int{Input::KeyWentDown(Key::Down)}};
    const bool tab = Input::KeyWentDown(Key::Tab);
    if (state->current && Input::KeyWentDown(Key::Enter)) {
        Input::ConsumeKey(Key::Enter);
        return Press(*state->current);
    }
    if (!tab && direction == Vec2{0}) return;

    const std::vector<Ref<Selectable>> candidates = Candidates();
    // Returns before any key is consumed, so that Tab and the arrows stay available when there is
    // nothing to focus.
    if (candidates.empty()) return;
    if (tab) {
        Input::ConsumeKey(Key::Tab);
        state->current = Stepped(candidates, back ? -1 : 1);
    } else {
        for (const Key key : {Key::Left, Key::Right, Key::Up, Key::Down}) Input::ConsumeKey(key);
        state->current = Nearest(candidates, direction);
    }
}

}  // namespace Focus
