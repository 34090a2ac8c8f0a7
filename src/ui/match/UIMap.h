#pragma once

#include <optional>

#include "ui/match/HudParts.h"

class G_BoomGroup;
class G_Trap;
class MapBoomMarker;
class MapPlayerMarker;
class MapChickenMarker;
class MapDoorMarker;
class MapGearMarker;
class MapHunterMarker;
class UILevel;

// The markers over the overview, which is the match camera zoomed out. It also keeps, open or closed, which chickens
// are revealed to the hunter. A chicken's index is its place in the driver's list; a wrong one is ignored.
class UIMap : public Component {
public:
    void Show(bool isShown) { show->SetActive(isShown); }
    bool IsShow() const { return show->ActiveSelf(); }

    void SetGameTime(float secondsLeft);
    void ShowGearOne(int index, Ref<SceneObject> gear, float hp);
    void ShowGearWarning(int index, bool isShown);
    void SetGearOneShow(int index);
    void ShowDoorOne(int index, Ref<SceneObject> door, bool isOpen);
    void ShowObsRepairOne(int index, Ref<SceneObject> obstacle, bool isShown);
    void BoomAdd(Ref<G_BoomGroup> pile);

    void InitCKOne(std::string_view name, CharType type, bool isOwn);
    void ShowCKOne(int index, Ref<SceneObject> body, Hud::ChickenStatus status);
    void InitLMOne(std::string_view name, CharType type, bool isOwn);
    void ShowLMOne(Ref<SceneObject> hunter);

    void SkillShowLm(bool isShown);
    void ShowAllCk(bool isShown) { allCkShow = isShown; }
    void StateShowCk(int index, int state);  // -1 on the hook, 1 down, else 0.
    void SkillShowCkTime(int index, bool isShown);
    void SkillShowCkForever(int index, bool isShown, bool isHong);
    // The player's own chicken is shown to the hunter for a while, and the sign over it says so.
    bool IsOwnSeen() const { return isOwnSeen; }

    // Once a frame, after the HUD's poll. The labels make way for each other before a picture.
    void Refresh();

    Part<SceneObject> show;
    // The hidden templates of the markers, and the clock's plate, which stays above them.
    Part<MapGearMarker> gearTemplate;
    Part<MapDoorMarker> doorTemplate;
    Part<SceneObject> repairTemplate, trapTemplate;
    Part<MapBoomMarker> boomTemplate;
    Part<MapChickenMarker> ckTemplate;
    Part<MapHunterMarker> lmTemplate;
    Part<SceneObject> timePlate;
    Part<Text> txt_time;

    COMPONENT(UIMap, Component, show, gearTemplate, doorTemplate, repairTemplate, trapTemplate, boomTemplate,
              ckTemplate, lmTemplate, timePlate, txt_time)

protected:
    void OnCreate() override;

private:
    struct CKShowInfo {
        int state = 0;
        bool forever = false;   // By the bird or the dog.
        bool hongGame = false;  // For standing still too long.
        bool time = false;
    };
    struct ChickenMarker {
        Ref<MapChickenMarker> rect;
        CKShowInfo reveal;
        std::optional<Hud::ChickenStatus> shown;
        Ref<SceneObject> pointedAt;  // By the hunter's indicator.
        Vec2 home;                   // Where it belongs, before markers that stand together are spread.
    };
    struct GearMarker {
        Ref<MapGearMarker> rect;
        std::optional<float> hp;
    };
    struct DoorMarker {
        Ref<MapDoorMarker> rect;
        std::optional<bool> isOpen;
    };
    struct TrapInfo {
        Ref<SceneObject> rect;
        Vec3 pos;
    };
    struct BoomGroupRectInfo {
        Ref<MapBoomMarker> rect;
    };

    bool ViewerIsHunter() const;
    template <class T>
    Ref<T> CreateMarker(Ref<T> source) const;
    void ShowPlayer(MapPlayerMarker& marker, std::string_view name, CharType type, bool isOwn) const;
    GearMarker& GearAt(int index);
    void ShowReveal(ChickenMarker& marker, const CharacterCtrl& chicken);
    void LayOut();
    void SpreadPlayerMarkers(const std::vector<Rect>& panels, const std::vector<Rect>& things);
    std::vector<Rect> SpreadThingLabels(const std::vector<Rect>& panels, const std::vector<Rect>& pins);
    Rect PlateArea() const;
    std::vector<Rect> PanelsOver() const;
    // Farther: how much farther it goes to keep off the others too; with it, a box that lies clear of the panels but
    // not of the others moves as well.
    Vec2 BesidePanels(Vec2 centre, Vec2 halfSize, const std::vector<Rect>& panels, const std::vector<Rect>& others,
                      std::optional<float> farther = {}) const;
    void OnTrapCreated(Ref<G_Trap> trap, Vec3 position);
    void OnTrapTriggered(Ref<G_Trap> trap);

    Ref<UILevel> uiLevel;
    Ref<MapHunterMarker> rect_lm;
    Vec2 lmHome;
    int timeLast = -1;
    bool allCkShow = false;
    bool isOwnSeen = false;
    bool isLayoutDue = false;  // Asked of the next picture.
    std::vector<ChickenMarker> list_ck;
    std::vector<GearMarker> list_gear;
    std::vector<DoorMarker> list_door;
    std::vector<Ref<SceneObject>> list_obsRepair;
    OrderedMap<Ref<G_Trap>, TrapInfo> list_trap;
    OrderedMap<Ref<G_BoomGroup>, BoomGroupRectInfo> dic_Boom;
};
