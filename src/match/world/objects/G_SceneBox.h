#pragma once

#include "match/world/objects/G_SceneBase.h"

// A box that a chicken can hide in and walk off with.
class G_SceneBox : public G_SceneBase {
public:
    enum class BoxState { wait, get, destroy };

    G_SceneBox() { cheakDis = 1; }

    BoxState bState = BoxState::wait;
    int boxId = 0;  // Its place in the driver's list.

    void SetToGet();
    void DestroyBox();

    COMPONENT(G_SceneBox, G_SceneBase)

protected:
    void OnStep() override;

private:
    void OfferTo(CharacterCtrl& character, Vec3 place) const;
};
