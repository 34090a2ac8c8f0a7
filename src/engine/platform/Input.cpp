/*
 * Collects input events in a queue and turns them into the state the game polls. The Feed
 * functions only append or merge; nothing they are given shows in the state until BeginFrame
 * applies the queue in order. BeginFrame then hands the same events on to its caller, which may
 * hide a key press or set the text area for the rest of the frame. Queue and state are shared by
 * all functions here, without a lock.
 */
#include "engine/platform/Input.h"

#include <bitset>
#include <set>

#include "engine/core/AppStatic.h"

namespace Input {
namespace {

using Type = RawEvent::Type;
using KeySet = std::bitset<boost::mp11::mp_size<boost::describe::describe_enumerators<Key>>::value>;

struct State {
    std::vector<RawEvent> queue;
    // Held keys last from frame to frame, while the other two sets cover one frame. A key tapped
    // within a single frame is in both of those and not in the first.
    KeySet held, wentDown, wentUp;
    std::set<int> pointersDown;
    bool pointerWentDown = false;
    bool screenWasTouched = false;
    Vec2 pointerPosition;
    std::optional<Rect> textInputArea;
};
AppStatic<State> state;

size_t Bit(Key key) {
    return static_cast<size_t>(key);
}

void Apply(const RawEvent& event) {
    switch (event.type) {
        case Type::pointerDown:
            state->pointersDown.insert(event.pointer);
            // Stays set when the pointer is lifted in the same frame, so a quick tap is not lost
            // although PointersDown gives 0.
            state->pointerWentDown = true;
            state->screenWasTouched = event.pointer != MousePointer;
            state->pointerPosition = event.position;
            break;
        case Type::pointerUp:
            state->pointersDown.erase(event.pointer);
            state->pointerPosition = event.position;
            break;
        case Type::pointerMove: state->pointerPosition = event.position; break;
        case Type::keyDown:
            // A repeat arrives while the key is held and must not count as a new press.
            if (!state->held[Bit(event.key)]) state->wentDown.set(Bit(event.key));
            state->held.set(Bit(event.key));
            state->screenWasTouched = false;
            break;
        case Type::keyUp:
            if (state->held[Bit(event.key)]) state->wentUp.set(Bit(event.key));
            state->held.reset(Bit(event.key));
            break;
        case Type::releaseAll:
            // The keys count as released in this frame, so code waiting for KeyWentUp still hears
            // of it.
            state->wentUp |= std::exchange(state->held, {});
            state->pointersDown.clear();
            break;
        case Type::wheel:
        case Type::text:
        case Type::composition: break;
    }
}

}  // namespace

bool IsKeyHeld(Key key) {
    return state->held[Bit(key)];
}

bool KeyWentDown(Key key) {
    return state->wentDown[Bit(key)];
}

bool KeyWentUp(Key key) {
    return state->wentUp[Bit(key)];
}

int PointersDown() {
    return static_cast<int>(state->pointersDown.size());
}

bool PointerWentDown() {
    return state->pointerWentDown;
}

Vec2 PointerPosition() {
    return state->pointerPosition;
}

bool ScreenWasTouched() {
    return state->screenWasTouched;
}

std::optional<Rect> TextInputArea() {
    return state->textInputArea;
}

void SetTextInputArea(std::optional<Rect> area) {
    state->textInputArea = area;
}

void ConsumeKey(Key key) {
    // The key stays held, so its repeats cannot bring the press back and its release is still
    // reported.
    state->wentDown.reset(Bit(key));
}

std::vector<RawEvent> BeginFrame() {
    // Last frame's presses are cleared before the new events are applied; the other way round,
    // they would be wiped before the game saw them.
    state->wentDown.reset();
    state->wentUp.reset();
    state->pointerWentDown = false;
    std::vector<RawEvent> events = std::exchange(state->queue, {});
    for (const RawEvent& event : events) Apply(event);
    return events;
}

void Feed::PointerDown(int pointer, Vec2 position) {
    state->queue.push_back({.type = Type::pointerDown, .pointer = pointer, .position = position});
}

void Feed::PointerMove(int pointer, Vec2 position) {
    auto& queue = state->queue;
    // Only the unbroken run of moves at the end of the queue is searched. Moves of pointers 0, 1
    // and 0 leave two events, but after a press or a key a new one is added, so that no move slips
    // ahead of an earlier event.
    for (auto queued = queue.rbegin(); queued != queue.rend() && queued->type == Type::pointerMove; ++queued) {
        if (queued->pointer != pointer) continue;
        queued->position = position;
        return;
    }
    queue.push_back({.type = Type::pointerMove, .pointer = pointer, .position = position});
}

void Feed::PointerUp(int pointer, Vec2 position) {
    state->queue.push_back({.type = Type::pointerUp, .pointer = pointer, .position = position});
}

void Feed::Wheel(float notches) {
    state->queue.push_back({.type = Type::wheel, .notches = notches});
}

void Feed::KeyDown(Key key) {
    state->queue.push_back({.type = Type::keyDown, .key = key});
}

void Feed::KeyUp(Key key) {
    state->queue.push_back({.type = Type::keyUp, .key = key});
}

void Feed::Text(std::string text) {
    state->queue.push_back({.type = Type::text, .text = std::move(text)});
}

void Feed::Composition(std::string text) {
    state->queue.push_back({.type = Type::composition, .text = std::move(text)});
}

void Feed::Paste(std::string text) {
    // From here on a paste cannot be told from typed text.
    Text(std::move(text));
}

void Feed::ReleaseAll() {
    state->queue.push_back({.type = Type::releaseAll});
}

}  // namespace Input
