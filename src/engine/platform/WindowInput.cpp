/*
 * Translates SDL events into calls to Input::Feed, and tells SDL where text is being typed.
 * Positions are turned from SDL's, which count from the top left, into screen pixels counted from
 * the bottom left. Fingers get small numbers that last from press to release, while the mouse has
 * a number of its own. In the other direction, FollowTextField reads the text area from Input and
 * starts or stops SDL's text input to match.
 */
#include "engine/platform/WindowInput.h"

#include <algorithm>

#include "engine/platform/Device.h"
#include "engine/platform/Input.h"

namespace {

std::optional<Key> ToKey(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        // Works because both enumerations list A to Z without a gap: the scancode of D is 3 past
        // that of A, and so is Key::D. A new entry among the letters of Key would break it.
        return static_cast<Key>(static_cast<int>(Key::A) + code - SDL_SCANCODE_A);
    }
    switch (code) {
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::Shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL: return Key::Control;
        case SDL_SCANCODE_F1: return Key::F1;
        default: return {};
    }
}

bool IsPaste(const SDL_Keysym& key) {
    // Compares the symbol and not the scancode, so Ctrl+V follows the letter printed on the key in
    // the player's layout.
    return (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) || (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT));
}

std::string TakeText(char* ownedBySdl) {
    std::string text = ownedBySdl ? ownedBySdl : "";
    // SDL hands this text over to the caller, who must free it with SDL_free; the copy is made
    // first.
    SDL_free(ownedBySdl);
    return text;
}

void HandleKey(const SDL_KeyboardEvent& event) {
    const std::optional<Key> key = ToKey(event.keysym.scancode);
    // A release is passed on even when its press went out as a paste. Input ignores the release of
    // a key it does not hold.
    if (event.type == SDL_KEYUP) {
        if (key) Input::Feed::KeyUp(*key);
    } else if (IsPaste(event.keysym)) {
        Input::Feed::Paste(TakeText(SDL_GetClipboardText()));
    } else if (key) {
        Input::Feed::KeyDown(*key);
    }
}

}  // namespace

WindowInput::WindowInput(SDL_Window* window) : window(window) {
    // Or a finger would arrive twice, and a long composition cut short.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // The click that brings the window to the front then also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL may start with text input on, which would bring up an input method with no field to type
    // in.
    SDL_StopTextInput();
}

void WindowInput::Handle(const SDL_Event& event) {
    using namespace Input;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                const auto feed = event.type == SDL_MOUSEBUTTONDOWN ? Feed::PointerDown : Feed::PointerUp;
                feed(MousePointer, ToScreen(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION: Feed::PointerMove(MousePointer, ToScreen(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEWHEEL: Feed::Wheel(event.wheel.preciseY); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event.tfinger); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event.key); break;
        case SDL_TEXTINPUT: Feed::Text(event.text.text); break;
        case SDL_TEXTEDITING: Feed::Composition(event.edit.text); break;
        case SDL_TEXTEDITING_EXT: Feed::Composition(TakeText(event.editExt.text)); break;
        default: break;
    }
}

void WindowInput::HandleFinger(const SDL_TouchFingerEvent& event) {
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;  // A touchpad moves the mouse.
    // SDL gives a finger's place as fractions from the top left. On a 1920 x 1080 screen, (0.25,
    // 0.25) becomes (480, 810).
    const Vec2 position = Vec2{event.x, 1 - event.y} * Vec2{Screen::Size()};
    if (event.type == SDL_FINGERDOWN) {
        // Takes the lowest free number: with 0 and 2 on the screen, a new finger becomes 1.
        int pointer = 0;
        while (!fingers.try_emplace(pointer, event.fingerId).second) ++pointer;
        Input::Feed::PointerDown(pointer, position);
        return;
    }
    const auto finger = std::ranges::find(fingers, event.fingerId, [](const auto& entry) { return entry.second; });
    // A finger whose press was not seen here has no number, so its moves and release are dropped.
    if (finger == fingers.end()) return;
    if (event.type == SDL_FINGERMOTION) {
        Input::Feed::PointerMove(finger->first, position);
    } else {
        Input::Feed::PointerUp(finger->first, position);
        // Frees the number for the next finger, so this must come after the release that uses it.
        fingers.erase(finger);
    }
}

void WindowInput::FollowTextField() {
    const std::optional<Rect> area = Input::TextInputArea();
    if (!area) {
        if (SDL_IsTextInputActive()) SDL_StopTextInput();
        return;
    }
    // SDL wants the top left corner, in points from the top. On a screen 1080 pixels high with 2
    // pixels to a point, a field whose upper edge is at 300 starts (1080 - 300) / 2 = 390 points
    // down.
    const Vec2i corner = Vec2{area->min.x, static_cast<float>(Screen::Height()) - area->Max().y} / PixelsPerPoint();
    const Vec2i size = area->size / PixelsPerPoint();
    const SDL_Rect place{corner.x, corner.y, size.x, size.y};
    SDL_SetTextInputRect(&place);
    // Started only when it is off, as this runs for every picture while a field is active.
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

Vec2 WindowInput::PixelsPerPoint() const {
    Vec2i points;
    SDL_GetWindowSize(window, &points.x, &points.y);
    // The lower limit of 1 keeps a window without a size from dividing by zero.
    return Vec2{Screen::Size()} / Vec2{glm::max(points, 1)};
}

Vec2 WindowInput::ToScreen(int x, int y) const {
    // Aims at the middle of the point: with 2 pixels to a point, x = 10 covers pixels 20 to 22 and
    // gives 21.
    const Vec2 fromTop = (Vec2{x, y} + 0.5f) * PixelsPerPoint();
    return {fromTop.x, static_cast<float>(Screen::Height()) - fromTop.y};
}
