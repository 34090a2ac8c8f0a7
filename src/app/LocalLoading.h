#pragma once

#include "engine/core/Callback.h"

// The steps that load the player's data from this device, in their order. None of them makes a backend client, whose
// mere presence would put the run online.
namespace LocalLoading {

int StepCount();
void RunStep(int step, Callback<> done);
// For a start that skips the loading screen. Local storage is read inside each call; only the answers come later.
void RunAll();

}  // namespace LocalLoading
