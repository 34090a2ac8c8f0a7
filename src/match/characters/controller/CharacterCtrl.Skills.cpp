// The confirmed skills of the chicken types, and the reveals of both sides.

#include "data/tables/DataChar.h"
#include "data/text/DataLang.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/widgets/Text.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/characters/skills/Char_CKMuscle.h"
#include "match/world/objects/G_SceneEgg.h"
#include "services/SystemDialogs.h"

using EffectCK = DataEffect::EffectCK;

namespace {

// Carries out skills once they are confirmed: it plays the effect, restarts the slot's clock and
// books points and copy cost. BookSkill serves both a type's own chicken and a copy chicken acting
// as that type, with SkillSlot choosing the slot. Start times come from the server's clock, and
// the time already passed is taken off each duration. Copied taunts and the muscle's speed auras
// keep state of their own, in skill38 and list_smUp, which must be unbound or removed when their
// source changes.
constexpr int CopiedSlot = 3;
constexpr int IdleChickenText = 50;
constexpr float ScoutRallyRadius = 100;
constexpr float EggRefund = 15;        // Seconds off the hen's cool-down.
constexpr float TimeSkillRefund = 10;  // Seconds off every cool-down.

}  // namespace

// A type's own skill sits in slot 1; the copy chicken uses it from slot 3.
int CharacterCtrl::SkillSlot() const {
    return charType == CharType::copy ? CopiedSlot : 1;
}

void CharacterCtrl::SpendCopy() {
    // A stock equal to UnlimitedCopies is a marker, not a number, and must not be counted down.
    if (charType == CharType::copy && copyMax != UnlimitedCopies) --copyNum;
}

// The points and the cost of that type's skill having worked.
void CharacterCtrl::BookSkill(CharType type) {
    // The test lets callers book without asking first: a reveal reaches chickens of other types
    // too, and they gain and pay nothing.
    if (!ActsAs(type)) return;
    AddMvp(MvpRow::CkSkill);
    SpendCopy();
    SetSkillBoolByIndex(SkillSlot(), true);
}

void CharacterCtrl::ShowSkillFx(CharType type, bool show) {
    // Only the copy chicken needs the type to pick an effect; the others have a single skill
    // effect.
    charType == CharType::copy ? ckBodyEff->ShowSkillCopyFx(type, show) : ckBodyEff->ShowSkill1Fx(show);
}

void CharacterCtrl::Net_SetMyDownSome(int smallAction) {
    switch (smallAction) {
        case SmallAction::TimeSkill: return CKTimeSkillDown();
        case SmallAction::ShooterAim: return LMShooterStart();
        case SmallAction::ShowIdle: return CkShowPos(true);
        case SmallAction::HideIdle: return CkShowPos(false);
        case SmallAction::EscapePhase: return GameTimeEsc();
        default: return;
    }
}

void CharacterCtrl::CkShowPos(bool show) {
    if (!OwnerIsHunter()) return;
    Hud().ShowCkOneForever(this, show, true);
    if (show)
        SystemDialogs::Instance().ShowDelayResult(Text::Escape(pName) + " " + Lang(LangGroup::level, IdleChickenText));
}

// The escape phase shows the hunter every chicken, and for as long as it lasts.
void CharacterCtrl::GameTimeEsc() {
    // Passing the present time as the start means nothing is deducted from the duration.
    Net_SetCheakLm(levelCon->GetSTime());
}

void CharacterCtrl::Net_SetCheakLm(uint32_t sTime) {
    if (!levelCon->IsEscTime()) PlaySound(DataSound::Level::ckCheak);
    // One message serves both sides: a chicken is shown the hunter, the hunter the chickens. If
    // the reveal lasts 8 seconds and word comes 0.3 seconds late, 7.7 are shown.
    if (IsChicken()) return RevealHunter(cS1ShowLmTime - SecondsSince(sTime));
    SetSkill3Bool(true);
    Hud().ShowCKPos(lmCheakTime - SecondsSince(sTime), levelCon->IsEscTime());
}

void CharacterCtrl::RevealHunter(float seconds) {
    Ck_OutBox(true);
    cS1ShowLmBool = true;
    Hud().ShowLmPos(seconds);
    modelScript->SetToSpy();
    timeLast = 0;
    ckBodyEff->ShowBeScoutFx();
    BookSkill(CharType::scout);

    // The rally is for a real scout; a copy chicken stops here. Others within 100 units gain 1
    // speed for Talent(8) seconds.
    if (charType != CharType::scout || !CKIsShowHeart || Talent(8) <= 0) return;
    for (const Character other : levelCon->ckCtrl) {
        if (other != this && Distance(Position(), other->Position()) <= ScoutRallyRadius)
            other->SetSpeedAdd(1, Talent(8));
    }
}

void CharacterCtrl::Net_SetDropEgg(Vec3 position, uint32_t sTime, int eggId) {
    PlaySound(DataSound::Level::ckEgg);
    Ck_OutBox(true);
    // The egg receives only the lifetime still left, and the id by which Net_DestroyEgg finds it
    // later.
    Instantiate(egg, position, {})->Require<G_SceneEgg>()->Init(this, cHenEggTime - SecondsSince(sTime), eggId);
    modelScript->SetToEgg();
    timeLast = 0;
    BookSkill(CharType::hen);
}

void CharacterCtrl::Net_DestroyEgg(int eggId, bool byLm) {
    const auto& eggs = levelCon->list_egg;
    // The list can hold empty references, so each is tested before its id is read. An unknown id
    // ends the call before the hunter is affected.
    if (std::ranges::none_of(eggs, [eggId](const Ref<G_SceneEgg>& egg) { return egg && egg->GetId() == eggId; })) {
        Log::Warning("Dropped the end of egg {}, which is not on the map", eggId);
        return;
    }
    if (byLm && Hunter()) Hunter()->BeHit_CSkill_Egg();
    levelCon->RemoveEgg(eggId, true);
}

void CharacterCtrl::HenLevelResetSkillTime() {
    // A slot with 20 seconds left drops to 5.
    if (isOwner && cHenDownCD) ShortenSlot(1, EggRefund);
}

void CharacterCtrl::Net_SetMyTimeBack(CKTimeInfo info) {
    // This effect marks the place being left, so it must come before the move; the next one is
    // attached to the chicken at its new place.
    DataEffect::Instance().CreateCKEffect(Position(), EffectCK::timeBack, true);
    Net_ResetPos(info.pos);
    DataEffect::Instance().CreateCKEffectToChild(object, EffectCK::timeReturn, true);
    if (charType == CharType::time) {
        // A stored health of -1 leaves the present one alone. Otherwise 0 and 1 both give 1, and 2
        // or more gives 2.
        if (info.hp != -1) Net_SetCkHP(info.hp < 2 ? 1 : 2, true);
        if (info.inBox == 1 && !childBox) Net_SetInBox(-1, true);
    }
    BookSkill(CharType::time);
    // CkEndSpeed reads this flag, so clearing it ends the panic speed at once.
    cHit1SpeedUp = false;
    StopRoutine("Ck_HitSpeedUp");
}

// It shortens everybody's cool-downs, the hunter's too; each client does so for its own player.
void CharacterCtrl::CKTimeSkillDown() {
    // Only offline can the hunter be spared. A Talent(7) of 30 gives a chance of 0.3.
    const bool sparesHunter = !IsOnline() && Talent(7) > 0 && OwnerIsHunter() && Random::Value() <= Talent(7) * 0.01f;
    if (!sparesHunter) levelCon->ownerCtrl->CkTimeSkillDownMe();
    if (Talent(8) > 0) SetSpeedMul(1.1f, Talent(8));
    SetSkill3Bool(true);
}

void CharacterCtrl::CkTimeSkillDownMe() {
    // The time chicken's last slot is left out, since CKTimeSkillDown restarts that one itself.
    const int slots = charType == CharType::time ? SlotCount - 1 : SlotCount;
    for (int slot = 0; slot < slots; ++slot) ShortenSlot(slot, TimeSkillRefund);
}

void CharacterCtrl::Net_SetCopySkill(Character original) {
    SetSkill1Bool(true);
    // A target that is not a chicken copies nothing, yet slot 1 has been confirmed by then.
    if (!original->IsChicken()) return;
    Ck_OutBox(true);
    DataEffect::Instance().CreateCKEffect(object, EffectCK::copy, true);
    // Only the owner's client takes over the icon, the stock and the cool-down; the others just
    // need the taunt object bound or unbound.
    isOwner ? CopySkill(original->charType) : BindCopiedTaunt(original->charType);
}

void CharacterCtrl::CopySkill(CharType type) {
    OnUseCopy();
    copyCType = type;
    BindCopiedTaunt(type);
    copyNum = copyMax;
    const DataSkill::SkillInfo skill = DataChar::Instance().GetCharInfoByType(type).skillIndex.at(1);
    Hud().SetCopySkill(skill.icon);
    // This must be set before the slot restarts, because the restart reads the cool-down.
    skill3Cd = skill.cd;
    // Online the time left is worked out from the start, so that must lie a whole cool-down back.
    SetSkill3Bool(true);
    // With a cool-down of 20, the 20 seconds left become 0, so the copied skill can be used at
    // once.
    ShortenSlot(CopiedSlot, skill3Cd);
}

// The taunt is the one copied skill that lives in a skill object.
void CharacterCtrl::BindCopiedTaunt(CharType type) {
    if (type == CharType::muscle) {
        // The object is added once and then reused; copying another type only unbinds it with slot
        // -1.
        if (!skill38) skill38 = object->Add<Char_Skill38>();
        skill38->Skill_Init(this, CopiedSlot, nullptr);
    } else if (skill38) {
        skill38->Skill_Init(this, -1, nullptr);
        Hud().Right_BtnDisableState(this, CopiedSlot, false);
    }
}

Routine CharacterCtrl::CKCopyFrist() {
    // The list of chickens is read only after the level reports that it is set up.
    co_await Until{[this] { return levelCon->IsInit(); }};
    std::vector<CharType> types;
    for (const Character other : levelCon->ckCtrl) {
        // Each chicken adds an entry, so a type played by two is twice as likely to be drawn.
        if (other->charType != CharType::copy) types.push_back(other->charType);
    }
    CopySkill(types.empty() ? DataChar::Instance().GetCharType(CharGroupType::ck, Random::Range(0, 4))
                            : types[Random::Range(0, Count(types))]);
}

void CharacterCtrl::Net_SetMyRidiLM(uint32_t sTime) {
    Ck_OutBox(true);
    if (charType != CharType::copy && charType != CharType::muscle) return;
    SetSkillBoolByIndex(SkillSlot(), true);
    SpendCopy();
    const Char_Skill38::UseInfo use{sTime};
    // A muscle chicken uses its own taunt; a copy chicken uses the bound one, and nothing happens
    // if there is none.
    if (const auto taunt = muscleScript ? muscleScript->skill1 : skill38) taunt->Skill_Use(&use);
}

void CharacterCtrl::Net_SetRunByHPZero(uint32_t sTime) {
    if (!muscleScript) return;
    SetSkill3Bool(true);
    const Char_Skill40::UseInfo use{static_cast<float>(sTime)};
    muscleScript->skill3->Skill_Use(&use);
}

void CharacterCtrl::Net_SetMySMUpCK(const std::vector<Character>& chickens, bool isUse) {
    const Char_Skill39::UseInfo use{chickens, isUse};
    if (muscleScript) muscleScript->skill2->Skill_Use(&use);
}

void CharacterCtrl::SetSMUpByMu(Character muscle, float gain, bool isUse) {
    const float factor = 1 + gain;
    // There is one entry per muscle chicken. When its gain goes from 0.2 to 0.3, factor 1.2 is
    // removed before 1.3 is added, so the two never multiply; auras of different muscles do.
    const auto aura = std::ranges::find(list_smUp, muscle, &SMUpInfo::ck);
    if (aura != list_smUp.end()) {
        if (isUse && aura->up == factor) return;
        RemoveSpeedMul(aura->upIndex);
        list_smUp.erase(aura);
    }
    // The change lasts Forever, so the returned id must be kept: it is the handle for taking this
    // one change away.
    if (isUse) list_smUp.push_back({muscle, factor, SetSpeedMul(factor, Forever)});
}

// The glow would give a hidden chicken away.
void CharacterCtrl::SMUpEffect_Update() {
    const bool shows = !list_smUp.empty() && !isInGrass && !childBox;
    if (shows && !ps_beSMUp) {
        ps_beSMUp =
            DataEffect::Instance().CreateCKEffectToChild(object, EffectCK::beSMUp, false)->Require<ParticleSystem>();
    }
    // Play and Stop are called only on a change, so a running glow is not restarted in each frame.
    if (ps_beSMUp && ps_beSMUp->IsPlaying() != shows) shows ? ps_beSMUp->Play() : ps_beSMUp->Stop();
}
