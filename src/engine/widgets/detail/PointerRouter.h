#pragma once

#include <map>

#include "engine/widgets/Pointer.h"

// Turns the downs, moves and ups of the mouse, the fingers and the key bindings into calls of pointer handlers.
class PointerRouter {
public:
    static PointerRouter& Instance();

    void Down(int pointer, Vec2 position);
    void Move(int pointer, Vec2 position);
    void Up(int pointer, Vec2 position);
    void Cancel(int pointer);  // An up that never clicks.
    void CancelAll();
    void Wheel(float notches);

    // One that no mouse or finger has.
    int NewPointer() { return nextSpare++; }

    Ref<SceneObject> selected;

private:
    struct Track {
        PointerEvent event;
        bool isDown = false;
        bool isDragging = false;
        bool mayClick = false;
        int lastMoveFrame = 0;
        Ref<SceneObject> pressed, dragged;
        std::vector<Ref<SceneObject>> entered;  // What it is over, and all above that.
    };

    static void Hover(Track& track, Ref<SceneObject> over);
    static void BeginDrag(Track& track);
    void Release(int pointer);

    std::map<int, Track> tracks;
    int nextSpare = 1 << 20;
};
