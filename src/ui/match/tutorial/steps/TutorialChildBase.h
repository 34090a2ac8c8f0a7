#pragma once

#include "engine/scene/Component.h"

class CharacterCtrl;
class TutorialFatherCtrl;
class TutorialManagerV2;
class TutorialUI;

// Read and tap; walk somewhere; do something in the match.
enum class TutorialType { Tutorial_Btn, Tutorial_Distance, Tutorial_Handle };
ENUM_NAMES(TutorialType, Tutorial_Btn, Tutorial_Distance, Tutorial_Handle)

// The ids of the steps that do more than any step of their kind. A stage may list them in any order.
namespace TutorialStep {
inline constexpr int LearnToMove = 1;
inline constexpr int StartGear = 3;
inline constexpr int HunterComes = 5;
inline constexpr int Hide = 8;
inline constexpr int OpenGear = 11;
inline constexpr int FriendIsHooked = 13;
inline constexpr int Rescue = 16;
inline constexpr int OpenLastGear = 18;
inline constexpr int HunterCloses = 20;
inline constexpr int LayEgg = 21;
inline constexpr int ScareFriend = 24;
inline constexpr int Farewell = 44;
inline constexpr std::array WalkToFriend{15, 33, 42};
inline constexpr std::array WalkOut{12, 25, 40};
inline constexpr std::array AwaitEscape{25, 40};

// As the hunter.
inline constexpr int PreySetsOut = 26;
inline constexpr int PreyAtGear = 28;
inline constexpr int BreakBoards = 32;
inline constexpr int Wound = 34;
inline constexpr int KnockDown = 36;
inline constexpr int Hook = 38;
}  // namespace TutorialStep

// One step, as the scene lists it.
struct TutorialChildData {
    std::string name;  // For the log.
    TutorialType type = TutorialType::Tutorial_Btn;
    int stepId = 0;
    int goal = -1;  // The text of the group `beginer` that says what to do, if any.
    Ref<SceneObject> target;
    float distance = 0;
    std::string mAnalyticsEvent_Begin, mAnalyticsEvent_Done;

    FIELDS(TutorialChildData, name, type, stepId, goal, target, distance, mAnalyticsEvent_Begin, mAnalyticsEvent_Done)
};

// A step while it runs. The stage calls Start, then Update and ChickDone each frame, and Done once.
class TutorialChildBase : public Object {
public:
    TutorialChildBase(TutorialChildData data, Ref<TutorialFatherCtrl> father) : data(std::move(data)), father(father) {}

    int StepID() const { return data.stepId; }

    virtual void Start();
    virtual void Update() {}
    virtual bool ChickDone() const { return isDone; }
    virtual void Done();

protected:
    static CharacterCtrl& Player();
    static TutorialUI& UI();
    static void LockSkills();
    TutorialManagerV2& Director() const;
    void PointArrowAtTarget() const;
    void Complete() { isDone = true; }

    TutorialChildData data;
    const Ref<TutorialFatherCtrl> father;

private:
    bool isDone = false;
};
