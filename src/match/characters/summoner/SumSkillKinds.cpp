/*
 * Gives each tree its conditions, its choice of target and its visible effects. OnInit prepares
 * clips and effects, StartSpell picks a target where one is needed, and the phase handlers act on
 * the record that comes back. A target chosen at the start travels in that record's addtion list,
 * so OnStartTrigger does not search again.
 */
#include "match/characters/summoner/SumSkillKinds.h"

#include "engine/anim/Animator.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/world/objects/G_SceneGear.h"

namespace {

constexpr float ScoutRange = 200;
constexpr float RepairReach = 4;

// Height is ignored: a point 3 away and 10 above counts as 3.
float GroundDistance(Vec3 a, Vec3 b) {
    return Length(WithY(a - b, 0));
}

// A clip for the skin wins over one for the character type. With neither, the empty clip makes
// OverwriteAnimClip leave the controller's in place.
AnimationClip ClipFor(const CharacterCtrl& character, const std::vector<DataSumSkill::BodyAnimClip>& bySkin,
                      const std::vector<DataSumSkill::CharAnimClip>& byType) {
    const auto ofSkin = std::ranges::find(bySkin, character.pSkin[0], &DataSumSkill::BodyAnimClip::bodySkin);
    if (ofSkin != bySkin.end()) return ofSkin->animClip;
    const auto ofType = std::ranges::find(byType, character.charType, &DataSumSkill::CharAnimClip::charType);
    return ofType != byType.end() ? ofType->animClip : AnimationClip{};
}

}  // namespace

DEFINE_COMPONENT(G_SumSkillCast)
DEFINE_COMPONENT(G_SumSkillHealth)
DEFINE_COMPONENT(G_SumSkillCKScout)
DEFINE_COMPONENT(G_SumSkillLMScout)
DEFINE_COMPONENT(G_SumSkillCKSpd)
DEFINE_COMPONENT(G_SumSkillLMSpd)
DEFINE_COMPONENT(G_SumSkillGearR)

void G_SumSkillCast::SetUp(const DataSumSkill::SpellInfo& look, float effectHeight, float effectScale) {
    OverwriteAnimClip("SumSkill_Spell", ClipFor(*mChar, look.spellClipBySkin, look.spellClipByChar));
    CreateEffect(look.fx_Spell_GO, effectHeight, effectScale);
}

void G_SumSkillCast::OnStartSpell() {
    SetCasting(true);
    ShowEffect(mChar->IsChicken());  // The hunter's would warn them.
}

void G_SumSkillCast::OnAbortSpell() {
    SetCasting(false);
    ShowEffect(false);
}

bool G_SumSkillHealth::UseCondition() const {
    // Health of 2 or more refuses the heal, matching the 2 that the trigger sets.
    return Base::UseCondition() && mChar->HP() < 2;
}

void G_SumSkillHealth::OnStartTrigger() {
    mChar->Net_SetCkHP(2, false);
    // The heal is over at once, so the hold and the effect end here.
    OnAbortSpell();
}

void G_SumSkillCKScout::OnStartTrigger() {
    // The character may move again, while the effect stays until OnEndTrigger hides it.
    SetCasting(false);
    ShowEffect(true);
    const Ref<CharacterCtrl> hunter = mChar->levelCon->lmCtrl;
    // Shown to the caster and also to the hunter, who thus learns of being seen. There may be no
    // hunter in the match.
    if (mChar->isOwner || (hunter && hunter->isOwner)) mChar->Hud().ShowLmPos(mData.mDur);
}

void G_SumSkillLMScout::StartSpell() {
    Ref<CharacterCtrl> nearest;
    float best = ScoutRange;
    for (const Ref<CharacterCtrl> chicken : mChar->levelCon->ckCtrl) {
        const float distance = GroundDistance(chicken->Position(), mChar->Position());
        // The limit is strict, so a chicken exactly 200 away is out of range, and of two equally
        // near the first in the list stays.
        if (chicken->cIsOut || chicken->HP() == 0 || distance >= best) continue;
        nearest = chicken;
        best = distance;
    }
    // The target is fixed when the cast is asked for; another chicken coming nearer meanwhile
    // changes nothing. With nobody in range no cast begins.
    if (nearest) Begin({nearest->NetID});
}

void G_SumSkillLMScout::OnStartTrigger() {
    SetCasting(false);
    ShowEffect(true);
    const Ref<CharacterCtrl> target =
        mData.addtion.empty() ? nullptr : mChar->levelCon->FindPlayerByNetID(mData.addtion[0]);
    if (target && (mChar->isOwner || target->isOwner)) mChar->Hud().ShowCkOne(target, mData.mDur);
}

void G_SumSkillCKSpd::OnStartTrigger() {
    spdBuffIdx =
        mChar->SetSpeedAdd(dynamic_cast<const SummonerSkill::SkillCKSpdUp&>(mData.SkillInfo()).spdScale, mData.mDur);
    ShowEffect(true);
}

void G_SumSkillCKSpd::OnEndTrigger() {
    // The index is cleared as it is used, so a second end does not pass the same one again.
    mChar->RemoveSpeedAdd(std::exchange(spdBuffIdx, -1));
    ShowEffect(false);
}

void G_SumSkillGearR::OnInit() {
    const DataSumSkill::GearRepair& look = DataSumSkill::Instance().skill05Info;
    OverwriteAnimClip("SumSkill_Cast", ClipFor(*mChar, look.castClipBySkin, look.castClipByChar));
}

void G_SumSkillGearR::StartSpell() {
    const auto& gears = mChar->levelCon->list_gear;
    // Takes the first match in list order, not the nearest. Gears at 0 or at full health are
    // passed over, and one exactly 4 away is still in reach.
    const auto gear = std::ranges::find_if(gears, [this](const auto& slot) {
        return slot.hp > 0 && slot.hp < G_LevelControl::FullHp &&
               GroundDistance(slot.gear->object->Position(), mChar->Position()) <= RepairReach;
    });
    if (gear == gears.end()) return Log::Info("None Gear Close");

    const int index = static_cast<int>(gear - gears.begin());
    if (!isLocal) return Begin({index});  // The server works out the new health.
    const float gain = dynamic_cast<const SummonerSkill::SkillReperGE&>(mData.SkillInfo()).GeHP;
    // Capped at full health, then cut to a whole number: 50.5 with a gain of 20 becomes 70 if the
    // cap is higher.
    Begin({index, TruncateToInt(std::min(gear->hp + gain, G_LevelControl::FullHp))});
}

void G_SumSkillGearR::OnStartTrigger() {
    // Entry 1 is the gear and entry 2 its new health, so a shorter list cannot be used.
    if (mData.addtion.size() < 3) return Log::Warning("A gear repair names no gear");
    mChar->levelCon->Net_UpdateGearHp(mData.addtion[1], static_cast<float>(mData.addtion[2]));
    mChar->modelScript->ani->SetTrigger("IsCastSumSkill");
}
