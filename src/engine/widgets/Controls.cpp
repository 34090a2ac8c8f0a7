/*
 * Turns pointer events into the state of buttons, toggles and sliders, and works out how each is
 * drawn at the moment. Pointer handlers record presses, hovering and the release time, and
 * CurrentFeedback derives scale and brightness from them whenever asked, so no animation has to be
 * stepped. Toggles pass changes through Change and sliders through SetValue, which update the
 * visuals before raising their event.
 */
#include "engine/widgets/Controls.h"

#include "engine/widgets/Canvas.h"
#include "engine/widgets/Focus.h"

DEFINE_COMPONENT(Selectable)
DEFINE_COMPONENT(Button)
DEFINE_COMPONENT(ToggleGroup)
DEFINE_COMPONENT(Toggle)
DEFINE_COMPONENT(Slider)

namespace {

constexpr float HoverBrightness = 1.08f;
constexpr float PressBrightness = 0.9f;
constexpr float FocusScale = 1.08f, FocusBrightness = 1.22f;  // Plain to see across the room.
constexpr float DipUnits =
    10;  // What a press takes off the longer side, so that a wide row moves as little as an icon.
constexpr float DeepestDip = 0.08f;
constexpr float ReboundSeconds = 0.22f;

}  // namespace

// The walk starts at the control's own object, so a group beside it counts as well as those above.
// A disabled group is passed over.
bool Selectable::IsInteractable() const {
    for (Ref<SceneObject> above = object; interactable && above; above = above->Parent()) {
        const auto group = above->Get<CanvasGroup>();
        if (group && group->Enabled() && !group->interactable) return false;
    }
    return interactable;
}

Selectable::Feedback Selectable::CurrentFeedback() const {
    if (!IsInteractable()) return {.grey = true};
    const Vec2 size = object->Size();
    // A row 200 units wide dips by 10 / 200 = 0.05. A 64-unit icon would dip by 0.16 and is held
    // to 0.08, as is anything shorter than 125 units.
    const float dip = std::min(DipUnits / std::max({size.x, size.y, 1.0f}), DeepestDip);
    if (isPressed) return {.scale = 1 - dip, .brightness = PressBrightness};
    if (Focus::Current().Get() == this) return {.scale = FocusScale, .brightness = FocusBrightness};

    // It springs back a little past its size.
    const float t = Clamp01((Time::SinceStart() - releaseTime) / ReboundSeconds);
    // The cosine starts at 1, where the press left the scale, crosses zero at a third of the time
    // and overshoots most near two thirds, by about dip / 3. The initial release time of -1 is
    // already past the rebound, so a new control stands still.
    return {.scale = 1 - dip * (1 - t) * std::cos(t * 1.5f * Pi), .brightness = isHovered ? HoverBrightness : 1};
}

void Selectable::OnPointerDown(const PointerEvent&) {
    isPressed = true;
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // An up without a recorded press, as after OnDisable has cleared it, starts no rebound.
    if (std::exchange(isPressed, false)) releaseTime = Time::SinceStart();
}

void Selectable::OnPointerEnter(const PointerEvent& event) {
    if (event.pointer == Input::MousePointer) isHovered = true;
}

void Selectable::OnPointerExit(const PointerEvent& event) {
    if (event.pointer == Input::MousePointer) isHovered = false;
}

void Selectable::OnDisable() {
    isPressed = isHovered = false;
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) return onClick();
    onRefused();
}

void Toggle::SetOn(bool on) {
    Change(on, true);
}

void Toggle::SetOnSilently(bool on) {
    Change(on, false);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    // Binds clicks only: SetOn(false) from code may still leave the group with none on.
    const bool mustStayOn = isOn && group && !group->allowSwitchOff;
    if (IsInteractable() && !mustStayOn) SetOn(!isOn);
}

void Toggle::OnEnable() {
    ShowMarks();
}

void Toggle::Change(bool on, bool notify) {
    if (on == isOn) return;
    isOn = on;
    ShowMarks();
    // Listeners of the other toggles run inside the loop below, so self and other are tested again
    // before use. The others go off, and say so, before this one reports that it is on. They are
    // switched with false, which ends the recursion there.
    const Ref<Toggle> self = this;
    if (on && group) {
        // Hidden toggles count too: a screen picks its tab before it is shown.
        for (const Ref<Toggle> other : object->Root()->GetAllInChildren<Toggle>(true)) {
            if (self && other && other != self && other->group == group) other->Change(false, notify);
        }
    }
    if (self && notify) onValueChanged(on);
}

void Toggle::ShowMarks() {
    if (onMark) onMark->SetActive(isOn);
    if (offMark) offMark->SetActive(!isOn);
}

void Slider::SetValue(float newValue) {
    // Clamping comes after rounding, so the limits win.
    newValue = Clamp(wholeNumbers ? std::round(newValue) : newValue, minValue, maxValue);
    const bool changed = std::exchange(value, newValue) != newValue;
    ShowValue();
    if (changed) onValueChanged(newValue);
}

// Without a dip, which would move the track under the finger. One that only shows a value is not greyed either.
Selectable::Feedback Slider::CurrentFeedback() const {
    return {.grey = handle && !IsInteractable()};
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsInteractable()) return;
    // With a range of 0 to 10 and a track from -100 to 100, a finger at local x 50 gives 0.75 and
    // so 7.5, or 8 in whole numbers.
    const Ref<SceneObject> track = handle ? handle->Parent() : fill ? fill->Parent() : object;
    if (const auto local = Widgets::ScreenToLocal(track, event.position)) {
        const Rect rect = track->LocalRect();
        SetValue(Lerp(minValue, maxValue, InverseLerp(rect.min.x, rect.Max().x, local->x)));
    }
}

void Slider::OnEnable() {
    ShowValue();
}

void Slider::ShowValue() {
    const float t = InverseLerp(minValue, maxValue, value);
    const auto span = [](SceneObject& part, float from, float to) {
        // Only the horizontal anchors change. The anchored position is read first and put back, so
        // that the part keeps its offset from them.
        const Vec2 position = part.AnchoredPosition();
        part.SetAnchors({from, part.AnchorMin().y}, {to, part.AnchorMax().y});
        part.SetAnchoredPosition(position);
    };
    if (fill) span(*fill, 0, t);
    if (handle) span(*handle, t, t);
}
