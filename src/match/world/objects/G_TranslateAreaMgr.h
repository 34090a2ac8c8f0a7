#pragma once

#include "engine/scene/Component.h"

// A moving floor. It runs from its first path point toward its second, and needs at least three.
class G_TranslateAreaCtrl : public Component {
public:
    std::vector<Ref<SceneObject>> Paths;
    float MainRadius = 0;  // Around the object.
    float PathRadius = 0;  // Around each path point.
    bool IsReverse = false;

    Vec3 GetTranslateDir() const;
    bool Covers(Vec3 point) const;

    COMPONENT(G_TranslateAreaCtrl, Component, Paths, MainRadius, PathRadius, IsReverse)
};

// The moving floors of a map.
class G_TranslateAreaMgr : public Component {
public:
    std::vector<Ref<G_TranslateAreaCtrl>> AllAreas;

    // The direction of the first floor there, or zero.
    Vec3 CheckMoveDir(Vec3 point) const;

    COMPONENT(G_TranslateAreaMgr, Component, AllAreas)
};

// Reverses some moving floors. Its setting wins over their own.
class G_TranslateAreaSwitch : public Component {
public:
    std::vector<Ref<G_TranslateAreaCtrl>> RelateTransAreas;
    bool IsReverse = false;

    void HitSwitch();

    COMPONENT(G_TranslateAreaSwitch, Component, RelateTransAreas, IsReverse)

protected:
    void OnFirstFrame() override { Apply(); }

private:
    void Apply() const;
};
