/*
 * Moves rigid bodies with a Bullet world that is created by the first Wake and dropped once
 * nothing moves. Forces and velocities are only noted in a Flight; the next Step launches its
 * Bullet body if needed, applies what was noted, adds nearby colliders as static scenery, steps
 * the world and copies the poses back to the objects. A flight ends when its body falls asleep,
 * flies too long or loses its active owner, and the object then stays where it is.
 */
#include <btBulletDynamicsCommon.h>

#include <list>

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/scene/Engine.h"

DEFINE_COMPONENT(RigidBody)

namespace {

constexpr Vec3 Gravity{0, -9.81f, 0};
constexpr float MaxSpin = 12;  // Radians a second.
// Bullet takes these as the share of speed lost in a second: a tenth of the movement, four tenths
// of the spin.
constexpr float LinearDamping = 0.1f, AngularDamping = 0.4f;
constexpr float Friction = 0.9f;
// A flat box is thickened to 0.1 across, since bodies easily pass through anything thinner.
constexpr float LeastHalfExtent = 0.05f;
// Bullet treats a mass of 0 as a static body, which would never fall.
constexpr float LeastMass = 0.001f;
// A body that is still moving by then has fallen off the world.
constexpr int MaxFlightSteps = 15 * 60;

std::unique_ptr<btCollisionShape> MakeShape(const Solid& solid) {
    // Bullet's capsule height runs between the centres of the caps, so it is the inner line alone.
    // A sphere has a line of 0.
    if (solid.radius > 0) return std::make_unique<btCapsuleShape>(solid.radius, 2 * solid.halfExtents.y);
    return std::make_unique<btBoxShape>(ToBullet(glm::max(solid.halfExtents, LeastHalfExtent)));
}

Solid SolidOf(const SceneObject& object) {
    const auto collider = object.Get<Collider>();
    // Without a collider the object counts as a box of its own scale, centred on its position.
    return collider ? collider->WorldSolid() : Solid{object.Position(), object.Rotation(), object.WorldScale() / 2.0f};
}

struct Flight {
    Ref<RigidBody> owner;
    // Asked for since the last step.
    Vec3 impulse, angularImpulse;
    // Optional because zero is a request too: it stops the body.
    std::optional<Vec3> velocity;

    Vec3 pivotOffset;  // From the centre of mass, along the body's own axes.
    float reach = 0;
    int steps = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
};

// The bodies in motion and the scenery they have come near. It exists only while something moves.
class Simulation {
public:
    // Bullet then updates the bounds of active objects only, so resting scenery costs nothing in
    // each step.
    Simulation() { world.setForceUpdateAllAabbs(false); }

    Flight* Find(Ref<RigidBody> owner) {
        const auto found = std::ranges::find(flights, owner, &Flight::owner);
        return found == flights.end() ? nullptr : &*found;
    }

    // A new flight has no body yet. The reference stays good while other flights come and go,
    // since a list does not move its elements.
    Flight& Wake(Ref<RigidBody> owner) {
        Flight* flight = Find(owner);
        return flight ? *flight : flights.emplace_back(Flight{owner});
    }

    // Answers whether anything still moves.
    bool Step() {
        flights.remove_if([&](const Flight& flight) {
            if (!HasEnded(flight)) return false;
            // The world holds a plain pointer, so the body must leave it before the flight
            // destroys it.
            if (flight.body) world.removeRigidBody(flight.body.get());
            return true;
        });
        for (Flight& flight : flights) {
            // Launching here rather than on waking lets the body start from the pose, mass and
            // shape its object has by now.
            if (!flight.body) Launch(flight);
            Push(flight);
            AddSceneryNear(flight);
        }
        // With 0 substeps Bullet takes one step of exactly this length, instead of saving up time
        // for fixed steps of its own.
        world.stepSimulation(Time::DeltaTime, 0);
        for (Flight& flight : flights) {
            const btTransform& pose = flight.body->getWorldTransform();
            flight.owner->object->SetRotation(FromBullet(pose.getRotation()));
            // Bullet moves the centre of mass, the object its pivot. With an offset of (0, -1, 0),
            // an upright body centred at height 5 puts its object at height 4; once turned over,
            // at height 6.
            flight.owner->object->SetPosition(FromBullet(pose * ToBullet(flight.pivotOffset)));
            ++flight.steps;
        }
        return !flights.empty();
    }

private:
    struct Scenery {
        std::unique_ptr<btCollisionShape> shape;
        btCollisionObject object;
    };

    static bool HasEnded(const Flight& flight) {
        if (!flight.owner || !flight.owner->IsActiveAndEnabled() || flight.owner->isKinematic) return true;
        // A pending request keeps even a sleeping body for another step, so that Push can wake it.
        if (flight.impulse != Vec3{} || flight.angularImpulse != Vec3{} || flight.velocity) return false;
        // A flight without a body has not been launched. With gravity off and nothing asked for,
        // as after a force of zero, it has no reason to start.
        return flight.body ? !flight.body->isActive() || flight.steps > MaxFlightSteps : !flight.owner->useGravity;
    }

    void Launch(Flight& flight) {
        const SceneObject& object = *flight.owner->object;
        const Solid solid = SolidOf(object);
        // Turned back into the body's own axes, so that it holds for every later rotation.
        flight.pivotOffset = glm::conjugate(object.Rotation()) * (object.Position() - solid.center);
        // A sphere of this radius around the centre holds the solid however it tumbles.
        flight.reach = Length(solid.halfExtents) + solid.radius;
        flight.shape = MakeShape(solid);

        const float mass = std::max(flight.owner->mass, LeastMass);
        // There is no motion state, so Step reads the pose from the body itself.
        btRigidBody::btRigidBodyConstructionInfo info{mass, nullptr, flight.shape.get()};
        flight.shape->calculateLocalInertia(mass, info.m_localInertia);
        info.m_startWorldTransform = ToBullet(object.Rotation(), solid.center);
        info.m_linearDamping = LinearDamping;
        info.m_angularDamping = AngularDamping;
        info.m_friction = Friction;
        flight.body = std::make_unique<btRigidBody>(info);
        // Pieces of one thing start inside each other, so they meet only the scenery.
        world.addRigidBody(flight.body.get(), btBroadphaseProxy::DebrisFilter, btBroadphaseProxy::StaticFilter);
    }

    static void Push(Flight& flight) {
        btRigidBody& body = *flight.body;
        // Adding a body to the world gives it the world's gravity, so this has to come after
        // Launch. Setting it at each step also lets useGravity change in flight.
        body.setGravity(ToBullet(flight.owner->useGravity ? Gravity : Vec3{}));
        // The velocity replaces the old one before the impulses are added, so a force asked for in
        // the same step counts on top, whichever call came first.
        if (const auto velocity = std::exchange(flight.velocity, {})) body.setLinearVelocity(ToBullet(*velocity));
        body.applyCentralImpulse(ToBullet(std::exchange(flight.impulse, {})));
        body.applyTorqueImpulse(ToBullet(std::exchange(flight.angularImpulse, {})));
        // After the torque, so that a strong push cannot start the step with more than the
        // greatest spin.
        body.setAngularVelocity(ToBullet(ClampLength(FromBullet(body.getAngularVelocity()), MaxSpin)));
        if (!body.isActive()) body.activate();
    }

    void AddSceneryNear(const Flight& flight) {
        // The direction is the velocity and the distance a time, which together give the way
        // covered in this step: 10 units a second over 0.02 seconds sweeps 0.2.
        const Ray move{FromBullet(flight.body->getCenterOfMassPosition()),
                       FromBullet(flight.body->getLinearVelocity())};
        for (const auto* near :
             CollisionWorld::Instance().Along(move, Time::DeltaTime, Vec3{flight.reach}, AllLayers)) {
            // Round colliders are those of characters, who would leave a ghost behind.
            if (near->isTrigger || near->solid.radius > 0 || scenery.contains(near->serial)) continue;
            // This leaves out the body's own colliders and those of other rigid bodies, which
            // would otherwise stand as fixed obstacles where they were first met.
            if (near->object->GetInParents<RigidBody>()) continue;
            // The world keeps pointers to the shape and the object, and a map never moves its
            // entries. Scenery keeps the pose it is added with until the simulation is dropped.
            Scenery& added = scenery[near->serial];
            added.shape = MakeShape(near->solid);
            added.object.setCollisionShape(added.shape.get());
            added.object.setWorldTransform(ToBullet(near->solid.rotation, near->solid.center));
            added.object.setFriction(Friction);
            world.addCollisionObject(&added.object, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DebrisFilter);
        }
    }

    // Bullet allocates these pools up front, and a new world is built whenever movement starts
    // again. Once a pool is used up, it allocates singly.
    static btDefaultCollisionConstructionInfo SmallPools() {
        constexpr int PoolSize = 64;
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = info.m_defaultMaxCollisionAlgorithmPoolSize = PoolSize;
        return info;
    }

    // Before the world, which still uses them as it is destroyed.
    std::list<Flight> flights;
    std::map<uint32_t, Scenery> scenery;

    // The world is built from the four members before it, so it must stay last.
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

AppStatic<std::unique_ptr<Simulation>> simulation;

void StepSimulation() {
    // Dropping the simulation also forgets its scenery, so the next one collects it afresh.
    if (*simulation && !(*simulation)->Step()) simulation->reset();
}

const FrameHook hook{FramePhase::Physics, &StepSimulation};

Flight& Wake(Ref<RigidBody> body) {
    if (!*simulation) *simulation = std::make_unique<Simulation>();
    return (*simulation)->Wake(body);
}

}  // namespace

void RigidBody::OnEnable() {
    if (useGravity && !isKinematic) Wake(this);
}

void RigidBody::AddForce(Vec3 force) {
    // Kept as an impulse, so several calls add up: a force of 50 over a step of 0.02 adds 1, which
    // changes the speed of a mass of 2 by 0.5.
    Wake(this).impulse += force * Time::FixedDeltaTime;
}

void RigidBody::AddTorque(Vec3 torque) {
    Wake(this).angularImpulse += torque * Time::FixedDeltaTime;
}

Vec3 RigidBody::Velocity() const {
    const Flight* flight = *simulation ? (*simulation)->Find(const_cast<RigidBody*>(this)) : nullptr;
    if (!flight) return {};
    // A velocity that was set counts at once, before the step that applies it. Pending forces do
    // not show yet.
    return flight->velocity.value_or(flight->body ? FromBullet(flight->body->getLinearVelocity()) : Vec3{});
}

void RigidBody::SetVelocity(Vec3 velocity) {
    Wake(this).velocity = velocity;
}
