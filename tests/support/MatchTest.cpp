/*
 * Seats a local five-player match, loads its map and leaves the test with the characters and an
 * open spot to put them in. StartMatch must run first: it fills the level, the characters and the
 * open point that FaceOff measures from. FaceOff and PlaceBefore work out a position and facing
 * and pass them to Place, which moves the character and steps the world.
 */
#include "support/MatchTest.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "engine/physics/Physics.h"
#include "match/MatchAuthority.h"
#include "match/MatchLayers.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/objects/G_SceneBase.h"

GameData::GManager::PlayerInfo MatchTest::PlayerOf(CharType type, int netId) {
    const auto [side, index] = DataChar::Instance().GetGroupAndIndex(type);
    return {.netId = netId,
            .playerName = "Player " + std::to_string(netId),
            .group = static_cast<int>(side),
            .charType = index,
            .skin = DataSkin::Instance().GetSkinDefult(type)};
}

void MatchTest::StartMatch(std::initializer_list<Seat> seats, int map) {
    auto& setUp = GameData::GManager::Instance();
    setUp.ResetLevelData();
    setUp.runType = GameRunType::local;
    setUp.sceneIndex = map;
    auto& players = setUp.list_players;
    for (const Seat& seat : seats) {
        // The count is taken before the push, so net ids follow the seat index: 0 for the first
        // seat, 1 for the second.
        players.push_back(PlayerOf(seat.type, Count(players)));
        players.back().charLevel = seat.level;
        players.back().powerClip = seat.powerClip;
    }
    // This comes before the hens are added, so that the person takes one of the five places. A
    // lone seat outside group 0 gets id 0, the person 1 and the hens 2 to 4.
    if (std::ranges::count(players, 0, &GameData::GManager::PlayerInfo::group) == 0)
        players.push_back(PlayerOf(CharType::person, Count(players)));
    while (players.size() < 5) players.push_back(PlayerOf(CharType::hen, Count(players)));

    LoadScene(GameData::GManager::MapScenes.at(map));
    level = G_LevelControl::Instance();
    for (const Ref<BotBrain> brain : Scene::FindAll<BotBrain>()) brain->SetEnabled(false);
    // A failed assertion leaves StartMatch but not the test that called it, and the members below
    // then stay unset.
    ASSERT_TRUE(WaitUntil([this] { return level->IsInit(); }, 2));
    Step(3);
    me = level->ownerCtrl;
    hunter = level->lmCtrl;
    chickens = level->ckCtrl;
    open = FindOpenGround();
}

Vec3 MatchTest::FindOpenGround() const {
    std::vector<Vec3> things;
    for (const auto item : Scene::FindAll<G_SceneBase>()) things.push_back(item->object->Position());
    for (const auto pile : Scene::FindAll<G_BoomGroup>()) things.push_back(pile->object->Position());
    for (const auto character : Scene::FindAll<CharacterCtrl>()) things.push_back(character->Position());

    Vec3 best;
    float bestRoom = 0;
    for (int x = -66; x <= 66; x += 6) {
        for (int z = -66; z <= 66; z += 6) {
            const Vec3 point{x, 0, z};
            const auto ground = NavMesh::SamplePosition(point, 0.3f);
            const auto edge = ground && ground->mask == 1 ? NavMesh::FindClosestEdge(point, 1) : std::nullopt;
            // A point off the walkable ground has room 0 and cannot win, since the best must be
            // exceeded. An edge 9 away and a thing 4 away give room 4.
            float room = edge ? edge->distance : 0;
            for (const Vec3& thing : things) room = std::min(room, Distance(thing, point));
            if (room <= bestRoom) continue;
            best = point;
            bestRoom = room;
        }
    }
    return best;
}

void MatchTest::Place(Character character, Vec3 position, Vec3 facing) {
    character->Net_ResetPos(position);
    character->rotate = LookRotation(facing);
    character->object->SetRotation(character->rotate);
    Step(2);
}

void MatchTest::FaceOff(Character character, Character other, float distance) {
    // With distance 10, the other stands at z + 5 looking back and the character at z - 5 looking
    // ahead.
    Place(other, open + Axis::Forward * (distance / 2), -Axis::Forward);
    Place(character, open - Axis::Forward * (distance / 2));
}

void MatchTest::PlaceBefore(Character character, Ref<SceneObject> object, float distance) {
    const Vec3 target = WithY(object->Position(), 0);
    // Turn 0 stands behind the object and looks the way it does; turn 180 stands before its front.
    // The diagonals come last.
    for (const float turn : {0, 180, 90, 270, 45, 135, 225, 315}) {
        const Vec3 facing = Euler(0, turn, 0) * object->Forward();
        const Vec3 place = target - facing * distance;
        const bool isClear = !Physics::Linecast(place + Axis::Up, target + Axis::Up, LayerBit(MatchLayer::Wall));
        if (isClear && NavMesh::SamplePosition(place, 0.3f)) return Place(character, place, facing);
    }
    FAIL() << "nowhere to stand at " << object->Path();
}
