#pragma once

#include "engine/scene/Component.h"

// Connects the framework to the game: its load-time hooks run after the first scene has loaded, and the permission
// step takes its reasons from the game's texts. Once an app.
void StartFramework(Component& owner);
