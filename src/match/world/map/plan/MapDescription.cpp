/*
 * Reads the short text forms of a map file, and gathers the points that must stay walkable and
 * those that hold a gear at first, for the planner and the waypoint writer.
 */
#include "match/world/map/plan/MapDescription.h"

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

MapSpan MapSpan::Parse(std::string_view text) {
    Vec4 numbers;
    Detail::ReadText(text, numbers);
    return {{numbers.x, numbers.y}, {numbers.z, numbers.w}};
}

// Splits at the colon: "Barrel:3" gives the prop Barrel and the count 3. A second colon is a
// FormatError.
PropCount PropCount::Parse(std::string_view text) {
    const std::vector<std::string> parts = Split(text, ':');
    if (parts.size() != 2) throw FormatError{fmt::format("expected a prop and a count, not \"{}\"", text)};
    PropCount entry{parts[0]};
    Detail::ReadText(parts[1], entry.count);
    return entry;
}

MapDescription MapDescription::Load(std::string_view name) {
    return LoadRecord<MapDescription>(fmt::format("Maps/{}", name));
}

std::vector<Vec2> MapDescription::StandingPoints() const {
    std::vector<Vec2> points;
    const auto add = [&](const std::vector<Vec2>& more) { points.insert(points.end(), more.begin(), more.end()); };
    add(hunterStarts);
    add(ash);
    add(keepClear);
    for (const Points& corner : chickenStarts) add(corner.at);
    for (const Points& group : bombs) add(group.at);
    return points;
}

std::vector<Vec2> MapDescription::FirstGearPlaces() const {
    std::vector<Vec2> places;
    for (const GearGroup& group : gears) {
        // Takes the first num points in the order written. at() throws if a group has fewer, which
        // CheckPlaces reports before the waypoint writer gets here.
        for (int index = 0; index < group.num; ++index) places.push_back(group.at.at(index));
    }
    return places;
}
