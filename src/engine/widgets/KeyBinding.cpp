#include "engine/widgets/Canvas.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/detail/PointerRouter.h"

DEFINE_COMPONENT(KeyBinding)

namespace {

struct Registry {
    std::vector<Ref<KeyBinding>> bindings;
    // Of bindings that were disabled while held. They are lifted between frames, as a finger is.
    std::vector<int> abandonedPointers;
    bool hintsAreForTouch = false;
};
AppStatic<Registry> registry;

// A press and its release may fall into one frame.
bool IsDown(const std::vector<Key>& keys) {
    return std::ranges::any_of(keys, [](Key key) { return Input::IsKeyHeld(key) || Input::KeyWentDown(key); });
}

}  // namespace

void KeyBinding::StepAll() {
    for (const int abandoned : std::exchange(registry->abandonedPointers, {})) {
        PointerRouter::Instance().Cancel(abandoned);
    }
    const bool isTouch = Input::ScreenWasTouched();
    const bool hintsChanged = std::exchange(registry->hintsAreForTouch, isTouch) != isTouch;
    // By index, since a press may enable or disable bindings.
    for (size_t i = 0; i < registry->bindings.size(); ++i) {
        const Ref<KeyBinding> binding = registry->bindings[i];
        if (binding && hintsChanged) binding->ShowHint();
        if (binding) binding->FollowKeys();
    }
    std::erase(registry->bindings, nullptr);
}

void KeyBinding::FollowKeys() {
    const Vec2 direction{int{IsDown(right)} - int{IsDown(left)}, int{IsDown(up)} - int{IsDown(down)}};
    const bool isSteered = direction != Vec2{0};
    if (!pointer && !isSteered && std::ranges::none_of(press, &Input::KeyWentDown)) return;

    PointerRouter& router = PointerRouter::Instance();
    if (InputField::Focused()) {
        if (pointer) router.Cancel(*std::exchange(pointer, std::nullopt));
        return;
    }
    if (!pointer) {
        pressPosition = Widgets::ScreenRect(object).Center();
        const Ref<SceneObject> hit = Widgets::HitTest(pressPosition);
        if (!hit || !hit->IsInside(object)) return;
        // One press of a key works one widget, not also the one that it uncovers.
        for (const Key key : press) Input::ConsumeKey(key);
        pointer = router.NewPointer();
        router.Down(*pointer, pressPosition);
    } else if (isSteered) {
        const float reach = dragDistance * Widgets::RootCanvas(object)->ScaleFactor();
        router.Move(*pointer, pressPosition + Normalized(direction) * reach);
    } else if (!IsDown(press)) {
        router.Up(*std::exchange(pointer, std::nullopt), pressPosition);
    }
}

void KeyBinding::ShowHint() {
    if (hint) hint->SetActive(!Input::ScreenWasTouched());
}

void KeyBinding::OnEnable() {
    registry->bindings.emplace_back(this);
    ShowHint();
}

void KeyBinding::OnDisable() {
    std::ranges::replace(registry->bindings, Ref<KeyBinding>{this}, Ref<KeyBinding>{});
    if (pointer) registry->abandonedPointers.push_back(*std::exchange(pointer, std::nullopt));
}
