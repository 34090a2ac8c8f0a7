/*
 * Ties the summoner skill's button to the skill object given by SetObj. Presses reach the skill
 * only once the arming time is over and its own condition holds, and each step redraws the tint,
 * the cooldown image and the cancel cover from the skill's present state.
 */
#include "ui/rooms/overlays/UI_SumSkillObj.h"

#include "data/tables/DataSumSkill.h"
#include "data/text/TextLocaliza.h"
#include "match/characters/summoner/G_SumSkillObj.h"
#include "ui/match/HudParts.h"

DEFINE_COMPONENT(UI_SumSkillObj, BeginSpellSkill, AbortSpellSkill)

namespace {
constexpr float ArmingSeconds = 2;
}  // namespace

void UI_SumSkillObj::OnCreate() {
    instance = this;
    // Stays visible if SetObj has already run by now.
    object->SetActive(bool{gSkillObj});
}

void UI_SumSkillObj::SetObj(Ref<G_SumSkillObj> skill) {
    gSkillObj = skill;
    armingTime = ArmingSeconds;
    // A skill without a tree entry keeps the icon and name shown before.
    if (const auto* tree = DataSumSkill::Instance().GetSkillTreeInfoByID(skill->mData.SkillInfo().inTreeID)) {
        skillImg->sprite = tree->icon;
        Hud::SetCaption(txt_name, TextLocaliza::GetLocalizaText(tree->skillName()));
    }
    skillImg->object->SetActive(true);
    object->SetActive(true);
}

bool UI_SumSkillObj::IsUsable() const {
    return gSkillObj && armingTime <= 0 && gSkillObj->UseCondition();
}

void UI_SumSkillObj::BeginSpellSkill() {
    if (IsUsable()) gSkillObj->StartSpell();
}

void UI_SumSkillObj::AbortSpellSkill() {
    if (IsUsable()) gSkillObj->AbortSpell(G_SumSkillObj::AborlSpellEnum::initiative);
}

void UI_SumSkillObj::OnStep() {
    if (!gSkillObj) return;
    const auto& record = gSkillObj->mData;
    armingTime = std::max(armingTime - Time::DeltaTime, 0.0f);
    skillImg->color = gSkillObj->UseCondition() ? Hud::White : Hud::Grey;
    cdImg->SetEnabled(armingTime > 0 || gSkillObj->IsInCD());
    // One image serves both waits, arming first: with 0.5 s of the 2 left it is a quarter full,
    // and afterwards it follows the skill's cooldown.
    cdImg->fillAmount = armingTime > 0 ? armingTime / ArmingSeconds : Hud::Ratio(record.mCD, record.SkillInfo().CD);
    cancel->SetActive(gSkillObj->IsSpelling());
}
