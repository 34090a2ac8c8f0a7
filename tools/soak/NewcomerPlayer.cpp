#include "soak/NewcomerPlayer.h"

#include "engine/core/Containers.h"

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "match/MatchHud.h"
#include "match/MatchLayers.h"
#include "match/botmap/G_AI_MapDate.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/ViewRange.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"
#include "match/world/repair/G_Repair.h"
#include "match/world/repair/G_RepairManager.h"
#include "offline/bots/G_AI_CharactorCtrl.h"

namespace {

using Map = AICtrlData::G_AI_MapDate;

// What a person manages.
constexpr double GlanceInterval = 0.1;                       // Seconds.
constexpr int QuickestReaction = 50, SlowestReaction = 100;  // Hundredths of a second.
constexpr double TrackingLag = 0.2;                          // Following what is already in view.
constexpr int WrongTurnPercent = 15;
constexpr int ShortestWrongTurn = 2, LongestWrongTurn = 5;  // Seconds.
constexpr double WrongTurnGap = 20;

// A chicken.
constexpr double BeliefFades = 10;  // Seconds after the hunter went out of view.
constexpr float Arrived = 0.6f;
constexpr float WorkReach = 4.25f;  // From where the brain walks to, of the gear or machine that it means.

// The hunter.
constexpr float BoxStillBelow = 1;  // Metres a second.
constexpr float SwingReach = 3.2f, HookReach = 1.6f;
constexpr double SwingInterval = 0.4;
constexpr float SprintFrom = 10, RushFrom = 6;
constexpr float BoardsReach = 3, BoardsAhead = 0.5f;  // The cosine of the widest angle off the way.
constexpr double SearchTime = 6;
constexpr double HeadingSpan = 0.5;  // Seconds of a chicken's run that tell which way it goes.
constexpr float SearchAhead = 12;
constexpr double GuardTime = 15;
constexpr float GuardRadius = 8;
constexpr double NoiseMemory = 2;    // How far back a gear's fall in health is compared.
constexpr double FootprintLife = 3;  // Seconds.
constexpr float FootprintStep = 0.5f;
constexpr float PatrolArrival = 4;
constexpr int SniffEvery = 15;  // Seconds on average, once it is ready.

// Walking.
constexpr double RouteInterval = 0.5;
constexpr float CornerReached = 0.6f, GoalMoved = 2;
constexpr double StuckAfter = 1.5, GiveUpAfter = 4;
constexpr float StuckDistance = 1;
constexpr float BodyClearance = 1.2f, LookAhead = 3;
constexpr double SidestepCheck = 0.3, SidestepTime = 0.35;
constexpr float SidestepBelow = 0.4f;  // Metres in a check's time.

// Whether the match camera shows that place: the character's middle, a metre above the ground.
bool OnScreen(Vec3 place) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return false;
    const Vec3 viewport = camera->WorldToViewport(place + Vec3{0, 1, 0});
    return viewport.z > 0 && viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
}

// Grass hides a chicken. A box hides it only while it stands still where boxes belong: one on the move, or one
// standing where no boxes are kept, gives itself away.
bool IsHiddenFromHunter(CharacterCtrl& chicken) {
    if (chicken.isInGrass) return true;
    if (!chicken.childBox) return false;
    const Ref<NavAgent> agent = chicken.CurrentNavAgent();
    const float pace = std::max(chicken.CurrentSpeed, agent ? Length(agent->Velocity()) : 0.0f);
    return pace < BoxStillBelow && (chicken.GetAreaMark(0.1f).mask & Map::GetSingle().HideBoxArea());
}

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

// What the newcomer believes of the hunter, for the brain that plays its chicken.
class NewcomerPlayer::Belief : public HunterPerception {
public:
    std::optional<HunterBelief> hunter;
    std::optional<HunterBelief> Hunter() const override { return hunter; }
};

NewcomerPlayer::NewcomerPlayer() : belief{std::make_shared<Belief>()} {}
NewcomerPlayer::~NewcomerPlayer() = default;

void NewcomerPlayer::Act(CharacterCtrl& me, G_LevelControl& level) {
    now += 1.0 / 60;
    if (now >= nextGlance) {
        nextGlance = now + GlanceInterval;
        Look(me, level);
        reaction = 0.01 * random.Next(QuickestReaction, SlowestReaction + 1);
    }
    me.IsChicken() ? ActAsChicken(me, level) : ActAsHunter(me, level);
}

void NewcomerPlayer::Look(const CharacterCtrl& me, const G_LevelControl& level) {
    Glance glance{.at = now};
    const auto look = [&](const Ref<CharacterCtrl>& other) {
        if (!other || other.Get() == &me || other->cIsOut || other->cIsDead) return;
        if (!OnScreen(other->Position())) return;
        if (!me.IsChicken() && other->IsChicken() && IsHiddenFromHunter(*other)) return;
        if (me.IsChicken() != other->IsChicken() && !ViewRange::InClearSight(me.Position(), other->Position())) return;
        glance.seen.push_back(
            {other, other->Position(), other->object->Forward(), other->HP() <= 0 && !other->beHonged});
    };
    for (const Ref<CharacterCtrl>& other : Map::GetSingle().mChicken) look(other);
    for (const Ref<CharacterCtrl>& other : Map::GetSingle().mZarns) look(other);
    // The overview shows the hunter every chicken while his sniffing lasts, and all through the escape phase.
    if (!me.IsChicken() && (now < revealUntil || level.IsEscTime())) {
        for (const Ref<CharacterCtrl>& chicken : Map::GetSingle().mChicken) {
            const bool inView =
                std::ranges::any_of(glance.seen, [&](const Sighting& seen) { return seen.who == chicken; });
            if (chicken && !inView && !chicken->cIsOut && !chicken->cIsDead && !chicken->beHonged)
                glance.seen.push_back({chicken, chicken->Position(), chicken->object->Forward(), false, true});
        }
    }
    // A look-out shows the chicken where the hunter is for a while.
    if (me.IsChicken() && me.cS1ShowLmBool) {
        for (const Ref<CharacterCtrl>& hunter : Map::GetSingle().mZarns) {
            const bool inView =
                std::ranges::any_of(glance.seen, [&](const Sighting& seen) { return seen.who == hunter; });
            if (hunter && !inView)
                glance.seen.push_back({hunter, hunter->Position(), hunter->object->Forward(), false, true});
        }
    }
    if (!me.IsChicken()) LookForFootprints(glance);
    for (const auto& slot : level.list_gear) glance.gearHp.push_back(slot.hp);
    glances.push_back(std::move(glance));
    while (glances.size() > 2 && glances[1].at < now - 5) glances.pop_front();
}

// Footprints last a few seconds: of a chicken out of view, the hunter follows the freshest on the screen.
void NewcomerPlayer::LookForFootprints(Glance& glance) {
    const auto& chickens = Map::GetSingle().mChicken;
    footprints.resize(chickens.size());
    for (int index = 0; index < Count(chickens); ++index) {
        const Ref<CharacterCtrl>& chicken = chickens[index];
        auto& trail = footprints[index];
        while (!trail.empty() && trail.front().first < now - FootprintLife) trail.pop_front();
        if (!chicken || chicken->cIsOut || chicken->cIsDead) continue;
        // None in grass or in a box, nor while it lies down or roasts.
        const bool leavesThem = chicken->HP() > 0 && !chicken->beHonged && !chicken->isInGrass && !chicken->childBox;
        if (leavesThem && (trail.empty() || Distance(trail.back().second, chicken->Position()) > FootprintStep))
            trail.emplace_back(now, chicken->Position());
        if (std::ranges::any_of(glance.seen, [&](const Sighting& seen) { return seen.who == chicken; })) continue;
        const auto print =
            std::find_if(trail.rbegin(), trail.rend(), [](const auto& step) { return OnScreen(step.second); });
        if (print != trail.rend()) glance.seen.push_back({chicken, print->second, {}, false, true});
    }
}

const NewcomerPlayer::Glance& NewcomerPlayer::Known(double delay) const {
    for (auto glance = glances.rbegin(); glance != glances.rend(); ++glance) {
        if (glance->at <= now - delay) return *glance;
    }
    return glances.front();
}

// The chicken plays by the bots' own tactics, which learn of the hunter only what the screen has shown. It walks
// where they would send it, with the stick.
void NewcomerPlayer::ActAsChicken(CharacterCtrl& me, const G_LevelControl& level) {
    if (!brain) {
        brain = me.object->GetOrAdd<G_AI_CharactorCtrl>();
        brain->SetPerception(belief);
    }
    belief->hunter = Believe(me);
    if (me.HP() <= 0 || me.beHonged || me.cIsDead || me.cIsOut) {
        errand = Errand::none;
        return Stand(me);
    }
    if (const int action = brain->CurrentAction(); action != brainAction) {
        brainAction = action;
        // In a fright one runs the wrong way now and then, though not at the hunter whom one has in mind: away from
        // a place on his side. A new errand may begin with a wrong turn.
        const bool isFlight = action == EscaperAction::Flee;
        if (isFlight && now >= nextWrongTurn && random.Next(100) < WrongTurnPercent) {
            nextWrongTurn = now + WrongTurnGap;
            float angle = static_cast<float>(random.NextDouble() * 2 * Pi);
            if (belief->hunter) {
                const Vec3 toward = Flat(belief->hunter->position - me.Position());
                angle = std::atan2(toward.z, toward.x) + static_cast<float>((random.NextDouble() - 0.5) * Pi);
            }
            std::vector<Vec3> away;
            Map::GetSingle().GetEscapePath(nullptr, me.Position(),
                                           me.Position() + Vec3{std::cos(angle), 0, std::sin(angle)} * 5.0f, away);
            errand = Errand::wrongTurn;
            errandUntil = now + ShortestWrongTurn;
            goal = away.empty() ? Map::GetSingle().GetRandomPathNode() : away.front();
        } else if (!isFlight) {
            Begin(Errand::none, me);
        }
    }
    if (CarryOnWrongTurn(me)) return;
    const Vec3 destination = me.CurrentNavAgent()->Destination();
    if (brain->CurrentAction() == EscaperAction::OpenGear) HoldWorkButton(me, level, destination);
    if (Distance(Flat(destination), Flat(me.Position())) < Arrived) return Stand(me);
    WalkTo(me, destination);
}

// Work at a gear, or on a machine that stands by it, goes on only while one stands in its ring with the button down:
// at the one that the brain makes for.
void NewcomerPlayer::HoldWorkButton(CharacterCtrl& me, const G_LevelControl& level, Vec3 destination) {
    if (me.cIsOpen || me.cIsDesRepair || me.isSuperOpen || me.isNormalOpen) return;
    const auto isMeant = [&](Vec3 place) { return Distance(Flat(place), Flat(destination)) < WorkReach; };
    const bool atGear = std::ranges::any_of(level.list_gear, [&](const auto& slot) {
        return slot.hp > 0 && slot.gear && slot.gear->localPlayerIsIn && isMeant(slot.gear->object->Position());
    });
    const bool atMachine = std::ranges::any_of(level.repairManager->list_repair, [&](const Ref<G_Repair>& machine) {
        return machine && machine->IsStanding() && machine->localPlayerIsIn && isMeant(machine->object->Position());
    });
    if (atGear || atMachine) me.UseSkill0();
}

// What the screen has shown of the hunter, a reaction's time ago: where he stood and which way he looked, kept in
// mind for a while after he went out of view. One who has him on the screen runs from him however far he stands. The
// heart says he is near and coming but not where: one takes him to be where he was last seen, or at the heart's reach
// on that side when that was farther, and runs; with no idea at all one carries on.
std::optional<HunterBelief> NewcomerPlayer::Believe(const CharacterCtrl& me) {
    const Glance& known = Known(reaction);
    bool inView = false;
    for (const Sighting& seen : known.seen) {
        if (seen.who->IsChicken()) continue;
        std::tie(hunterSeen, hunterFacing, hunterSeenAt) = std::tuple{seen.where, seen.facing, known.at};
        inView |= !seen.onMap;
    }
    const bool heartBeats = me.CKIsShowHeart && now - heartSince >= reaction;
    if (!me.CKIsShowHeart) heartSince = now;
    if (!hunterSeen) return std::nullopt;
    const bool isFresh = known.at - hunterSeenAt < BeliefFades;
    if (inView || (isFresh && !heartBeats)) return HunterBelief{*hunterSeen, hunterFacing, false, inView};
    if (!heartBeats) return std::nullopt;
    // The heart and the warning on the screen say he is near and coming: on the side where he was last seen, no
    // farther than the heart reaches.
    const Vec3 offset = Flat(*hunterSeen - me.Position());
    const float reach = std::max(me.cheakLmThis, 0.0f);
    const Vec3 place = Length(offset) > reach ? me.Position() + Normalized(offset) * reach : *hunterSeen;
    return HunterBelief{place, Normalized(Flat(me.Position() - place)), false, true};
}

// One rule after another, in the order a newcomer weighs them, so it reads best whole.
// NOLINTNEXTLINE(readability-function-size)
void NewcomerPlayer::ActAsHunter(CharacterCtrl& me, G_LevelControl& level) {
    if (me.lmState != CharacterCtrl::LmState::no) return Stand(me);
    const Glance& known = Known(reaction);
    const Sighting* prey = nullptr;
    const Sighting* marker = nullptr;
    const auto stillThere = [&](const Sighting& seen) {
        return !seen.who->cIsOut && !seen.who->cIsDead && !seen.who->beHonged;
    };
    for (const Sighting& seen : known.seen) {
        // One on the fire is not prey: whoever comes to its rescue is.
        if (!seen.who->IsChicken() || !seen.who->object || !stillThere(seen)) continue;
        if (seen.onMap) {
            if (!marker || Distance(seen.where, me.Position()) < Distance(marker->where, me.Position())) marker = &seen;
            continue;
        }
        const bool better =
            !prey || seen.isDown > prey->isDown ||
            (seen.isDown == prey->isDown && Distance(seen.where, me.Position()) < Distance(prey->where, me.Position()));
        if (better) prey = &seen;
    }
    if (prey && stillThere(*prey)) {
        CharacterCtrl& chicken = *prey->who;
        if (prey->isDown) {
            if (chicken.HP() > 0) return WalkTo(me, prey->where);
            if (Distance(chicken.Position(), me.Position()) < HookReach) {
                Stand(me);
                me.UseSkill2();
                // Then stay by the fire for a while, for whoever comes to the rescue.
                if (me.lmState != CharacterCtrl::LmState::no) {
                    guarded = prey->who;
                    guardUntil = now + GuardTime;
                }
                return;
            }
            return WalkTo(me, chicken.Position());
        }
        // Once a chicken is in view its moves are followed closely.
        Vec3 track = prey->where;
        for (const Sighting& seen : Known(TrackingLag).seen) {
            if (seen.who == prey->who) track = seen.where;
        }
        for (const Sighting& seen : Known(TrackingLag + HeadingSpan).seen) {
            if (seen.who == prey->who && Distance(seen.where, track) > 0.5f)
                heading = Normalized(Flat(track - seen.where));
        }
        errand = Errand::chase;
        goal = track;
        if (SmashBoardsAhead(me, level)) return;
        // One pushes the stick past the chicken, toward where it runs.
        WalkTo(me,
               track + Flat(track - me.Position()) * (1.0f / std::max(Distance(track, me.Position()), 1.0f)) * 2.0f);
        Vec3 latest = track;  // A swing goes off when the chicken looks near enough now.
        for (const Sighting& seen : glances.back().seen) {
            if (seen.who == prey->who) latest = seen.where;
        }
        const float distance = Distance(latest, me.Position());
        if (distance < SwingReach && now > nextSwing && chicken.HP() > 0) {
            nextSwing = now + SwingInterval;
            me.UseSkill0();
        }
        UseChaseSkills(me, distance);
        return;
    }
    if (errand == Errand::chase) {  // It got out of sight: run on the way it went.
        errand = Errand::search;
        errandUntil = now + SearchTime;
        const std::vector<Vec3> ahead = NavMesh::FindPath(goal, goal + heading * SearchAhead).corners;
        if (!ahead.empty()) goal = ahead.back();
        heading = {};
    }
    if (SmashBoardsAhead(me, level)) return;
    if (errand == Errand::search) {
        if (Distance(goal, me.Position()) > SwingReach && now < errandUntil && !IsStuck(me)) return WalkTo(me, goal);
        errand = Errand::none;
    }
    if (CarryOnWrongTurn(me)) return;
    if (me.charType == CharType::person && me.skill3Time <= 0 && random.Next(SniffEvery * 60) == 0) {
        me.UseSkill3();
        if (me.skill3Time > 0) revealUntil = now + me.lmCheakTime;
    }
    if (guarded && now < guardUntil && guarded->beHonged && !guarded->cIsDead) {
        if (errand != Errand::patrol || Distance(goal, me.Position()) < PatrolArrival) {
            const float angle = static_cast<float>(random.NextDouble() * 2 * Pi);
            goal = guarded->Position() + Vec3{std::cos(angle), 0, std::sin(angle)} * GuardRadius;
            errand = Errand::patrol;
        }
        return WalkTo(me, goal);
    }
    if (marker) {
        goal = marker->where;
        errand = Errand::patrol;
        return WalkTo(me, goal);
    }

    // The overview warns of the gears whose health falls. He makes for the nearest and keeps to it while it is warned.
    const Glance& before = Known(reaction + NoiseMemory);
    const auto isWarned = [&](int index) {
        return index < Count(before.gearHp) && known.gearHp[index] > 0 && known.gearHp[index] < before.gearHp[index];
    };
    if (!(errand == Errand::patrol && HasIndex(known.gearHp, warnedGear) && isWarned(warnedGear))) {
        warnedGear = -1;
        float nearest = INFINITY;
        for (int index = 0; index < Count(known.gearHp); ++index) {
            const float distance = Distance(level.list_gear[index].gear->object->Position(), me.Position());
            if (isWarned(index) && distance < nearest) std::tie(warnedGear, nearest) = std::pair{index, distance};
        }
        if (warnedGear != -1) {
            goal = level.list_gear[warnedGear].gear->object->Position();
            Begin(Errand::patrol, me);
        }
    }
    if (warnedGear != -1 && errand == Errand::patrol && Distance(goal, me.Position()) < PatrolArrival) {
        // Leaves something there for whoever comes back to it, then waits for whoever works on it to show.
        if (me.charType == CharType::hunter && me.lm2Trap >= 1 && me.skill1Time <= 0) me.UseSkill1();
        if (me.charType == CharType::repairman && me.skill3Time <= 0) me.UseSkill3();
        return Stand(me);
    }
    if (errand == Errand::wrongTurn) return WalkTo(me, goal);
    if (errand != Errand::patrol || Distance(goal, me.Position()) < PatrolArrival || IsStuck(me)) {
        std::vector<Vec3> gears;
        for (const auto& slot : level.list_gear) {
            if (slot.hp > 0) gears.push_back(slot.gear->object->Position());
        }
        goal = gears.empty() || random.Next(4) == 0 ? Map::GetSingle().GetRandomPathNode()
                                                    : gears[random.Next(Count(gears))];
        Begin(Errand::patrol, me);
    }
    if (stuckFor > StuckAfter && now > nextSwing) {
        nextSwing = now + SwingInterval;
        me.UseSkill0();  // Whatever stands in the way.
    }
    WalkTo(me, goal);
}

// Boards across the way ahead are in plain view: one swing clears them.
bool NewcomerPlayer::SmashBoardsAhead(CharacterCtrl& me, const G_LevelControl& level) {
    const Vec3 toward = {me.Hud().inputDir.x, 0, me.Hud().inputDir.y};
    if (now <= nextSwing || Length(toward) < 0.1f) return false;
    for (const auto& slot : level.list_obs) {
        if (slot.hp <= 0 || !slot.obs) continue;
        const Vec3 offset = Flat(slot.obs->object->Position() - me.Position());
        if (Length(offset) > BoardsReach || Dot(Normalized(offset), Normalized(toward)) < BoardsAhead) continue;
        nextSwing = now + SwingInterval;
        me.UseSkill0();
        return true;
    }
    return false;
}

// The type skills that help catch a chicken in view, when they are ready.
void NewcomerPlayer::UseChaseSkills(CharacterCtrl& me, float distance) {
    if (me.skill1Time <= 0 && distance < SprintFrom) {
        // The chef sprints now and then; the repairman rushes once the chicken is close and ahead.
        if (me.charType == CharType::person && random.Next(100) == 0) me.UseSkill1();
        if (me.charType == CharType::repairman && distance < RushFrom && random.Next(30) == 0) me.UseSkill1();
    }
    // The hawk goes after a chicken that runs away.
    if (me.charType == CharType::hunter && me.lm2Bird >= 1 && me.skill3Time <= 0 && distance > SwingReach &&
        random.Next(60) == 0) {
        me.UseSkill3();
    }
}

// A new errand, unless its first steps go the wrong way.
void NewcomerPlayer::Begin(Errand next, CharacterCtrl& me) {
    errand = next;
    stuckFor = 0;
    if (now < nextWrongTurn || random.Next(100) >= WrongTurnPercent) return;
    nextWrongTurn = now + WrongTurnGap;
    errand = Errand::wrongTurn;
    errandUntil = now + random.Next(ShortestWrongTurn, LongestWrongTurn + 1);
    goal = Map::GetSingle().GetRandomPathNode();
    LetGo(me);
}

bool NewcomerPlayer::CarryOnWrongTurn(CharacterCtrl& me) {
    if (errand != Errand::wrongTurn) return false;
    if (now < errandUntil && !IsStuck(me)) {
        WalkTo(me, goal);
        return true;
    }
    errand = Errand::none;
    return false;
}

void NewcomerPlayer::WalkTo(CharacterCtrl& me, Vec3 target) {
    const Vec3 place = me.Position();
    if (now - routeAt > RouteInterval || Distance(target, routeGoal) > GoalMoved || route.empty()) {
        route = NavMesh::FindPath(place, target).corners;
        routeGoal = target;
        routeAt = now;
    }
    while (!route.empty() && Distance(Flat(route.front()), Flat(place)) < CornerReached) route.erase(route.begin());
    Vec3 toward = Flat((route.empty() ? target : route.front()) - place);
    // A broad body keeps clear of what stands beside the way: it steers off whatever the next stretch would graze.
    if (!me.IsChicken() && Length(toward) > 0.1f) {
        const auto graze = Physics::SphereCast(place + Axis::Up, BodyClearance, Normalized(toward),
                                               std::min(Length(toward), LookAhead), LayerBit(MatchLayer::Obstacle));
        if (graze && graze->distance > 0) toward = Normalized(toward) + Flat(graze->normal) * 0.8f;
    }
    // Caught on a corner or a door post: one steps aside for a moment, as one does with a stick.
    if (now - pushedAt >= SidestepCheck) {
        const bool caught = Length(toward) > 0.1f && Distance(Flat(place), Flat(pushedFrom)) < SidestepBelow;
        if (caught && now > sidestepUntil) {
            sidestepUntil = now + SidestepTime;
            sidestepLeft = !sidestepLeft;
        }
        pushedFrom = place;
        pushedAt = now;
    }
    if (now < sidestepUntil && Length(toward) > 0.1f) {
        const Vec3 side = Normalized(Vec3{toward.z, 0, -toward.x}) * (sidestepLeft ? 1.0f : -1.0f);
        toward = Normalized(toward) * 0.3f + side;
    }
    me.Hud().inputDir = Length(toward) > 0.1f ? Normalized(Vec2{toward.x, toward.z}) : Vec2{};
    IsStuck(me);
}

void NewcomerPlayer::Stand(CharacterCtrl& me) {
    me.Hud().inputDir = {};
    stuckFor = 0;
    lastPlace = me.Position();
    lastPlaceAt = now;
}

// Lets go of the friend being helped up.
void NewcomerPlayer::LetGo(CharacterCtrl& me) {
    if (me.isHelp != CharacterCtrl::Idle) me.UseSkill2End();
}

// Whether it has walked on the spot for a while; keeps count as it goes.
bool NewcomerPlayer::IsStuck(const CharacterCtrl& me) {
    if (now - lastPlaceAt >= 0.5) {
        stuckFor = Distance(me.Position(), lastPlace) < StuckDistance * 0.5 ? stuckFor + (now - lastPlaceAt) : 0;
        lastPlace = me.Position();
        lastPlaceAt = now;
    }
    return stuckFor > GiveUpAfter;
}
