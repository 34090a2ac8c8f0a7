/*
 * Reads the kit files that a map names into three tables, of floors, walls and props, keyed by
 * name. The constructor fills them once; after that they are only looked up, so a plan can keep
 * pointers to their entries for as long as the kit lives.
 */
#include "match/world/map/plan/MapKit.h"

#include <fmt/format.h>

#include "engine/scene/Fields.h"

namespace {

template <class Kind>
const Kind& Named(const std::map<std::string, Kind>& kinds, const std::string& name, std::string_view what) {
    // Uses find because operator[] would need a mutable map and would add an empty entry for a
    // misspelt name.
    const auto found = kinds.find(name);
    if (found == kinds.end()) throw FormatError{fmt::format("the map's kits have no {} \"{}\"", what, name)};
    return found->second;
}

}  // namespace

MapKit::MapKit(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        for (const XmlNode& entry : XmlNode::Load("Maps/Kits/" + file).Children()) Read(entry);
    }
}

void MapKit::Read(const XmlNode& entry) {
    const auto name = entry.Get<std::string>("name");
    if (entry.Name() == "Floor") {
        Floor floor;
        ReadFields(entry, floor);
        if (floor.colors.empty() || floor.tile.x <= 0 || floor.tile.y <= 0) entry.Fail("expected colours and a tile");
        // Assigning by key lets a later entry replace an earlier one of the same name, so the
        // order of a map's kits decides which wins.
        floors[name] = std::move(floor);
    } else if (entry.Name() == "Wall") {
        entry.AllowOnly({"name", "thickness", "bayLength", "blocksSight"});
        // The values follow the order of Wall's fields, so the two must change together.
        walls[name] = {entry.Children("Run"),        entry.Children("Bay"),          entry.Children("Post"),
                       entry.Children("Jamb"),       entry.Children("Threshold"),    entry.Get<float>("thickness"),
                       entry.Get("bayLength", 4.0f), entry.Get("blocksSight", false)};
    } else if (entry.Name() == "Prop") {
        entry.AllowOnly({"name", "size", "blocksSight", "small", "varies", "sways"});
        // The whole entry is kept as the look. Without a size the footprint is zero, and AddProp
        // then adds nothing solid.
        props[name] = {entry,
                       entry.FindAttribute("size") ? ReadAttribute<Vec2>(entry, "size") : Vec2{},
                       entry.Get("blocksSight", false),
                       entry.Get("small", false),
                       entry.Get("varies", false),
                       entry.Get("sways", false)};
    } else {
        entry.Fail("expected <Floor>, <Wall> or <Prop>");
    }
}

const MapKit::Floor& MapKit::FloorNamed(const std::string& name) const {
    return Named(floors, name, "floor");
}

const MapKit::Wall& MapKit::WallNamed(const std::string& name) const {
    return Named(walls, name, "wall");
}

const MapKit::Prop& MapKit::PropNamed(const std::string& name) const {
    return Named(props, name, "prop");
}
