#pragma once

#include <map>
#include <string>

// What the running game knows of the player's progress, as one line of text for each file that it is saved in.
using SavedProgress = std::map<std::string, std::string>;

// Has every holder read its file, also those that no screen has asked yet.
void LoadAllProgress();
// Only looks, so it may be called in the middle of a save. LoadAllProgress comes first.
SavedProgress CurrentProgress();
