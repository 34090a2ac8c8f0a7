#pragma once

#include "engine/anim/ShownPoses.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace Drawing {

// All that can be drawn, found by walking the active objects. As nothing registers itself, renderers and lights cost
// nothing while no picture is made.
struct Stage {
    // A renderer; the meshes of a Model do not count as such.
    struct Actor {
        Ref<Renderer> renderer;
        LayerMask lineage = 0;          // The layers of its object and of all above it.
        std::vector<Ref<Mesh>> meshes;  // Of a Model, or the Mesh itself.
    };

    // While one exists, the animated parts are posed and the scene is walked only once.
    class Held {
    public:
        Held();
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        ShownPoses poses;
    };

    static std::shared_ptr<const Stage> OfScene();
    // Numbers the pictures: that of the stage held now, and 0 while none is. Nothing that is drawn moves within one.
    static uint64_t HeldPicture();
    static Stage Below(Ref<SceneObject> root);

    std::vector<Actor> actors;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<Camera>> cameras;  // In order of depth.
    Ref<Ambience> ambience;
};

}  // namespace Drawing
