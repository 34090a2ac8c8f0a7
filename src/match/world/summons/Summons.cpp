/*
 * Answers which chickens a summon may go for and finds one by place or by id, reading the players
 * from the current level, which must exist.
 */
#include "match/world/summons/Summons.h"

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"

namespace Summons {

bool IsPrey(const CharacterCtrl& chicken) {
    return chicken.HP() > 0 && !chicken.cIsOut && !chicken.cIsDead;
}

Ref<CharacterCtrl> NearestPrey(Vec3 point, float range) {
    Ref<CharacterCtrl> nearest;
    for (const Ref<CharacterCtrl> chicken : G_LevelControl::Instance()->ckCtrl) {
        const float distance = GroundDistance(point, chicken->Position());
        // The range shrinks to the best distance so far: from 2, chickens at 1.5, 0.8 and 0.8 give
        // the second, since the third is not nearer.
        if (distance >= range || !IsPrey(*chicken)) continue;
        nearest = chicken;
        range = distance;
    }
    return nearest;
}

Ref<CharacterCtrl> FindChicken(int netId) {
    const Ref<CharacterCtrl> found = G_LevelControl::Instance()->FindPlayerByNetID(netId);
    if (found && found->IsChicken()) return found;
    Log::Warning("The match has no chicken {}", netId);
    return {};
}

}  // namespace Summons
