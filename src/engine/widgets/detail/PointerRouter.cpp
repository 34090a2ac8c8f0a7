/*
 * Follows each pointer in a Track from Down to Release and passes what happens to it on to the
 * handlers of widgets. Down fixes two targets: the nearest handler at or above the hit, and the
 * nearest that takes drags. Move updates the hover and may start a drag; Up and Cancel both finish
 * in Release. Handler calls go out through Send, which does nothing for an empty target.
 */
#include "engine/widgets/detail/PointerRouter.h"

#include "engine/widgets/Canvas.h"

namespace {

constexpr float DragThreshold = 10;  // Canvas units that a press may slip before a list takes it from a button.
constexpr int FlickFrames = 3;       // A lift this soon after a move still carries its speed.

AppStatic<PointerRouter> router;

std::vector<Ref<PointerHandler>> HandlersOn(Ref<SceneObject> object) {
    std::vector<Ref<PointerHandler>> handlers;
    if (!object) return handlers;
    for (const Ref<Component> component : object->Components()) {
        const auto handler = component.As<PointerHandler>();
        if (handler && handler->Enabled()) handlers.push_back(handler);
    }
    return handlers;
}

template <class Method, class Argument>
void Send(Ref<SceneObject> target, Method method, const Argument& argument) {
    for (const Ref<PointerHandler> handler : HandlersOn(target)) {
        // The list was filled before the first call, and a handler may have gone since.
        if (handler) Log::Guarded(target->Path(), [&] { (handler.Get()->*method)(argument); });
    }
}

template <class Predicate>
Ref<SceneObject> NearestHandler(Ref<SceneObject> object, Predicate accepts) {
    while (object && std::ranges::none_of(HandlersOn(object), accepts)) object = object->Parent();
    return object;
}

Ref<SceneObject> PressTargetAbove(Ref<SceneObject> hit) {
    return NearestHandler(hit, [](Ref<PointerHandler>) { return true; });
}

Ref<SceneObject> DragTargetAbove(Ref<SceneObject> hit) {
    return NearestHandler(hit, [](Ref<PointerHandler> handler) { return handler->TakesDrags(); });
}

}  // namespace

Ref<SceneObject> Widgets::PressTarget(Vec2 screen) {
    return PressTargetAbove(HitTest(screen));
}

PointerRouter& PointerRouter::Instance() {
    return *router;
}

void PointerRouter::Down(int pointer, Vec2 position) {
    // A second down first ends the old press without a click. That erases the track of a finger,
    // so the reference is taken only afterwards.
    if (tracks[pointer].isDown) Cancel(pointer);
    const Ref<SceneObject> hit = Widgets::HitTest(position);
    Track& track = tracks[pointer];
    track.event = {.pointer = pointer, .position = position, .pressPosition = position};
    track.isDown = track.mayClick = true;
    track.isDragging = false;
    track.pressed = selected = PressTargetAbove(hit);
    track.dragged = DragTargetAbove(hit);
    Hover(track, hit);
    Send(track.pressed, &PointerHandler::OnPointerDown, track.event);
}

void PointerRouter::Move(int pointer, Vec2 position) {
    // Only the mouse hovers without being down; the others get their track in Down.
    if (pointer != Input::MousePointer && !tracks.contains(pointer)) return;
    Track& track = tracks[pointer];
    if (position == track.event.position) return;
    track.event.pointer = pointer;
    track.event.delta = position - std::exchange(track.event.position, position);
    track.lastMoveFrame = Time::FrameCount();
    Hover(track, Widgets::HitTest(position));

    if (!track.isDown || !track.dragged || !track.dragged->ActiveInHierarchy()) return;
    // May decline while the slip is small, hence the second test.
    if (!track.isDragging) BeginDrag(track);
    if (track.isDragging) Send(track.dragged, &PointerHandler::OnDrag, track.event);
}

void PointerRouter::Up(int pointer, Vec2 position) {
    if (!tracks.contains(pointer) || !tracks[pointer].isDown) return;
    // May still deliver the last step as a drag before the release.
    Move(pointer, position);
    // Something may have come over it, or gone, while it was held still.
    Hover(tracks[pointer], Widgets::HitTest(position));
    Release(pointer);
}

void PointerRouter::Cancel(int pointer) {
    if (!tracks.contains(pointer)) return;
    tracks[pointer].mayClick = false;
    Release(pointer);
}

void PointerRouter::CancelAll() {
    std::vector<int> pointers;
    // The ids are copied first, since Release erases from the map.
    for (const auto& [pointer, track] : tracks) pointers.push_back(pointer);
    for (const int pointer : pointers) Cancel(pointer);
}

void PointerRouter::Wheel(float notches) {
    Send(DragTargetAbove(Widgets::HitTest(Input::PointerPosition())), &PointerHandler::OnWheel, notches);
}

void PointerRouter::Hover(Track& track, Ref<SceneObject> over) {
    track.event.over = over;
    std::vector<Ref<SceneObject>> now;
    for (; over; over = over->Parent()) now.push_back(over);
    // Both chains run from the widget up to its root. Between two neighbouring buttons of a panel,
    // the first gets an exit and the second an enter, while the panel, being in both chains, hears
    // nothing.
    const auto before = std::exchange(track.entered, now);
    for (const Ref<SceneObject> object : before) {
        if (IndexOf(now, object) < 0) Send(object, &PointerHandler::OnPointerExit, track.event);
    }
    for (const Ref<SceneObject> object : now) {
        if (IndexOf(before, object) < 0) Send(object, &PointerHandler::OnPointerEnter, track.event);
    }
}

void PointerRouter::BeginDrag(Track& track) {
    const auto canvas = Widgets::RootCanvas(track.dragged);
    // A widget that takes its own drags starts at once and keeps its click. A button inside a list
    // waits: at canvas scale 2 the threshold is 20 pixels, so a slip of 15 still belongs to the
    // button.
    if (track.dragged != track.pressed) {
        const float slip = Distance(track.event.position, track.event.pressPosition);
        if (canvas && slip < DragThreshold * canvas->ScaleFactor()) return;
        track.mayClick = false;
        // The old target gets its up, without a click, before the new one gets its down.
        Send(std::exchange(track.pressed, track.dragged), &PointerHandler::OnPointerUp, track.event);
        Send(track.pressed, &PointerHandler::OnPointerDown, track.event);
    }
    track.isDragging = true;
    Send(track.dragged, &PointerHandler::OnBeginDrag, track.event);
}

void PointerRouter::Release(int pointer) {
    Track& track = tracks[pointer];
    if (std::exchange(track.isDown, false)) {
        // After a last move in frame 100, a lift in 103 keeps its delta and one in 104 has none.
        if (Time::FrameCount() - track.lastMoveFrame > FlickFrames) track.event.delta = {};
        // Decided before the up is sent, since its handlers may change the widgets.
        const bool clicks = track.mayClick && track.pressed && PressTargetAbove(track.event.over) == track.pressed;
        // Also to a widget that was hidden meanwhile, or a stick would stay pushed.
        Send(track.pressed, &PointerHandler::OnPointerUp, track.event);
        if (clicks) Send(track.pressed, &PointerHandler::OnPointerClick, track.event);
        if (track.isDragging) Send(track.dragged, &PointerHandler::OnEndDrag, track.event);
    }
    // The mouse goes on hovering, so its track stays. A finger first leaves everything it was
    // over.
    if (pointer == Input::MousePointer) return;
    Hover(track, nullptr);
    tracks.erase(pointer);
}
