#pragma once

#include "engine/scene/Component.h"

class CharacterCtrl;

// The trigger behind a gate. Each client reports only its own chicken.
class G_SceneExit : public Component {
public:
    Ref<CharacterCtrl> ownerCtrl;

    COMPONENT(G_SceneExit, Component)

protected:
    void OnTriggerEnter(Ref<SceneObject> other) override;
};
