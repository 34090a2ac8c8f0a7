#pragma once

#include <vector>

#include "engine/scene/Component.h"

// The markers of the room-area model, in which bots find their way by line of sight between objects placed in the
// scene. The four maps use the waypoint graph instead, and hold none of these.

class AI_MapRoomArea;
class CharacterCtrl;
class G_PickableItem;

// A marker that an editing tool draws as a circle.
class ISceneHandlerCricle {
public:
    virtual ~ISceneHandlerCricle() = default;
    virtual float cricleRadius() const = 0;
    virtual void SetCricleRadius(float radius) = 0;
    virtual Vec3 cricleNormal() const = 0;
    virtual void SetCricleNormal(Vec3 direction) = 0;
};

// A marker that stands for the ground around it.
class AI_Territory : public Component, public ISceneHandlerCricle {
public:
    float TerritoryRadius = 0;
    Vec3 normal = Axis::Up;

    bool Contains(Vec3 point) const { return Distance(object->Position(), point) < TerritoryRadius; }
    float cricleRadius() const override { return TerritoryRadius; }
    void SetCricleRadius(float radius) override { TerritoryRadius = radius; }
    Vec3 cricleNormal() const override { return normal; }
    void SetCricleNormal(Vec3 direction) override { normal = direction; }

    COMPONENT(AI_Territory, Component, TerritoryRadius, normal)
};

// An area that is worth more or less to a bot.
class AI_AreaInfo : public AI_Territory {
public:
    float AreaValue = 0;
    std::vector<int> AIPlayernMemList;  // The strength of each player in it.
    std::vector<Ref<SceneObject>> ContainEnemyList;

    float CurrentValue() const { return AreaValue; }

    COMPONENT(AI_AreaInfo, AI_Territory)

protected:
    void OnFirstFrame() override;
    void OnStep() override;

private:
    float UpdateCT = 0;
};

// A path point of a room, or a corner of a doorway.
class AI_EdgeObj : public AI_Territory {
public:
    std::vector<Ref<AI_EdgeObj>> NearbyArea;
    Ref<AI_EdgeObj> NearCanterArea;
    Vec3 Dis2Center{-999};
    Ref<AI_MapRoomArea> CurrentRoom;  // Of a corner.

    COMPONENT(AI_EdgeObj, AI_Territory, NearbyArea, NearCanterArea)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
};

class AI_MapDoorWay : public Component, public ISceneHandlerCricle {
public:
    std::vector<Ref<AI_MapRoomArea>> RelateRooms;
    std::vector<Ref<AI_EdgeObj>> corner;
    float Radius = 5;

    void AddRelateRoom(Ref<AI_MapRoomArea> room) { RelateRooms.push_back(room); }
    float cricleRadius() const override { return Radius; }
    void SetCricleRadius(float) override {}
    Vec3 cricleNormal() const override { return Axis::Up; }
    void SetCricleNormal(Vec3) override {}

    COMPONENT(AI_MapDoorWay, Component, corner, Radius)
};

// Something in a room that a bot can hide behind.
class AI_RoomStuffCtrl : public Component {
public:
    void Init();  // Joins the first room whose ground it stands on.

    COMPONENT(AI_RoomStuffCtrl, Component)
};

class AI_MapRoomArea : public AI_Territory {
public:
    std::vector<Ref<AI_EdgeObj>> RelatePath;
    std::vector<Ref<AI_MapDoorWay>> RelateDoorWays;
    std::vector<Ref<AI_RoomStuffCtrl>> RelateRoomStuff;
    std::vector<Ref<G_PickableItem>> ItemInRoom;

    void AddDoorWay(Ref<AI_MapDoorWay> doorway) { RelateDoorWays.push_back(doorway); }
    // Whether its centre, or a path point that is not too far off, can be seen from there.
    bool IsSeenFrom(Vec3 point) const;
    Vec3 GetMostValuablePos() const { return object->Position(); }
    // A walkable place in it; its centre when none turns up.
    Vec3 GetRandomPosInRoom() const;

    COMPONENT(AI_MapRoomArea, AI_Territory, RelatePath)
};

// The marker nearest to the point among those that `accepts` its position; the first wins a tie.
template <class Marker, class Predicate>
Ref<Marker> NearestMarker(const std::vector<Ref<Marker>>& markers, Vec3 point, Predicate accepts) {
    Ref<Marker> nearest;
    for (const Ref<Marker> marker : markers) {
        const Vec3 place = marker->object->Position();
        if (accepts(place) && (!nearest || Distance(place, point) < Distance(nearest->object->Position(), point)))
            nearest = marker;
    }
    return nearest;
}
