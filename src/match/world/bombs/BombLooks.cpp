/*
 * Switches the looks of a bomb's shared template and ends a bomb with its effect and sound.
 */
#include "match/world/bombs/BombLooks.h"

#include "data/tables/DataEffect.h"
#include "match/world/sound/SoundManager.h"

void ShowBombLooks(SceneObject& bomb, std::initializer_list<std::string_view> looks) {
    // Children outside this list keep whatever state they have.
    for (const std::string_view look : {"Get", "Drop", "Normal", "Down", "Fly"})
        bomb.Child(look)->SetActive(IndexOf(looks, look) != -1);
}

void BurstBomb(Ref<SceneObject> bomb) {
    DataEffect::Instance().CreateCKEffect(bomb, DataEffect::EffectCK::beHitByTrap, true);
    SoundManager::Instance()->PlayLevelInPool(bomb->Position(), DataSound::Level::hitObs);
    Destroy(bomb);
}
