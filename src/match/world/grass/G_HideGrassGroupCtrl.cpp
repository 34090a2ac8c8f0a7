/*
 * Finds the characters moving through the patch, starts a wobble in the tufts they touch, and
 * plays each wobble to its end through the material's _MoveDir. CheckPlayerDis fills MarkPos for
 * ManageGrasses, so it must run first. The wobbling count equals the number of tufts with an
 * offset other than zero and lets Wobble be skipped while all are at rest.
 */
#include "match/world/grass/G_HideGrassGroupCtrl.h"

#include "engine/render/Renderer.h"
#include "match/botmap/G_AI_MapDate.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/summons/G_Dog.h"

namespace {
// With the default CheckDis of 20 the patch is drawn within 35.
constexpr float ShownWithin = 1.75f;  // Times CheckDis.
constexpr float SlowestBrush = 0.1f;
constexpr float WobbleDegreesPerSecond = 720;
}  // namespace

DEFINE_COMPONENT(G_HideGrassGroupCtrl)

void G_HideGrassGroupCtrl::OnCreate() {
    for (const Ref<SceneObject> child : object->Children()) {
        // Positions are stored once, so the tufts are taken to stay where they are.
        Grasses.push_back({child->Position(), child->Require<Renderer>()});
        patchRadius = std::max(patchRadius, Distance(child->Position(), object->Position()));
    }
}

void G_HideGrassGroupCtrl::OnFirstFrame() {
    MCPlayer = G_LevelControl::Instance()->ownerCtrl;
}

void G_HideGrassGroupCtrl::OnStep() {
    CheckPlayerDis();
    if (Time::FrameCount() % 2 == 0) ManageGrasses();
    if (wobbling > 0) Wobble();
}

void G_HideGrassGroupCtrl::CheckPlayerDis() {
    MarkPos.clear();
    if (!MCPlayer) return;
    const bool isNear = Distance(MCPlayer->Position(), object->Position()) < ShownWithin * CheckDis;
    if (isNear != IsRender) IsGrassesRender(isNear);
    // MarkPos is already empty here, so no new wobble starts in a hidden patch, while running ones
    // still finish.
    if (!isNear) return;

    const auto& botMap = AICtrlData::G_AI_MapDate::GetSingle();
    for (const auto* side : {&botMap.mChicken, &botMap.mZarns}) {
        for (const Ref<CharacterCtrl> character : *side) {
            if (!character) continue;
            // A bot has no speed of its own, only its agent's.
            Mark(character->Position(), character->CurrentSpeed + Length(character->CurrentNavAgent()->Velocity()));
            const Ref<NavAgent> dog = character->myDog ? character->myDog->Get<NavAgent>() : nullptr;
            if (dog) Mark(dog->object->Position(), Length(dog->Velocity()));
        }
    }
}

void G_HideGrassGroupCtrl::Mark(Vec3 position, float speed) {
    // Nobody further out than the outermost tuft plus GrassHitDis can touch one: a patch radius of
    // 3 gives 4.4.
    const float reach = std::min(CheckDis, patchRadius + GrassHitDis);
    if (speed > SlowestBrush && Distance(position, object->Position()) < reach) MarkPos.push_back(position);
}

void G_HideGrassGroupCtrl::ManageGrasses() {
    for (const Vec3& walker : MarkPos) {
        for (Tuft& tuft : Grasses) {
            // A tuft already wobbling is left alone, which also keeps it from being counted twice.
            if (tuft.offset != Vec3{} || Distance(walker, tuft.position) >= GrassHitDis) continue;
            tuft.offset = WithY(Normalized(tuft.position - walker), 0) * (GrassHitDis / 2);
            tuft.phase = 0;
            // A walker straight above or below a tuft gives an offset that flattens to zero;
            // counting it would leave wobbling above zero for good.
            if (tuft.offset != Vec3{}) ++wobbling;
        }
    }
}

void G_HideGrassGroupCtrl::Wobble() {
    for (Tuft& tuft : Grasses) {
        if (tuft.offset == Vec3{}) continue;
        tuft.phase += WobbleDegreesPerSecond * Time::DeltaTime;
        if (tuft.phase > 360) {
            // At 720 degrees a second a wobble lasts half a second. The offset is cleared before
            // the material is written, so the last value sent is zero and the tuft stands
            // straight.
            tuft.offset = {};
            --wobbling;
        }
        tuft.renderer->material.SetVector("_MoveDir", {tuft.offset * std::sin(tuft.phase * DegToRad), 0});
    }
}

void G_HideGrassGroupCtrl::IsGrassesRender(bool show) {
    IsRender = show;
    for (const Tuft& tuft : Grasses) tuft.renderer->SetEnabled(show);
}
