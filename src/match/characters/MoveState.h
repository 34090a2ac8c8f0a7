#pragma once

#include "engine/core/Math.h"

// Where the server last saw another player, and where they were heading.
struct MoveState {
    int NetId = 0;
    Vec3 Position;
    Vec3 Direction;
};
