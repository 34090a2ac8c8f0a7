#pragma once

#include "engine/core/Callback.h"

// The loads that fill the player's data from the backend once the player has signed in, in their order. Each ends
// with whether it worked; only the first, the player's record, must.
namespace OnlineLoading {

int StepCount();
void RunStep(int step, bool isNewPlayer, Callback<bool> done);

}  // namespace OnlineLoading
