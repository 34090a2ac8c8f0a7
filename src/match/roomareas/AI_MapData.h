#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class AI_AreaInfo;

// The register of value areas and edge points. `strength` is the asking bot's, set against that of those in an area.
class AI_MapData {
public:
    static AI_MapData& GetSingleton();

    std::vector<Ref<AI_AreaInfo>> AIAreaList;
    std::vector<Vec3> EdgePositionsObjs;

    void AddArea(Ref<AI_AreaInfo> area);
    void AddEdgePos(Vec3 position) { EdgePositionsObjs.push_back(position); }
    void CleanAll() { AIAreaList.clear(); }

    float CheckCurrentAreaValue(int strength, int areaIndex) const;  // 0 when there is no such area.
    // Replaces the index of the bot's area by that of the best one for it.
    void GetMostValueableArea(int strength, Vec3 position, int& areaIndex) const;
};
