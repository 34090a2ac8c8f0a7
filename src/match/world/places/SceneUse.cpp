/*
 * Draws start places, bomb places and bot characters, and works out the combined rate at a gear.
 * Map descriptions are loaded when a level is first asked for and then kept for later calls. The
 * corners still free are the only state in a SceneUse object, so one object must serve all the
 * chickens of a match.
 */
#include "match/world/places/SceneUse.h"

#include <numeric>

#include "data/GManager.h"
#include "data/tables/DataChar.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Containers.h"
#include "engine/core/Random.h"
#include "match/world/map/plan/MapDescription.h"

using GameData::GManager;

namespace {

// By the number of chickens at one gear.
constexpr std::array pNumMag{0.0f, 2.0f, 1.05f, 0.74f, 0.575f};
constexpr std::array BotHunters{CharType::person, CharType::hunter, CharType::repairman};
constexpr std::array BotChickens{CharType::cure, CharType::hen, CharType::scout, CharType::engineer, CharType::muscle};

template <class List>
auto AnyOf(const List& list) {
    return list.at(Random::Range(0, Count(list)));
}

// Null for a level that is not one of the maps.
const MapDescription* MapOf(int levelIndex) {
    static AppStatic<std::array<std::optional<MapDescription>, GManager::MapScenes.size()>> maps;
    if (!HasIndex(*maps, levelIndex)) return nullptr;
    std::optional<MapDescription>& map = maps->at(levelIndex);
    // The entry stays in maps, so the pointer returned below does not refer to a local copy.
    if (!map) map = MapDescription::Load(GManager::MapScenes[levelIndex]);
    return &*map;
}

}  // namespace

float SceneUse::OpenMag(std::span<const float> rates) {
    // The size of the table sets the limit of four. Three rates of 1 give 3 * 0.74 = 2.22, a fifth
    // rate is dropped, and no rates give 0.
    const auto counted = rates.first(std::min(rates.size(), pNumMag.size() - 1));
    return std::accumulate(counted.begin(), counted.end(), 0.0f) * pNumMag[counted.size()];
}

std::vector<Vec3> SceneUse::GetBoomPos(int levelIndex) {
    std::vector<Vec3> places;
    if (const MapDescription* map = MapOf(levelIndex)) {
        for (const MapDescription::Points& group : map->bombs) places.push_back(InWorld(AnyOf(group.at)));
    }
    return places;
}

std::array<CharType, 4> SceneUse::GetAiCharType(CharType ownerType) {
    // An owner in the group ck gets a hunter in the first slot and three chickens; any other owner
    // gets four chickens. The draws are independent, so a type can come up more than once.
    const bool needsHunter = DataChar::Instance().GetGroup(ownerType) == CharGroupType::ck;
    // A braced list is evaluated in order.
    return {needsHunter ? AnyOf(BotHunters) : AnyOf(BotChickens), AnyOf(BotChickens), AnyOf(BotChickens),
            AnyOf(BotChickens)};
}

Vec3 SceneUse::GetStartPos(int levelIndex, int group) {
    int corner = 0;
    if (group == 1) {
        // Also refills once all four are handed out, so a fifth chicken shares a corner with an
        // earlier one.
        if (pIndex.empty()) pIndex = {0, 1, 2, 3};
        corner = AnyOf(pIndex);
        std::erase(pIndex, corner);
    }
    const MapDescription* map = MapOf(levelIndex);
    // The corner has been used up by now even if the level has no map.
    if (!map) return pStartDefault;
    return InWorld(AnyOf(group == 0 ? map->hunterStarts : map->chickenStarts.at(corner).at));
}
