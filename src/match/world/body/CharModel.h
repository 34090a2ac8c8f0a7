#pragma once

#include "data/GameEnums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

class Animator;
class CharacterCtrl;

// A character's visible body. It turns each action into animator parameters, and decides nothing.
// While a chicken hides in a box its body is inactive and takes no poses.
class CharModel : public Component {
public:
    Ref<SceneObject> obj_model;
    Ref<Animator> ani;

    void CreateModel(CharType type, int bodySkin);
    // Puts the body at another object's origin, keeping its size.
    void MountModel(Ref<SceneObject> holder);
    void SetShowBox(Ref<SceneObject> box);
    void SetDestroyBox();
    bool CheakAniNow(std::string_view clipName) const;

    void SetAniMove(float speed);  // Negative for a limp.
    void SetAniMoveY(float pose);  // -1 carrying, 1 crouching.

    // The hunter.
    void SetAttack();
    void SetAttackNo();
    void SetAttackSome();
    void SetAttackEnd();
    void SetRushSome() { Fire("RushSome"); }
    void SetCatch() { FireAndReset("Catch"); }
    void SetToTrap() { FireAndReset("Trap"); }
    void SetToTracker() { FireAndReset("Tracker"); }
    void SetBeEgg() { FireAndReset("ToEgg"); }
    void SetLmWin() { FireAndReset("Win"); }
    void SetLmLose() { FireAndReset("Lose"); }
    void SetShootAim() { SetShooting("ShootAim"); }
    void SetShoot() { SetShooting("Shoot"); }
    void SetShootNo() { SetShooting("ShootNo"); }
    void LmAniResetAll();

    // A chicken.
    void SetToMove();
    void SetToDead();  // Once a fall, however often it is called.
    void SetBeBeat() { Fire("BeBeat"); }
    void SetBeBeatLand() { Fire("BeBeatLand"); }
    void SetBeBeatRun() { Fire("BeBeatSkill"); }
    void SetToFire() { Fire("ToFire"); }
    void SetToSpy() { Fire("ToSpy"); }
    void SetToEgg() { Fire("ToEgg"); }
    void SetCkWin() { Fire("Win"); }
    void SetToOpen() { SetFlag("ToOpen", true); }
    void SetBtHitByDog(bool isHeld) { SetFlag("BeHitByDog", isHeld); }
    void SetToHeal();
    void SetToSuperOpen();
    void SetToRidi();
    void SetOutDog();

    COMPONENT(CharModel, Component)

protected:
    void OnStep() override;

private:
    bool IsShown() const;
    void Fire(std::string_view trigger);
    void FireAndReset(std::string_view trigger);
    void SetFlag(std::string_view flag, bool value);
    void SetShooting(std::string_view flag);
    void ShowBomb(bool show);
    void Fall();

    Ref<CharacterCtrl> ctrl;
    Ref<SceneObject> obj_box;
    CharType cType = CharType::no;
    bool deadAni = false;
    bool isMove = true;
    float speedTime = 0;  // Left of the struggle against the dog.
};
