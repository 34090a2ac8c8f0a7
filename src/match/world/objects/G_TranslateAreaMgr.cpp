/*
 * Tells which way a moving floor carries a point: the manager asks the areas in list order and
 * takes the direction of the first that covers it. A switch writes its own flag into its areas on
 * the first frame and at each hit.
 */
#include "match/world/objects/G_TranslateAreaMgr.h"

DEFINE_COMPONENT(G_TranslateAreaCtrl)
DEFINE_COMPONENT(G_TranslateAreaMgr)
DEFINE_COMPONENT(G_TranslateAreaSwitch, HitSwitch)

Vec3 G_TranslateAreaCtrl::GetTranslateDir() const {
    if (Paths.size() < 3) return {};
    const Vec3 direction = Normalized(Paths[1]->Position() - Paths[0]->Position());
    return IsReverse ? -direction : direction;
}

bool G_TranslateAreaCtrl::Covers(Vec3 point) const {
    const auto isNear = [&](Ref<SceneObject> path) { return Distance(path->Position(), point) < PathRadius; };
    // The point must be near the object and also near at least one path point. Both limits are
    // exclusive, so a radius of 0 covers nothing.
    return Distance(object->Position(), point) < MainRadius && std::ranges::any_of(Paths, isNear);
}

Vec3 G_TranslateAreaMgr::CheckMoveDir(Vec3 point) const {
    for (const Ref<G_TranslateAreaCtrl> area : AllAreas) {
        if (area->Covers(point)) return area->GetTranslateDir();
    }
    return {};
}

void G_TranslateAreaSwitch::HitSwitch() {
    IsReverse = !IsReverse;
    Apply();
}

void G_TranslateAreaSwitch::Apply() const {
    for (const Ref<G_TranslateAreaCtrl> area : RelateTransAreas) area->IsReverse = IsReverse;
}
