#pragma once

#include "data/GameEnums.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

class Animation;
class ParticleSystem;

// The lobby's stage: the home screen's stand, the stand of the character screens, the line-up of a match and the
// delivery truck. A stand keeps its model, shown or not, until it is built again.
class MatchChar : public Component {
public:
    enum class CharShowType { main, charT, match, no };

    // One chicken's stand in the line-up.
    struct CkInfo {
        Ref<SceneObject> pos;  // Active while the seat is shown.
        Ref<SceneObject> model, cage;
        float timeCK = 0;  // Until it changes its way of idling.
        int aniNumCk = 0;  // That way: -1, 0 or 1.

        FIELDS(CkInfo, pos)
    };

    static constexpr int NoWeapon = -1;

    static Ref<MatchChar> Instance() { return Scene::FindCached<MatchChar>(); }

    Ref<SceneObject> lmPos, lm;
    std::array<CkInfo, 4> list_ck;
    Ref<SceneObject> charSkinPos, charSkin;
    Part<SceneObject> mainStandPos;
    // The stands of the home page, of the character screen and of the line-up, in the order of CharShowType.
    std::array<Part<SceneObject>, 3> showRoots;

    void SetChar(CharShowType type, bool show);

    // Builds body skin `index` on the main or the select stand, with a hunter's weapon `childIndex` and companions.
    void CreateMyCharSkin(bool isMain, CharGroupType gType, CharType cType, int index, int childIndex);
    void CreateLMWeapon(bool isMain, int index);
    // The main character strikes a pose.
    void ChanceCharMainAni();

    // The line-up. `ckIndex` is the chicken's CharType, which chooses the cage, and `type` its body skin.
    void CreateLm(int body, int weapon);
    void CreateCKOne(int index, int ckIndex, int type);
    void SetCK0Pos(bool isMe);  // The player's own chicken steps forward.
    void SetCharMainLight(CharGroupType gType);

    // The truck brings the box of that id.
    void TruckIn(int id);
    void TruckBoxOpen();
    void TruckOut();
    void ResetTruck();
    void TVStateChance(bool isShow);
    void PaperStateChance(bool isShow);

    COMPONENT(MatchChar, Component, lmPos, list_ck, charSkinPos, mainStandPos, showRoots, obj_cage, obj_charLight,
              ani_truck, obj_truckBoxPaper, obj_truckBox, eff_truckBox, obj_tvShow, obj_paper)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    Routine CharMainAniDelay();
    void ShowTruckBoxes(bool paper, bool normal);

    std::array<Ref<SceneObject>, CharTypeCount> obj_cage;  // Templates, by CharType.
    std::array<Ref<SceneObject>, 2> obj_charLight;         // By the player's side.
    Ref<Animation> ani_truck;
    Ref<SceneObject> obj_truckBoxPaper, obj_truckBox;
    Ref<ParticleSystem> eff_truckBox;
    Ref<SceneObject> obj_tvShow, obj_paper;

    Ref<SceneObject> obj_charMain;
    CharGroupType charMainGroup = CharGroupType::lm;
    std::vector<Ref<SceneObject>> charMainBoby, charBoby;  // The companions on the two stands.
};

// Takes the events of the truck's clips.
class TruckAni : public Component {
public:
    Event<> OnBoxReady;  // The truck has stopped, and its box may be opened.

    void StartOpenBox() { OnBoxReady(); }

    COMPONENT(TruckAni, Component)
};

// Widens its camera's view in a window narrower than the screens' reference size, as the canvas does, so that what
// stands on the stage keeps its place among the widgets.
class ShowroomLens : public Component {
public:
    float fieldOfView = 26;  // At the reference shape.

    COMPONENT(ShowroomLens, Component, fieldOfView)

protected:
    void OnLateStep() override;
};
