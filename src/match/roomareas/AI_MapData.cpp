/*
 * Keeps the list of value areas and scores them for a bot. A score joins an area's own value with
 * the bot's strength against those listed in it, and the search for the best area also weighs the
 * way there. Areas are known to callers by their index in the list, which stays valid until
 * CleanAll.
 */
#include "match/roomareas/AI_MapData.h"

#include "engine/core/AppStatic.h"
#include "match/roomareas/RoomMarkers.h"

namespace {

// What each point of strength over a player in an area is worth.
constexpr float RivalWeight = 6.75f, RivalWeightAtHome = 5.75f;
constexpr float CostPerMetre = 0.125f;

// Strength 5 against rivals of 3 and 6 gives 2 - 1 = 1. An empty area gives 0, and stronger rivals
// make the sum negative.
float Advantage(const AI_AreaInfo& area, int strength) {
    float sum = 0;
    for (const int rival : area.AIPlayernMemList) sum += static_cast<float>(strength - rival);
    return sum;
}

}  // namespace

AI_MapData& AI_MapData::GetSingleton() {
    static AppStatic<AI_MapData> instance;
    return *instance;
}

void AI_MapData::AddArea(Ref<AI_AreaInfo> area) {
    if (area && IndexOf(AIAreaList, area) == -1) AIAreaList.push_back(area);
}

float AI_MapData::CheckCurrentAreaValue(int strength, int areaIndex) const {
    if (!HasIndex(AIAreaList, areaIndex) || !AIAreaList[areaIndex]) return 0;
    return AIAreaList[areaIndex]->AreaValue + Advantage(*AIAreaList[areaIndex], strength) * RivalWeight;
}

void AI_MapData::GetMostValueableArea(int strength, Vec3 position, int& areaIndex) const {
    // The old index is kept as the home area, and 0 is the answer if no area can be scored, even
    // when the list is empty.
    const int home = std::exchange(areaIndex, 0);
    float best = -INFINITY;
    for (int index = 0; index < Count(AIAreaList); ++index) {
        if (!AIAreaList[index]) continue;
        const AI_AreaInfo& area = *AIAreaList[index];
        const float halfRadius = 0.5f * area.TerritoryRadius;
        // At home the way is a fixed half radius, wherever the bot stands. Elsewhere, a distance
        // of 12 and a radius of 8 give 8 metres, which divide the area's value by 1.
        const float way = index == home ? halfRadius : Distance(position, area.object->Position()) - halfRadius;
        const float score = area.AreaValue / (way * CostPerMetre) +
                            Advantage(area, strength) * (index == home ? RivalWeightAtHome : RivalWeight);
        // On a tie the earlier area stays. A score that is not a number fails the comparison too
        // and is passed over.
        if (!(score > best)) continue;
        best = score;
        areaIndex = index;
    }
}
