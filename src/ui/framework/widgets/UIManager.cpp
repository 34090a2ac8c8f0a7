/*
 * Keeps each badge's parent and on state in one map and carries a change upward. Tint_Show sets
 * one badge, works out its parent's state from the entries that name that parent, and climbs on
 * until a parent is not in the map.
 */
#include "ui/framework/widgets/UIManager.h"

#include "engine/scene/Scene.h"

DEFINE_COMPONENT(UIManager)

Ref<UIManager> UIManager::Instance() {
    const auto existing = Scene::FindCached<UIManager>();
    return existing ? existing : SceneObject::Create("UIManager")->Add<UIManager>();
}

void UIManager::Tint_Add(Ref<SceneObject> obj, Ref<SceneObject> parent, bool show) {
    if (!obj) return;
    // A badge named as its own parent is stored as one without a parent.
    dic_tint[obj].parent = parent == obj ? nullptr : parent;
    Tint_Show(obj, show);
}

void UIManager::Tint_Show(Ref<SceneObject> obj, bool show) {
    dic_tint.Remove(nullptr);  // The badges that were destroyed.
    // Counted, in case the parents form a ring.
    for (size_t steps = dic_tint.size(); steps > 0 && dic_tint.Contains(obj); --steps) {
        dic_tint.At(obj).show = show;
        const Ref<SceneObject> parent = dic_tint.At(obj).parent;
        obj->SetActive(show);
        obj = parent;
        // Turning off one of two lit children leaves the parent lit.
        show = std::ranges::any_of(
            dic_tint, [&](const auto& entry) { return entry.second.parent == parent && entry.second.show; });
    }
}

void UIManager::Tint_Remove(Ref<SceneObject> obj) {
    dic_tint.Remove(obj);
}
