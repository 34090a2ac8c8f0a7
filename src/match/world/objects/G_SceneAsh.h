#pragma once

#include "match/world/objects/G_SceneBase.h"

// A bin of ash that a chicken can tip over. It then stuns the hunter who walks into it, once.
class G_SceneAsh : public G_SceneBase {
public:
    enum class State { wait, active, over };

    G_SceneAsh() { cheakDis = 2; }

    State state = State::wait;
    Ref<SceneObject> child;  // The bin; its animator has the trigger "ToActive".
    Ref<SceneObject> icon;   // Shown until it is tipped.

    void Init(int index, Ref<CharacterCtrl> localPlayer);
    int GetId() const { return id; }
    // There is no way back: each works only from the state before.
    void ToActive();
    void ToOver();

    COMPONENT(G_SceneAsh, G_SceneBase, child, icon)

protected:
    void OnStep() override;

private:
    int id = 0;
};
