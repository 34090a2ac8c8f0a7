#pragma once

#include "engine/core/Bytes.h"
#include "engine/core/Math.h"

// What happens to the hunter's summons. Offline these go straight to the simulation; online they travel in messages.
// `processd` is set once the authority has filled in the fields that are its own. A `pt` is (x, z) on the ground.
// Deserializa throws FormatError for too few bytes.

struct DogCreatInfo {
    bool processd = false;
    int netID = 0;
    int ownerPlayer = 0;
    float spd = 0;
    Vec2 pt;
    uint8_t abilityFlag = 0;
    uint8_t skinIdx = 0;

    Bytes Serializa() const;
    static DogCreatInfo Deserializa(ByteView bytes);
};

struct DogPursuitInfo {
    bool processd = false;
    int netID = 0;
    int targetPlayer = 0;
    Vec2 pt;

    Bytes Serializa() const;
    static DogPursuitInfo Deserializa(ByteView bytes);
};

struct DogCaptureInfo {
    static constexpr uint8_t Lunge = 0, Hold = 1;  // atkState.

    bool processd = false;
    int netID = 0;
    int targetPlayer = 0;
    float captureDt = 0;
    int ckHpOncapture = 0;
    uint8_t atkState = Lunge;

    Bytes Serializa() const;
    static DogCaptureInfo Deserializa(ByteView bytes);
};

struct DogBackInfo {
    // The last two wound the chicken.
    enum Reason : int32_t { Recalled, Exhausted, PreyHit, HoldOver, NoStruggle, DirectBite };

    bool processd = false;
    int netID = 0;
    Reason reason = Recalled;

    Bytes Serializa() const;
    static DogBackInfo Deserializa(ByteView bytes);
};

struct DogBeAtkInfo {
    bool processd = false;
    int netID = 0;
    float captureDT = 0;  // The hold that is left.
    float damage = 0;     // Seconds taken off it.

    Bytes Serializa() const;
    static DogBeAtkInfo Deserializa(ByteView bytes);
};

// Only x, z and the yaw travel.
struct DogMovingInfo {
    int NetID = 0;
    Vec3 Pos, Dir;

    Bytes Serializa() const;
    static DogMovingInfo Deserializa(ByteView bytes);
};

struct BirdCreatInfo {
    Vec3 pt;
    int netID = 0;
    uint8_t skinID = 0;
};

struct BirdPursueInfo {
    int birdID = 0;
    int playerID = 0;
};

struct BirdDeathInfo {
    int birdID = 0;
};

// The three sections of the reconnect data, each read from where the reader stands.

struct DogRelinkInfo {
    int netID = 0;
    int ownerPlayer = 0;
    int pursuitPlayer = -1;
    int capturePlayer = -1;
    int state = 0;
    Vec2 pt;
    float hp = 100;
    float captrueDt = 2.5f;
    uint8_t skinIdx = 0;

    static std::optional<DogRelinkInfo> ReadSection(ByteReader& reader);
};

struct BirdRelinkInfo {
    int birdID = 0;
    int state = 0;
    Vec3 pt;
    int pursuePlayer = -1;

    static std::vector<BirdRelinkInfo> ReadSection(ByteReader& reader);
};

struct NetTrapInfo {
    int NetId = 0;
    Vec3 Pos;
    int PlayerID = 0;
    uint8_t RemainHP = 0;

    static std::vector<NetTrapInfo> ReadSection(ByteReader& reader);
};
