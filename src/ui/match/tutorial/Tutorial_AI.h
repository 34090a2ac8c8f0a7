#pragma once

#include "engine/scene/Component.h"

class CharacterCtrl;
class NavAgent;

enum class Tutorial_AI_Mode {
    加血,    // Heal.
    逃跑,    // Flee.
    巡逻,    // Patrol.
    攻击,    // Attack.
    跟随,    // Follow the player.
    被挂起,  // Hooked.
    待机,    // Stand by.
    追踪,    // Track.
    隐藏,    // Search while the player hides.
    显示,    // Show.
    开机关,  // Open the shared gear.
    接近,    // Approach.
    移动,    // Walk to a point.
    追击,    // Pursue the player.
};

// The gear that the player begins and the chicken companion works on.
inline constexpr int SharedGear = 1;

// The brain of a companion in the tutorial level. It does what its mode says, and stands still in any other.
class Tutorial_AI : public Component {
public:
    Ref<CharacterCtrl> userChar;
    std::vector<Vec3> patrolPos;

    Tutorial_AI_Mode Ai_Mode() const { return ai_Mode; }
    void SetAi_Mode(Tutorial_AI_Mode mode) { ai_Mode = mode; }

    COMPONENT(Tutorial_AI, Component)

protected:
    void OnCreate() override;
    void OnStep() override;

    virtual void SetPath() {}
    virtual void CheckMode() {}
    virtual void SwichMode() {}

    // Answers whether it is that near already.
    bool WalkTo(Vec3 point, float near);
    void Follow(float gap);
    // Answers true once, when it has been asked for that long.
    bool HasLingered(float seconds);

    Ref<CharacterCtrl> character;
    Ref<NavAgent> nav;

private:
    void Patrol();

    Tutorial_AI_Mode ai_Mode = Tutorial_AI_Mode::待机;
    int patrolIndex = 0;
    float timeCount = 0;
};

class Tutorial_AI_Chincken : public Tutorial_AI {
public:
    Event<> OnOpenMechinel;  // Each frame at the gear.

    COMPONENT(Tutorial_AI_Chincken, Tutorial_AI)

protected:
    void SetPath() override;
    void CheckMode() override;
    void SwichMode() override;

private:
    void OpenGear();
};

// He only frightens: he never strikes.
class Tutorial_AI_Person : public Tutorial_AI {
public:
    Event<> DoneEvent;  // He has searched in vain, and gone.

    void SetMovePos(Vec3 position);

    COMPONENT(Tutorial_AI_Person, Tutorial_AI)

protected:
    void SetPath() override;
    void SwichMode() override;

private:
    void Search();

    Vec3 target, home;
    bool hasSearched = false;
};
