#pragma once

#include "engine/scene/Component.h"
#include "engine/widgets/RowList.h"

class G_LevelControl;

// An icon on the map board, with the marks that its kind has.
class MapIcon : public Component {
public:
    Ref<SceneObject> warning;  // Gears and gates: someone works on it.
    Ref<SceneObject> open;     // Gears: it is done.
    Ref<SceneObject> me;       // Characters: the player's own.
    Ref<SceneObject> alarm;    // Chickens: caught.
    COMPONENT(MapIcon, Component, warning, open, me, alarm)
};

// A picture of the level with icons for gears, gates and the characters that are registered with it. The hunter's
// icon is the one it shows; those of the chickens, gears and gates are rows made from their templates.
class G_MapPosMapping : public Component {
public:
    Vec3 MapSize{1, 0, 1};   // Of the panel: x across, z up.
    Vec3 AreaSize{1, 0, 1};  // Of the level.

    Vec3 PositionTransform(Vec3 world) const;
    // For both types 0 is the hunter's side. Each side sees only its own icons.
    void AddMapdisplayObj(Ref<SceneObject> character, int type, int meType, bool isMe);
    // Shows the hunter to the chickens for a while.
    void ShowLmPos(float showTime);

    Part<MapIcon> lmIcon, ckIcon, gearIcon, doorIcon;
    COMPONENT(G_MapPosMapping, Component, MapSize, AreaSize, lmIcon, ckIcon, gearIcon, doorIcon)

    static constexpr int FirstFrameOrder = 1;  // Offline the driver has placed the gears by then.

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStep() override;

private:
    struct PlayerInfo {
        Ref<SceneObject> player;
        bool shown = false, isMe = false;
    };
    struct SceneItemInfo {
        bool isOpen = false;
    };

    void Follow(Ref<SceneObject> icon, Ref<SceneObject> thing) const;
    void FollowChickens();
    void FillChickens();
    void Level_GearOpenChance(Ref<SceneObject> gear, int index, int openers);
    Routine PinGearsOncePlaced();
    Routine ShowLmDelay(float showTime);

    Ref<G_LevelControl> levelControl;
    PlayerInfo info_lm;
    std::vector<PlayerInfo> list_ck;
    std::vector<SceneItemInfo> list_gear;
    RowList<MapIcon> ckRows, gearRows, doorRows;
};
