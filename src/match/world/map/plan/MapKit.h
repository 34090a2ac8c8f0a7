#pragma once

#include <map>

#include "engine/storage/Xml.h"
#include "match/world/map/plan/MapDescription.h"

enum class FloorPattern { checker, mottled, planks, facets };
ENUM_NAMES(FloorPattern, checker, mottled, planks, facets)

// The floors, walls and props that a map may name, from the files under Maps/Kits/.
class MapKit {
public:
    struct Floor {
        std::string name;
        std::vector<Color> colors;
        FloorPattern pattern = FloorPattern::mottled;
        Vec2 tile{4, 4};
        std::vector<PropCount> clutter;  // On a hundred square metres.
        FIELDS(Floor, name, colors, pattern, tile, clutter)
    };
    struct Wall {
        // The looks of each piece, one of which is picked wherever it is needed.
        std::vector<XmlNode> runs, bays, posts, jambs, thresholds;
        float thickness = 0;
        float bayLength = 0;
        bool blocksSight = false;
    };
    struct Prop {
        XmlNode look;
        Vec2 size;  // Of its footprint; zero when it can be walked through.
        bool blocksSight = false;
        bool isSmall = false;  // All of it is detail.
        bool varies = false;   // No two are turned and sized alike.
        bool sways = false;    // It leans away from passers-by.
    };

    explicit MapKit(const std::vector<std::string>& files);

    // An unknown name is a FormatError.
    const Floor& FloorNamed(const std::string& name) const;
    const Wall& WallNamed(const std::string& name) const;
    const Prop& PropNamed(const std::string& name) const;

private:
    void Read(const XmlNode& entry);

    std::map<std::string, Floor> floors;
    std::map<std::string, Wall> walls;
    std::map<std::string, Prop> props;
};
