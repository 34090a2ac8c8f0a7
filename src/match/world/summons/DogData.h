#pragma once

#include "engine/core/AppStatic.h"
#include "engine/core/Event.h"
#include "match/world/summons/SummonRecords.h"

class CharacterCtrl;

// The simulation of the shooter's dog: it follows him, pursues a chicken, and holds it. Offline it is ticked and
// completes the records that it is given; online the server's records are applied as they are.
class DogData {
public:
    static constexpr int Following = 0, Pursuing = 1, Holding = 2;
    static constexpr uint8_t ability_None = 0, ability_Rdamage = 1, ability_HpRevertUp = 2, ability_SpdUp = 4;
    static constexpr float FullStamina = 100;
    static constexpr float NormalSpeed = 12, TrainedSpeed = 14;
    static constexpr float HoldTime = 3;
    static constexpr float attactRange = 2.5f;
    static constexpr float visionRange = 30;

    // Gives an unprocessed record the next local id.
    explicit DogData(DogCreatInfo& info);
    explicit DogData(const DogRelinkInfo& info);

    int netID = 0;
    int ownerPlayer = 0;
    int pursuitPlayer = -1, capturePlayer = -1;
    int state = Following;
    Vec2 pt;
    float spd = 0;
    float hp = FullStamina;
    float localHpScale = 1;  // Of its recovery.
    float captrueDt = 2.5f;  // Seconds of the hold that are left.
    uint8_t skinIdx = 0;
    uint8_t abilityFlag = ability_None;

    Event<DogPursuitInfo> beginPursuitEvent;
    Event<DogCaptureInfo> beginCaptureEvent;
    Event<DogBackInfo> beginBackingEvent;
    Event<DogBeAtkInfo> beAtkEvent;

    void OnTick(int64_t milliseconds);
    void OnBeginPursuit(DogPursuitInfo info);
    // Without a target, it is the chicken that the record names.
    void OnBeginCapture(DogCaptureInfo info, Ref<CharacterCtrl> target = {});
    void OnBeginBack(DogBackInfo info);
    void OnBeAtk(DogBeAtkInfo info);

    void SetMoveInfo(const DogMovingInfo& sample);
    void SetMoveInfo(Vec3 position, Vec3 direction);
    const DogMovingInfo& GetMoveInfo() const { return moveInfo; }

    std::string ToString() const;

    bool CanDirectDamage() const { return abilityFlag & ability_Rdamage; }
    bool IsHpRevertUp() const { return abilityFlag & ability_HpRevertUp; }
    bool IsSpeedUp() const { return abilityFlag & ability_SpdUp; }

private:
    // Sent out fresh, at a chicken that is still whole.
    bool CanWound() const;
    void GoBack(DogBackInfo::Reason reason) { OnBeginBack({.netID = netID, .reason = reason}); }

    inline static AppStatic<int> allocID;

    float hpRevert = 0.8f;  // Stamina a second.
    float hpOnBeginPursuite = 0;
    float captureLoss = 0;  // To struggles.
    Ref<CharacterCtrl> captureTarget;
    DogMovingInfo moveInfo;
};
