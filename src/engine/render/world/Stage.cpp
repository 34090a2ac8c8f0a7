/*
 * Walks trees of scene objects and gathers the models, lone meshes, other renderers, lights,
 * cameras and the ambience in them. Walk and WalkOn call each other down the tree and pass on the
 * layers met so far and the model that meshes belong to. What a walk finds below a static model is
 * kept in its SolidCache and replayed until the content version of the model's object changes.
 * OfScene shares the held stage if there is one, and otherwise walks the scene at each call.
 */
#include "engine/render/world/Stage.h"

#include "engine/render/world/SolidCache.h"
#include "engine/scene/Scene.h"

namespace Drawing {
namespace {

// In place of an index among the actors.
constexpr int NoModel = -1, DisabledModel = -2;

AppStatic<std::shared_ptr<const Stage>> heldStage;
AppStatic<uint64_t> picturesHeld, heldPicture;

// A Mesh is a Renderer too, so its test goes first. It joins its model's actor, becomes an actor
// of its own without a model, and is left out under a disabled one. A Model is passed over, as
// Walk lists it.
void Enlist(Stage& stage, const ComponentType& type, Component& component, LayerMask lineage, int model) {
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

// The first model on the object, which its meshes and those below belong to.
const Model* ModelOn(const SceneObject& object) {
    const Model* found = nullptr;
    object.VisitComponents([&found](const ComponentType& type, Component& component) {
        if (!found && type.Is(Model::StaticType())) found = static_cast<const Model*>(&component);
    });
    return found;
}

void WalkOn(Stage& stage, const SceneObject& object, LayerMask lineage, int model);

// Adds what an earlier walk found below a static model, as a walk would now.
void Replay(Stage& stage, const SolidCache::Walked& walked, const SceneObject& top, int index) {
    stage.actors[index].meshes = walked.meshes;
    const LayerMask above = stage.actors[index].lineage;
    for (Stage::Actor actor : walked.actors) {
        // The layers above may differ from those at the kept walk, so the lineage starts from the
        // model's present one. An actor on a child of top adds that child's layer; one on top
        // itself adds nothing.
        actor.lineage = above;
        for (const SceneObject* at = actor.renderer->object.Get(); at && at != &top; at = at->Parent().Get())
            actor.lineage |= LayerBit(at->layer);
        stage.actors.push_back(std::move(actor));
    }
    stage.lights.insert(stage.lights.end(), walked.lights.begin(), walked.lights.end());
    stage.cameras.insert(stage.cameras.end(), walked.cameras.begin(), walked.cameras.end());
    if (!stage.ambience) stage.ambience = walked.ambience;
}

void Walk(Stage& stage, const SceneObject& object, LayerMask lineage, int model) {
    if (!object.ActiveSelf()) return;
    lineage |= LayerBit(object.layer);
    const Model* own = ModelOn(object);
    if (!own) return WalkOn(stage, object, lineage, model);
    // Passing on the outer index instead would hand these meshes to a model further up. Lights and
    // cameras below are still found.
    if (!own->Enabled()) return WalkOn(stage, object, lineage, DisabledModel);

    // A static model's scenery is most of what there is to walk, and stays as it is for long.
    const int index = Count(stage.actors);
    // Known by its index from here on, as the list may move in memory while it grows.
    stage.actors.push_back({const_cast<Model*>(own), lineage});
    if (!own->isStatic) return WalkOn(stage, object, lineage, index);
    SolidCache& cache = SolidCache::Kept(*own);
    if (cache.walked && cache.walked->version == object.ContentVersion())
        return Replay(stage, *cache.walked, object, index);

    // Counted after the model's own actor is added, so that the kept ranges leave it out.
    const auto actors = std::ssize(stage.actors), lights = std::ssize(stage.lights);
    const auto cameras = std::ssize(stage.cameras);
    const Ref<Ambience> earlier = std::exchange(stage.ambience, {});  // To learn of one below.
    WalkOn(stage, object, lineage, index);
    cache.walked = SolidCache::Walked{.version = object.ContentVersion(),
                                      .meshes = stage.actors[index].meshes,
                                      .actors = {stage.actors.begin() + actors, stage.actors.end()},
                                      .lights = {stage.lights.begin() + lights, stage.lights.end()},
                                      .cameras = {stage.cameras.begin() + cameras, stage.cameras.end()},
                                      .ambience = stage.ambience};
    // The first ambience found wins, so one from before this model takes its place back.
    if (earlier) stage.ambience = earlier;
}

// The components of an active object, and its children.
void WalkOn(Stage& stage, const SceneObject& object, LayerMask lineage, int model) {
    object.VisitComponents([&](const ComponentType& type, Component& component) {
        if (component.Enabled()) Enlist(stage, type, component, lineage, model);
    });
    for (const Ref<SceneObject> child : object.Children()) {
        if (const SceneObject* found = child.Get()) Walk(stage, *found, lineage, model);
    }
}

Stage Gather(const std::vector<Ref<SceneObject>>& roots) {
    Stage stage;
    for (const Ref<SceneObject> root : roots) Walk(stage, *root, 0, NoModel);
    // Stable, so that equal depths keep the order of the walk: 1, 0, 1 becomes 0 and then both 1s
    // as found.
    std::ranges::stable_sort(stage.cameras, {}, [](Ref<Camera> camera) { return camera->depth; });
    return stage;
}

}  // namespace

// The member poses is constructed before this body runs, so the parts are posed before the walk.
Stage::Held::Held() {
    *heldStage = OfScene();
    *heldPicture = ++*picturesHeld;
}

Stage::Held::~Held() {
    heldStage->reset();
    *heldPicture = 0;
}

uint64_t Stage::HeldPicture() {
    return *heldPicture;
}

std::shared_ptr<const Stage> Stage::OfScene() {
    return *heldStage ? *heldStage : std::make_shared<const Stage>(Gather(Scene::Roots()));
}

// The lineage starts empty at the root, so layers of objects above it do not count. The held stage
// is neither used nor changed.
Stage Stage::Below(Ref<SceneObject> root) {
    return Gather({root});
}

}  // namespace Drawing
