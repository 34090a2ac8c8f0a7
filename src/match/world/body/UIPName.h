#pragma once

#include <optional>
#include "data/GameEnums.h"

#include "engine/scene/Component.h"

class Camera;

// The name above a character, on an object with a WorldText. Children: "CanCopy", and "CLevelIcon" with a sprite.
// Names that would cover each other on the screen stand one over another, the lowest where it belongs. A name that
// would lie under a panel of the HUD, as by the top edge under the top bar, is held just below it, and those of a crowd
// there stand one under another, the highest nearest to the panel. One that would run off a side of the screen while
// its character is on it is held inside that side. Names are placed only for a picture, all together, and only those
// on the screen make way for each other; a run that draws nothing leaves each where it was put.
class UIPName : public Component {
public:
    void InitPNameOne(CharType type, const std::string& name, int level);
    void ShowPNameInfo(bool show) { object->SetActive(show); }
    // Not up, it is put far out of sight.
    void UpNamePos(bool up);
    void ShowCopySkill(bool show);
    // Out of play the name leaves its character, which may still be moved, and stands over the body that it left
    // behind, wherever that goes.
    void StandOver(Ref<SceneObject> body) { this->body = body; }
    // Turns every name to the camera and places it as the next picture will show it, unless nothing has moved since
    // the last time.
    static void PlaceAll();

    COMPONENT(UIPName, Component)

protected:
    void OnCreate() override { ShowCopySkill(false); }
    void OnLateStep() override;

public:
    struct Seen;

private:
    void Face(bool isInMapView);
    // In metres: up from where it belongs, and across the view in the world.
    struct Shift {
        float lift = 0;
        Vec3 aside{0};
    };
    void Place(float lift, Vec3 aside = Vec3{0});
    float BaseLift() const;
    std::optional<Rect> BaseRect(const Camera& camera) const;  // Before it makes way for anything.
    Shift ShiftTo(const Camera& camera, const Rect& own, const Rect& held) const;
    bool IsOwnerOnScreen(const Camera& camera) const;
    // What it stands over: its character's body once out of play, its character before.
    Ref<SceneObject> Anchor() const { return body ? body : object->Parent(); }

    Ref<SceneObject> body;

    float height = 0;
    bool isUp = true;
    bool isPlacementDue = false;  // Asked of the next picture.
};
