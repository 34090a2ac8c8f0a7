/*
 * Checks the line from the object to the player about twenty times a second and switches the
 * renderer to match. The player is looked up once, on creation.
 */
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "match/MatchLayers.h"

// Hides a renderer from the local player while it is far away or behind cover.
class G_AutoHide : public Component {
public:
    Ref<Renderer> SMR;

    COMPONENT(G_AutoHide, Component, SMR)

protected:
    void OnCreate() override { MCPlayer = Scene::FindWithTag("Player"); }

    void OnStep() override {
        if (CT > 0) {
            CT -= Time::DeltaTime;
            return;
        }
        CT = CheckInterval;
        const bool isVisible = IsInSight();
        // The renderer is touched only when the answer changes. IsVisible starts as true, so the
        // renderer is expected to start enabled.
        if (std::exchange(IsVisible, isVisible) != isVisible && SMR) SMR->SetEnabled(isVisible);
    }

private:
    static constexpr float CheckInterval = 0.05f;
    static constexpr float SightRange = 25;
    static constexpr LayerMask Cover = LayerBit(MatchLayer::Wall) | LayerBit(MatchLayer::Obstacle);

    bool IsInSight() const {
        // With no player to measure from, the object stays shown.
        if (!MCPlayer) return true;
        const Vec3 from = object->Position(), to = MCPlayer->Position();
        // The distance is tested first, which spares the physics query for objects out of range.
        return Distance(from, to) < SightRange && !Physics::Linecast(from, to, Cover);
    }

    Ref<SceneObject> MCPlayer;
    float CT = CheckInterval;
    bool IsVisible = true;
};

DEFINE_COMPONENT(G_AutoHide)
