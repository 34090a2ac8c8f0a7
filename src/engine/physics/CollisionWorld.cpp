/*
 * Keeps the bounds of enabled colliders in two Bullet trees, finds the bodies along a path and
 * reports trigger overlaps. MarkStale just queues a serial; Sync places the queued bodies before a
 * query or a trigger check. Place in turn queues what it handles for RaiseTriggers, which compares
 * each body's overlaps with its earlier ones and sends the differences as messages. Trees and
 * overlap lists hold plain pointers to bodies, so Remove clears those before it erases the body.
 */
#include "engine/physics/CollisionWorld.h"

#include "engine/physics/BulletMath.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Messages.h"

namespace {

using Body = CollisionWorld::Body;

// Room around a body that has moved, so that its tree need not change every step.
constexpr float MovingMargin = 0.5f;
// Covers rounding, and the distance at which a sweep counts as touching.
constexpr float BoundsSlack = 0.01f;
// After this many new bodies at once, as in a new scene, the trees are built afresh.
constexpr int RebuildThreshold = 64;
// Bullet joins groups of up to this many leaves from the bottom up instead of splitting them
// further.
constexpr int SmallSubtree = 4;

AppStatic<CollisionWorld> world;
const FrameHook hook{FramePhase::Physics, [] { world->RaiseTriggers(); }};

struct SweptBox {
    // Growing the bounds by the reach lets the moving box be treated as a ray. With bounds from 4
    // to 6 on x, a reach of 1, origin 0, direction 1 and distance 5, this axis is entered at 3 and
    // left at 5, the end of the path, so the box can still meet.
    bool Meets(const btDbvtVolume& bounds) const {
        float enter = 0, leave = distance;
        for (int axis = 0; axis < 3; ++axis) {
            const float low = bounds.Mins()[axis] - reach[axis] - ray.origin[axis];
            const float high = bounds.Maxs()[axis] + reach[axis] - ray.origin[axis];
            const float pace = ray.direction[axis];
            // Without movement along this axis there is nothing to divide by: the ray lies between
            // the two planes throughout or not at all.
            if (pace == 0) {
                if (low > 0 || high < 0) return false;
                continue;
            }
            enter = std::max(enter, (pace > 0 ? low : high) / pace);
            leave = std::min(leave, (pace > 0 ? high : low) / pace);
        }
        return enter <= leave;
    }

    void Collect(const btDbvtNode* node, std::vector<Body*>& bodies) const {
        if (!node || !Meets(node->volume)) return;
        if (node->isleaf()) return bodies.push_back(static_cast<Body*>(node->data));
        Collect(node->childs[0], bodies);
        Collect(node->childs[1], bodies);
    }

    Ray ray;
    float distance = 0;
    Vec3 reach;
};

}  // namespace

CollisionWorld& CollisionWorld::Instance() {
    return *world;
}

void CollisionWorld::Add(uint32_t serial, Ref<Collider> collider) {
    // A map leaves its entries in place as others come and go, which the pointers to bodies rely
    // on.
    bodies.emplace(serial, Body{serial, collider, collider->object});
    MarkStale(serial);
}

void CollisionWorld::Remove(uint32_t serial) {
    const auto entry = bodies.find(serial);
    if (entry == bodies.end()) return;
    Body& body = entry->second;
    for (Body* other : body.touching) Part(body, *other);
    if (body.leaf) TreeOf(body).remove(body.leaf);
    bodies.erase(entry);
}

void CollisionWorld::MarkStale(uint32_t serial) {
    const auto entry = bodies.find(serial);
    if (entry != bodies.end() && !std::exchange(entry->second.isStale, true)) stale.push_back(serial);
}

void CollisionWorld::Sync() {
    int added = 0;
    for (const uint32_t serial : stale) {
        const auto entry = bodies.find(serial);
        // A collider removed and added again before a sync is queued twice under one serial. The
        // cleared flag skips the second.
        if (entry == bodies.end() || !std::exchange(entry->second.isStale, false)) continue;
        if (!entry->second.leaf) ++added;
        Place(entry->second);
    }
    stale.clear();
    if (added < RebuildThreshold) return;
    solids.optimizeTopDown(SmallSubtree);
    triggers.optimizeTopDown(SmallSubtree);
}

void CollisionWorld::Place(Body& body) {
    // TreeOf goes by the stored isTrigger, so the leaf must leave its old tree before that
    // changes.
    if (body.leaf && body.isTrigger != body.collider->isTrigger) TreeOf(body).remove(std::exchange(body.leaf, nullptr));
    body.isTrigger = body.collider->isTrigger;
    body.solid = body.collider->WorldSolid();
    auto bounds = btDbvtVolume::FromCE(ToBullet(body.solid.center), ToBullet(body.solid.Reach() + BoundsSlack));
    if (body.leaf) {
        TreeOf(body).update(body.leaf, bounds, MovingMargin);
    } else {
        body.leaf = TreeOf(body).insert(bounds, &body);
    }
    if (!std::exchange(body.hasMoved, true)) moved.push_back(body.serial);
}

const std::vector<Body*>& CollisionWorld::Along(Ray ray, float distance, Vec3 reach, LayerMask mask) {
    Sync();
    found.clear();
    const SweptBox box{ray, distance, reach};
    box.Collect(solids.m_root, found);
    box.Collect(triggers.m_root, found);
    // The layer is read from the object at each query, so changing it needs no refresh.
    std::erase_if(found, [&](const Body* body) { return (LayerBit(body->object->layer) & mask) == 0; });
    std::ranges::sort(found, {}, &Body::serial);
    return found;
}

// Takes the body from the other's list; its own is left to the caller.
void CollisionWorld::Part(Body& body, Body& other) {
    std::erase(other.touching, &body);
    messages.push_back({body.object, other.object, false});
}

void CollisionWorld::UpdateTouching(Body& body) {
    found.clear();
    // With no direction and no distance this is a plain test of box against box.
    const SweptBox box{{body.solid.center, {}}, 0, body.solid.Reach()};
    box.Collect(triggers.m_root, found);
    // Two solids never make a pair, so a solid looks among the triggers alone.
    if (body.isTrigger) box.Collect(solids.m_root, found);
    std::erase_if(found, [&](const Body* other) {
        // Always asked the same way round, so that rounding cannot give a pair two answers.
        const auto [older, newer] = std::ranges::minmax({static_cast<const Body*>(&body), other}, {}, &Body::serial);
        return other->object == body.object || !older->solid.Overlaps(newer->solid);
    });
    std::ranges::sort(found, {}, &Body::serial);

    for (Body* other : body.touching) {
        if (IndexOf(found, other) < 0) Part(body, *other);
    }
    for (Body* other : found) {
        // Already known, perhaps because the other body moved too and was handled first. This
        // keeps a pair from being announced twice.
        if (IndexOf(body.touching, other) >= 0) continue;
        other->touching.insert(std::ranges::upper_bound(other->touching, body.serial, {}, &Body::serial), &body);
        messages.push_back({body.object, other->object, true});
    }
    body.touching = found;
}

void CollisionWorld::RaiseTriggers() {
    Sync();
    // By serial, so that the order of messages does not depend on which body was placed first.
    std::ranges::sort(moved);
    for (const uint32_t serial : moved) {
        const auto entry = bodies.find(serial);
        if (entry != bodies.end() && std::exchange(entry->second.hasMoved, false)) UpdateTouching(entry->second);
    }
    moved.clear();

    // The list is emptied before anyone is told. A listener that disables a collider thus queues
    // its exits for the next call and leaves the list being walked alone.
    for (const auto& [first, second, isEnter] : std::exchange(messages, {})) {
        const auto raise = isEnter ? &RaiseTriggerEnter : &RaiseTriggerExit;
        if (second) raise(first, second);
        if (first) raise(second, first);
    }
}
