#pragma once

#include "engine/scene/Component.h"

class CharacterCtrl;

// Boards that the hunter can smash and an engineer put back. Its children are the pieces: one with a NavObstacle
// closes the way, and one with a RigidBody flies off as debris.
class G_SceneObs : public Component {
public:
    enum class State { ok, des };

    State ObsState() const { return state; }
    void SetDestroy();
    void SetOk();
    bool CheakIsIn(Ref<CharacterCtrl> character) const;

    float cheakDis = 5;

    COMPONENT(G_SceneObs, Component)

private:
    void SetStanding(bool isStanding);
    void ThrowDebris(Ref<SceneObject> piece, Vec3 push);

    State state = State::ok;
};
