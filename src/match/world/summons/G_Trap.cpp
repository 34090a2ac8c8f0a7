/*
 * Places traps, springs them on chickens and takes them away again. In local mode a request makes
 * the trap at once; otherwise it goes to the server, whose answer arrives through CreatTrap. Both
 * ways lead to Place, which files the trap by id in the shared registry that counting, spacing and
 * springing all read. Each step ticks the trap's TrapData, and in local mode its event leads to
 * TrapBeTrigger, which the server's news enters directly.
 */
#include "match/world/summons/G_Trap.h"

#include "data/tables/DataChar.h"
#include "engine/render/Renderer.h"
#include "match/MatchAuthority.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/effects/G_SelfDestory.h"
#include "match/world/summons/Summons.h"

namespace {

constexpr float triggerRange = 2;
constexpr int64_t nLife = 2'000'000;
constexpr float SettingTime = 0.5f;
constexpr float BlastTime = 2;

const DataChar::HunterBaby& Look() {
    return DataChar::Instance().GetHunterBaby(G_LevelControl::Instance()->lmCtrl->hunterBabyIndex);
}

}  // namespace

DEFINE_COMPONENT(G_Trap)

void TrapData::OnTick(int64_t milliseconds) {
    // Sprung lasts until the next tick: a trap that springs on one tick turns Spent on the
    // following one and then stops here.
    if (state == Sprung) state = Spent;
    if (state != Armed) return;
    if (const Ref<CharacterCtrl> chicken = Summons::NearestPrey(worldPt, triggerRange)) TriggerByCK(chicken);
    // Life adds up only while the trap is armed, and 2,000,000 ms is 2,000 seconds. Running out
    // changes the state alone; no event is raised.
    if ((mLife += milliseconds) >= nLife) state = Spent;
}

void TrapData::TriggerByCK(Ref<CharacterCtrl> chicken) {
    // Set before the event, so that listeners no longer count this trap as armed.
    state = Sprung;
    triggerByCKEvent(chicken);
}

void G_Trap::CreatTrapReq(Vec3 point, Callback<Ref<G_Trap>> done) {
    // Stored before either path, because in local mode CreatTrap runs within this call and takes
    // the callback out.
    registry->creatTrapCB = std::move(done);
    const G_LevelControl& level = *G_LevelControl::Instance();
    if (level.isLocalMode) {
        registry->allocID = Summons::NextId(registry->allocID);
        CreatTrap({registry->allocID, point});
    } else if (level.netCtrl && GetLiveTrapCnt() <= AMAXSKJAKSJDWADM) {
        // With exactly 4 armed the request still goes out; with 5 it does not.
        level.netCtrl->SetupATrap(point);
    }
}

Ref<G_Trap> G_Trap::CreatTrap(const NetTrapInfo& info) {
    G_LevelControl::Instance()->lmCtrl->Lm2SetTrap();
    const Ref<G_Trap> trap = Place(info, SettingTime);
    // The slot is emptied before the call, so a callback that asks for another trap can store a
    // new one without losing it.
    std::exchange(registry->creatTrapCB, {})(trap);
    (*onCreatEvent)(trap, info.Pos);
    return trap;
}

// The armed traps that the server lists; one that it lists no more has sprung while the link was down, and goes
// without its blast. One made afresh is shown on the hunter's map as a new one is.
void G_Trap::Relink(std::span<const NetTrapInfo> traps) {
    std::vector<Ref<G_Trap>> sprung;
    // Gathered first, because Remove erases from the map this loop walks.
    for (const auto& [id, trap] : registry->allTrap) {
        const auto listed = [id](const NetTrapInfo& info) { return info.NetId == id; };
        if (trap && std::ranges::none_of(traps, listed)) sprung.push_back(trap);
    }
    for (const Ref<G_Trap>& trap : sprung) trap->Remove();
    for (const NetTrapInfo& info : traps) {
        // Asked before Place, which adds the entry and would make every trap look old.
        const bool isNew = !registry->allTrap.Contains(info.NetId);
        const Ref<G_Trap> trap = Place(info, 0);
        if (isNew) (*onCreatEvent)(trap, info.Pos);
    }
}

Ref<G_Trap> G_Trap::Place(const NetTrapInfo& info, float delayShow) {
    // An id that already has a trap gets no second object; the existing one is only moved.
    Ref<G_Trap>& trap = registry->allTrap[info.NetId];
    if (!trap) {
        trap = Instantiate(Look().trap, info.Pos, Euler(0, 180, 0))->Add<G_Trap>();
        trap->netID = info.NetId;
        trap->StartRoutine(trap->ShowAfter(delayShow));
    }
    trap->object->SetPosition(info.Pos);
    trap->mLocalData.worldPt = info.Pos;
    return trap;
}

Routine G_Trap::ShowAfter(float seconds) {
    const bool decides = G_LevelControl::Instance()->isLocalMode;
    const Ref<Renderer> body = object->GetInChildren<Renderer>();
    body->SetEnabled(false);
    // Placed keeps OnTick idle and the trap out of the live count until the delay is over. Online
    // the state stays at its default, Armed, so the trap counts at once.
    if (decides) mLocalData.state = TrapData::Placed;

    co_await Seconds{seconds};
    body->SetEnabled(true);
    if (!decides) co_return;
    mLocalData.state = TrapData::Armed;
    mLocalData.triggerByCKEvent.Add(this, [this](Ref<CharacterCtrl> chicken) {
        // NearestPrey yields only chickens with health above 0, so the subtraction cannot go below
        // 0: 3 becomes 2.
        TrapBeTrigger(
            {.NetId = netID, .PlayerID = chicken->NetID, .RemainHP = static_cast<uint8_t>(chicken->HP() - 1)});
    });
}

void G_Trap::OnStep() {
    mLocalData.OnTick(Summons::MillisecondsPerStep);
}

void G_Trap::TrapBeTrigger(const NetTrapInfo& info) {
    const Ref<G_Trap>* trap = registry->allTrap.Find(info.NetId);
    // News of a trap already gone ends here, without a hit. Past this point the pointer must not
    // be read again after OnTrapTrigger, which erases the entry.
    if (!trap || !*trap) return;
    (*trap)->OnTrapTrigger();
    if (const auto chicken = Summons::FindChicken(info.PlayerID)) chicken->BeHit_Trap(info.RemainHP);
}

void G_Trap::OnTrapTrigger() {
    if (Look().trapBombFx)
        Instantiate(Look().trapBombFx, object->Position(), {})->Add<G_SelfDestory>()->LiftTime = BlastTime;
    Remove();
}

void G_Trap::Remove() {
    // Erased first, so that listeners who count traps or test spacing no longer find this one; the
    // object is destroyed only after they have run.
    registry->allTrap.Remove(netID);
    (*onTriggerEvent)(this);
    Destroy(object);
}

int G_Trap::GetLiveTrapCnt() {
    return static_cast<int>(std::ranges::count_if(registry->allTrap, [](const auto& entry) {
        return entry.second && entry.second->mLocalData.state == TrapData::Armed;
    }));
}

bool G_Trap::IsCanPlaceTrap(Vec3 point, float spacing) {
    return std::ranges::none_of(registry->allTrap, [&](const auto& entry) {
        // A distance equal to the spacing still forbids the place.
        return entry.second && Summons::GroundDistance(entry.second->object->Position(), point) <= spacing;
    });
}

void G_Trap::CleanData() {
    *registry = {};
    // Listeners go too, so whoever needs these events must add itself again.
    onCreatEvent->Clear();
    onTriggerEvent->Clear();
}
