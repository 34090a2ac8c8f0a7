/*
 * Holds the shared match settings and their reset.
 */
#include "data/GManager.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Containers.h"

namespace GameData {

void GManager::PlayerInfo::SetTalent(int id, int level) {
    constexpr std::array SlotOfTalent{0, 1, 2, 3, 3, 3, 3, 4, 4};
    // Talents sharing a slot replace each other: id 5 overwrites id 4 in slot 3.
    if (HasIndex(SlotOfTalent, id)) talent[SlotOfTalent[id]] = {id, level};
}

GManager& GManager::Instance() {
    static AppStatic<GManager> instance;
    return *instance;
}

void GManager::ResetLevelData() {
    const SceneType scene = lastScene;
    *this = {};
    // The assignment above reset it with everything else.
    lastScene = scene;
}

}  // namespace GameData
