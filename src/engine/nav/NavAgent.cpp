#include "engine/nav/NavAgent.h"

#include "engine/nav/NavBarrier.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Roster.h"

DEFINE_COMPONENT(NavAgent)

namespace {

// How far from the mesh an object may be and still be put on it.
constexpr float PlacingReach = 5;
// A longer move by hand is a jump, which passes walls and lands on whatever ground is nearest.
constexpr float LongestSlide = 2.5f;
constexpr float ArrivalDistance = 0.02f;
// It brakes for this share of its stopping distance, so as to end up within it.
constexpr float StoppingShare = 0.8f;

// How far beyond touching it sees another agent coming, and how much of its stride may go sideways.
constexpr float AvoidanceRange = 2.5f;
constexpr float SidestepShare = 0.7f;
// It no longer steps aside this near to its end.
constexpr float FinalApproach = 1;
constexpr float ShoveSpeed = 3;

AppStatic<Roster<NavAgent>> roster;
const FrameHook hook{FramePhase::Navigation, &NavAgent::StepAll};

Vec3 Flat(Vec3 v) {
    return WithY(v, 0);
}

}  // namespace

void NavAgent::OnEnable() {
    roster->Add(this);
}

void NavAgent::OnDisable() {
    route.Leave();
    syncedPosition.reset();
    velocity = {};
}

// Answers whether it is on the mesh.
bool NavAgent::Sync() const {
    if (!IsActiveAndEnabled()) return false;
    const Vec3 position = object->Position();
    const bool wasMoved = position != syncedPosition;
    if (!route.Refresh(areaMask)) {
        if (!route.Place(position, PlacingReach, areaMask)) return false;
    } else if (wasMoved && Distance(Flat(position), Flat(*syncedPosition)) <= LongestSlide) {
        route.SlideTo(route.Position() + (position - *syncedPosition));
    } else if (wasMoved) {
        route.Place(position, INFINITY, areaMask);
    }
    WritePosition();
    return true;
}

void NavAgent::WritePosition() const {
    if (object->Position() != route.Position()) object->SetPosition(route.Position());
    syncedPosition = object->Position();
}

bool NavAgent::SetDestination(Vec3 destination) {
    if (route.IsPlaced() && route.Destination() == destination) return true;
    if (!Sync() || !std::isfinite(SqrLength(destination))) return false;
    const bool wasWalking = route.Destination() && !hasArrived;
    route.SetDestination(destination);
    const float remaining = route.LookAhead().remaining;
    hasArrived = remaining <= std::max(wasWalking ? 0 : stoppingDistance, ArrivalDistance);
    return true;
}

Vec3 NavAgent::Destination() const {
    return route.Destination().value_or(object->Position());
}

void NavAgent::ResetPath() {
    if (Sync()) route.ClearDestination();
}

bool NavAgent::HasPath() const {
    return Sync() && route.Destination() && !hasArrived;
}

float NavAgent::RemainingDistance() const {
    return Sync() ? route.RemainingDistance() : 0;
}

Vec3 NavAgent::Velocity() const {
    return velocity;
}

void NavAgent::SetVelocity(Vec3 newVelocity) {
    velocity = Flat(newVelocity);
}

bool NavAgent::IsOnNavMesh() const {
    return IsActiveAndEnabled() && (route.IsPlaced() || Sync());
}

bool NavAgent::Warp(Vec3 position) {
    object->SetPosition(position);
    route.Leave();
    velocity = {};
    return Sync();
}

NavHit NavAgent::SamplePathPosition(AreaMask mask, float distance) const {
    if (!Sync()) return {object->Position()};
    return route.Sample(mask, hasArrived ? 0 : distance);
}

void NavAgent::StepAll() {
    const auto isRunning = [](const NavAgent& agent) { return agent.IsActiveAndEnabled(); };
    // Everyone's place first, as they look at each other.
    roster->Run(isRunning, [](NavAgent& agent) { agent.Sync(); });
    roster->Run(isRunning, [](NavAgent& agent) {
        if (agent.route.IsPlaced()) agent.Step();
    });
}

void NavAgent::Step() {
    // Moved away by hand, or a door has opened the way to where it really wanted to go.
    if (hasArrived && Distance(Flat(route.Position()), Flat(route.End())) > Leash() + ArrivalDistance) {
        hasArrived = false;
    }

    if (isStopped || (route.Destination() && (hasArrived || speed <= 0))) {
        velocity = {};
    } else if (route.Destination()) {
        Walk();
    } else {
        Coast();
    }
    if (velocity == Vec3{}) {
        YieldRoom();
    } else {
        Turn();
    }
    if (const auto outside = NavBarrier::PushOut(route.Position(), radius)) route.SlideTo(*outside);
    WritePosition();
}

// Acceleration governs only the pace. The heading keeps to the path, so it cannot overshoot a corner or circle its
// goal.
void NavAgent::Walk() {
    const NavRoute::Ahead ahead = route.LookAhead();
    const float toGo = ahead.remaining - stoppingDistance * StoppingShare;
    if (toGo <= ArrivalDistance) {
        hasArrived = true;
        velocity = {};
        return;
    }

    const Vec3 heading = Normalized(Flat(ahead.corner - route.Position()));
    const float keptInTurn = (1 + Dot(Normalized(velocity), heading)) / 2;
    const float brakingPace = acceleration > 0 ? std::sqrt(2 * acceleration * toGo) : 0;
    const float pace = std::min(
        {Length(velocity) * keptInTurn + acceleration * Time::DeltaTime, speed, brakingPace, toGo / Time::DeltaTime});
    velocity = heading * pace;

    const float stride = pace * Time::DeltaTime;
    const float aside = Sidestep(heading, ahead.remaining);
    route.Follow(stride * std::sqrt(1 - aside * aside), ahead.corner);
    if (aside != 0) route.SlideTo(route.Position() + Cross(Axis::Up, heading) * (aside * stride));
}

void NavAgent::Coast() {
    velocity = MoveTowards(velocity, Vec3{}, acceleration * Time::DeltaTime);
    if (velocity != Vec3{}) route.SlideTo(route.Position() + velocity * Time::DeltaTime);
}

bool NavAgent::GivesWayTo(const NavAgent& other) const {
    if (&other == this || !other.route.IsPlaced() || other.avoidancePriority > avoidancePriority) return false;
    // One may be carrying the other.
    return !object->IsInside(other.object) && !other.object->IsInside(object);
}

// The share of its stride that goes to the right. It is never all, so whoever is in the way is passed or walked
// through.
float NavAgent::Sidestep(Vec3 heading, float remaining) const {
    const Vec3 right = Cross(Axis::Up, heading);
    float aside = 0;
    for (const Ref<NavAgent> other : roster->Members()) {
        if (!other || !GivesWayTo(*other)) continue;
        const Vec3 offset = other->route.Position() - route.Position();
        const float room = radius + other->radius;
        const float forward = Dot(offset, heading), sideways = Dot(offset, right);
        const bool isInTheWay = forward > 0 && forward < room + AvoidanceRange && std::abs(sideways) < room;
        // Someone at the end of the path may be what it is walking to.
        const bool isClosing = Dot(velocity - other->velocity, heading) > 0 && forward < remaining - FinalApproach;
        if (!isInTheWay || !isClosing) continue;
        const float urgency = InverseLerp(room + AvoidanceRange, room, forward);
        aside += sideways > 0 ? -urgency : urgency;
    }
    return Clamp(aside, -1, 1) * SidestepShare;
}

// How far from its end an agent that has arrived may stand.
float NavAgent::Leash() const {
    return std::max(stoppingDistance, radius);
}

void NavAgent::YieldRoom() {
    Vec3 shove;
    for (const Ref<NavAgent> other : roster->Members()) {
        if (!other || !GivesWayTo(*other)) continue;
        const Vec3 away = Flat(route.Position() - other->route.Position());
        const float overlap = radius + other->radius - Length(away);
        if (overlap > ArrivalDistance) shove += (Normalized(away) == Vec3{} ? Axis::Right : Normalized(away)) * overlap;
    }
    if (shove == Vec3{}) return;
    const Vec3 target = route.Position() + ClampLength(shove, ShoveSpeed * Time::DeltaTime);
    const bool holdsItsPlace = route.Destination() && hasArrived && Distance(Flat(target), Flat(route.End())) > Leash();
    if (!holdsItsPlace) route.SlideTo(target);
}

void NavAgent::Turn() {
    if (angularSpeed <= 0) return;
    object->SetRotation(RotateTowards(object->Rotation(), LookRotation(velocity), angularSpeed * Time::DeltaTime));
}
