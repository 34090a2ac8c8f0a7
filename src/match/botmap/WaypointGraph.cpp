/*
 * Turns a map's XML into lists of shared records that refer to one another by position. Read loads
 * the doorways, trails, exits and gear places first, then creates the rooms, and the nodes last,
 * because a node's links are checked against lists that must already have their final size. Each
 * node also hands its links to its room, which is how a room comes to know its ways out. Box lines
 * can be added later from another file through AddLineAreas. Faulty content ends the reading with
 * an exception, so no half-built graph is returned.
 */
#include "match/botmap/WaypointGraph.h"

#include <fmt/format.h>

#include "engine/core/Containers.h"
#include "engine/core/Strings.h"

namespace AICtrlData {
namespace {

// Bounds what a faulty RoomCount can make Read allocate; the check is exclusive, so 9,999 rooms is
// the limit.
constexpr int MostRooms = 10'000;

Vec3 PointOf(const XmlNode& element, std::string_view attribute = "Pos") {
    try {
        return Str2Vector3(element.Get<std::string>(attribute));
    } catch (const FormatError& error) {
        // Turns the parser's error into one raised by the element, the kind that those who load a
        // map catch.
        element.Fail(error.what());
    }
}

std::vector<XmlNode> EntriesOf(const XmlNode& root, std::string_view section, std::string_view entry = "contents") {
    const XmlNode found = root.FindChild(section);
    // A missing section counts as an empty one, not as an error.
    return found ? found.Children(entry) : std::vector<XmlNode>{};
}

int IndexBelow(const XmlNode& element, std::string_view attribute, int count) {
    const int index = element.Get<int>(attribute);
    // With a count of 5, indexes 0 to 4 pass. The queries index the lists by these links without
    // checking again.
    if (index < 0 || index >= count) element.Fail(fmt::format("{} {} is not below {}", attribute, index, count));
    return index;
}

std::vector<int> LinksOf(const XmlNode& element, std::string_view kind, int targetCount) {
    std::vector<int> links;
    for (const XmlNode& link : element.Children(kind)) links.push_back(IndexBelow(link, "Idx", targetCount));
    return links;
}

template <class Record>
WaypointGraph::List<Record> ReadSpots(const XmlNode& root, std::string_view section, int nodeCount) {
    WaypointGraph::List<Record> spots;
    for (const XmlNode& entry : EntriesOf(root, section)) {
        Record spot;
        spot.Pos = PointOf(entry);
        spot.Radius = entry.Get<float>("Radius");
        // Taken before the record is added, so it equals the record's position. For trails and
        // gear places, linking to the scene may overwrite it later.
        spot.ID = Count(spots);
        spot.RelatePathIdx = LinksOf(entry, "RelateRoomAreaIdx", nodeCount);
        // Only a doorway has Conners, so the branch must vanish at compile time for the other
        // records.
        if constexpr (std::same_as<Record, DoorWayInfoStruct>) {
            for (const XmlNode& corner : entry.Children("Conner")) spot.Conners.push_back(PointOf(corner));
        }
        spots.push_back(std::make_shared<Record>(std::move(spot)));
    }
    return spots;
}

void AddToRoom(RoomInfoStruct& room, const PathInfoStruct& node) {
    const auto append = [](std::vector<int>& to, const std::vector<int>& links) {
        to.insert(to.end(), links.begin(), links.end());
    };
    room.RelatePathIdx.push_back(node.ID);
    // Duplicates are kept: if two nodes of a room link doorway 3, the room lists it twice, and a
    // random pick from the list favours it.
    append(room.RelateDoorWayIdx, node.RelateDoorWayIdx);
    append(room.RelateTrailIdx, node.RelateTrailIdx);
    append(room.RelateExitIdx, node.RelateExitIdx);
    append(room.RelateGenIdx, node.RelateGenIdx);
}

LineArea ReadLineArea(const XmlNode& element) {
    LineArea area{element.Get<float>("Total_Line_Length")};
    for (const XmlNode& line : element.Children("Line"))
        area.Lines.push_back({PointOf(line, "StPos"), PointOf(line, "EdPos"), line.Get<float>("Length")});
    // An area without lines would leave the box placement nothing to draw from.
    if (area.Lines.empty() || area.TotalLength < 0) element.Fail("an area needs a line and a length");
    return area;
}

}  // namespace

Vec3 Str2Vector3(std::string_view text) {
    const std::vector<std::string> parts = Split(Replace(Replace(text, "(", ""), ")", ""), ',');
    // Anything after the third number is ignored.
    if (parts.size() < 3) throw FormatError{"a point needs three numbers"};
    return {Parse<float>(parts[0]), Parse<float>(parts[1]), Parse<float>(parts[2])};
}

WaypointGraph WaypointGraph::Read(const XmlNode& root) {
    if (root.Name() != "PathInfo") root.Fail("expected <PathInfo>");
    const std::vector<XmlNode> nodes = EntriesOf(root, "RoomAreas");

    WaypointGraph graph;
    // Spots link to nodes that are not read yet, so the number of node entries serves as the
    // limit.
    graph.DoorWays = ReadSpots<DoorWayInfoStruct>(root, "DoorWays", Count(nodes));
    graph.Trails = ReadSpots<TrailInfoStruct>(root, "Trails", Count(nodes));
    graph.Exits = ReadSpots<TrailInfoStruct>(root, "Exits", Count(nodes));
    graph.Generators = ReadSpots<TrailInfoStruct>(root, "Generators", Count(nodes));
    graph.AddLineAreas(root);

    if (const XmlNode rooms = root.FindChild("RoomAreas")) {
        graph.Rooms.resize(IndexBelow(rooms, "RoomCount", MostRooms));
        // Resizing leaves null pointers; every room needs a record before the nodes add
        // themselves, and a room without nodes stays empty.
        for (auto& room : graph.Rooms) room = std::make_shared<RoomInfoStruct>();
    }
    for (const XmlNode& entry : nodes) {
        const PathInfoStruct node{.Pos = PointOf(entry),
                                  .Radius = entry.Get<float>("Radius"),
                                  .RoomID = IndexBelow(entry, "RoomID", Count(graph.Rooms)),
                                  .ID = Count(graph.Paths),
                                  .RelatePathIdx = LinksOf(entry, "RelateRoomAreaIdx", Count(nodes)),
                                  .RelateDoorWayIdx = LinksOf(entry, "RelateDoorWayIdx", Count(graph.DoorWays)),
                                  .RelateTrailIdx = LinksOf(entry, "RelateTrailIdx", Count(graph.Trails)),
                                  .RelateExitIdx = LinksOf(entry, "RelateExitIdx", Count(graph.Exits)),
                                  .RelateGenIdx = LinksOf(entry, "RelateGeneratorIdx", Count(graph.Generators))};
        // The room number was checked above, so this lookup is in range. The node's ID is the
        // position it takes in Paths on the next line.
        AddToRoom(*graph.Rooms[node.RoomID], node);
        graph.Paths.push_back(std::make_shared<PathInfoStruct>(node));
    }
    return graph;
}

void WaypointGraph::AddLineAreas(const XmlNode& root) {
    // Appends to what is there, so lines from several files add up.
    for (const XmlNode& area : EntriesOf(root, "BoxCreateLine", "Area")) mLineAreas.push_back(ReadLineArea(area));
}

}  // namespace AICtrlData
