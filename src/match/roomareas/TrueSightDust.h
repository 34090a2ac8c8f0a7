#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

class CharacterCtrl;

// A use of the dust that reveals hidden players.
struct TrueSightDust {
    uint32_t StartTime = 0;  // Milliseconds on the server's clock.
    Ref<CharacterCtrl> Caster;
    std::vector<Ref<CharacterCtrl>> Killers;
};
