/*
 * Turns an effect's enum value into a playing scene object. Three lists of prefabs come from one
 * XML file, and an enum value is the position in its list. The Create methods let Pick choose the
 * prefab, then go through CreateAsChild for an effect that hangs on a parent or CreateAt for one
 * that stands at a pose. Both helpers end in the matching static Set method, which places the
 * object and calls Start.
 */
#include "data/tables/DataEffect.h"

#include "data/tables/G_EffectDestory.h"
#include "data/tables/Table.h"
#include "engine/anim/ParticleSystem.h"

namespace {

DataEffect Load() {
    const XmlNode root = XmlNode::Load("AssetData/DataEffect");
    // The three lists have the same type and are filled by position, so their order here must be
    // the order in which the class declares them. A swap would still compile and show the wrong
    // effects.
    return {Table::ReadByName<Prefab>(root.Child("list_effectScene"), DataEffect::EffectScene::count),
            Table::ReadByName<Prefab>(root.Child("list_effectLM"), DataEffect::EffectLM::count),
            Table::ReadByName<Prefab>(root.Child("list_effectCK"), DataEffect::EffectCK::count)};
}

// A value outside the list is logged and gives an empty prefab. The create helpers answer that
// with an empty reference, so a gap in the table costs one effect and leaves the caller running.
template <class Enum>
Prefab Pick(const std::vector<Prefab>& list, std::string_view listName, Enum type) {
    const int index = static_cast<int>(type);
    if (HasIndex(list, index)) return list[index];
    Log::Error("Effect {} 列表越界！{}", listName, index);
    return {};
}

Ref<SceneObject> CreateAsChild(const Prefab& prefab, Ref<SceneObject> parent, bool autoDes) {
    if (!prefab) return {};
    const Ref<SceneObject> effect = Instantiate(prefab, parent);
    DataEffect::SetEffectToChild(effect, parent, autoDes);
    return effect;
}

Ref<SceneObject> CreateAt(const Prefab& prefab, Vec3 position, Quat rotation, bool autoDes) {
    // This test has to come before the object is made, because SetEffectPos uses the object
    // without checking it.
    if (!prefab) return {};
    const Ref<SceneObject> effect = Instantiate(prefab, position, rotation);
    DataEffect::SetEffectPos(effect, position, rotation, autoDes);
    return effect;
}

// Shared last step of both Set methods. An object without a ParticleSystem of its own is still
// placed and, with autoDes, still gets its G_EffectDestory; only Play is skipped.
void Start(Ref<SceneObject> effect, bool autoDes) {
    if (autoDes) effect->Add<G_EffectDestory>();
    if (const auto particles = effect->Get<ParticleSystem>()) particles->Play();
}

}  // namespace

const DataEffect& DataEffect::Instance() {
    return Table::Cached<DataEffect>(Load);
}

Ref<SceneObject> DataEffect::CreateSceneEffectToChild(Ref<SceneObject> spParent, EffectScene type, bool autoDes) const {
    return CreateAsChild(Pick(list_effectScene, "Scene", type), spParent, autoDes);
}

Ref<SceneObject> DataEffect::CreateSceneEffect(Ref<SceneObject> spParent, EffectScene type, bool autoDes) const {
    // The pose is read before the prefab is tested, so spParent must refer to an object even when
    // the table has no such effect.
    return CreateAt(Pick(list_effectScene, "Scene", type), spParent->Position(), spParent->Rotation(), autoDes);
}

Ref<SceneObject> DataEffect::CreateSceneEffect(Vec3 pos, EffectScene type, bool autoDes) const {
    return CreateAt(Pick(list_effectScene, "Scene", type), pos, {}, autoDes);
}

Ref<SceneObject> DataEffect::CreateLMEffectToChild(Ref<SceneObject> spParent, EffectLM type, bool autoDes) const {
    return CreateAsChild(Pick(list_effectLM, "LM", type), spParent, autoDes);
}

Ref<SceneObject> DataEffect::CreateLMEffect(Ref<SceneObject> spParent, EffectLM type, bool autoDes) const {
    return CreateAt(Pick(list_effectLM, "LM", type), spParent->Position(), spParent->Rotation(), autoDes);
}

Ref<SceneObject> DataEffect::CreateLMEffect(Vec3 pos, EffectLM type, bool autoDes) const {
    return CreateAt(Pick(list_effectLM, "LM", type), pos, {}, autoDes);
}

Ref<SceneObject> DataEffect::CreateCKEffectToChild(Ref<SceneObject> spParent, EffectCK type, bool autoDes) const {
    return CreateAsChild(Pick(list_effectCK, "CK", type), spParent, autoDes);
}

Ref<SceneObject> DataEffect::CreateCKEffect(Ref<SceneObject> spParent, EffectCK type, bool autoDes) const {
    return CreateAt(Pick(list_effectCK, "CK", type), spParent->Position(), spParent->Rotation(), autoDes);
}

Ref<SceneObject> DataEffect::CreateCKEffect(Vec3 pos, EffectCK type, bool autoDes) const {
    return CreateAt(Pick(list_effectCK, "CK", type), pos, {}, autoDes);
}

void DataEffect::SetEffectToChild(Ref<SceneObject> obj, Ref<SceneObject> spParent, bool autoDes) {
    obj->AttachTo(spParent);
    Start(obj, autoDes);
}

void DataEffect::SetEffectPos(Ref<SceneObject> obj, Vec3 pos, Quat ro, bool autoDes) {
    obj->SetPosition(pos);
    obj->SetRotation(ro);
    // Overrides whatever scale the object came with. SetEffectToChild leaves the scale alone.
    obj->SetLocalScale(1);
    Start(obj, autoDes);
}
