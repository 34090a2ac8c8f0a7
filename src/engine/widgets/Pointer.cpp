/*
 * Feeds the frame's raw input to the widgets and answers which widgets lie under a point or can be
 * seen. An input hook hands pointer events to the shared PointerRouter and key and text events to
 * the focused InputField, then lets Focus and KeyBinding look at the keys. The queries walk
 * Placement lists, while the selected widget is kept in the router.
 */
#include "engine/widgets/Pointer.h"

#include <ranges>

#include "engine/scene/Engine.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Focus.h"
#include "engine/widgets/detail/Placement.h"
#include "engine/widgets/detail/PointerRouter.h"

DEFINE_COMPONENT(PointerHandler)

namespace {

void Dispatch(const Input::RawEvent& event) {
    using Type = Input::RawEvent::Type;
    PointerRouter& router = PointerRouter::Instance();
    // Looked up for each event, since an earlier one in the same frame may have moved the focus.
    const Ref<InputField> field = InputField::Focused();
    switch (event.type) {
        case Type::pointerDown:
            // A press outside the focused field ends its edit before the router passes the press
            // on, so the pressed widget's handlers find the edit finished. A press on the field
            // itself keeps the focus and only moves the caret.
            if (field && Widgets::PressTarget(event.position) != field->object) {
                Log::Guarded(field->object->Path(), [&] { field->EndEdit(); });
            }
            router.Down(event.pointer, event.position);
            break;
        case Type::pointerMove: router.Move(event.pointer, event.position); break;
        case Type::pointerUp: router.Up(event.pointer, event.position); break;
        case Type::wheel: router.Wheel(event.notches); break;
        case Type::releaseAll: router.CancelAll(); break;
        case Type::keyDown:
        case Type::keyUp:
        case Type::text:
        case Type::composition:
            if (field) Log::Guarded(field->object->Path(), [&] { field->Handle(event); });
            break;
    }
}

void StepInput() {
    // Events go first, so that a focused field has consumed its keys before Focus and the key
    // bindings look at them.
    for (const Input::RawEvent& event : Input::BeginFrame()) Dispatch(event);
    Focus::StepKeys();
    KeyBinding::StepAll();
}
const FrameHook inputHook{FramePhase::Input, &StepInput};

}  // namespace

namespace Widgets {

Ref<SceneObject> HitTest(Vec2 screen) {
    const std::vector<Placement> all = Placement::All(Placement::Purpose::input);
    // The list is in drawing order, so going backwards finds the topmost widget first. One that
    // does not block lets the search go on to what lies beneath it.
    for (const Placement& widget : all | std::views::reverse) {
        const bool blocks = widget.graphic && widget.graphic->blocksInput && widget.blocksInput;
        if (blocks && widget.Covers(screen)) return widget.object;
    }
    return nullptr;
}

Ref<SceneObject> Selected() {
    return PointerRouter::Instance().selected;
}

void Select(Ref<SceneObject> widget) {
    PointerRouter::Instance().selected = widget;
}

bool IsVisible(Ref<SceneObject> widget) {
    const auto placement = Placement::Of(widget);
    return placement && placement->IsVisible();
}

std::vector<Rect> VisibleGraphicRects(Ref<SceneObject> widget) {
    std::vector<Rect> rects;
    for (const Placement& part : Placement::Below(widget)) {
        // Asks the object for a graphic, so that one that is switched off counts as well.
        if (!part.object->Get<Graphic>() || !part.IsVisible()) continue;
        const Rect rect = part.ScreenRect();
        if (rect.size.x > 0 && rect.size.y > 0) rects.push_back(rect);
    }
    return rects;
}

std::vector<Ref<SceneObject>> AllVisible() {
    std::vector<Ref<SceneObject>> visible;
    for (const Placement& widget : Placement::All(Placement::Purpose::input)) {
        if ((widget.graphic || widget.object->Get<PointerHandler>()) && widget.IsVisible()) {
            visible.push_back(widget.object);
        }
    }
    return visible;
}

}  // namespace Widgets
