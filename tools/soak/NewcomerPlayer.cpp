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
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"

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
constexpr float FleeFrom = 13;
constexpr float FleeWaypoint = 1.5f;
constexpr double SeenLately = 2;              // Seconds.
constexpr float AshFrom = 15, AshRange = 12;  // The hunter's distance, and the bin's.
constexpr double AshTime = 3;
constexpr double CalmDown = 2.5;  // Seconds without the hunter in view.
constexpr double RetryOpening = 1;
constexpr float EggFrom = 7;
constexpr double HunterMemory = 20;  // Seconds that one keeps in mind where the hunter was seen.
constexpr float AvoidedGearRadius = 25, AvoidedGearCost = 60;
// A friend down or on the fire is fetched from this far, less once the gates are open, unless another friend is
// nearer to it or the hunter was lately seen by it.
constexpr float RescueFrom = 60, RescueOnTheWayOut = 20, RescueReach = 1.5f;
constexpr float HunterByTheFire = 20;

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

// The waypoint that one stands at: the nearest one with no wall between.
const AICtrlData::PathInfoStruct* NearestNode(Vec3 place, const Map& graph) {
    const AICtrlData::PathInfoStruct* nearest = nullptr;
    float best = INFINITY;
    for (const bool throughWalls : {false, true}) {
        for (const auto& node : graph.Paths) {
            const float distance = Distance(Flat(node->Pos), Flat(place));
            if (distance >= best) continue;
            if (!throughWalls && Physics::Linecast(place + Axis::Up, node->Pos + Axis::Up, LayerBit(MatchLayer::Wall)))
                continue;
            std::tie(nearest, best) = std::pair{node.get(), distance};
        }
        if (nearest) break;
    }
    return nearest;
}

// The dead end behind an exit, where walking carries a chicken out.
Vec3 EndOf(const AICtrlData::TrailInfoStruct& exit, const Map& graph) {
    for (const int index : exit.RelatePathIdx) {
        if (graph.Paths.at(index)->RelatePathIdx.empty()) return graph.Paths[index]->Pos;
    }
    return exit.Pos;
}

}  // namespace

NewcomerPlayer::NewcomerPlayer() = default;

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
        glance.seen.push_back({other, other->Position(), other->HP() <= 0 && !other->beHonged});
    };
    for (const Ref<CharacterCtrl>& other : Map::GetSingle().mChicken) look(other);
    for (const Ref<CharacterCtrl>& other : Map::GetSingle().mZarns) look(other);
    // The overview shows the hunter every chicken while his sniffing lasts, and all through the escape phase.
    if (!me.IsChicken() && (now < revealUntil || level.IsEscTime())) {
        for (const Ref<CharacterCtrl>& chicken : Map::GetSingle().mChicken) {
            const bool inView =
                std::ranges::any_of(glance.seen, [&](const Sighting& seen) { return seen.who == chicken; });
            if (chicken && !inView && !chicken->cIsOut && !chicken->cIsDead && !chicken->beHonged)
                glance.seen.push_back({chicken, chicken->Position(), false, true});
        }
    }
    // A look-out shows the chicken where the hunter is for a while.
    if (me.IsChicken() && me.cS1ShowLmBool) {
        for (const Ref<CharacterCtrl>& hunter : Map::GetSingle().mZarns) {
            const bool inView =
                std::ranges::any_of(glance.seen, [&](const Sighting& seen) { return seen.who == hunter; });
            if (hunter && !inView) glance.seen.push_back({hunter, hunter->Position(), false, true});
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
        if (print != trail.rend()) glance.seen.push_back({chicken, print->second, false, true});
    }
}

const NewcomerPlayer::Glance& NewcomerPlayer::Known(double delay) const {
    for (auto glance = glances.rbegin(); glance != glances.rend(); ++glance) {
        if (glance->at <= now - delay) return *glance;
    }
    return glances.front();
}

// One rule after another, in the order a newcomer weighs them, so it reads best whole.
// NOLINTNEXTLINE(readability-function-size)
void NewcomerPlayer::ActAsChicken(CharacterCtrl& me, G_LevelControl& level) {
    std::optional<Vec3> hunter;
    for (const Sighting& seen : Known(reaction).seen) {
        if (!seen.who->IsChicken()) hunter = seen.where;
    }
    // Also while down or on the fire one sees where he is, and keeps it in mind.
    if (hunter) std::tie(hunterSeen, hunterSeenAt) = std::pair{*hunter, now};
    if (me.HP() <= 0 || me.beHonged || me.cIsDead || me.cIsOut) {
        LetGoOfGear(me);
        ash = nullptr;
        errand = Errand::none;
        return Stand(me);
    }
    // The beating heart says the hunter is near, though not where: one gets off the gear and away from where he
    // was last seen, or, with no idea, any way at all.
    const bool heartBeats = me.CKIsShowHeart && now - heartSince >= reaction;
    if (!me.CKIsShowHeart) heartSince = now;
    if (!hunter && heartBeats && errand != Errand::flee) {
        std::tie(heartPlace, heartAt) = std::pair{me.Position(), now};
        const float angle = static_cast<float>(random.NextDouble() * 2 * Pi);
        hunter = hunterSeen.value_or(me.Position() + Vec3{std::cos(angle), 0, std::sin(angle)} * 5.0f);
    }
    if (hunter && (Distance(*hunter, me.Position()) < FleeFrom || heartBeats)) {
        calmSince = now;
        if (errand != Errand::flee || (fleeRoute.size() <= 1 && Distance(goal, me.Position()) < PatrolArrival)) {
            LetGoOfGear(me);
            errand = Errand::flee;
            // In a fright one runs the wrong way now and then.
            const bool panics = random.Next(100) < WrongTurnPercent;
            const float angle = static_cast<float>(random.NextDouble() * 2 * Pi);
            const Vec3 threat = panics ? me.Position() + Vec3{std::cos(angle), 0, std::sin(angle)} * 5.0f : *hunter;
            // With the hunter just seen one runs through the nearest way out of the room that leads away from him, as
            // the overview shows the doors; with only the heart to go by, to any place at all.
            const bool seesWhere = !panics && hunterSeen && now - hunterSeenAt < SeenLately;
            Map& map = Map::GetSingle();
            map.GetEscapePath(seesWhere ? NearestNode(me.Position(), map) : nullptr, me.Position(), threat, fleeRoute);
            if (fleeRoute.empty())
                fleeRoute.push_back(me.Position() + Normalized(Flat(me.Position() - threat)) * 10.0f);
            goal = fleeRoute.front();
        }
    }
    if (errand == Errand::flee && fleeRoute.size() > 1 && Distance(Flat(goal), Flat(me.Position())) < FleeWaypoint) {
        fleeRoute.erase(fleeRoute.begin());
        goal = fleeRoute.front();
    }
    if (errand == Errand::flee) {
        // A bin of ash in view on the way is tipped over for the hunter close behind to run into.
        const float hunterDistance = hunterSeen ? Distance(*hunterSeen, me.Position()) : INFINITY;
        if (!ash && hunter && now - hunterSeenAt < 0.5 && hunterDistance < AshFrom) {
            for (const Ref<G_SceneAsh>& bin : level.list_ash) {
                if (!bin || bin->state != G_SceneAsh::State::wait || !OnScreen(bin->object->Position())) continue;
                const Vec3 place = bin->object->Position();
                if (Distance(place, me.Position()) < AshRange && Distance(place, *hunterSeen) > hunterDistance) {
                    ash = bin;
                    ashUntil = now + AshTime;
                    break;
                }
            }
        }
        if (ash && now > ashUntil) ash = nullptr;  // Out of reach after all.
        if (ash && ash->state == G_SceneAsh::State::wait) {
            if (!ash->localPlayerIsIn) return WalkTo(me, ash->object->Position());
            me.UseSkill0();
            calmSince = now;
        }
        if (ash && ash->state != G_SceneAsh::State::wait) {
            ash = nullptr;
            if (hunterSeen) {
                Map& map = Map::GetSingle();
                map.GetEscapePath(NearestNode(me.Position(), map), me.Position(), *hunterSeen, fleeRoute);
                if (!fleeRoute.empty()) goal = fleeRoute.front();
            }
        }
    }
    if (errand == Errand::flee) {
        // An egg left in the way of a hunter close behind; a look around when he cannot be seen.
        if (me.skill1Time <= 0 && hunter) {
            const float distance = Distance(*hunter, me.Position());
            if (me.charType == CharType::hen && distance < EggFrom) me.UseSkill1();
            if (me.charType == CharType::scout && distance >= FleeFrom) me.UseSkill1();
        }
        if (now - calmSince < CalmDown) return WalkTo(me, goal);
        errand = Errand::none;
    }
    if (CarryOnWrongTurn(me)) return;
    if (stuckFor > GiveUpAfter) {  // Caught on something: try another way.
        LetGoOfGear(me);
        errand = Errand::wrongTurn;
        errandUntil = now + ShortestWrongTurn;
        goal = Map::GetSingle().GetRandomPathNode();
        stuckFor = 0;
        return WalkTo(me, goal);
    }

    if (const Ref<CharacterCtrl> friendDown = FriendToFetch(me, level)) {
        if (errand != Errand::rescue) {
            LetGoOfGear(me);
            Begin(Errand::rescue, me);
            if (errand != Errand::rescue) return WalkTo(me, goal);
        }
        const bool helps = me.isHelp != CharacterCtrl::Idle;
        if (!helps && Distance(Flat(friendDown->Position()), Flat(me.Position())) > RescueReach)
            return WalkTo(me, friendDown->Position());
        Stand(me);
        if (!helps && me.helpOne == friendDown) me.UseSkill2();
        return;
    }
    if (errand == Errand::rescue) {
        LetGoOfGear(me);
        errand = Errand::none;
    }

    if (level.DoorIsOpen()) {
        if (errand != Errand::exit) {
            LetGoOfGear(me);
            // The nearest gate, unless the hunter was lately seen nearer to it.
            const Map& map = Map::GetSingle();
            Map::Spot exit;
            for (const bool minds : {true, false}) {
                for (const Map::Spot& spot : map.Exits) {
                    const float distance = Distance(spot->Pos, me.Position());
                    if (minds && HunterLatelyNear(spot->Pos, distance)) continue;
                    if (!exit || distance < Distance(exit->Pos, me.Position())) exit = spot;
                }
                if (exit) break;
            }
            goal = exit ? EndOf(*exit, map) : me.Position();
            Begin(Errand::exit, me);
        }
        return WalkTo(me, goal);
    }

    if (!HasIndex(level.list_gear, gear) || level.list_gear[gear].hp <= 0 || errand != Errand::gear) {
        LetGoOfGear(me);
        gear = -1;
        float nearest = INFINITY;
        for (int index = 0; index < Count(level.list_gear); ++index) {
            const auto& slot = level.list_gear[index];
            const float distance = Distance(slot.gear->object->Position(), me.Position());
            // One keeps away from a gear where the hunter was lately seen, or where the heart lately beat.
            const Vec3 place = slot.gear->object->Position();
            const bool heartBeatThere =
                heartPlace && now - heartAt < HunterMemory && Distance(*heartPlace, place) < AvoidedGearRadius;
            const bool avoided = HunterLatelyNear(place, AvoidedGearRadius) || heartBeatThere;
            const float cost = distance + (avoided ? AvoidedGearCost : 0);
            if (slot.hp > 0 && cost < nearest) std::tie(gear, nearest) = std::pair{index, cost};
        }
        if (gear == -1) return Stand(me);
        Begin(Errand::gear, me);
        if (errand != Errand::gear) return;
    }
    const auto& slot = level.list_gear[gear];
    if (!slot.gear->localPlayerIsIn) {
        LetGoOfGear(me);
        return WalkTo(me, slot.gear->object->Position());
    }
    Stand(me);
    const bool works = me.cIsOpen || me.cIsDesRepair || me.isSuperOpen || me.isNormalOpen;
    if (holdsOpen && !works && now > errandUntil) LetGoOfGear(me);
    if (!holdsOpen) {
        me.UseSkill0();
        holdsOpen = true;
        errandUntil = now + RetryOpening;
    }
    // At work one uses what speeds it up, or what tells where the hunter is.
    if (me.skill1Time <= 0 && (me.charType == CharType::engineer || me.charType == CharType::scout)) {
        if (me.charType == CharType::engineer) LetGoOfGear(me);
        me.UseSkill1();
    }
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

bool NewcomerPlayer::HunterLatelyNear(Vec3 place, float radius) const {
    return hunterSeen && now - hunterSeenAt < HunterMemory && Distance(*hunterSeen, place) < radius;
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
    LetGoOfGear(me);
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

// Lets go of the gear, or of the friend being helped up.
void NewcomerPlayer::LetGoOfGear(CharacterCtrl& me) {
    if (std::exchange(holdsOpen, false)) me.UseSkill0End();
    if (me.isHelp != CharacterCtrl::Idle) me.UseSkill2End();
}

// The team cards tell who is down or on the fire, and the overview where every friend is.
Ref<CharacterCtrl> NewcomerPlayer::FriendToFetch(const CharacterCtrl& me, const G_LevelControl& level) const {
    Ref<CharacterCtrl> nearest;
    float best = level.DoorIsOpen() ? RescueOnTheWayOut : RescueFrom;
    const auto& chickens = Map::GetSingle().mChicken;
    for (const Ref<CharacterCtrl>& other : chickens) {
        if (!other || other.Get() == &me || other->cIsDead || other->cIsOut || other->HP() > 0) continue;
        if (other->otherHelpMe && other->otherHelpOne.Get() != &me) continue;  // Already being helped up.
        const float distance = Distance(other->Position(), me.Position());
        if (distance >= best || HunterLatelyNear(other->Position(), HunterByTheFire)) continue;
        const bool anotherIsNearer = std::ranges::any_of(chickens, [&](const Ref<CharacterCtrl>& chicken) {
            return chicken && chicken != other && chicken.Get() != &me && chicken->HP() > 0 && !chicken->cIsOut &&
                   !chicken->cIsDead && Distance(chicken->Position(), other->Position()) < distance;
        });
        if (!anotherIsNearer) std::tie(nearest, best) = std::pair{other, distance};
    }
    return nearest;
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
