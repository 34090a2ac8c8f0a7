/*
 * Creates a character's summoner skill and runs its phases from one of two sources. A local skill
 * is driven by events of its own record; online, announcements wait in actList and OnStep plays
 * one a frame. Both end in the same four virtual handlers, which read mData, so the record must be
 * up to date before a handler runs. Creation goes from a tree to the skill learned in it, then to
 * a component of the matching kind.
 */
#include "match/characters/summoner/G_SumSkillObj.h"

#include "backend/DBClient.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "match/MatchAuthority.h"
#include "match/characters/controller/CharacterParts.h"
#include "match/characters/summoner/SumSkillKinds.h"
#include "match/world/effects/G_TransformFollow.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_UserSumSkill.h"

using SummonerSkill::InGame::Tree;

namespace {

// A tree without a kind gives an empty reference, and CreatSkillObj then gives up.
Ref<G_SumSkillObj> AddKind(SceneObject& character, Tree tree) {
    switch (tree) {
        case Tree::health: return character.Add<G_SumSkillHealth>();
        case Tree::chickenScout: return character.Add<G_SumSkillCKScout>();
        case Tree::chickenSpeed: return character.Add<G_SumSkillCKSpd>();
        case Tree::hunterScout: return character.Add<G_SumSkillLMScout>();
        case Tree::hunterSpeed: return character.Add<G_SumSkillLMSpd>();
        case Tree::gearRepair: return character.Add<G_SumSkillGearR>();
    }
    return {};
}

void InitFromBackend(Ref<CharacterCtrl> character, Callback<Ref<G_SumSkillObj>> done) {
    const auto manager = PlayerData::Manager::Instance();
    // Without a client there is no answer at all: done is not called.
    if (!manager->GetDBClient()) return;
    CharAdvInfo query;
    query.PId = manager->GetPlayerPid();
    query.CharID = static_cast<int>(character->charType);
    const auto onAnswer = [=](const DBClient::OptionalList<CharAdvInfo>& records) {
        // A failed query, an empty list and a negative id all leave the character without a skill.
        // An id of 0 or more cannot lead back to the backend query, as only AskBackend does.
        if (records && !records->empty() && records->front().SkillID >= 0)
            G_SumSkillObj::InitSkillObject(character, done, false, records->front().SkillID);
    };
    manager->GetDBClient()->GetCharAdvData(query, {character, onAnswer});
}

}  // namespace

DEFINE_COMPONENT(G_SumSkillObj)

void G_SumSkillObj::InitSkillObject(Ref<CharacterCtrl> character, Callback<Ref<G_SumSkillObj>> done, bool isLocal,
                                    int treeID) {
    // Has to precede the test for negative ids, since AskBackend is itself -1. In a local match it
    // falls through to that test and gives no skill.
    if (treeID == AskBackend && !isLocal) return InitFromBackend(character, std::move(done));
    if (treeID < 0) return;
    const auto create = [=](const SumSkillObj& record) {
        if (const auto skill = CreatSkillObj(character, record, isLocal)) done(skill);
    };
    const auto onLoaded = [=](const SummonerSkill::UserSumSkill& learned) {
        const int skill = learned.GetCurrentSkillInTree(treeID);
        if (skill == SummonerSkill::NoSkill) return;
        // Locally the id is enough to build the record. Online the skill is created only when the
        // link answers with one.
        if (isLocal) return create(SumSkillObj{skill});
        if (const Ref<MatchLink> link = character->levelCon->netCtrl) link->SkillInit(skill, {character, create});
    };
    PlayerData::PD_UserSumSkill::Instance()->LoadUserData({character, onLoaded}, false);
}

Ref<G_SumSkillObj> G_SumSkillObj::CreatSkillObj(Ref<CharacterCtrl> character, const SumSkillObj& record, bool isLocal) {
    // Both refusals come before a component is added, so a second skill or an unknown id leaves
    // the character as it was.
    if (character->Get<G_SumSkillObj>() ||
        !SummonerSkill::SkillBook::Instance().skillInfoStore.Contains(record.skillID)) {
        Log::Warning("Player {} cannot take summoner skill {}", character->NetID, record.skillID);
        return {};
    }
    const Ref<G_SumSkillObj> skill = AddKind(*character->object, record.GetTree());
    if (!skill) return {};
    Log::Info("CreatSkillObj {}@{}", record.skillID, character->object->name);
    skill->mChar = character;
    skill->isLocal = isLocal;
    skill->mData.CopyData(record.GetBytes());
    // Only a skill created as local listens to its record. Online the queue calls these same
    // handlers, and listening as well could make one phase act twice.
    if (isLocal) {
        skill->mData.OnStartSpellEvent.Add(skill.Get(), &G_SumSkillObj::OnStartSpell);
        skill->mData.OnAbortSpellEvent.Add(skill.Get(), &G_SumSkillObj::OnAbortSpell);
        skill->mData.OnStartTriggerEvent.Add(skill.Get(), &G_SumSkillObj::OnStartTrigger);
        skill->mData.OnEndTriggerEvent.Add(skill.Get(), &G_SumSkillObj::OnEndTrigger);
    }
    return skill;
}

void G_SumSkillObj::Announce(std::string_view name, int playerID, const SumSkillObj& info, Phase phase) {
    Log::Info("{} {} {}", playerID, name, info.skillID);
    const Ref<G_LevelControl> level = G_LevelControl::Instance();
    const Ref<CharacterCtrl> character = level ? level->FindPlayerByNetID(playerID) : nullptr;
    if (!character) return;
    Ref<G_SumSkillObj> skill = character->Get<G_SumSkillObj>();
    // Another player's skill is made by its first announcement, which is then queued like the
    // rest.
    if (!skill) skill = CreatSkillObj(character, info, false);
    // An announcement for a skill other than the one the character holds is dropped here.
    if (skill && skill->mData.skillID == info.skillID) skill->actList.push_back({info.GetBytes(), phase});
}

void G_SumSkillObj::OnFirstFrame() {
    networkCtrl = mChar->levelCon->netCtrl;
    // Begin uses networkCtrl without a test when the skill is not local, so a match without a link
    // has to count as local.
    if (!networkCtrl) isLocal = true;
    if (mChar->isOwner) mChar->Hud().SetSumSkillObj(this);
    OnInit();
    // Set last, because the handlers that OnStep calls use the effects and clips that OnInit
    // prepares.
    isInit = true;
}

void G_SumSkillObj::OnStep() {
    // Announcements that come earlier stay queued until both are ready.
    if (!isInit || !mChar->levelCon->IsInit()) return;
    // The record counts whole milliseconds, so a frame of 0.0167 seconds counts as 16. Online,
    // another player's record is not ticked here and moves on by announcements.
    if (mChar->isOwner || isLocal) mData.OnTick(TruncateToInt(Time::DeltaTime * 1000));
    if (spellSliderRT && IsSpelling())
        mChar->Hud().ResetShowInfoOne(spellSliderRT, InverseLerp(mData.SkillInfo().SC, 0, mData.mSC));
    if (actList.empty()) return;

    // Taken off the queue before its handler runs, so anything queued meanwhile lands behind the
    // rest.
    const Announcement next = std::move(actList.front());
    actList.pop_front();
    // The handlers read their durations and extra values from mData, so the copy comes first.
    mData.CopyData(next.record);
    (this->*next.phase)();
}

bool G_SumSkillObj::UseCondition() const {
    const auto side = static_cast<CharGroupType>(mData.SkillInfo().charType);
    return isInit && mChar->levelCon->gameState == G_LevelControl::GameState::game && mChar->charGroup == side &&
           !IsInCD() && !mChar->cIsOut && mChar->IsCanPlayerSkill();
}

void G_SumSkillObj::Begin(std::vector<int> values) {
    // Online this only asks; the cast starts when the server announces it.
    isLocal ? mData.BeginSpell(std::move(values)) : networkCtrl->BeginSpell(values);
}

void G_SumSkillObj::AbortSpell(AborlSpellEnum) {
    if (isLocal) return mData.AbortSpell();
    // Online only the owner may ask for an abort, and the cast goes on until the announcement. The
    // reason makes no difference.
    if (mChar->isOwner && networkCtrl) networkCtrl->AbortSpell();
}

void G_SumSkillObj::SetCasting(bool isCasting) {
    // The old hold goes first, so casting twice in a row does not leave two.
    mChar->RemoveSpeedMul(castSpeedId);
    // The hold lasts for the record's mSC, which must already be that of the new cast.
    castSpeedId = isCasting ? mChar->SetSpeedMul(0, mData.mSC) : -1;
    mChar->modelScript->ani->SetBool("IsSpellSumSkill", isCasting);
    const Ref<SceneObject> bar = mChar->Hud().ShowPlayerSkill(isCasting, mChar);
    // Forgetting the bar stops OnStep from updating it after the cast.
    spellSliderRT = isCasting ? bar : nullptr;
}

void G_SumSkillObj::CreateEffect(const Prefab& effect, float height, float scale) {
    effectObject = Instantiate(effect, mChar->Position(), {});
    effectObject->SetLocalScale(scale);
    // Not a child of the character: it follows at a fixed offset, so a height of 3 keeps it three
    // units above.
    G_TransformFollow& follow = *effectObject->Add<G_TransformFollow>();
    follow.mTarget = object;
    follow.offset = Axis::Up * height;
    ShowEffect(false);
}

void G_SumSkillObj::AttachEffect(const Prefab& effect) {
    effectObject = Instantiate(effect, object->Position(), object->Rotation(), object);
    ShowEffect(false);
}

// Needs CreateEffect or AttachEffect to have run, as effectObject is used without a test.
// Particles are started only after the object is active.
void G_SumSkillObj::ShowEffect(bool show) const {
    effectObject->SetActive(show);
    if (const auto particles = effectObject->Get<ParticleSystem>(); particles && show) particles->Play();
}

// Without a clip of its own, the character keeps its controller's.
void G_SumSkillObj::OverwriteAnimClip(std::string_view slot, const AnimationClip& clip) const {
    if (clip) mChar->modelScript->ani->OverrideClip(slot, clip);
}
