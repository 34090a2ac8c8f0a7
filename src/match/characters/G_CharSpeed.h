#pragma once

#include <map>
#include <span>
#include <vector>

#include "engine/scene/Component.h"

class CharacterCtrl;

// A speed component with one named slot per state that slows or speeds a character. The controller keeps its own
// speed changes instead, and no character carries this one at present.
class G_CharSpeed : public Component {
public:
    enum class SpeedType { add, mul };
    enum class LMSpeedType { attack, footEgg, lm0S1, lm2Shooter };
    enum class CKSpeedType { isOut, dead, beHoog, hp0, hp1Up, help, beHelp, hitByDog, cure };

    struct SpeedInfo {
        SpeedType type = SpeedType::add;
        int id = -1;
    };
    struct SpeedChanceInfo {
        int id = 0;
        float num = 0;
        bool useTime = false;
        float timeNow = 0;  // Seconds left, when it has a time.
    };

    static constexpr float Forever = -1;

    float speed = 0;

    // Each answers the change's id, for removing it.
    int SetSpeedAdd(float add, float seconds);
    int SetSpeedMul(float factor, float seconds);
    int SetSpeedChance(SpeedType type, float chance, float seconds);
    void RemoveSpeedAdd(int id);
    void RemoveSpeedMul(int id);
    bool CheakSpeedAdd(int id) const;
    bool CheakSpeedMul(int id) const;

    // A slot holds one change at a time: a new one first removes the one that it held.
    void SetLmSpeedId(LMSpeedType slot, SpeedType type, int id);
    void SetCkSpeedId(CKSpeedType slot, SpeedType type, int id);
    SpeedInfo GetLmSpeedId(LMSpeedType slot) const;
    SpeedInfo GetCkSpeedId(CKSpeedType slot) const;
    // Whether the change of any of these slots still holds.
    bool CheakLmSpeedId(std::span<const LMSpeedType> slots) const;
    bool CheakCkSpeedId(std::span<const CKSpeedType> slots) const;

    void ResetSpeed(bool clearAdds, bool clearFactors);
    float UsingSpeed() const { return usingSpeed; }

    COMPONENT(G_CharSpeed, Component, speed)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void RemoveSpeedChance(SpeedInfo change);
    bool Holds(SpeedInfo change) const;

    Ref<CharacterCtrl> ctrl;
    float usingSpeed = 0;
    std::map<LMSpeedType, SpeedInfo> dic_lmSpeed;
    std::map<CKSpeedType, SpeedInfo> dic_ckSpeed;
    std::vector<SpeedChanceInfo> list_speedAdd, list_speedMul;
    int sAddMax = 0, sMulMax = 0;
};
