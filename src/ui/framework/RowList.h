#pragma once

// The row list is the engine's, so that lists outside the screens, as on a board in a match, are made alike.
#include "engine/widgets/RowList.h"
