#pragma once

#include "data/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

class Renderer;

// On every body model, in a match and in the showroom: shows a chicken's health, mounts a hunter's weapon, and takes
// the clips' events.
class CharRenderer : public Component {
public:
    CharGroupType groupType = CharGroupType::lm;
    Ref<Renderer> charRender;                                    // The body; a chicken's when it is hurt.
    Ref<Renderer> headRender;                                    // Optional: what shows at every health.
    Ref<Renderer> childRender;                                   // A whole chicken's body.
    Ref<Renderer> childDeadCK;                                   // Built-in remains. Others are mounted beside them.
    std::vector<Ref<SceneObject>> childHP2, childHP1, childHP0;  // Trimmings, by health.
    Ref<SceneObject> tf_boomParent;

    Ref<SceneObject> weaponPoint, weapon2Point;
    bool needWeapon2 = false;
    Ref<SceneObject> xx;      // Shown while the weapon is put away; a carried chicken hangs from it.
    Ref<SceneObject> repiar;  // The repairman's spare machine.
    std::string eggPoint;
    std::string eggPrefab = "Prefabs/Effect/EGG";

    void SetShowChild(int health);
    void ShowChildOtherByHp(int health);  // -1 hides them all.
    void SetCharLayer(int layer);
    void SetCkDeadModel(int seed);
    void SetShowCkDead();

    void CreateNewWeapon(int skinIndex, bool toShow);  // toShow: for the showroom.
    void SetShowKnife(bool show);

    // Clip events.
    void AniCookStep(int step);
    void CK0_Sel_Egg();

    COMPONENT(CharRenderer, Component, groupType, charRender, headRender, childRender, childDeadCK, childHP2, childHP1,
              childHP0, tf_boomParent, weaponPoint, weapon2Point, needWeapon2, xx, repiar, eggPoint, eggPrefab)

protected:
    void OnCreate() override;

private:
    Ref<SceneObject> obj_childDead, weapon, weapon2;
    bool isInGrass = false;
    int hp = 2;
};

// On a weapon model with the children "Left" and "Right"; it may lack either.
class G_Weapon : public Component {
public:
    enum class Hand { left, right };

    void SetHand(Hand hand);

    COMPONENT(G_Weapon, Component)
};

// Keeps a skin's particle effect small inside a match.
class Fx_CharRenderer : public Component {
public:
    COMPONENT(Fx_CharRenderer, Component)

protected:
    void OnFirstFrame() override;
};
