/*
 * Simulates particle effects on the CPU, stepped once a frame phase through StepAll and the
 * roster. PlayOwn and Emit put a system on the roster. Each Step moves the particles and drops the
 * expired, then emits what is due, then removes those that reached the trigger. Spawn draws a
 * start from the emitter's shape and random values from the system's own generator. Particles live
 * in world space or in the object's space, as worldSpace says, and positions must be treated
 * accordingly.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/Strings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Roster.h"

DEFINE_COMPONENT(ParticleSystem)

namespace {

// An object that gets this far in one step was teleported, and leaves no trail.
constexpr float LongestStride = 5;

AppStatic<Roster<ParticleSystem>> roster;
AppStatic<uint32_t> systemsSeeded;
const FrameHook hook{FramePhase::Effects, &ParticleSystem::StepAll};

float OverLife(const Curve& curve, const Particle& particle) {
    if (curve.keys.empty() || particle.startLifetime <= 0) return 1;
    // Runs from 0 at birth to 1 at the end: with 0.5 of 2 seconds remaining, the curve is read at
    // 0.75.
    return curve.Evaluate(1 - particle.remainingLifetime / particle.startLifetime);
}

// Takes the whole particles out of a running total.
int TakeWhole(float& owed) {
    // The fraction stays owed, so low rates add up over frames: 2.5 yields 2 and leaves 0.5 for
    // the next step.
    const int whole = TruncateToInt(owed);
    owed -= static_cast<float>(whole);
    return whole;
}

}  // namespace

FloatRange FloatRange::Parse(std::string_view text) {
    const auto words = SplitWords(text);
    if (words.empty() || words.size() > 2) throw FormatError{"expected one number or two"};
    // With a single word, front and back are the same, so the range has no width.
    return {::Parse<float>(words.front()), ::Parse<float>(words.back())};
}

void ParticleSystem::OnEnable() {
    Base::OnEnable();
    if (playOnCreate) PlayOwn();
}

void ParticleSystem::OnDisable() {
    Base::OnDisable();
    StopOwn();
    ClearOwn();
}

void ParticleSystem::ForEachSystem(bool withChildren, void (ParticleSystem::*action)()) {
    // Without children to search, the action runs on this system alone.
    if (!withChildren || object->ChildCount() == 0) return (this->*action)();
    for (const Ref<ParticleSystem> system : object->GetAllInChildren<ParticleSystem>()) ((*system).*action)();
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, &ParticleSystem::PlayOwn);
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, &ParticleSystem::StopOwn);
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, &ParticleSystem::ClearOwn);
}

// The first particles come with the next step, by when a new effect has been put in its place or stopped again.
void ParticleSystem::PlayOwn() {
    // A loop that is already emitting carries on undisturbed, whereas a single run starts its
    // cycle afresh. Particles in flight are kept in both cases.
    if (!IsActiveAndEnabled() || (phase == Phase::emitting && loop)) return;
    phase = Phase::emitting;
    cycleTime = owedByTime = owedByTravel = 0;
    // Forgets where the object was, so that the way from its old place leaves no trail.
    lastPosition.reset();
    roster->Add(this);
}

void ParticleSystem::StopOwn() {
    // Ends emission only. Live particles stay until they expire or ClearOwn drops them.
    phase = Phase::stopped;
}

void ParticleSystem::ClearOwn() {
    particles.clear();
}

bool ParticleSystem::IsPlaying() const {
    return phase != Phase::stopped && IsBusy();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (IsBusy()) return true;
    return withChildren && std::ranges::any_of(object->GetAllInChildren<ParticleSystem>(),
                                               [](Ref<ParticleSystem> system) { return system->IsBusy(); });
}

void ParticleSystem::Emit(int count) {
    if (!IsActiveAndEnabled()) return;
    // Spawns at once and leaves the phase alone, so a stopped system stays stopped.
    Spawn(count);
    roster->Add(this);
}

float ParticleSystem::ShownSize(const Particle& particle) const {
    return particle.size * OverLife(sizeOverLife, particle);
}

Color ParticleSystem::ShownColor(const Particle& particle) const {
    return particle.color.WithAlpha(particle.color.a * OverLife(alphaOverLife, particle));
}

void ParticleSystem::StepAll() {
    roster->Run([](const ParticleSystem& system) { return system.IsBusy(); },
                [](ParticleSystem& system) { system.Step(); });
}

void ParticleSystem::Step() {
    MoveParticles();
    if (phase == Phase::emitting) EmitDue();
    // The handler gets one call with the step's count, after the particles have left the list.
    if (const int entered = RemoveAtTrigger(); entered > 0) {
        Log::Guarded(object->Path(), [&] { OnParticlesEntered(entered); });
    }
}

void ParticleSystem::MoveParticles() {
    const float fall = gravity * Time::DeltaTime;
    // Clamped so that strong drag or a long frame stops a particle instead of reversing it. A drag
    // of 3 over 0.1 seconds keeps 0.7 of the speed.
    const float keptSpeed = Clamp01(1 - drag * Time::DeltaTime);
    for (Particle& particle : particles) {
        particle.remainingLifetime -= Time::DeltaTime;
        particle.velocity.y -= fall;
        particle.velocity *= keptSpeed;
        particle.position += particle.velocity * Time::DeltaTime;
        particle.rotation += particle.spin * Time::DeltaTime;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.remainingLifetime <= 0; });
}

void ParticleSystem::EmitDue() {
    // Zero marks the start of a cycle, where the burst belongs. PlayOwn and the end of a loop both
    // set it.
    if (cycleTime == 0) Spawn(burst);
    owedByTime += rate * Time::DeltaTime;
    Spawn(TakeWhole(owedByTime));

    if (ratePerMetre > 0) {
        const Vec3 position = object->Position();
        // Points from the present position back to the last one. In the first step there is no
        // last one, so the stride is zero.
        const Vec3 wayBack = std::exchange(lastPosition, position).value_or(position) - position;
        if (const float stride = Length(wayBack); stride < LongestStride) owedByTravel += stride * ratePerMetre;
        const int count = TakeWhole(owedByTravel);
        // Spreads the particles along the way travelled: four of them lie at 0, 0.25, 0.5 and 0.75
        // of the way back. Spawn applies the offset only in world space.
        for (int index = 0; index < count; ++index) Spawn(1, wayBack * (static_cast<float>(index) / count));
    }

    cycleTime += Time::DeltaTime;
    if (cycleTime < duration) return;
    // Back to exactly zero, without carrying the overshoot, because the burst tests for it.
    cycleTime = 0;
    if (!loop) phase = Phase::runningOut;
}

int ParticleSystem::RemoveAtTrigger() {
    if (!trigger) return 0;
    // The centre is brought into the space the particles live in. For local particles,
    // triggerRadius is therefore in local units as well.
    const Vec3 center = worldSpace ? trigger->Position() : object->InverseTransformPoint(trigger->Position());
    return static_cast<int>(std::erase_if(particles, [&](const Particle& particle) {
        // Along its whole last move, so that a fast one cannot jump across.
        const Vec3 move = particle.velocity * Time::DeltaTime;
        const Vec3 start = particle.position - move;
        // Finds the point of the move nearest to the centre, as a share from 0 to 1. A move from x
        // = 0 to 4 past a centre at x = 1 gives 0.25. Without movement the start is tested.
        const float share = SqrLength(move) > 0 ? Clamp01(Dot(center - start, move) / SqrLength(move)) : 0;
        return Distance(start + move * share, center) <= triggerRadius;
    }));
}

void ParticleSystem::Spawn(int count, Vec3 worldOffset) {
    // Particles beyond the limit are dropped, not postponed: with 98 of 100 alive, a request for 5
    // spawns 2.
    for (count = std::min(count, maxParticles - Count(particles)); count > 0; --count) {
        const Ray start = DrawStart();
        Particle particle;
        particle.position = start.origin;
        particle.velocity = start.direction * Draw(startSpeed);
        if (worldSpace) {
            particle.position = object->TransformPoint(particle.position) + worldOffset;
            // Only rotated, so that the object's scale does not change the speed.
            particle.velocity = object->Rotation() * particle.velocity;
        }
        particle.startLifetime = particle.remainingLifetime = Draw(startLifetime);
        particle.size = Draw(startSize);
        particle.rotation = Draw(startRotation);
        particle.spin = Draw(spin);
        const size_t pick = static_cast<size_t>(Draw({0, static_cast<float>(colors.size())}));
        // The modulo keeps the index in range. It is not reached for an empty list, where it would
        // divide by zero.
        particle.color = colors.empty() ? color : colors[pick % colors.size()];
        particles.push_back(particle);
    }
}

// Gives a start point and a unit direction in the object's space. Spawn converts them for world
// space.
Ray ParticleSystem::DrawStart() {
    switch (emitter) {
        case Emitter::sphere: {
            const Vec3 outward = DrawDirection(180);
            // The cube root fills the volume evenly, as half the radius encloses only an eighth of
            // it. A plain draw would crowd the centre.
            return {outward * (radius * std::cbrt(Draw({0, 1}))), outward};
        }
        case Emitter::cone: {
            const Vec3 direction = DrawDirection(coneAngle);
            // Starts on a flat disc, on the side to which the direction leans, so paths spread
            // away from the axis. The square root fills the disc evenly.
            return {Normalized(WithY(direction, 0)) * (radius * std::sqrt(Draw({0, 1}))), direction};
        }
        case Emitter::circle: {
            const Vec3 outward = Normalized(WithY(DrawDirection(90), 0));
            return {outward * radius, outward};
        }
        case Emitter::box: {
            const FloatRange across{-0.5f, 0.5f};
            // The extents are full widths: 4 along x gives places from -2 to 2.
            return {Vec3{Draw(across), Draw(across), Draw(across)} * extents, Axis::Up};
        }
        default: return {{}, Axis::Up};
    }
}

Vec3 ParticleSystem::DrawDirection(float maxDegreesFromUp) {
    // Equal bands of height cover equal areas of a sphere, so an even draw of height spreads
    // directions evenly. 180 degrees covers the whole sphere and 90 the upper half.
    const float height = Draw({std::cos(maxDegreesFromUp * DegToRad), 1});
    const float turn = Draw({0, 2 * Pi});
    // Rounding could push the difference just below zero, which sqrt would turn into NaN.
    const float reach = std::sqrt(std::max(1 - height * height, 0.0f));
    return {reach * std::cos(turn), height, reach * std::sin(turn)};
}

// Xorshift, seeded by multiples of the golden ratio so that no two systems start alike.
float ParticleSystem::Draw(FloatRange range) {
    while (randomState == 0) randomState = ++*systemsSeeded * 0x9E3779B9u;
    // These shifts map zero to itself and nothing else to zero, so the state needs seeding just
    // once.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    // The top 24 bits fit a float exactly and give a share from 0 up to, but not including, 1. A
    // share of 0.25 in a range of 2 to 6 gives 3.
    return range.min + (range.max - range.min) * (static_cast<float>(randomState >> 8) * 0x1p-24f);
}
