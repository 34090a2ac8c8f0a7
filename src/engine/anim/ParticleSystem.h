#pragma once

#include <optional>

#include "engine/render/Renderer.h"

// A value drawn anew for each particle: "2", or "1 3".
struct FloatRange {
    FloatRange(float value = 0) : min(value), max(value) {}
    FloatRange(float min, float max) : min(min), max(max) {}
    static FloatRange Parse(std::string_view text);
    float min, max;
};

struct Particle {
    Vec3 position;  // In the world, or relative to the system when it does not use world space.
    Vec3 velocity;
    float startLifetime = 0;
    float remainingLifetime = 0;
    float size = 1;
    float rotation = 0;  // Radians.
    float spin = 0;
    Color color;
};

// Emits along its object's up direction. It has random numbers of its own, so effects never disturb a match.
class ParticleSystem : public Renderer {
public:
    enum class Emitter { point, sphere, cone, circle, box };
    NESTED_ENUM_NAMES(Emitter, point, sphere, cone, circle, box)
    // A sprite (a soft dot without one) facing the camera or lying on the ground, or a small tumbling solid.
    enum class Look { billboard, flat, solid };
    NESTED_ENUM_NAMES(Look, billboard, flat, solid)

    float duration = 1;
    bool loop = false;
    bool playOnCreate = true;
    bool worldSpace = true;
    int maxParticles = 200;
    int burst = 0;           // At the start of each cycle.
    float rate = 0;          // A second.
    float ratePerMetre = 0;  // Of the object's travel.

    Emitter emitter = Emitter::sphere;
    float radius = 0.2f;
    float coneAngle = 25;
    Vec3 extents{1, 1, 1};

    FloatRange startLifetime = 1, startSpeed = 0, startSize = 0.3f, startRotation = 0, spin = 0;  // Turns in radians.
    std::vector<Color> colors;  // Each particle takes one of these, or else `color`.
    float gravity = 0;          // Downward acceleration.
    float drag = 0;
    Curve sizeOverLife, alphaOverLife;  // Empty: constant.

    Look look = Look::billboard;
    Sprite sprite;
    Shape shape = Shape::box;
    bool additive = false;

    // Particles that come this near the trigger are counted and removed.
    Ref<SceneObject> trigger;
    float triggerRadius = 0.5f;
    Event<int> OnParticlesEntered;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);  // Live particles run out.
    void Clear(bool withChildren = true);
    bool IsPlaying() const;                        // Emitting, or ended by itself with particles left.
    bool IsAlive(bool withChildren = true) const;  // Playing, or with particles left.
    void Emit(int count);
    std::vector<Particle>& Particles() { return particles; }
    const std::vector<Particle>& Particles() const { return particles; }
    // With the curves over its life applied.
    float ShownSize(const Particle& particle) const;
    Color ShownColor(const Particle& particle) const;

    COMPONENT(ParticleSystem, Renderer, duration, loop, playOnCreate, worldSpace, maxParticles, burst, rate,
              ratePerMetre, emitter, radius, coneAngle, extents, startLifetime, startSpeed, startSize, startRotation,
              spin, colors, gravity, drag, sizeOverLife, alphaOverLife, look, sprite, shape, additive, trigger,
              triggerRadius)

    static void StepAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Phase { stopped, emitting, runningOut };

    void ForEachSystem(bool withChildren, void (ParticleSystem::*action)());
    void PlayOwn();
    void StopOwn();
    void ClearOwn();
    bool IsBusy() const { return phase == Phase::emitting || !particles.empty(); }

    void Step();
    void MoveParticles();
    void EmitDue();
    int RemoveAtTrigger();
    void Spawn(int count, Vec3 worldOffset = {});
    Ray DrawStart();
    Vec3 DrawDirection(float maxDegreesFromUp);
    float Draw(FloatRange range);

    std::vector<Particle> particles;
    Phase phase = Phase::stopped;
    float cycleTime = 0;
    float owedByTime = 0, owedByTravel = 0;  // Fractions of a particle.
    std::optional<Vec3> lastPosition;
    uint32_t randomState = 0;
};
