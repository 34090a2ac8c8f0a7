// Setting an offline match up: the level, the start points, the bots and the bomb piles.
#include "offline/host/LocalServer.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "engine/scene/Scene.h"
#include "match/world/driver/G_LevelControl.h"

using GameData::GManager;

namespace {

constexpr float TutorialBoomDelay = 2000;
constexpr uint32_t FirstPileReadyTime = 1000;

// The lobby's choice for that seat, or else a plain bot of the type. Either way it has no talents.
GManager::PlayerInfo BotIdentity(int netId, CharType type) {
    GManager::PlayerInfo info;
    if (const auto& listed = GManager::Instance().list_players; HasIndex(listed, netId)) {
        info = listed[netId];
        // The seat does not travel in this record; SpawnBot sets it on the bot itself.
        info.netId = 0;
        info.talent = GManager::PlayerInfo{}.talent;
        return info;
    }
    const auto [side, indexInSide] = DataChar::Instance().GetGroupAndIndex(type);
    info.playerName = fmt::format("player{}", netId + 1);
    info.group = static_cast<int>(side);
    // The index within the side, not the CharType value, so it means something only together with
    // the group.
    info.charType = indexInSide;
    info.skin = DataSkin::Instance().GetSkinDefult(type);
    info.powerClip = {0, 1};
    return info;
}

}  // namespace

DEFINE_COMPONENT(LocalServer)

bool LocalServer::IsTutorial() {
    return GManager::Instance().runType == GameRunType::learn;
}

void LocalServer::Init() {
    levelCon = Require<G_LevelControl>();
    levelIndex = GManager::Instance().sceneIndex;
    // -1 stands for no chosen level; the index is then looked up by the name of the running scene.
    if (levelIndex == -1) levelIndex = IndexOf(GManager::MapScenes, Scene::Name());

    ownerCtrl = levelCon->ownerCtrl;
    ownerCtrl->Net_ResetPos(StartPosition(0, ownerCtrl->charGroup));
    AddCtrlEvent(ownerCtrl);
    // copyNeedTime is still false here, so a copy chicken is passed over for now and gets its
    // history from ShareHistoryWithCopies.
    SetCkTime(ownerCtrl);

    const auto types = BotTypes();
    // The first tutorial point belongs to the local player, so three points make two bots. With no
    // points at all the count is -1 and the loop does not run.
    const int botCount = IsTutorial() ? std::min(Count(learnV3) - 1, Count(types)) : Count(types);
    // There is a slot for each type even when fewer bots are spawned; the rest stay null.
    otherCtrl.assign(types.size(), nullptr);
    for (int bot = 0; bot < botCount; ++bot) otherCtrl[bot] = SpawnBot(bot + 1, types[bot]);
    if (GManager::Instance().runType == GameRunType::local) ShareHistoryWithCopies();

    AddLevelAction();
    // TickGears uses one gear index for both lists and for list_gear, so all three must have the
    // same length.
    list_openGearPNum.resize(levelCon->list_gear.size());
    list_repairGearPNum.resize(levelCon->list_gear.size());
    if (IsTutorial()) {
        boomDelay = TutorialBoomDelay;
    } else {
        BoomServer_GroupInit();
    }
    // Set last: OnStep does nothing until then, so no tick meets half-built lists.
    isInit = true;
    Log::Info("Local Server Init!");
}

// Seat 0 is the local player and the bots follow from 1. A seat without a tutorial point gets the
// start of its side in the level.
Vec3 LocalServer::StartPosition(int netId, CharGroupType side) {
    if (IsTutorial() && HasIndex(learnV3, netId)) return learnV3[netId];
    return sceneUse.GetStartPos(levelIndex, static_cast<int>(side));
}

std::array<CharType, 4> LocalServer::BotTypes() const {
    if (levelCon->TestUseOther) return levelCon->TestOtherChar;
    auto types = SceneUse::GetAiCharType(ownerCtrl->charType);
    const auto isHunter = [](CharType type) {
        return type != CharType::no && DataChar::Instance().GetGroup(type) == CharGroupType::lm;
    };
    const auto hunter = std::ranges::find_if(types, isHunter);
    // The test type replaces the hunter only if it is a hunter itself, so the default `no` changes
    // nothing.
    if (hunter != types.end() && isHunter(test_lmType)) *hunter = test_lmType;
    return types;
}

LocalServer::Character LocalServer::SpawnBot(int netId, CharType type) {
    const GManager::PlayerInfo info = BotIdentity(netId, type);
    const Prefab& kind = IsTutorial() ? obj_aiLearn : obj_aiNormal;
    const Character bot = Instantiate(kind, StartPosition(netId, info.Side()), {})->Require<CharacterCtrl>();
    // Subscribed before the type is set, so that a request raised by that step already has a
    // listener.
    AddCtrlEvent(bot);
    bot->NetID = netId;
    bot->Net_SetCharType(info);
    // Must follow the setting of the type, because the type decides whether a history is kept.
    SetCkTime(bot);
    return bot;
}

// A copy chicken needs a history only when there is a time chicken to copy.
void LocalServer::ShareHistoryWithCopies() {
    // Each slot is dereferenced below, so all bots must have been spawned. That holds in a local
    // match, where the tutorial's limit does not apply.
    std::vector<Character> everybody = otherCtrl;
    everybody.insert(everybody.begin(), ownerCtrl);
    // Must be settled before the loop, since SetCkTime reads it and turns copies away while it is
    // false. The earlier calls were turned away for that reason, so no copy is listed twice.
    copyNeedTime = std::ranges::any_of(everybody, [](Character one) { return one->charType == CharType::time; });
    for (const Character character : everybody) {
        if (character->charType == CharType::copy) SetCkTime(character);
    }
}

void LocalServer::BoomServer_GroupInit() {
    int group = 0;
    // Groups are numbered from 0 in the order of the places, and all piles share one first ready
    // time.
    for (const Vec3& place : SceneUse::GetBoomPos(levelIndex))
        levelCon->Net_BoomGroupInit(group++, place, FirstPileReadyTime);
}
