#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Math.h"

// Letters are places on the keyboard, so that WASD keeps its shape in every layout.
enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    Delete,
    Home,
    End,
    Left,
    Right,
    Up,
    Down,
    Shift,
    Control,
    F1
};
ENUM_NAMES(Key, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Space, Enter, Escape, Tab,
           Backspace, Delete, Home, End, Left, Right, Up, Down, Shift, Control, F1)

namespace Input {

inline constexpr int MousePointer = -1;  // Fingers count from 0.

// What the game reads. Escape is the back key.
bool IsKeyHeld(Key key);
bool KeyWentDown(Key key);  // In this frame.
bool KeyWentUp(Key key);
int PointersDown();
bool PointerWentDown();
Vec2 PointerPosition();   // Of the pointer that was last heard of, in screen pixels.
bool ScreenWasTouched();  // A finger came later than any key or click.

// What the window, a script or a test feeds in. Events take effect in order at the next frame.
namespace Feed {
void PointerDown(int pointer, Vec2 position);
void PointerMove(int pointer, Vec2 position);
void PointerUp(int pointer, Vec2 position);
void Wheel(float notches);
void KeyDown(Key key);  // Again while held: a repeat, for text editing only.
void KeyUp(Key key);
void Text(std::string text);
void Composition(std::string text);  // What an input method has not yet committed.
void Paste(std::string text);
void ReleaseAll();  // The window lost the focus.
}  // namespace Feed

// Where text is being typed, in screen pixels, for the window to place the input method.
std::optional<Rect> TextInputArea();

// The rest is for the widgets, which hand each event to whoever it concerns.
struct RawEvent {
    enum class Type { pointerDown, pointerMove, pointerUp, wheel, keyDown, keyUp, text, composition, releaseAll };

    Type type = Type::pointerMove;
    int pointer = 0;
    Vec2 position;
    float notches = 0;
    Key key = Key::A;
    std::string text;
};

// Once a frame: brings the state above up to date and answers what was fed since the last call. A pointer's moves
// come as one.
std::vector<RawEvent> BeginFrame();
// Hides this frame's press of the key from the game.
void ConsumeKey(Key key);
void SetTextInputArea(std::optional<Rect> area);

}  // namespace Input
