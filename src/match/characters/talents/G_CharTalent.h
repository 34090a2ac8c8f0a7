#pragma once

#include <array>
#include <span>

#include "data/GameEnums.h"
#include "engine/scene/Component.h"

class CharacterCtrl;
class G_LevelControl;

// A character's talents in a match. Talents 0 to 2 are plain values that others read. Of 3 to 6 a character has at most
// one, which grows or shrinks with the course of the match, and of 7 and 8 at most one.
class G_CharTalent : public Component {
public:
    static constexpr int TalentCount = 9;

    std::array<float, TalentCount> list_talentUse{};  // As trained.
    std::array<float, TalentCount> list_talent{};     // As they stand now.
    bool personNoHitDelay = false;                    // Just after the person's burst.

    // Each pair is a talent and its level. Call it before the cool-downs are set, and TalentLateInit after.
    void Init(Ref<CharacterCtrl> character, CharType type, std::span<const std::array<int, 2>> talents);
    void TalentLateInit();

    COMPONENT(G_CharTalent, Component)

protected:
    void OnStep() override;

private:
    // What a talent's value is multiplied by.
    enum class Measure {
        gearsShut,
        gearsOpen,
        chickensAlive,
        chickensDead,
        periodsLeft,
        periodsUsed,
        gearsSeen,
        birdsOut,
        trapsOut,
        birdsInStock,
        trapsInStock,
        cures,
        rescues,
        wounds,
        copies,
        copiedOnce,
        shotsHit,
        shotsMissed,
        wasWounded,
        wasWhole
    };
    // What the product changes, by that many per cent.
    enum class Effect { value, speed, skill1CoolDown, warningDistance, shotRefill, dogRecovery };
    struct Rule {
        Measure measure;
        Effect effect;
    };

    static Rule RuleOf(CharType type, int talent);
    int Measured(Measure measure) const;
    void Apply(int talent, Effect effect, float percent);
    void CountOccurrences(Measure measure);
    void ApplyTopTalent();

    Ref<CharacterCtrl> ctrl;
    Ref<G_LevelControl> levelCon;
    CharType charType = CharType::no;

    std::optional<int> growingTalent;  // The one of 3 to 6.
    std::optional<int> lastMeasured;
    int occurrences = 0;
    int speedId = -1;
    float skill1Base = 0, warningBase = 0, shotRefillBase = 0;

    float personNoHitTime = 0;
    int curesTowardHealing = 0;
    std::optional<float> muscleHP1Time;  // Until the wound heals by itself.
};
