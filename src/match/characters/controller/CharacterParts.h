#pragma once

// The controller with the classes that nearly all of its sources work with.

#include "data/tables/DataEffect.h"
#include "engine/physics/Collider.h"
#include "match/MatchHud.h"
#include "match/MatchLayers.h"
#include "match/characters/CharacterCtrl.h"
#include "match/characters/PowerClip.h"
#include "match/world/body/CharModel.h"
#include "match/world/body/CharRenderer.h"
#include "match/world/body/Fx_CKBody.h"
#include "match/world/body/Fx_LMBody.h"
#include "match/world/body/UIPName.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/driver/G_LevelEvent.h"

inline constexpr float InstantTurnSpeed = 20000;  // Degrees a second.
