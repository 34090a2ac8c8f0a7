#pragma once

#include "engine/scene/Component.h"

// A scene's tree of badges: switching one also shows or hides those above it, each of which is on while any of its
// children is. Empty and unknown objects are ignored.
class UIManager : public Component {
public:
    static Ref<UIManager> Instance();

    // A badge may be added before its parent.
    void Tint_Add(Ref<SceneObject> obj, Ref<SceneObject> parent, bool show);
    void Tint_Show(Ref<SceneObject> obj, bool show);
    void Tint_Remove(Ref<SceneObject> obj);

    COMPONENT(UIManager, Component)

private:
    struct TintInfo {
        bool show = false;
        Ref<SceneObject> parent;
    };

    OrderedMap<Ref<SceneObject>, TintInfo> dic_tint;
};
