/*
 * Creates, steers and retires the birds, which a registry keeps by net id. Each step ticks a
 * bird's BirdData; offline its events start the pursuit and hide the dead bird, while online
 * BirdPursuePlayer and BirdnDeath do so. Requests queue their callbacks, and CreatBird settles the
 * oldest first. BeginPursue marks a chicken and LetGo unmarks it, so whatever ends a pursuit has
 * to pass through LetGo.
 */
#include "match/world/summons/G_Bird.h"

#include "data/tables/DataChar.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "match/MatchAuthority.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/G_LVBright.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/summons/Summons.h"

namespace {

constexpr int64_t WakeTime = 5000, nLife = 45'000;
constexpr float alertRange = 15;
constexpr float VisionRadius = 15;
constexpr float AimInterval = 0.5f;
constexpr float FlightHeight = 5;

// It flutters about over a chicken that is down.
Vec3 HeadingTo(const CharacterCtrl& chicken, Vec3 from) {
    Vec3 aim = chicken.Position();
    if (chicken.HP() <= 0) aim += Vec3{Random::Range(-2.0f, 2.0f), 0, Random::Range(-2.0f, 2.0f)};
    // Dropping the height keeps the bird at its own level. The result is only a direction; the
    // callers multiply it by speed and time.
    return Normalized(WithY(aim - from, 0));
}

}  // namespace

DEFINE_COMPONENT(G_Bird)

void BirdData::OnTick(int64_t milliseconds) {
    // Dying lasts until the next tick, and from then on the record stands still, so the death
    // event is raised once.
    if (state == Dying) state = Dead;
    if (state == Dead) return;
    if (state == Pursuing && pursuePlayer) {
        worldPt += HeadingTo(*pursuePlayer, worldPt) * spd * (static_cast<float>(milliseconds) * 0.001f);
    } else if (state == Alert && mLife >= WakeTime) {
        if (const Ref<CharacterCtrl> chicken = Summons::NearestPrey(worldPt, alertRange)) FoundCK(chicken);
    }
    // Pursuit does not prolong life: a chicken found at 40 s is followed for 5 s.
    if ((mLife += milliseconds) >= nLife) Death();
}

void BirdData::FoundCK(Ref<CharacterCtrl> chicken) {
    state = Pursuing;
    pursuePlayer = chicken;
    foundCKEvent(chicken);
}

void BirdData::Death() {
    state = Dying;
    deathEvent();
}

void G_Bird::CreatBirdReq(Vec3 point, Callback<Ref<G_Bird>> done) {
    // Queued before the bird is made, because offline CreatBird runs within this call and takes
    // the callback from the queue.
    registry->createdBirdCBs.push_back(std::move(done));
    const G_LevelControl& level = *G_LevelControl::Instance();
    if (level.isLocalMode) {
        registry->allocID = Summons::NextId(registry->allocID);
        CreatBird({point, registry->allocID});
    } else if (level.netCtrl) {
        level.netCtrl->SetupABird(point);
    }
}

Ref<G_Bird> G_Bird::CreatBird(const BirdCreatInfo& info) {
    G_LevelControl::Instance()->lmCtrl->Lm2SetBrid();
    const Ref<G_Bird> bird = FindOrSpawn(info.netID, info.pt);
    // An answer that comes after its ask's time-out still settles that ask, and one that comes twice settles one.
    if (auto& asks = registry->createdBirdCBs; !asks.empty()) {
        // Taken off the queue before it runs, so a callback that asks for another bird finds the
        // queue in order.
        Callback<Ref<G_Bird>> done = std::move(asks.front());
        asks.pop_front();
        done(bird);
    }
    (*onCreatEvent)(bird);
    return bird;
}

// The living birds that the server lists. One that it lists no more died while the link was down: kept, it would
// hold the chicken that it followed marked, and her controls turned around, to the end of the match.
void G_Bird::Relink(std::span<const BirdRelinkInfo> birds) {
    registry->createdBirdCBs.clear();  // What the server made of them, it lists here.
    for (const auto& [id, bird] : registry->allBirds) {
        const auto listed = [id](const BirdRelinkInfo& info) { return info.birdID == id; };
        // OnDeath hides the bird but leaves its entry in the map, so the loop's iteration stays
        // valid.
        if (bird && bird->object->ActiveSelf() && std::ranges::none_of(birds, listed)) bird->OnDeath();
    }
    for (const BirdRelinkInfo& info : birds) {
        const Ref<G_Bird> bird = FindOrSpawn(info.birdID, WithY(info.pt, FlightHeight));
        // The record can now be Pursuing without a pursuePlayer. BirdData::OnTick then only ages
        // it, and the bird in the scene is steered by the chicken that BeginPursue sets.
        bird->mLocalData.state = info.state;
        if (info.pursuePlayer != -1) bird->BeginPursue(info.pursuePlayer);
    }
}

// An id already known is only moved to the point. Listeners and effects are added at the first
// spawn alone, so a repeated answer does not double them.
Ref<G_Bird> G_Bird::FindOrSpawn(int netId, Vec3 point) {
    const G_LevelControl& level = *G_LevelControl::Instance();
    const CharacterCtrl& hunter = *level.lmCtrl;
    Ref<G_Bird> bird = GetBirdWithNetID(netId);
    if (!bird) {
        const DataChar::HunterBaby& look = DataChar::Instance().GetHunterBaby(hunter.hunterBabyIndex);
        bird = registry->allBirds[netId] = Instantiate(look.bird, point, {})->GetOrAdd<G_Bird>();
        bird->netID = netId;
        if (look.birdEffect) Instantiate(look.birdEffect, bird->object);
        if (hunter.isOwner)
            Instantiate(Prefab{"LightViewPreafab"}, bird->object)
                ->Require<G_LVBright>()
                ->SetRadius(VisionRadius * hunter.lm2BirdVisionRange);

        const bool decides = level.isLocalMode;
        if (decides)
            bird->mLocalData.foundCKEvent.Add(
                bird, [bird](Ref<CharacterCtrl> chicken) { bird->BeginPursue(chicken->NetID); });
        bird->mLocalData.deathEvent.Add(bird, [bird, decides] {
            // Offline the bird is hidden and its chicken released before the death is announced,
            // so a listener that counts the live birds no longer finds this one.
            if (decides) bird->OnDeath();
            (*onDeathEvent)(bird);
        });
    }
    bird->mLocalData.worldPt = point;
    bird->object->SetPosition(point);
    bird->object->SetRotation(LookRotation(WithY(hunter.object->Forward(), 0)));
    return bird;
}

void G_Bird::BirdPursuePlayer(const BirdPursueInfo& info) {
    if (const auto bird = GetBirdWithNetID(info.birdID)) bird->BeginPursue(info.playerID);
}

void G_Bird::BirdnDeath(const BirdDeathInfo& info) {
    if (const auto bird = GetBirdWithNetID(info.birdID)) bird->OnDeath();
}

Ref<G_Bird> G_Bird::GetBirdWithNetID(int netId) {
    const Ref<G_Bird>* bird = registry->allBirds.Find(netId);
    return bird ? *bird : nullptr;
}

int G_Bird::AwaitedBirds() {
    return static_cast<int>(registry->createdBirdCBs.size());
}

// Dead birds stay in the map, inactive, so its size would count too many.
int G_Bird::GetLiveBirdsCnt() {
    return static_cast<int>(std::ranges::count_if(
        registry->allBirds, [](const auto& entry) { return entry.second && entry.second->object->ActiveSelf(); }));
}

void G_Bird::CleanData() {
    *registry = {};
    // The events are kept outside the registry, so resetting that does not drop their listeners.
    onCreatEvent->Clear();
    onDeathEvent->Clear();
}

void G_Bird::BeginPursue(int chickenId) {
    const Ref<CharacterCtrl> chicken = Summons::FindChicken(chickenId);
    if (!chicken || !object->ActiveSelf()) return;  // A dead bird would never let go of it.
    // A new target first frees the former one, or that chicken would stay marked. The same target
    // again is not released in between.
    if (pursueCK != chicken) LetGo();
    pursueCK = chicken;
    chicken->BeLook_Bird(true);
}

void G_Bird::LetGo() {
    // The field is emptied before the call, so a second LetGo does nothing.
    if (pursueCK) std::exchange(pursueCK, nullptr)->BeLook_Bird(false);
}

void G_Bird::OnDeath() {
    LetGo();
    object->SetActive(false);
}

void G_Bird::OnStep() {
    mLocalData.OnTick(Summons::MillisecondsPerStep);
    if (pursueCK) Fly();
    if (const auto line = Get<LineRenderer>())
        line->points = {object->Position(), G_LevelControl::Instance()->lmCtrl->Position()};
}

void G_Bird::Fly() {
    // Between two aims it flies straight on, about 4.5 units in half a second. On its first
    // pursuit the heading is still zero, so it hangs in place until the first aim.
    if ((pursueTime += Time::DeltaTime) > AimInterval) {
        pursueTime = 0;
        flyDic = HeadingTo(*pursueCK, object->Position());
        // Right above its target it has no direction to face, and keeps its last rotation.
        if (flyDic != Vec3{}) object->SetRotation(LookRotation(flyDic));
    }
    object->SetPosition(object->Position() + flyDic * BirdData::spd * Time::DeltaTime);
}
