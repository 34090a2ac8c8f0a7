#pragma once

#include "engine/scene/Component.h"

class Animator;
class CharacterCtrl;
class G_LevelControl;

// On a repair object's model, whose animator has the triggers "sep", "run", "repair" and "idle".
class RepairRenderer : public Component {
public:
    Ref<SceneObject> tf_jiji;  // Carries the repairing effect.

    COMPONENT(RepairRenderer, Component, tf_jiji)
};

// The repairman's little machine. It walks to a gear and undoes the chickens' work until they break it. The client
// that plays the hunter decides its changes of state. Child: "View", with a G_LVBright.
class G_Repair : public Component {
public:
    enum class RepairState { move, wait, repair, destroy };

    struct RepairInfo {
        int netId = 0;
        int gearId = 0;
        float hp = 0;
        RepairState state = RepairState::move;
    };

    RepairInfo repairInfo;
    bool localPlayerIsIn = false;
    float cheakDis = 3;

    void Init(RepairInfo info, Vec3 destination, int skinIndex);
    // At its gear, and not yet broken.
    bool IsStanding() const { return repairInfo.state == RepairState::wait || repairInfo.state == RepairState::repair; }
    // This client plays the hunter, or hosts him as a bot; the server may hand the bots to another client mid-match.
    bool IsOwner() const;
    void SetHitByCk(Ref<CharacterCtrl> chicken, bool isHit);
    const std::vector<Ref<CharacterCtrl>>& HitBy() const { return hitCk; }  // The chickens hitting it now.
    void SetStateChance(bool isRepair);
    void SetDestroy();
    // Broken where nobody here saw it: it goes without a report or a burst.
    void SetGone();

    COMPONENT(G_Repair, Component)

protected:
    void OnStep() override;

private:
    enum class Gait { none, falling, walking };

    void Move();
    void FollowGear();
    void SetRepairing(bool isRepair, bool report);

    Ref<G_LevelControl> levelCon;
    std::vector<Ref<CharacterCtrl>> hitCk;
    Vec3 toPos;
    float toStartTime = 0;
    Gait aniOnce = Gait::none;
    Ref<SceneObject> model, tf_jiji;
    Ref<Animator> ani;
};
