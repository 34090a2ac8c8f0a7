/*
 * Registers with the driver, counts down its lifetime and looks for a hunter in local mode. It
 * does not remove itself from here: both endings go through the driver's RemoveEgg, with a flag
 * that tells a hit from a timeout.
 */
#include "match/world/objects/G_SceneEgg.h"

#include "data/tables/DataEffect.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/Hazard.h"

DEFINE_COMPONENT(G_SceneEgg)

void G_SceneEgg::Init(Ref<CharacterCtrl> hen, float lifetime, int eggId) {
    G_LevelControl::Instance()->AddEgg(this);
    id = eggId;
    father = hen;
    showTime = lifetime;
}

void G_SceneEgg::OnStep() {
    G_LevelControl& level = *G_LevelControl::Instance();
    // Leaves at once, so an egg whose time runs out in this step cannot hit as well.
    if ((showTime -= Time::DeltaTime) <= 0) return level.RemoveEgg(id, false);
    if (!level.isLocalMode) return;
    if (const Ref<CharacterCtrl> hunter = HunterTouching(object->Position())) {
        hunter->BeHit_CSkill_Egg();
        level.RemoveEgg(id, true);
    }
}

void G_SceneEgg::SetDestroy(bool isUse) {
    if (isUse) {
        if (father) father->HenLevelResetSkillTime();
        DataEffect::Instance().CreateSceneEffect(object, DataEffect::EffectScene::eggBomb, true);
        G_LevelControl::Instance()->OnEggUsed();
    }
    Destroy(object);
}
