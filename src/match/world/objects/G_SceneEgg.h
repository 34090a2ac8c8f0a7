#pragma once

#include "engine/scene/Component.h"

class CharacterCtrl;

// A hen's egg. It stuns the hunter who treads on it.
class G_SceneEgg : public Component {
public:
    void Init(Ref<CharacterCtrl> hen, float lifetime, int eggId);
    int GetId() const { return id; }
    // isUse: it went off on the hunter. Only the driver calls this.
    void SetDestroy(bool isUse);

    COMPONENT(G_SceneEgg, Component)

protected:
    void OnStep() override;

private:
    int id = 0;
    float showTime = 50;
    Ref<CharacterCtrl> father;
};
