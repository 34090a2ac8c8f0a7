#pragma once

#include <vector>

#include "engine/core/Describe.h"
#include "engine/scene/Prefab.h"

// The effects that actions spawn: those of the scene, of the hunter and of the chickens.
class DataEffect {
public:
    enum class EffectScene {
        coinAdd,
        win,
        lose,
        obsBeHit,
        boxBeHit,
        gearBeHit,
        gearBomb,
        eggBomb,
        shooter,
        sceneBoomExp,
        count
    };
    NESTED_ENUM_NAMES(EffectScene, coinAdd, win, lose, obsBeHit, boxBeHit, gearBeHit, gearBomb, eggBomb, shooter,
                      sceneBoomExp, count)

    enum class EffectLM {
        beScout,
        beFound,
        lm0Weapon,
        lm0Rush,
        lm0Scout,
        lm1Weapon,
        lm1UseBird,
        lm1UseTrap,
        lm3Shooter,
        lm4Rush,
        repairFix,
        repairDestroy,
        beRidi,
        count
    };
    NESTED_ENUM_NAMES(EffectLM, beScout, beFound, lm0Weapon, lm0Rush, lm0Scout, lm1Weapon, lm1UseBird, lm1UseTrap,
                      lm3Shooter, lm4Rush, repairFix, repairDestroy, beRidi, count)

    enum class EffectCK {
        beHit,
        beScout,
        beFound,
        help,
        beHelp,
        feather,
        line,
        toDead,
        dead,
        toOut,
        scoutScout,
        cureCure,
        cureHelp,
        beCure,
        engineerCharge,
        engineerLaunch,
        beHitByTrap,
        timeBack,
        timeReturn,
        beHitFinish,
        copy,
        muSMUp,
        beSMUp,
        muRunHP0,
        count
    };
    NESTED_ENUM_NAMES(EffectCK, beHit, beScout, beFound, help, beHelp, feather, line, toDead, dead, toOut, scoutScout,
                      cureCure, cureHelp, beCure, engineerCharge, engineerLaunch, beHitByTrap, timeBack, timeReturn,
                      beHitFinish, copy, muSMUp, beSMUp, muRunHP0, count)

    static const DataEffect& Instance();

    // Each answers the playing effect, or nothing when the table has none. With autoDes it destroys itself once its
    // particles are gone. Only the ...ToChild forms follow spParent; the others just start at its pose.
    Ref<SceneObject> CreateSceneEffectToChild(Ref<SceneObject> spParent, EffectScene type, bool autoDes) const;
    Ref<SceneObject> CreateSceneEffect(Ref<SceneObject> spParent, EffectScene type, bool autoDes) const;
    Ref<SceneObject> CreateSceneEffect(Vec3 pos, EffectScene type, bool autoDes) const;

    Ref<SceneObject> CreateLMEffectToChild(Ref<SceneObject> spParent, EffectLM type, bool autoDes) const;
    Ref<SceneObject> CreateLMEffect(Ref<SceneObject> spParent, EffectLM type, bool autoDes) const;
    Ref<SceneObject> CreateLMEffect(Vec3 pos, EffectLM type, bool autoDes) const;

    Ref<SceneObject> CreateCKEffectToChild(Ref<SceneObject> spParent, EffectCK type, bool autoDes) const;
    Ref<SceneObject> CreateCKEffect(Ref<SceneObject> spParent, EffectCK type, bool autoDes) const;
    Ref<SceneObject> CreateCKEffect(Vec3 pos, EffectCK type, bool autoDes) const;

    // Place and start an effect that the caller has made.
    static void SetEffectToChild(Ref<SceneObject> obj, Ref<SceneObject> spParent, bool autoDes);
    static void SetEffectPos(Ref<SceneObject> obj, Vec3 pos, Quat ro, bool autoDes);

    std::vector<Prefab> list_effectScene, list_effectLM, list_effectCK;
};
