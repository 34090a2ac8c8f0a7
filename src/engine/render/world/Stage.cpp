#include "engine/render/world/Stage.h"

#include "engine/scene/Scene.h"

namespace Drawing {
namespace {

// In place of an index among the actors.
constexpr int NoModel = -1, DisabledModel = -2;

AppStatic<std::shared_ptr<const Stage>> heldStage;

void Enlist(Stage& stage, Component& component, LayerMask lineage, int model) {
    const ComponentType& type = component.Type();
    if (type.Is(Mesh::StaticType())) {
        const Ref<Mesh> mesh = static_cast<Mesh*>(&component);
        if (model >= 0) stage.actors[model].meshes.push_back(mesh);
        if (model == NoModel) stage.actors.push_back({mesh, lineage, {mesh}});
    } else if (type.Is(Renderer::StaticType())) {
        if (!type.Is(Model::StaticType())) stage.actors.push_back({static_cast<Renderer*>(&component), lineage});
    } else if (type.Is(Light::StaticType())) {
        stage.lights.emplace_back(static_cast<Light*>(&component));
    } else if (type.Is(Camera::StaticType())) {
        stage.cameras.emplace_back(static_cast<Camera*>(&component));
    } else if (type.Is(Ambience::StaticType()) && !stage.ambience) {
        stage.ambience = static_cast<Ambience*>(&component);
    }
}

void Walk(Stage& stage, const SceneObject& object, LayerMask lineage, int model) {
    if (!object.ActiveSelf()) return;
    lineage |= LayerBit(object.layer);
    if (const Ref<Model> own = object.Get<Model>()) {
        model = own->Enabled() ? Count(stage.actors) : DisabledModel;
        if (own->Enabled()) stage.actors.push_back({own, lineage});
    }
    for (const Ref<Component> component : object.Components()) {
        if (component && component->Enabled()) Enlist(stage, *component, lineage, model);
    }
    for (const Ref<SceneObject> child : object.Children()) Walk(stage, *child, lineage, model);
}

Stage Gather(const std::vector<Ref<SceneObject>>& roots) {
    Stage stage;
    for (const Ref<SceneObject> root : roots) Walk(stage, *root, 0, NoModel);
    std::ranges::stable_sort(stage.cameras, {}, [](Ref<Camera> camera) { return camera->depth; });
    return stage;
}

}  // namespace

Stage::Held::Held() {
    *heldStage = OfScene();
}

Stage::Held::~Held() {
    heldStage->reset();
}

std::shared_ptr<const Stage> Stage::OfScene() {
    return *heldStage ? *heldStage : std::make_shared<const Stage>(Gather(Scene::Roots()));
}

Stage Stage::Below(Ref<SceneObject> root) {
    return Gather({root});
}

}  // namespace Drawing
