#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <map>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Solid.h"

// Every enabled collider, in two trees of bounding boxes. Only one that has moved is looked at again.
class CollisionWorld {
public:
    struct Body {
        uint32_t serial = 0;
        Ref<Collider> collider;
        Ref<SceneObject> object;
        Solid solid;
        bool isTrigger = false;

        btDbvtNode* leaf = nullptr;
        bool isStale = false;
        bool hasMoved = false;        // Since the triggers were last checked.
        std::vector<Body*> touching;  // By serial.
    };

    static CollisionWorld& Instance();

    void Add(uint32_t serial, Ref<Collider> collider);
    void Remove(uint32_t serial);
    void MarkStale(uint32_t serial);

    // The bodies whose bounds a box of that reach meets on its way, by serial. The answer lasts until the next call.
    const std::vector<Body*>& Along(Ray ray, float distance, Vec3 reach, LayerMask mask);

    // Tells the objects about the overlaps that began and ended since the last call.
    void RaiseTriggers();

private:
    struct Message {
        Ref<SceneObject> first, second;
        bool isEnter = false;
    };

    btDbvt& TreeOf(const Body& body) { return body.isTrigger ? triggers : solids; }
    void Sync();
    void Place(Body& body);
    void UpdateTouching(Body& body);
    void Part(Body& body, Body& other);

    std::map<uint32_t, Body> bodies;
    btDbvt solids, triggers;
    std::vector<uint32_t> stale, moved;
    std::vector<Body*> found;
    std::vector<Message> messages;
};
