#pragma once

#include <array>
#include <map>
#include <set>

#include "data/GameEnums.h"
#include "engine/scene/Component.h"
#include "match/MatchEvents.h"

namespace DailiQuest {
enum class QuestEnum : int16_t;
}
class CharacterCtrl;
class G_LevelControl;

// The match's event hub, beside the driver. It passes on what happens to chickens and gears, and keeps the MVP points
// and this match's progress in the weekly quests.
class G_LevelEvent : public Component {
public:
    using EventType = LevelEventType;

    struct CKEventInfo {
        Ref<CharacterCtrl> ctrl;
        EventType type = EventType::start;
    };
    struct MvpResult {
        Ref<CharacterCtrl> ctrl;
        int points = 0;
    };

    static Ref<G_LevelEvent> Instance();

    Event<Ref<CharacterCtrl>, EventType> OnCkEvent;
    Event<int, EventType> OnGearEvent;
    Event<> OnDoorOpen, OnGameEnd;
    Event<int> OnAbsDestroy, OnBoxDestroy;  // The index of the obstacle, or of the box.

    std::vector<CKEventInfo> list_ckEvent;  // The last event of each chicken.

    void AddCkEvent(Ref<CharacterCtrl> chicken);
    // An event replayed after a reconnect shows no banner.
    void SetCKEvent(Ref<CharacterCtrl> chicken, EventType type, bool reLinkUse);
    void SetCharState(Ref<CharacterCtrl> character);
    void SetGearOpenEvent(int index);

    void MVP_Init();
    void MVP_AddScore(CharGroupType side, Ref<CharacterCtrl> character, int row);
    void SetMVPWinScore(bool isWin);
    int MVP_GetMyPoint() const;
    // The best player; the hunter wins a tie. Also hands the weekly progress to the player's data.
    MvpResult MVP_GetEnd();

    void Week_AddOne(DailiQuest::QuestEnum quest, int amount);

    COMPONENT(G_LevelEvent, Component)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    struct ChickenScore {
        std::array<int, 6> rows{};
        float timeNearHunter = 0;
        std::map<int, float> gearHpAtLastPoint;
    };

    void TickMvp(Ref<CharacterCtrl> chicken, ChickenScore& score);
    int PointsOf(Ref<CharacterCtrl> character) const;
    void Week_GameEndScore(bool isWin);
    void Week_GameEndAction();

    Ref<G_LevelControl> levelCon;
    std::set<int> dic_gearEvent;  // The gears already reported as opened.
    float cgeTime = 3;            // Until the chickens' states are reported again.

    bool mvpIsInit = false;
    std::array<int, 5> MVP_Lm{};
    std::vector<ChickenScore> MVP_Ck;  // In the driver's order of chickens.
    OrderedMap<DailiQuest::QuestEnum, int> list_weekGameEnd;
};
