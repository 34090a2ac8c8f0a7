#pragma once

#include "engine/scene/Component.h"

class CharacterCtrl;

// A scene object that a character works on from close by. It shows the state that the driver hands it and decides
// nothing that other players must agree on.
class G_SceneBase : public Component {
public:
    bool localPlayerIsIn = false;
    Ref<CharacterCtrl> ownerCtrl;
    float cheakDis = 3;  // The reach.

    bool CheakIsIn(Ref<CharacterCtrl> character) const;
    void CheakLocalPlayerIsIn();
    // Takes it out of the way and out of sight.
    virtual void SetDestroy();

    COMPONENT(G_SceneBase, Component)
};
