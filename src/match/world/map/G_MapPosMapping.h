#pragma once

#include "engine/scene/Component.h"

class G_LevelControl;

// A picture of the level with icons for gears, gates and the characters that are registered with it. Its children
// "Lm", "Ck", "Gear" and "Door" are the icons' templates.
class G_MapPosMapping : public Component {
public:
    Vec3 MapSize{1, 0, 1};   // Of the panel: x across, z up.
    Vec3 AreaSize{1, 0, 1};  // Of the level.

    Vec3 PositionTransform(Vec3 world) const;
    // For both types 0 is the hunter's side. Each side sees only its own icons.
    void AddMapdisplayObj(Ref<SceneObject> character, int type, int meType, bool isMe);
    // Shows the hunter to the chickens for a while.
    void ShowLmPos(float showTime);

    COMPONENT(G_MapPosMapping, Component, MapSize, AreaSize)

    static constexpr int FirstFrameOrder = 1;  // Offline the driver has placed the gears by then.

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStep() override;

private:
    struct PlayerInfo {
        Ref<SceneObject> player, icon;
    };
    struct SceneItemInfo {
        Ref<SceneObject> item;
        bool isOpen = false;
    };

    static Ref<SceneObject> CreateToChildZero(Ref<SceneObject> source);
    void Follow(Ref<SceneObject> icon, Ref<SceneObject> thing) const;
    void FollowChickens();
    void Level_GearOpenChance(Ref<SceneObject> gear, int index, int openers);
    Routine PinGearsOncePlaced();
    Routine ShowLmDelay(float showTime);

    Ref<G_LevelControl> levelControl;
    Ref<SceneObject> obj_lm, obj_ck, obj_gear, obj_door;
    PlayerInfo info_lm;
    std::vector<PlayerInfo> list_ck;
    std::vector<SceneItemInfo> list_gear;
};
