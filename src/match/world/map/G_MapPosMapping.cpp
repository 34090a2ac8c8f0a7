/*
 * Places icons on the map for the hunter, chickens, gears and doors by scaling world positions.
 * Characters are entered through AddMapdisplayObj and followed on each step, while gears and doors
 * are pinned. A gear's icon shows a warning while somebody works on it and changes for good once
 * it is open.
 */
#include "match/world/map/G_MapPosMapping.h"

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneDoor.h"
#include "match/world/objects/G_SceneGear.h"

DEFINE_COMPONENT(MapIcon)
DEFINE_COMPONENT(G_MapPosMapping)

void G_MapPosMapping::OnCreate() {
    // These four serve as patterns or wait for their character, so none may show before it is
    // filled in.
    for (const Ref<MapIcon> icon : {lmIcon, ckIcon, gearIcon, doorIcon}) icon->object->SetActive(false);
}

void G_MapPosMapping::OnFirstFrame() {
    levelControl = G_LevelControl::Instance();
    // One entry for each of the driver's gears, under the same index. It must be sized before the
    // handler below is added, since that looks entries up with at().
    list_gear.assign(levelControl->list_gear.size(), {});
    gearRows.Fill(gearIcon, Count(list_gear), [this](MapIcon& icon, int index) {
        Follow(icon.object, levelControl->list_gear[index].gear->object);
        icon.warning->SetActive(false);
        icon.open->SetActive(false);
    });
    doorRows.Fill(doorIcon, Count(levelControl->list_door), [this](MapIcon& icon, int index) {
        Follow(icon.object, levelControl->list_door[index].door->object);
        icon.warning->SetActive(false);
    });
    levelControl->OnGearOpenChance.Add(this, &G_MapPosMapping::Level_GearOpenChance);
    StartRoutine(PinGearsOncePlaced());
}

// Online they get their places only when the match has begun.
Routine G_MapPosMapping::PinGearsOncePlaced() {
    co_await Until{[this] { return levelControl->gearIsInit; }};
    for (int index = 0; index < Count(list_gear); ++index) {
        Follow(gearRows.At(index)->object, levelControl->list_gear.at(index).gear->object);
    }
}

void G_MapPosMapping::OnStep() {
    FollowChickens();
    if (info_lm.player) Follow(lmIcon->object, info_lm.player);
    for (int index = 0; index < Count(list_gear); ++index) {
        SceneItemInfo& gear = list_gear[index];
        // isOpen makes the switch happen once, and Level_GearOpenChance reads it so that no
        // warning returns on an open gear.
        if (gear.isOpen || levelControl->list_gear.at(index).hp > 0) continue;
        gear.isOpen = true;
        const Ref<MapIcon> icon = gearRows.At(index);
        icon->warning->SetActive(false);
        icon->open->SetActive(true);
    }
}

// A chicken that has left takes its icon along; the rows are dealt out again.
void G_MapPosMapping::FollowChickens() {
    // Removing an entry shifts those behind it to other rows, so the marks for shown and me must
    // be dealt out again before the rows are used below.
    if (std::erase_if(list_ck, [](const PlayerInfo& entry) { return !entry.player; }) > 0) FillChickens();
    for (int index = 0; index < Count(list_ck); ++index) {
        const Ref<MapIcon> icon = ckRows.At(index);
        Follow(icon->object, list_ck[index].player);
        const Ref<CharacterCtrl> chicken = list_ck[index].player->Get<CharacterCtrl>();
        // The alarm follows beHonged on each step, so it goes out by itself when the flag drops.
        icon->alarm->SetActive(chicken && chicken->beHonged);
    }
}

void G_MapPosMapping::FillChickens() {
    ckRows.Fill(ckIcon, Count(list_ck), [this](MapIcon& icon, int index) {
        const PlayerInfo& entry = list_ck[index];
        Follow(icon.object, entry.player);
        icon.object->SetActive(entry.shown);
        icon.me->SetActive(entry.isMe);
    });
}

// The ground's x and z become the map's x and y; height is dropped. With an area 100 wide and a
// map 200 wide, a world x of 25 lands at 50. The world's origin falls on the map's own.
Vec3 G_MapPosMapping::PositionTransform(Vec3 world) const {
    return {world.x / AreaSize.x * MapSize.x, world.z / AreaSize.z * MapSize.z, 0};
}

void G_MapPosMapping::Follow(Ref<SceneObject> icon, Ref<SceneObject> thing) const {
    icon->SetLocalPosition(PositionTransform(thing->Position()));
}

void G_MapPosMapping::AddMapdisplayObj(Ref<SceneObject> character, int type, int meType, bool isMe) {
    if (!character) return;
    // Type 0 is the hunter. An icon is shown when both are hunters or neither is: types 2 and 1
    // see each other, while a player of type 1 doesn't see type 0.
    const PlayerInfo entry{character, (type == 0) == (meType == 0), isMe};
    if (type != 0) {
        list_ck.push_back(entry);
        return FillChickens();
    }
    info_lm = entry;
    lmIcon->object->SetActive(entry.shown);
    lmIcon->me->SetActive(isMe);
}

// Reveals the hunter's icon for a while, and does nothing until the hunter has been entered.
void G_MapPosMapping::ShowLmPos(float showTime) {
    if (!info_lm.player) return;
    lmIcon->object->SetActive(true);
    StartRoutine("ShowLmDelay", ShowLmDelay(showTime));
}

Routine G_MapPosMapping::ShowLmDelay(float showTime) {
    co_await Seconds{showTime};
    // Only a chicken's map hides the icon again; the hunter keeps seeing their own.
    if (levelControl->ownerCtrl->IsChicken()) lmIcon->object->SetActive(false);
    StopRoutine("ShowLmDelay");
}

void G_MapPosMapping::Level_GearOpenChance(Ref<SceneObject> /*gear*/, int index, int openers) {
    // The warning stays on while at least one character is opening the gear and goes out when the
    // number falls to zero.
    if (!list_gear.at(index).isOpen) gearRows.At(index)->warning->SetActive(openers > 0);
}
