// Placing the scene items from the match seed, and the operations by which the authority changes them.

#include "match/world/driver/G_LevelControl.h"
#include "data/text/DataLang.h"
#include "engine/core/Strings.h"
#include "match/MatchAuthority.h"
#include "match/MatchHud.h"
#include "match/botmap/G_AI_MapDate.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/driver/G_LevelEvent.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneBox.h"
#include "match/world/objects/G_SceneDoor.h"
#include "match/world/objects/G_SceneEgg.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"
#include "match/world/places/DrawDistinct.h"
#include "match/world/places/G_AshList.h"
#include "match/world/places/G_CarList.h"
#include "match/world/places/G_GearList.h"
#include "match/world/repair/G_RepairManager.h"
#include "services/SystemDialogs.h"

using AICtrlData::G_AI_MapDate;

namespace {

constexpr int BoxCount = 35;
constexpr int GearFoundText = 38;
constexpr int GearFoundByFriendText = 53;

// Walks the slots in order and compares the scene object behind the chosen member, which lets
// gears, doors and obstacles share one search. When nothing matches, the default comes back: type
// no and index -1. Each slot must hold a component, since the member is followed without a check.
template <class Slots, class Member>
G_LevelControl::SceneItemInfo Locate(const Slots& slots, Member member, Ref<SceneObject> item,
                                     G_LevelControl::SceneItemType type) {
    for (int index = 0; index < Count(slots); ++index) {
        if ((slots[index].*member)->object == item) return {type, index};
    }
    return {};
}

}  // namespace

// The seed is stored before the routine starts, because InitCreateSceneItem reads levelSeed only
// after the wait. The offline start uses this same entry with a seed of its own.
void G_LevelControl::Net_CreateBox(int seed) {
    levelSeed = seed;
    StartRoutine(CreateItemsWhenReady());
}

// A seed may arrive before OnFirstFrame has warmed up the bot map, and the box positions are asked
// from that map.
Routine G_LevelControl::CreateItemsWhenReady() {
    co_await Until{[this] { return aiIsInit; }};
    InitCreateSceneItem();
}

// The order of the draws is part of the protocol: gears, ash spots, cars.
void G_LevelControl::InitCreateSceneItem() {
    // A lesson keeps its gears where the map has them and draws nothing; the bot map only learns
    // their positions.
    if (IsTutorial()) return ShareGearPositions();

    // The id is the length of list_box before the box is added, so it equals the box's index
    // there: the first gets 0, the next 1.
    for (const Vec3& position : G_AI_MapDate::GetSingle().GetAllCreateBoxPos(BoxCount, levelSeed)) {
        CreateOneBox(position, Euler(0, static_cast<float>(Random::Range(0, 360)), 0), Count(list_box));
    }
    // A seed of -1 means none is known, so one is drawn for this stream alone and levelSeed stays
    // -1. The stream is handed on by reference, so the ash draws continue where the gear draws
    // stopped. Online the gears come through Net_CreateGear, and the ash spots draw first.
    SeededRandom random{levelSeed == -1 ? Random::Range(0, 100) : levelSeed};
    if (isLocalMode) PlaceGears(random);
    PlaceAshSpots(random);
    // The routine outlives this call, so it takes its own copy of the stream, in the state the ash
    // draws left it.
    if (carParent) StartRoutine(PlaceCarsAfterGears(random));
}

// One slot counter runs through all groups, so gears fill list_gear in the order of the draws.
// Without a gearParent the loop is skipped, yet the positions are still shared and gearIsInit is
// still set.
void G_LevelControl::PlaceGears(SeededRandom& random) {
    int slot = 0;
    for (int group = 0; gearParent && group < Count(gearParent->list_gearPoint); ++group) {
        const auto& candidates = gearParent->list_gearPoint[group];
        for (const int point : DrawDistinct(random, candidates.num, IndexesOf(candidates.point))) {
            // The cars hear of each drawn point even when no gear is left to stand on it.
            if (carParent) carParent->CheakGearPos(group, point);
            if (!HasIndex(list_gear, slot)) continue;
            const Ref<SceneObject> gear = list_gear[slot++].gear->object;
            gear->SetPosition(candidates.point[point]->Position());
            gear->SetRotation(candidates.point[point]->Rotation());
        }
    }
    ShareGearPositions();
    // Set last, as it releases PlaceCarsAfterGears, which needs every gear point reported first.
    gearIsInit = true;
}

void G_LevelControl::PlaceAshSpots(SeededRandom& random) {
    if (!ashParent) return;
    int spot = 0;
    // As many points are asked for as there are ash spots, so the counter stays inside list_ash as
    // long as the draw returns no more than that.
    for (const int point : DrawDistinct(random, Count(list_ash), IndexesOf(ashParent->list_AshPoint))) {
        list_ash[spot++]->object->SetPosition(ashParent->list_AshPoint[point]->Position());
    }
}

// SetCar must run after CheakGearPos has named the points taken by gears. Offline PlaceGears ends
// the wait, online Net_CreateGear does.
Routine G_LevelControl::PlaceCarsAfterGears(SeededRandom random) {
    co_await Until{[this] { return gearIsInit; }};
    carParent->SetCar(random);
}

void G_LevelControl::Net_CreateGear(const std::optional<std::vector<Vec3>>& places) {
    // Set even when no places came, or the cars would wait for ever.
    gearIsInit = true;
    if (!places) return;
    // Surplus places are dropped, and surplus gears stay where they are.
    for (int index = 0; index < std::min(Count(*places), Count(list_gear)); ++index) {
        const Vec3 place = (*places)[index];
        // The y of a place carries the yaw, so (12, 90, -3) puts the gear at (12, 0, -3), turned
        // by 90 degrees.
        list_gear[index].gear->object->SetPosition(WithY(place, 0));
        list_gear[index].gear->object->SetRotation(Euler(0, place.y, 0));
        if (!carParent || !gearParent) continue;
        const auto [group, point] = gearParent->GetGearPoint(WithY(place, 0));
        // A group of -1 means that the place belongs to no listed point, so there is nothing to
        // report to the cars.
        if (group != -1) carParent->CheakGearPos(group, point);
    }
    StartRoutine(ShareGearsWhenReady());
}

Routine G_LevelControl::ShareGearsWhenReady() {
    co_await Until{[this] { return aiIsInit; }};
    ShareGearPositions();
}

void G_LevelControl::ShareGearPositions() {
    std::vector<Vec3> positions;
    for (const SceneGearInfo& slot : list_gear) positions.push_back(slot.gear->object->Position());
    G_AI_MapDate::GetSingle().ReflashGeneratorPos(positions);
}

void G_LevelControl::Net_UpdateGearHp(int index, float hp) {
    if (!IsListed(list_gear, index, "gear")) return;
    // Full health tells of no work on the gear, so it reveals nothing. The find comes before the
    // new health, so a gear is known before it can open.
    if (hp != FullHp) CKLookAtGear(index);
    SetGearHp(index, hp);
}

void G_LevelControl::SetGearHp(int index, float hp) {
    SceneGearInfo& slot = list_gear[index];
    // Health below zero is stored as exactly 0: a message of -3 gives 0. The count of open gears
    // below compares with 0.0f and relies on this.
    slot.hp = slot.hpShow = std::max(hp, 0.0f);
    slot.openNum = 0;
    slot.gear->SetGearState(slot.hp);
    if (slot.hp > 0) return;

    levelEvent->SetGearOpenEvent(index);
    // Passes on the number last counted by SetGearOpenPlayerNum; it is not counted anew here.
    OnGearOpenChance(slot.gear->object, index, gearOpenPlayerNum[index]);
    // With needGearOpen at 5, four gears at 0 change nothing and the fifth opens the doors.
    if (std::ranges::count(list_gear, 0.0f, &SceneGearInfo::hp) >= needGearOpen) SetDoorOpen();
}

void G_LevelControl::CKLookAtGear(int index) {
    // Does nothing for a hunter or for a gear already known, so each gear is announced once. A
    // wrong index throws from at() here, unlike in the Net_ operations, which log it.
    if (!ownerCtrl->IsChicken() || gearShow.at(index)) return;
    // A trained scout knows them all, and is not told of each.
    if (ownerCtrl->charType != CharType::scout || ownerCtrl->charLevel < 2) {
        // A gear comes to light when work on it begins; only the player's own work is the player's find.
        const CharacterCtrl& me = *ownerCtrl;
        const bool isMine = (me.cIsOpen && me.cOpenIndex == index) || (me.isSuperOpen && me.cSOpenIndex == index);
        const int text = isMine ? GearFoundText : GearFoundByFriendText;
        // Players count gears from 1, so index 0 reads as 1.
        SystemDialogs::Instance().ShowDelayResult(Format(Lang(LangGroup::level, text), index + 1));
    }
    uiLevel->SetGearOneShow(index);
    gearShow[index] = true;
    OnGearLook(static_cast<int>(std::count(gearShow.begin(), gearShow.end(), true)));
}

// Counts everybody afresh from the characters' own state instead of adding or subtracting, so a
// repeated call cannot make the number drift. The characters must be up to date before the call.
void G_LevelControl::SetGearOpenPlayerNum(int index) {
    if (!IsListed(list_gear, index, "gear")) return;
    const auto worksOnIt = [index](Character character) {
        return character->cIsOpen == 1 && character->cOpenIndex == index;
    };
    const int count = worksOnIt(ownerCtrl) + static_cast<int>(std::ranges::count_if(otherCtrl, worksOnIt));
    const Ref<G_SceneGear> gear = list_gear[index].gear;

    gearOpenPlayerNum[index] = count;
    OnGearOpenChance(gear->object, index, count);
    gear->ShowLight(count);
    if (IsTutorial()) return;
    // One worker marks the area and none clears it; higher counts leave it alone. Both calls name
    // the area by the gear's position.
    if (count == 1) G_AI_MapDate::GetSingle().AddWarningArea(gear->object->Position());
    if (count == 0) G_AI_MapDate::GetSingle().RemoveWarningArea(gear->object->Position());
}

void G_LevelControl::Net_UpdateObsHp(int index, float hp) {
    if (!IsListed(list_obs, index, "obstacle")) return;
    SceneObsInfo& slot = list_obs[index];
    // An obstacle is either whole or destroyed: 40 is stored as 100, and 0 or less as 0.
    slot.hp = hp > 0 ? FullHp : 0;
    hp > 0 ? slot.obs->SetOk() : slot.obs->SetDestroy();
}

void G_LevelControl::Net_AshActive(int index, int state) {
    if (!IsListed(list_ash, index, "ash spot")) return;
    // Any other state number is ignored.
    if (state == static_cast<int>(G_SceneAsh::State::active)) list_ash[index]->ToActive();
    if (state == static_cast<int>(G_SceneAsh::State::over)) list_ash[index]->ToOver();
}

void G_LevelControl::Net_SetRepairStateChance(int repairId, bool isRepairing) {
    repairManager->SetRepairStateChance(repairId, isRepairing);
}

void G_LevelControl::Net_SetRepairDestroy(int repairId) {
    repairManager->SetRepairDestroy(repairId);
}

void G_LevelControl::Net_SetRepairRelink(const std::vector<RepairRelinkInfo>& repairs) {
    repairManager->SetRelinkAllRepair(repairs);
}

void G_LevelControl::Net_BoomGroupInit(int groupId, Vec3 position, uint32_t okTime) {
    boomManager->BoomGroupInit(groupId, position, okTime);
}

void G_LevelControl::Net_BoomGroupReset(int groupId, uint32_t okTime) {
    boomManager->BoomGroupReset(groupId, okTime);
}

void G_LevelControl::Net_SetBoomExp(int boomId, Character hunter) {
    boomManager->BoomOneExp(boomId);
    // The bomb goes off in either case; an empty hunter means that nobody is hit.
    if (hunter) hunter->BeHit_CSkill_Egg();
}

Ref<SceneObject> G_LevelControl::CreateOneBox(Vec3 position, Quat rotation, int id) {
    // The authority's list of box prefabs must not be empty, or at() throws.
    const Prefab& kind = localServer->obj_box.at(Random::Range(0, Count(localServer->obj_box)));
    const Ref<SceneObject> box = Instantiate(kind, position, rotation, object);
    list_box.push_back(box->Require<G_SceneBox>());
    list_box.back()->boxId = id;
    return box;
}

void G_LevelControl::AddEgg(Ref<G_SceneEgg> egg) {
    // Entries that have become empty are cleared out whenever an egg is added, which keeps the
    // list short.
    std::erase(list_egg, nullptr);
    list_egg.push_back(egg);
}

void G_LevelControl::RemoveEgg(int id, bool isUse) {
    // Walks a copy, since erasing from list_egg would invalidate the loop. It does not stop at the
    // first match, so every egg with this id goes.
    for (const Ref<G_SceneEgg> egg : std::vector{list_egg}) {
        if (!egg || egg->GetId() != id) continue;
        // Taken off the list first, so that whatever SetDestroy sets off no longer finds the egg
        // there.
        std::erase(list_egg, egg);
        egg->SetDestroy(isUse);
    }
}

// An object that is no gear gives type no and index -1, so callers must check before using the
// index as a place in list_gear.
G_LevelControl::SceneItemInfo G_LevelControl::GetGearIndex(Ref<SceneObject> item) const {
    return Locate(list_gear, &SceneGearInfo::gear, item, SceneItemType::gear);
}

G_LevelControl::SceneItemInfo G_LevelControl::GetDoorIndex(Ref<SceneObject> item) const {
    return Locate(list_door, &SceneDoorInfo::door, item, SceneItemType::door);
}

G_LevelControl::SceneItemInfo G_LevelControl::GetObsIndex(Ref<SceneObject> item) const {
    return Locate(list_obs, &SceneObsInfo::obs, item, SceneItemType::obs);
}
