#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/storage/Xml.h"

namespace AICtrlData {

// Every ...Idx is a position in the graph's list of that kind, as loaded.

struct PathInfoStruct {
    Vec3 Pos;
    float Radius = 0;
    int RoomID = 0;
    int ID = 0;
    std::vector<int> RelatePathIdx, RelateDoorWayIdx, RelateTrailIdx, RelateExitIdx, RelateGenIdx;
};

// Its nodes, and all their links one after another.
struct RoomInfoStruct {
    std::vector<int> RelatePathIdx, RelateDoorWayIdx, RelateTrailIdx, RelateExitIdx, RelateGenIdx;
};

// A passage at a breakable obstacle, an exit, or the place of a gear.
struct TrailInfoStruct {
    Vec3 Pos;
    float Radius = 0;
    int ID = 0;  // For a trail or a gear's place: the index of its obstacle or gear in the driver's list.
    std::vector<int> RelatePathIdx;
    bool bActive = false;  // The gear is open.
    int nActive = 0;       // Bots sent to the gear.
};

struct DoorWayInfoStruct : TrailInfoStruct {
    std::vector<Vec3> Conners;
};

struct CreateLine_s {
    Vec3 StPos, EdPos;
    float Length = 0;
};

// Lines along which hiding boxes stand. Longer areas get more.
struct LineArea {
    float TotalLength = 0;
    std::vector<CreateLine_s> Lines;
};

// The bots' picture of a map. Records are shared, so a bot can hold one while the lists are reordered or cleared.
struct WaypointGraph {
    template <class Record>
    using List = std::vector<std::shared_ptr<Record>>;

    // Checks every index. Throws ContentError.
    static WaypointGraph Read(const XmlNode& root);
    void AddLineAreas(const XmlNode& root);

    List<PathInfoStruct> Paths;
    List<RoomInfoStruct> Rooms;
    List<DoorWayInfoStruct> DoorWays;
    List<TrailInfoStruct> Trails, Exits, Generators;
    std::vector<LineArea> mLineAreas;
};

// "(12.5, 0, -3.25)". Throws FormatError.
Vec3 Str2Vector3(std::string_view text);

}  // namespace AICtrlData
