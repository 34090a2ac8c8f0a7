/*
 * While the box waits, each step offers it to the characters by way of their canInBox field, which
 * holds one box at a time. Taking or destroying the box changes bState, and that ends the offers.
 */
#include "match/world/objects/G_SceneBox.h"

#include "engine/physics/Collider.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"

DEFINE_COMPONENT(G_SceneBox)

void G_SceneBox::OnStep() {
    if (bState != BoxState::wait) return;
    const G_LevelControl& level = *G_LevelControl::Instance();
    const Vec3 place = object->Position();
    OfferTo(*level.ownerCtrl, place);
    localPlayerIsIn = CheakIsIn(level.ownerCtrl);
    // The bots get the offer only in local mode.
    if (!level.isLocalMode) return;
    for (const Ref<CharacterCtrl> bot : level.otherCtrl) OfferTo(*bot, place);
}

// The first box in reach keeps the character's attention.
void G_SceneBox::OfferTo(CharacterCtrl& character, Vec3 place) const {
    if (SqrLength(character.Position() - place) <= cheakDis * cheakDis) {
        if (!character.canInBox) character.canInBox = object;
    } else if (character.canInBox == object) {
        // Only a claim on this very box is withdrawn; without the comparison, a distant box would
        // wipe out the claim of a near one.
        character.canInBox = nullptr;
    }
}

void G_SceneBox::SetToGet() {
    bState = BoxState::get;
    if (const auto collider = Get<Collider>()) collider->SetEnabled(false);
}

void G_SceneBox::DestroyBox() {
    bState = BoxState::destroy;
    Destroy(object);
}
