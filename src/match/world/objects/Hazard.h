#pragma once

#include "engine/physics/Physics.h"
#include "match/MatchLayers.h"
#include "match/characters/CharacterCtrl.h"

// The hunter, if he treads on an egg or an ash spot at that place.
inline Ref<CharacterCtrl> HunterTouching(Vec3 place) {
    constexpr float Radius = 2;
    constexpr LayerMask Characters = LayerBit(MatchLayer::Character) | LayerBit(MatchLayer::Hunter);
    for (const RaycastHit& hit : Physics::SphereCastAll(place, Radius, Axis::Right, 0, Characters)) {
        const Ref<CharacterCtrl> character = hit.object->Get<CharacterCtrl>();
        if (character && !character->IsChicken()) return character;
    }
    return {};
}
