/*
 * Turns a finished plan into the XML text of a waypoint file: nodes and the links between them,
 * with the openings, gears and box lines. Nodes start on both sides of the openings and spread
 * through the rooms from there; gears are then tied to the nearest one. Nodes and places refer to
 * each other by index, so their order in the vector and in the XML must agree, and entries are
 * only appended.
 */
#include "match/world/map/plan/Waypoints.h"

#include <pugixml.hpp>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Containers.h"
#include "match/world/map/plan/MapPlan.h"

namespace {

constexpr float GridSpacing = 2.5f;
constexpr float NodeSpacing = 10, LongestLink = 22;
// Bots aim up to a metre beside a node.
constexpr float NodeRoom = 2.2f, LinkRoom = 1.3f;
constexpr float NodeRadius = 5, PassageRadius = 3.5f, GearRadius = 5;
constexpr float SideNodeDistance = 4.5f, EndNodeDistance = 8;
constexpr int BoxCount = 35;
constexpr float BoxSlotLength = 0.75f, BoxSlotSpacing = 3.5f;

using Kind = MapPlan::Opening::Kind;

// A section of the file that lists places beside the path nodes, and the element by which a node links one.
struct Section {
    const char* name;
    const char* link;
};
constexpr Section DoorWays{"DoorWays", "RelateDoorWayIdx"}, Trails{"Trails", "RelateTrailIdx"};
constexpr Section Exits{"Exits", "RelateExitIdx"}, Generators{"Generators", "RelateGeneratorIdx"};
constexpr const char* NodeLink = "RelateRoomAreaIdx";

void SetNumber(pugi::xml_node element, const char* name, float value) {
    element.append_attribute(name) = fmt::format("{}", value).c_str();
}

void SetPoint(pugi::xml_node element, const char* name, Vec2 point) {
    element.append_attribute(name) = fmt::format("({}, 0, {})", point.x, point.y).c_str();
}

void Link(pugi::xml_node element, const char* kind, int index) {
    element.append_child(kind).append_attribute("Idx") = index;
}

pugi::xml_node AddEntry(pugi::xml_node section, Vec2 at, float radius) {
    const pugi::xml_node entry = section.append_child("contents");
    SetNumber(entry, "Radius", radius);
    SetPoint(entry, "Pos", at);
    return entry;
}

class WaypointWriter {
public:
    explicit WaypointWriter(const MapPlan& plan) : plan(plan) {
        // The sections must exist before an opening is added, as AddPlace finds them by name.
        // Gears wait for FillRooms, so that they can choose among all the nodes.
        for (const Section& section : {DoorWays, Trails, Exits, Generators}) root.append_child(section.name);
        root.append_child("RoomAreas").append_attribute("RoomCount") = Count(plan.description.rooms);

        for (const MapPlan::Opening& opening : plan.openings) AddOpening(opening);
        FillRooms();

        for (const Vec2& at : plan.description.FirstGearPlaces())
            AddPlace(Generators, at, GearRadius, {NearestNode(at)});
        AddBoxLines();
    }

    std::string Text() const {
        std::ostringstream text;
        document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration);
        return text.str();
    }

private:
    struct Node {
        Vec2 at;
        int room;
        // A handle: copies still point at the same element, so links can be added once the node is
        // stored.
        pugi::xml_node element;
        int island;  // The same for nodes that are linked, however indirectly.
    };

    int AddNode(Vec2 at, int room) {
        pugi::xml_node element = AddEntry(root.child("RoomAreas"), at, NodeRadius);
        element.append_attribute("RoomID") = room;
        // Asked before the node joins the list, or it would find itself as a neighbour. Its index
        // doubles as a new island number, which no other node can hold yet.
        const std::vector<int> neighbours = NeighboursOf(at, room);
        const int index = Count(nodes);
        nodes.push_back({at, room, element, index});
        for (const int neighbour : neighbours) Join(index, neighbour);
        return index;
    }

    pugi::xml_node AddPlace(const Section& section, Vec2 at, float radius, std::initializer_list<int> beside,
                            bool isListedInRooms = true) {
        const pugi::xml_node list = root.child(section.name);
        // The number of entries so far is the index of the one about to be added.
        const auto index = static_cast<int>(std::distance(list.begin(), list.end()));
        const pugi::xml_node place = AddEntry(list, at, radius);
        for (const int node : beside) {
            Link(place, NodeLink, node);
            if (isListedInRooms) Link(nodes.at(node).element, section.link, index);
        }
        return place;
    }

    void Join(int a, int b) {
        Link(nodes[a].element, NodeLink, b);
        Link(nodes[b].element, NodeLink, a);
        // Kept aside because the loop overwrites it. With islands 0, 0 and 2, joining node 2 to
        // node 0 leaves 0, 0 and 0.
        const int merged = nodes[a].island;
        for (Node& node : nodes) {
            if (node.island == merged) node.island = nodes[b].island;
        }
    }

    void AddOpening(const MapPlan::Opening& opening) {
        const Vec2 near = opening.at - opening.facing * SideNodeDistance;
        const int before = AddNode(near, plan.RoomAt(near));
        // The end node lies outside the map, where NeighboursOf finds nothing, so only the exit
        // ties the two nodes together. It takes the room of the inner node, having none of its
        // own.
        if (opening.kind == Kind::gate) {
            // Bots know the end of an exit by its having no neighbours.
            const int end = AddNode(opening.at + opening.facing * EndNodeDistance, nodes[before].room);
            AddPlace(Exits, opening.at, PassageRadius, {before, end});
            return;
        }
        const Vec2 far = opening.at + opening.facing * SideNodeDistance;
        const int behind = AddNode(far, plan.RoomAt(far));
        const bool joinsRooms = nodes[before].room != nodes[behind].room;
        // NeighboursOf never looks across rooms, so the link through the opening is made here. Two
        // nodes in one room have had their chance in AddNode, and joining them again could list
        // the link twice.
        if (joinsRooms) Join(before, behind);

        // A bot flees through the passages that its room lists, and would dither in one that leads to no other room.
        const Section& section = opening.kind == Kind::boards ? Trails : DoorWays;
        pugi::xml_node place = AddPlace(section, opening.at, PassageRadius, {before, behind}, joinsRooms);
        if (opening.kind == Kind::boards) return;
        for (const float side : {-0.5f, 0.5f}) {
            SetPoint(place.append_child("Conner"), "Pos", opening.at + LeftOf(opening.facing) * (side * opening.width));
        }
    }

    std::vector<int> NeighboursOf(Vec2 at, int room) const {
        std::vector<int> neighbours;
        for (int index = 0; index < Count(nodes) && plan.Area().Contains(at); ++index) {
            const Node& node = nodes[index];
            const bool isNear =
                node.room == room && plan.Area().Contains(node.at) && Distance(node.at, at) <= LongestLink;
            // Also asks for a clear strip, 1.3 to either side of the straight line, so a wall or
            // prop between two nodes keeps them unlinked.
            if (isNear && plan.IsClear(MapSpan{node.at, at}, LinkRoom)) neighbours.push_back(index);
        }
        return neighbours;
    }

    // Grows outward from the openings, so that every node can be walked to, and then bridges what is still apart.
    void FillRooms() {
        std::vector<Vec2> candidates;
        const Rect area = plan.Area();
        for (float z = area.min.y + GridSpacing; z < area.Max().y; z += GridSpacing) {
            for (float x = area.min.x + GridSpacing; x < area.Max().x; x += GridSpacing) {
                if (plan.IsClear(Vec2{x, z}, NodeRoom)) candidates.emplace_back(x, z);
            }
        }
        // Repeats until a pass adds no node: exchange stores the present count and returns the one
        // before. One pass may not do, as a candidate can be tried before the node it would link
        // to exists.
        for (size_t known = 0; std::exchange(known, nodes.size()) != nodes.size();) {
            for (const Vec2& at : candidates) {
                const std::vector<int> neighbours = NeighboursOf(at, plan.RoomAt(at));
                // Only nodes it could link to count as crowding, so one 3 away behind a wall does
                // not hold it back.
                const auto crowds = [&](int other) { return Distance(nodes[other].at, at) < NodeSpacing; };
                if (!neighbours.empty() && std::ranges::none_of(neighbours, crowds)) AddNode(at, plan.RoomAt(at));
            }
        }
        for (const Vec2& at : candidates) {
            const std::vector<int> neighbours = NeighboursOf(at, plan.RoomAt(at));
            // The first neighbour is read only if there is one, as any_of calls nothing on an
            // empty list. Spacing is ignored here. The new node links to all its neighbours, which
            // merges their islands, so later candidates do not bridge them again.
            const auto isApart = [&](int other) { return nodes[other].island != nodes[neighbours[0]].island; };
            if (std::ranges::any_of(neighbours, isApart)) AddNode(at, plan.RoomAt(at));
        }
    }

    int NearestNode(Vec2 at) const {
        const auto rank = [&](const Node& node) {
            // Pairs compare the room first, and false sorts before true: a node 9 away in the same
            // room beats one 3 away next door.
            return std::pair{node.room != plan.RoomAt(at), Distance(node.at, at)};
        };
        return static_cast<int>(std::ranges::min_element(nodes, {}, rank) - nodes.begin());
    }

    // The match deals boxes to areas by weight and would put some on top of each other. So the lines are cut into
    // slots, and each box gets an area of its own with a few of them to choose from.
    void AddBoxLines() {
        pugi::xml_node section = root.append_child("BoxCreateLine");
        std::vector<pugi::xml_node> areas;
        int slot = 0;
        for (const MapSpan& span : plan.description.boxLines) {
            // A slot starts every 3.5 as long as it fits: a line of 10 gets three, at 0, 3.5 and
            // 7. The slot number runs on from line to line.
            for (float along = 0; along + BoxSlotLength <= span.Length(); along += BoxSlotSpacing, ++slot) {
                if (slot < BoxCount)
                    SetNumber(areas.emplace_back(section.append_child("Area")), "Total_Line_Length", 1);
                // The first 35 slots each open an area; then slot 35 goes to area 0, slot 36 to
                // area 1 and so on. Each area states the same length of 1, however many slots it
                // holds, which keeps their weights equal.
                const pugi::xml_node line = areas.at(slot % BoxCount).append_child("Line");
                SetPoint(line, "StPos", span.from + span.Direction() * along);
                SetPoint(line, "EdPos", span.from + span.Direction() * (along + BoxSlotLength));
                SetNumber(line, "Length", BoxSlotLength);
            }
        }
    }

    const MapPlan& plan;
    pugi::xml_document document;
    // Made from the document, so it must be declared after it.
    pugi::xml_node root = document.append_child("PathInfo");
    std::vector<Node> nodes;
};

}  // namespace

std::string WaypointFileOf(const MapPlan& plan) {
    return WaypointWriter{plan}.Text();
}
