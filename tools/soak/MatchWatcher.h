#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CharacterCtrl;
class G_LevelControl;

// Follows a match that has begun: how long bots stand about, what happens, and a checksum of its whole course.
class MatchWatcher : public Object {
public:
    struct Findings {
        float longestStall = 0;  // Seconds.
        std::string stallPlace;  // Who stood, where, and meaning to do what.
        int rescues = 0, hides = 0, brokenObstacles = 0, escapes = 0, deaths = 0, openedGears = 0;
        int hits = 0, downs = 0, hooks = 0;  // Of any chicken.
        // When the player's own chicken was first hit, first hooked, and roasted or got out, in seconds; -1 when never.
        float playerHitAt = -1, playerHookedAt = -1, playerEndAt = -1;
        uint64_t stateHash = 0xcbf29ce484222325;
    };

    explicit MatchWatcher(Ref<G_LevelControl> level);
    void Look();  // After each step.
    const Findings& Result() const { return findings; }

private:
    struct Seat {
        Ref<CharacterCtrl> character;
        Vec3 restingPlace;
        int stepsAtRest = 0;
        bool wasHiding = false;
    };

    void WatchBot(Seat& seat);
    void HashState();
    void Hash(float value);

    Ref<G_LevelControl> level;
    std::vector<Seat> seats;
    Findings findings;
};
