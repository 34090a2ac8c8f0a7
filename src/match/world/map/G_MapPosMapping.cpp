#include "match/world/map/G_MapPosMapping.h"

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneDoor.h"
#include "match/world/objects/G_SceneGear.h"

DEFINE_COMPONENT(G_MapPosMapping)

void G_MapPosMapping::OnCreate() {
    obj_lm = Child("Lm");
    obj_ck = Child("Ck");
    obj_gear = Child("Gear");
    obj_door = Child("Door");
    for (const Ref<SceneObject> icon : {obj_lm, obj_ck, obj_gear, obj_door}) icon->SetActive(false);
}

void G_MapPosMapping::OnFirstFrame() {
    levelControl = G_LevelControl::Instance();
    const auto pin = [this](Ref<SceneObject> source, Ref<SceneObject> thing) {
        const Ref<SceneObject> icon = CreateToChildZero(source);
        Follow(icon, thing);
        icon->SetActive(true);
        icon->Child("Warning")->SetActive(false);
        return icon;
    };
    for (const G_LevelControl::SceneGearInfo& slot : levelControl->list_gear) {
        list_gear.push_back({pin(obj_gear, slot.gear->object)});
        list_gear.back().item->Child("Open")->SetActive(false);
    }
    for (const G_LevelControl::SceneDoorInfo& slot : levelControl->list_door) pin(obj_door, slot.door->object);
    levelControl->OnGearOpenChance.Add(this, &G_MapPosMapping::Level_GearOpenChance);
    StartRoutine(PinGearsOncePlaced());
}

// Online they get their places only when the match has begun.
Routine G_MapPosMapping::PinGearsOncePlaced() {
    co_await Until{[this] { return levelControl->gearIsInit; }};
    for (int index = 0; index < Count(list_gear); ++index) {
        Follow(list_gear[index].item, levelControl->list_gear.at(index).gear->object);
    }
}

void G_MapPosMapping::OnStep() {
    FollowChickens();
    if (info_lm.player) Follow(info_lm.icon, info_lm.player);
    for (int index = 0; index < Count(list_gear); ++index) {
        SceneItemInfo& icon = list_gear[index];
        if (icon.isOpen || levelControl->list_gear.at(index).hp > 0) continue;
        icon.isOpen = true;
        icon.item->Child("Warning")->SetActive(false);
        icon.item->Child("Open")->SetActive(true);
    }
}

void G_MapPosMapping::FollowChickens() {
    for (const auto& [player, icon] : list_ck) {
        if (!player) {
            Destroy(icon);
            continue;
        }
        Follow(icon, player);
        const Ref<CharacterCtrl> chicken = player->Get<CharacterCtrl>();
        icon->Child("Text")->SetActive(chicken && chicken->beHonged);
    }
    std::erase_if(list_ck, [](const PlayerInfo& entry) { return !entry.player; });
}

Vec3 G_MapPosMapping::PositionTransform(Vec3 world) const {
    return {world.x / AreaSize.x * MapSize.x, world.z / AreaSize.z * MapSize.z, 0};
}

void G_MapPosMapping::Follow(Ref<SceneObject> icon, Ref<SceneObject> thing) const {
    icon->SetLocalPosition(PositionTransform(thing->Position()));
}

Ref<SceneObject> G_MapPosMapping::CreateToChildZero(Ref<SceneObject> source) {
    const Ref<SceneObject> copy = Instantiate(source);
    copy->AttachTo(source->Parent());
    return copy;
}

void G_MapPosMapping::AddMapdisplayObj(Ref<SceneObject> character, int type, int meType, bool isMe) {
    if (!character) return;
    const PlayerInfo& entry = type == 0 ? info_lm = {character, obj_lm}
                                        : list_ck.emplace_back(PlayerInfo{character, CreateToChildZero(obj_ck)});
    entry.icon->SetActive((type == 0) == (meType == 0));
    entry.icon->Child("Me")->SetActive(isMe);
}

void G_MapPosMapping::ShowLmPos(float showTime) {
    if (!info_lm.player) return;
    info_lm.icon->SetActive(true);
    StartRoutine("ShowLmDelay", ShowLmDelay(showTime));
}

Routine G_MapPosMapping::ShowLmDelay(float showTime) {
    co_await Seconds{showTime};
    if (levelControl->ownerCtrl->IsChicken()) info_lm.icon->SetActive(false);
    StopRoutine("ShowLmDelay");
}

void G_MapPosMapping::Level_GearOpenChance(Ref<SceneObject> /*gear*/, int index, int openers) {
    const SceneItemInfo& icon = list_gear.at(index);
    if (!icon.isOpen) icon.item->Child("Warning")->SetActive(openers > 0);
}
