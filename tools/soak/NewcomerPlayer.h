#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

class CharacterCtrl;
class G_AI_CharactorCtrl;
class G_LevelControl;
struct HunterBelief;

// Plays the local character as someone new to the game would. It goes by what the screen shows: the characters near
// enough to be in view and not hidden, and what the overview and the HUD tell of gears and exits. It takes a moment to
// react to what it sees, and now and then it walks the wrong way. It moves with the stick and acts with the skill
// buttons, as a person does. As a chicken it follows the bots' own tactics, told of the hunter only what it has seen.
class NewcomerPlayer {
public:
    NewcomerPlayer();
    ~NewcomerPlayer();
    void Act(CharacterCtrl& me, G_LevelControl& level);  // Before each step.

private:
    struct Sighting {
        Ref<CharacterCtrl> who;
        Vec3 where;
        Vec3 facing;
        bool isDown = false;
        bool onMap = false;  // A marker on the overview or footprints, not the character itself.
    };
    struct Glance {
        double at = 0;
        std::vector<Sighting> seen;
        std::vector<float> gearHp;
    };
    enum class Errand { none, chase, search, patrol, wrongTurn };
    class Belief;

    void Look(const CharacterCtrl& me, const G_LevelControl& level);
    void LookForFootprints(Glance& glance);
    const Glance& Known(double delay) const;  // The newest glance at least that old.
    void ActAsChicken(CharacterCtrl& me, const G_LevelControl& level);
    void HoldWorkButton(CharacterCtrl& me, const G_LevelControl& level, Vec3 destination);
    std::optional<HunterBelief> Believe(const CharacterCtrl& me);
    void ActAsHunter(CharacterCtrl& me, G_LevelControl& level);
    void UseChaseSkills(CharacterCtrl& me, float distance);
    bool SmashBoardsAhead(CharacterCtrl& me, const G_LevelControl& level);
    bool CarryOnWrongTurn(CharacterCtrl& me);
    void Begin(Errand next, CharacterCtrl& me);
    void WalkTo(CharacterCtrl& me, Vec3 goal);
    void Stand(CharacterCtrl& me);
    void LetGo(CharacterCtrl& me);
    bool IsStuck(const CharacterCtrl& me);

    SeededRandom random;
    double now = 0;
    double nextGlance = 0, reaction = 0.75;
    std::deque<Glance> glances;

    Errand errand = Errand::none;
    double errandUntil = 0;
    Vec3 goal, heading;  // Heading: which way the chased chicken runs.
    int warnedGear = -1;
    std::vector<std::deque<std::pair<double, Vec3>>> footprints;  // Of each chicken: when and where, the oldest first.
    double revealUntil = 0, nextWrongTurn = 0, nextSwing = 0;

    // The chicken's.
    Ref<G_AI_CharactorCtrl> brain;
    std::shared_ptr<Belief> belief;
    int brainAction = 0;
    std::optional<Vec3> hunterSeen;  // Where the hunter was last in view.
    Vec3 hunterFacing;
    double hunterSeenAt = 0, heartSince = 0;

    Ref<CharacterCtrl> guarded;  // On the fire.
    double guardUntil = 0;

    std::vector<Vec3> route;
    Vec3 routeGoal;
    double routeAt = -1;
    Vec3 pushedFrom;
    double pushedAt = 0, sidestepUntil = 0;
    bool sidestepLeft = false;
    Vec3 lastPlace;
    double lastPlaceAt = 0, stuckFor = 0;
};
