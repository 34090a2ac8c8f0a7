#include "match/world/map/plan/Waypoints.h"

#include <pugixml.hpp>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Containers.h"
#include "match/world/map/plan/MapPlan.h"

namespace {

constexpr float GridSpacing = 5;
constexpr float NodeSpacing = 10, LongestLink = 22;
// Bots aim up to a metre beside a node.
constexpr float NodeRoom = 2.2f, LinkRoom = 1.3f;
constexpr float NodeRadius = 5, PassageRadius = 3.5f, GearRadius = 5;
constexpr float SideNodeDistance = 4.5f, EndNodeDistance = 8;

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
        for (const Section& section : {DoorWays, Trails, Exits, Generators}) root.append_child(section.name);
        root.append_child("RoomAreas").append_attribute("RoomCount") = Count(plan.description.rooms);

        for (const MapPlan::Opening& opening : plan.openings) AddOpening(opening);
        FillRooms();
        LinkRooms();
        for (const Vec2& at : plan.description.FirstGearPlaces()) AddPlace(Generators, at, GearRadius, {NearestNode(at)});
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
        pugi::xml_node element;
    };

    int AddNode(Vec2 at, int room) {
        pugi::xml_node element = AddEntry(root.child("RoomAreas"), at, NodeRadius);
        element.append_attribute("RoomID") = room;
        nodes.push_back({at, room, element});
        return Count(nodes) - 1;
    }

    pugi::xml_node AddPlace(const Section& section, Vec2 at, float radius, std::initializer_list<int> beside) {
        const pugi::xml_node list = root.child(section.name);
        const auto index = static_cast<int>(std::distance(list.begin(), list.end()));
        const pugi::xml_node place = AddEntry(list, at, radius);
        for (const int node : beside) {
            Link(place, NodeLink, node);
            Link(nodes.at(node).element, section.link, index);
        }
        return place;
    }

    void Join(int a, int b) {
        Link(nodes[a].element, NodeLink, b);
        Link(nodes[b].element, NodeLink, a);
    }

    void AddOpening(const MapPlan::Opening& opening) {
        const Vec2 near = opening.at - opening.facing * SideNodeDistance;
        const int before = AddNode(near, plan.RoomAt(near));
        if (opening.kind == Kind::gate) {
            // Bots know the end of an exit by its having no neighbours.
            const int end = AddNode(opening.at + opening.facing * EndNodeDistance, nodes[before].room);
            AddPlace(Exits, opening.at, PassageRadius, {before, end});
            return;
        }
        const Vec2 far = opening.at + opening.facing * SideNodeDistance;
        const int behind = AddNode(far, plan.RoomAt(far));
        if (nodes[before].room != nodes[behind].room) Join(before, behind);

        const Section& section = opening.kind == Kind::boards ? Trails : DoorWays;
        pugi::xml_node place = AddPlace(section, opening.at, PassageRadius, {before, behind});
        if (opening.kind == Kind::boards) return;
        for (const float side : {-0.5f, 0.5f}) {
            SetPoint(place.append_child("Conner"), "Pos", opening.at + LeftOf(opening.facing) * (side * opening.width));
        }
    }

    bool CanLink(const Node& node, Vec2 at, int room) const {
        return node.room == room && plan.Area().Contains(node.at) && Distance(node.at, at) <= LongestLink &&
               plan.IsClear(MapSpan{node.at, at}, LinkRoom);
    }

    // Grows outward from the openings, so that every node can be walked to.
    void FillRooms() {
        std::vector<Vec2> candidates;
        const Rect area = plan.Area();
        for (float z = area.min.y + GridSpacing; z < area.Max().y; z += GridSpacing) {
            for (float x = area.min.x + GridSpacing; x < area.Max().x; x += GridSpacing) {
                if (plan.IsClear(Vec2{x, z}, NodeRoom)) candidates.emplace_back(x, z);
            }
        }
        for (size_t known = 0; std::exchange(known, nodes.size()) != nodes.size();) {
            for (const Vec2& at : candidates) {
                const int room = plan.RoomAt(at);
                const auto isLinked = [&](const Node& node) { return CanLink(node, at, room); };
                const auto crowds = [&](const Node& node) { return Distance(node.at, at) < NodeSpacing && isLinked(node); };
                if (std::ranges::none_of(nodes, crowds) && std::ranges::any_of(nodes, isLinked)) AddNode(at, room);
            }
        }
    }

    void LinkRooms() {
        for (int a = 0; a < Count(nodes); ++a) {
            for (int b = 0; b < a && plan.Area().Contains(nodes[a].at); ++b) {
                if (CanLink(nodes[b], nodes[a].at, nodes[a].room)) Join(a, b);
            }
        }
    }

    int NearestNode(Vec2 at) const {
        const auto rank = [&](const Node& node) { return std::pair{node.room != plan.RoomAt(at), Distance(node.at, at)}; };
        return static_cast<int>(std::ranges::min_element(nodes, {}, rank) - nodes.begin());
    }

    // An area for each line, which shares the boxes out by length.
    void AddBoxLines() {
        pugi::xml_node section = root.append_child("BoxCreateLine");
        for (const MapSpan& span : plan.description.boxLines) {
            pugi::xml_node area = section.append_child("Area");
            SetNumber(area, "Total_Line_Length", span.Length());
            const pugi::xml_node line = area.append_child("Line");
            SetPoint(line, "StPos", span.from);
            SetPoint(line, "EdPos", span.to);
            SetNumber(line, "Length", span.Length());
        }
    }

    const MapPlan& plan;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("PathInfo");
    std::vector<Node> nodes;
};

}  // namespace

std::string WaypointFileOf(const MapPlan& plan) {
    return WaypointWriter{plan}.Text();
}
