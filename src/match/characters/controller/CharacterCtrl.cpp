// Creation, the one-time set-up, and the small things that many topics share.

#include "data/books/quests/QuestEnum.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataSkin.h"
#include "match/botmap/G_AI_MapDate.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/characters/skills/Char_CKMuscle.h"
#include "match/characters/summoner/G_SumSkillObj.h"
#include "match/characters/talents/G_CharTalent.h"
#include "match/world/sound/SoundManager.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"

using GameData::GManager;

namespace {

constexpr float InstantAcceleration = 10000;
constexpr float ChickenAgentRadius = 0.2f;
constexpr float ChickenBodyRadius = 0.5f;
constexpr float HunterRadius = 1.5f;
// Every bit except bit 3 is set, so a hunter's agent finds no path through the exits. Chickens
// keep the mask their agent already has.
constexpr AreaMask HunterAreas = ~(1 << 3);  // Area 3 is the exits.
constexpr int HunterPriority = 30;
constexpr float BotHunterSpeedFactor = 1.1f;
constexpr float WorkSoundVolume = 0.03f;

// Levels pay off in two steps: at 1 and at 3.
int LevelStep(int level) {
    return level <= 0 ? 0 : level <= 2 ? 1 : 2;
}

// Bot chickens get faster with each of the player's first three wins in a row.
float BotChickenSpeedFactor(int winCount) {
    // No wins give 0.825, one win about 0.867, and three or more about 0.95. The factor stays
    // below 1, so a bot chicken is slower than the speed worked out for its type and level.
    return std::min(winCount, 3) * 0.33333f * 0.125f + 0.825f;
}

}  // namespace

DEFINE_COMPONENT(CharacterCtrl)

void CharacterCtrl::OnCreate() {
    CurrentState = Require<G_CharacterState>();
    modelScript = Require<CharModel>();
    charCollider = Require<CapsuleCollider>();
    levelCon = G_LevelControl::Instance();
    InitNavigation();
    DefaultLayer = object->layer;
    HideAreaMark = NavMesh::MaskOf("HideGrass");
    TranslateAreaMark = NavMesh::MaskOf("TranslateArea");
    tf_viewPoint = SceneObject::Create("ViewPoint");
    tf_viewPoint->AttachTo(object);
}

// At an acceleration of 10000 an agent reaches a speed of 5 in 0.0005 seconds, so it starts and
// turns without visible easing.
void CharacterCtrl::OnFirstFrame() {
    CurrentNavAgent()->acceleration = InstantAcceleration;
    CurrentNavAgent()->angularSpeed = InstantTurnSpeed;
    InitSkillTime();
}

// Runs to the end only once, because isInit is set last and blocks later calls. The order of the
// steps matters: TakeIdentity supplies the charType and charLevel that the rest reads, talents
// must be ready before the first Talent call, and CreateBody needs the skins.
void CharacterCtrl::Net_SetCharType(PlayerInfo info) {
    if (isInit) return;
    TakeIdentity(info);
    auto& botMap = AICtrlData::G_AI_MapDate::GetSingle();
    (IsChicken() ? botMap.mChicken : botMap.mZarns).push_back(this);
    CreateBodyEffects();

    // Talents enter every match at level 0, whatever the player has trained.
    charTalent = Get<G_CharTalent>();
    if (charTalent) charTalent->Init(this, charType, PlayerInfo{}.talent);

    const DataChar::CharInfoOut record = DataChar::Instance().GetCharInfoByType(charType);
    // Must come before ApplyTypeNumbers, which replaces or scales some cooldowns afterwards, such
    // as the repairman's skill3Cd.
    for (int slot = 0; slot < SlotCount; ++slot) SlotAt(slot).coolDown = record.skillIndex.at(slot).cd;
    if (charType == CharType::muscle || charType == CharType::engineer) skill3Cd = record.skillIndex.at(4).cd;

    if (isOwner) {
        CreateSummonerSkill();
        levelCon->InitAfterOwner();
    }
    pNameShow = Child<UIPName>("PName");
    // The name tag and the speed below read charLevel before ApplyTypeNumbers sets it to 0 for the
    // copy type, so both still use the real level.
    pNameShow->InitPNameOne(charType, pName, charLevel);

    // Each level step adds 0.5 and the talent is a percentage on top. With a table speed of 5,
    // level 3 (two steps) and a talent value of 10, the result is (5 + 1) * 1.1 = 6.6.
    speed = (record.speed + 0.5f * LevelStep(charLevel)) * (1 + Talent(0) * 0.01f);
    if (!IsChicken()) {
        const float longest = charType == CharType::shooter ? 4 : 3;
        // Levels and the talent shorten the delay. A shooter at level 3 with a talent value of 10
        // gets (4 - 1) * 0.9 = 2.7.
        lmHitDelay = (longest - 0.5f * LevelStep(charLevel)) * (1 - Talent(2) * 0.01f);
    }
    ApplyTypeNumbers();
    if (isOwner) Hud().SetOwnerInfo(pName, charType, NetID);

    CreateBody();
    SetUpNavigation();
    // Taken only after SetUpNavigation, which scales speed for bots; copied earlier, it would miss
    // that factor.
    usingSpeed = speed;
    // Scales the distance that ApplyTypeNumbers may just have set, so it has to follow it. A scout
    // at level 4 with a talent value of 10 ends with 40 * 1.1 = 44.
    if (IsChicken()) cheakLmDis *= 1 + Talent(2) * 0.01f;
    if (charTalent) charTalent->TalentLateInit();
    isInit = true;
}

// In an online match the entry in list_players with this NetID replaces the info that was passed
// in; without such an entry the passed info stands.
void CharacterCtrl::TakeIdentity(PlayerInfo& info) {
    if (IsOnline()) {
        const auto& players = GManager::Instance().list_players;
        const auto mine = std::ranges::find(players, NetID, &PlayerInfo::netId);
        if (mine != players.end()) info = *mine;
    }
    charGroup = info.Side();
    charType = DataChar::Instance().GetCharType(charGroup, info.charType);
    pName = info.playerName;
    // The tutorial ends here with the default skin, leaving charLevel and pPowerClip at the values
    // they had.
    if (IsTutorial()) {
        pSkin = DataSkin::Instance().GetSkinDefult(charType);
        return;
    }
    pSkin = info.skin;
    charLevel = info.charLevel;

    const auto [clip, level] = info.powerClip;
    if (clip == -1) return;
    const auto& clips = DataItem::Instance().GetAllPowerClip();
    // Levels count from 1 while the power list counts from 0. With three entries, level 3 reads
    // power[2] and level 4 is refused with a warning. A level below 1 passes this check and is
    // stored as the value itself.
    if (!HasIndex(clips, clip) || level > Count(clips[clip].power)) {
        return Log::Warning("Player {} has no such power clip as {} at level {}", NetID, clip, level);
    }
    pPowerClip = {clip, level >= 1 ? clips[clip].power[level - 1] : level};
}

void CharacterCtrl::CreateBodyEffects() {
    const auto rig = Instantiate(Prefab{IsChicken() ? "Prefabs/Effect/Fx_CKBody" : "Prefabs/Effect/Fx_LMBody"}, object);
    if (IsChicken()) {
        ckBodyEff = rig->Require<Fx_CKBody>();
        ckBodyEff->Init(charType, WearableSkin(SkinType::foot));
        ckBodyEff->ShowFoot(true);
        return;
    }
    lmBodyEff = rig->Require<Fx_LMBody>();
    lmBodyEff->Init(charType, this);
    if (charType == CharType::shooter) {
        lmBodyEff->SetShooterInit(lm3ShooterDis, isOwner);
        StartRoutine(Lm3CreateDogDelay());
    } else if (charType == CharType::hunter) {
        hunterBabyIndex = DataChar::Instance().GetHunterBabyIndex(pSkin[0]);
    }
}

void CharacterCtrl::CreateSummonerSkill() {
    const int tree = PlayerData::Manager::Instance()->CharLevel()->GetPlayerSkillByCharType(charType);
    const bool hasSkill = GManager::Instance().testCharType == TestCharType::no && tree != SummonerSkill::NoTree;
    // InitSkillObject is called even when there is no skill to use, with WithoutSkill in place of
    // the tree. The callback fills playerSkill; while that is unset, IsCasting answers false and
    // AbortSpell does nothing.
    G_SumSkillObj::InitSkillObject(this, {this, [this](Ref<G_SumSkillObj> skill) { playerSkill = skill; }},
                                   levelCon->isLocalMode, hasSkill ? tree : G_SumSkillObj::WithoutSkill);
}

// Overrides the general numbers per type, with improvements from level 2 and again from level 4.
// It relies on the cooldowns from the table being in place and must not run twice, since some
// cases scale or clear what they find.
void CharacterCtrl::ApplyTypeNumbers() {
    // The stocks of traps, birds and shots set the pace; their slots only keep a press from counting twice.
    constexpr float StockCoolDown = 0.1f;
    const bool improved = charLevel >= 2;
    const bool mastered = charLevel >= 4;
    // A negative talent value counts as 0, so it can't shrink the range. A value of 20 gives 0.2,
    // and a hunter at level 2 then gets 1.1 + 0.2 = 1.3.
    const float visionTalent = std::max(Talent(7), 0.0f) * 0.01f;
    helpTimeMax = 2;
    helpHongTimeMax = 4;

    switch (charType) {
        case CharType::person: lmS1SpeedTime = improved ? 3 : 1; break;
        case CharType::hen:
            cHenEggTime = improved ? 10 : 5;
            cHenDownCD = mastered;
            break;
        case CharType::scout:
            cS1ShowLmTime = improved ? 7 : 5;
            cheakLmUp = mastered;
            cheakLmDis = mastered ? 40 : 20;
            break;
        case CharType::cure:
            helpTimeMax = improved ? 1 : 2;
            helpHongTimeMax = improved ? 2 : 4;
            break;
        case CharType::hunter:
            lm2Trap = mastered ? 2 : 1;
            lm2TrapMax = lm2BirdMax = mastered ? 4 : 3;
            lm2TrapCd = mastered ? 45 : 50;
            lm2BirdVisionRange = (improved ? 1.1f : 1) + visionTalent;
            skill1Cd = skill3Cd = StockCoolDown;
            break;
        case CharType::shooter:
            skill3Cd = StockCoolDown;
            lm3ShooterMax = improved ? 4 : 3;
            lm3ShooterCd = improved ? 27 : 30;
            lm2BirdVisionRange = 1 + visionTalent;
            break;
        case CharType::copy:
            copyMax = improved ? UnlimitedCopies : 1;
            // Moves the real level into copyCharLevel and leaves 0 in charLevel. The flags
            // improved and mastered were worked out before this, so the check below still sees the
            // real level.
            copyCharLevel = std::exchange(charLevel, 0);  // What it copies works at level 0.
            if (mastered && isOwner) StartRoutine(CKCopyFrist());
            break;
        case CharType::repairman:
            if (improved) skill3Cd *= 0.9f;
            break;
        case CharType::muscle:
            muscleScript = object->Add<Char_CKMuscle>();
            muscleScript->Init(this);
            break;
        default: break;
    }
}

// Falls back to the type's default when the chosen index is outside the list or the skin doesn't
// suit the type. The range is tested first, so the second check is never asked about an index that
// doesn't exist.
int CharacterCtrl::WearableSkin(SkinType kind) const {
    const DataSkin& skins = DataSkin::Instance();
    const int chosen = pSkin[static_cast<int>(kind)];
    const bool fits = HasIndex(skins.ListOf(kind), chosen) && skins.CheakSkinCTypeCanUse(charType, kind, chosen);
    return fits ? chosen : skins.GetSkinDefult(charType)[static_cast<int>(kind)];
}

void CharacterCtrl::CreateBody() {
    modelScript->CreateModel(charType, WearableSkin(SkinType::body));
    charRen = modelScript->obj_model->Require<CharRenderer>();
    if (IsChicken()) {
        // charRen has to be set before this starts, because the routine writes to it once the seed
        // is known.
        StartRoutine(CkDeadSet());
        charRen->SetShowChild(2);
        return;
    }
    charRen->CreateNewWeapon(WearableSkin(SkinType::weapon), false);
    if (charType == CharType::repairman) tf_repair = charRen->repiar;
}

// By the match seed, so that every client shows the same remains.
Routine CharacterCtrl::CkDeadSet() {
    co_await Until{[this] { return levelCon->LevelSeed() != -1; }};
    // The sum is made in unsigned arithmetic, which wraps around where a signed sum would
    // overflow. A seed of 2147483647 with NetID 1 becomes -2147483648, so the number handed on can
    // be negative.
    charRen->SetCkDeadModel(static_cast<int>(static_cast<uint32_t>(levelCon->LevelSeed()) + NetID));
}

void CharacterCtrl::SetUpNavigation() {
    NavAgent& agent = *CurrentNavAgent();
    agent.radius = IsChicken() ? ChickenAgentRadius : HunterRadius;
    if (!IsChicken()) {
        agent.areaMask = HunterAreas;
        agent.avoidancePriority = HunterPriority;
    }
    // Bots leave early: their speed is scaled, and their agent is not stopped here. For the others
    // the agent is stopped and the collider gets its radius, and hunters also change layer.
    if (IsAI) {
        speed *= IsChicken() ? BotChickenSpeedFactor(AICtrlData::G_AI_MapDate::GetSingle().WinCount())
                             : BotHunterSpeedFactor;
        return;
    }
    agent.isStopped = true;
    charCollider->radius = IsChicken() ? ChickenBodyRadius : HunterRadius;
    if (!IsChicken()) object->layer = MatchLayer::Hunter;
}

float CharacterCtrl::Talent(int index) const {
    // Without a talent component the value is 0, which turns the percentage factors built on it
    // into 1.
    return charTalent ? charTalent->list_talent.at(index) : 0;
}

MatchHud& CharacterCtrl::Hud() const {
    return *levelCon->uiLevel;
}

CharacterCtrl::Character CharacterCtrl::Hunter() const {
    return levelCon->lmCtrl;
}

bool CharacterCtrl::IsOnline() const {
    return GManager::Instance().runType == GameRunType::net;
}

bool CharacterCtrl::IsTutorial() const {
    return GManager::Instance().runType == GameRunType::learn;
}

bool CharacterCtrl::IsFrozenByTutorial() const {
    return !isMove && IsTutorial();
}

bool CharacterCtrl::OwnerIsHunter() const {
    return levelCon->ownerCtrl && !levelCon->ownerCtrl->IsChicken();
}

bool CharacterCtrl::IsCasting() const {
    return playerSkill && playerSkill->IsSpelling();
}

// A chicken that is on its feet and free.
bool CharacterCtrl::CanAct() const {
    return HP() > 0 && !beHonged && !cIsDead && !beHitByDog;
}

// Whole seconds by which a confirmed start is late. A start ahead of the clock is on time.
float CharacterCtrl::SecondsSince(uint32_t sTime) const {
    // The signed cast lets a start 200 ms ahead come out as -200, which max then raises to 0. A
    // start 2900 ms ago gives 2, because the division drops the remainder.
    const int wholeSeconds = std::max(static_cast<int32_t>(levelCon->GetSTime() - sTime), 0) / 1000;
    return static_cast<float>(wholeSeconds);
}

void CharacterCtrl::AbortSpell() {
    if (playerSkill) playerSkill->AbortSpell(G_SumSkillObj::AborlSpellEnum::beAtked);
}

void CharacterCtrl::PlaySound(DataSound::Level sound) {
    SoundManager::Instance()->PlayLevel(object, sound, 1, 1, false);
}

void CharacterCtrl::StartWorkSound() {
    SoundManager::Instance()->PlayLevel(object, DataSound::Level::openGear, WorkSoundVolume, 1, true);
}

void CharacterCtrl::CountQuest(DailiQuest::QuestEnum quest) {
    // Counts for the owner's own character only; calls on other characters change nothing.
    if (isOwner) levelCon->levelEvent->Week_AddOne(quest, 1);
}

void CharacterCtrl::PostEvent(LevelEventType type, bool isRelink) {
    levelCon->levelEvent->SetCKEvent(this, type, isRelink);
}

void CharacterCtrl::AddMvp(int row) {
    levelCon->levelEvent->MVP_AddScore(charGroup, this, row);
}

void CharacterCtrl::PutModelBack() {
    modelScript->MountModel(object);
}

void CharacterCtrl::RestartRoutine(std::string_view name, Routine routine) {
    // Stopping first keeps two routines from running under the same name.
    StopRoutine(name);
    StartRoutine(name, std::move(routine));
}
