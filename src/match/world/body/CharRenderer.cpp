/*
 * Switches the parts of a body model to match health, grass, death and the weapon in hand. Health
 * picks one of two body renderers and one group of trimmings, and the last health is remembered,
 * because grass hides the trimmings whatever the health. Remains are prepared ahead by
 * SetCkDeadModel and stay inactive until SetShowCkDead swaps them in for the body.
 */
#include "match/world/body/CharRenderer.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "match/MatchLayers.h"
#include "match/characters/CharacterCtrl.h"

namespace {

constexpr float RemainsScale = 0.8f;

void SetShown(Ref<Renderer> renderer, bool show) {
    if (renderer) renderer->SetEnabled(show);
}

void SetShown(Ref<SceneObject> part, bool show) {
    if (part) part->SetActive(show);
}

Ref<SceneObject> MountWeapon(const Prefab& kind, Ref<SceneObject> point, G_Weapon::Hand hand, bool toShow) {
    const Ref<SceneObject> weapon = Instantiate(kind);
    weapon->AttachTo(point);
    if (toShow) weapon->SetLayerRecursively(MatchLayer::Showroom);
    // A weapon without this component is left as its prefab has it.
    if (const auto handed = weapon->Get<G_Weapon>()) handed->SetHand(hand);
    return weapon;
}

}  // namespace

DEFINE_COMPONENT(CharRenderer, AniCookStep, CK0_Sel_Egg)
DEFINE_COMPONENT(G_Weapon)
DEFINE_COMPONENT(Fx_CharRenderer)

void CharRenderer::OnCreate() {
    // For a chicken this is the hurt body, and it starts whole; for a hunter it is the only body
    // and stays.
    if (groupType == CharGroupType::ck) SetShown(charRender, false);
    ShowChildOtherByHp(2);
}

void CharRenderer::SetShowChild(int health) {
    hp = health;
    SetShown(charRender, hp < 2);
    SetShown(childRender, hp > 1);
    ShowChildOtherByHp(hp);
}

void CharRenderer::ShowChildOtherByHp(int health) {
    // In grass only -1 gets through. A chicken that drops from 2 to 1 there changes its body
    // renderer at once, but its trimmings wait until it leaves.
    if (health != -1 && isInGrass) return;
    const std::array groups{&childHP0, &childHP1, &childHP2};
    for (int level = 0; level < Count(groups); ++level) {
        for (const Ref<SceneObject> trimming : *groups[level]) SetShown(trimming, level == health);
    }
}

void CharRenderer::SetCharLayer(int layer) {
    const bool hides = layer == MatchLayer::HiddenInGrass;
    if (object->layer == layer && isInGrass == hides) return;
    object->SetLayerRecursively(layer);
    // Set before the trimmings are refreshed: on leaving the grass, a flag still true would make
    // that call return early.
    isInGrass = hides;
    ShowChildOtherByHp(hides ? -1 : hp);
}

void CharRenderer::SetCkDeadModel(int seed) {
    const DataChar& characters = DataChar::Instance();
    // The same seed and count pick the same remains.
    const Prefab remains = characters.GetCkDeadOne(SeededRandom{seed}.Next(characters.GetCkDeadCount()));
    // With none to mount, the built-in remains serve at death.
    if (!remains) return;
    obj_childDead = Instantiate(remains);
    obj_childDead->AttachTo(childDeadCK ? childDeadCK->object->Parent() : object);
    obj_childDead->SetLocalScale(RemainsScale);
    obj_childDead->SetActive(false);
}

void CharRenderer::SetShowCkDead() {
    for (const Ref<Renderer> part : {charRender, headRender, childRender}) SetShown(part, false);
    ShowChildOtherByHp(-1);
    // Mounted remains take precedence over the built-in ones.
    obj_childDead ? SetShown(obj_childDead, true) : SetShown(childDeadCK, true);
}

void CharRenderer::CreateNewWeapon(int skinIndex, bool toShow) {
    const Prefab kind = DataSkin::Instance().GetSkinObj(SkinType::weapon, skinIndex);
    Destroy(weapon);
    Destroy(weapon2);
    weapon = MountWeapon(kind, weaponPoint, G_Weapon::Hand::right, toShow);
    if (needWeapon2) weapon2 = MountWeapon(kind, weapon2Point, G_Weapon::Hand::left, toShow);
}

void CharRenderer::SetShowKnife(bool show) {
    SetShown(weapon, show);
    SetShown(xx, !show);
}

void CharRenderer::AniCookStep(int step) {
    // The event goes up to the character that wears the model; without one it is dropped.
    if (const auto hunter = object->GetInParents<CharacterCtrl>()) hunter->CookCKStep(step);
}

void CharRenderer::CK0_Sel_Egg() {
    if (const Ref<SceneObject> point = object->FindDeep(eggPoint)) {
        // The egg is not parented to the body, so it stays where it was laid, on the layer that
        // the body has now.
        Instantiate(Prefab{eggPrefab}, point->Position(), point->Rotation())->SetLayerRecursively(object->layer);
    }
}

void G_Weapon::SetHand(Hand hand) {
    SetShown(object->Find("Left"), hand == Hand::left);
    SetShown(object->Find("Right"), hand == Hand::right);
}

void Fx_CharRenderer::OnFirstFrame() {
    // After any other scene the effect keeps its own lifetime and particle count.
    if (GameData::GManager::Instance().lastScene != SceneType::levelStart) return;
    ParticleSystem& effect = *Require<ParticleSystem>();
    effect.startLifetime = 3;
    effect.maxParticles = 100;
}
