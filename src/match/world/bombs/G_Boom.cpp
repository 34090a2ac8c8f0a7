/*
 * Runs a bomb from being carried to its blast. BoomToDrop lights the fuse and settles which gear
 * is near; OnStep then waits for the hunter or the end of the fuse and reports the blast with that
 * gear to the level.
 */
#include "match/world/bombs/G_Boom.h"

#include "engine/anim/Animator.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/bombs/BombLooks.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneGear.h"

namespace {
constexpr float FuseTime = 1;
}

DEFINE_COMPONENT(G_Boom)

void G_Boom::Init() {
    id = -1;
    state = BoomState::get;
    ShowBombLooks(*object, {"Get"});
}

void G_Boom::BoomToDrop(int boomId, Vec3 position) {
    id = boomId;
    state = BoomState::drop;
    dropCheakTime = FuseTime;
    object->SetPosition(position);
    object->SetRotation({});
    ShowBombLooks(*object, {"Drop"});
    Child<Animation>("Drop")->Play();
    CheakExpGear();
}

void G_Boom::CheakExpGear() {
    const G_LevelControl& level = *G_LevelControl::Instance();
    // Takes the first gear in list order within range, which need not be the nearest; its index
    // serves as gearId.
    const auto near = std::ranges::find_if(level.list_gear, [this](const auto& slot) {
        return Distance(slot.gear->object->Position(), object->Position()) <= cheakDis;
    });
    gearId = level.IsInit() && near != level.list_gear.end() ? static_cast<int>(near - level.list_gear.begin()) : -1;
}

// Only the client that plays the hunter tells when it goes off.
void G_Boom::OnStep() {
    if (state != BoomState::drop) return;
    G_LevelControl& level = *G_LevelControl::Instance();
    if (!level.IsInit() || !level.lmCtrl->IsPlayedHere()) return;

    const bool hitsHunter = Distance(level.lmCtrl->Position(), object->Position()) <= cheakDis;
    // The fuse runs down only while the hunter is out of range.
    if (!hitsHunter && (dropCheakTime -= Time::DeltaTime) > 0) return;
    // Leaving the drop state first makes later steps return early, so the blast is reported once.
    BoomToExp();
    level.Net_OnBoomExp(id, hitsHunter ? level.lmCtrl : nullptr, gearId);
    if (!hitsHunter && !level.isLocalMode) level.boomManager->BoomOneExpAhead(id);
}
