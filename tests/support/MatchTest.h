#pragma once

#include <initializer_list>

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "support/DriveTest.h"

// An offline match on a real map, with the bots' brains switched off so that the test plays every seat.
class MatchTest : public DriveTest {
protected:
    using Character = Ref<CharacterCtrl>;

    struct Seat {
        CharType type;
        int level = 0;
        std::array<int, 2> powerClip{-1, 0};
    };

    // The first seat is the local player's. A missing hunter is a person, and missing chickens are hens.
    void StartMatch(std::initializer_list<Seat> seats, int map = 0);

    // Puts the character there, facing +z unless told otherwise, and lets the world notice.
    void Place(Character character, Vec3 position, Vec3 facing = Axis::Forward);
    // Puts the one in the open, facing the other that far ahead.
    void FaceOff(Character character, Character other, float distance);
    // Walkable ground that far from the object, on a side with nothing in between.
    void PlaceBefore(Character character, Ref<SceneObject> object, float distance);

    static GameData::GManager::PlayerInfo PlayerOf(CharType type, int netId);
    Vec3 FindOpenGround() const;

    Ref<G_LevelControl> level;
    Character me, hunter;
    std::vector<Character> chickens;  // In seat order.
    Vec3 open;                        // The middle of a wide, empty place.
};
