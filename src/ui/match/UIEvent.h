#pragma once

#include "match/MatchEvents.h"
#include "ui/match/HudParts.h"

class G_Repair;
class HudBarLabel;
class HudClipLabel;
class HudDoorLabel;
class HudGearLabel;
class HudIndicator;
class UILevel;

// The labels that follow things in the world, and the indicators around the player that point at things far away.
class UIEvent : public Component {
public:
    using WarningType = MatchWarningType;

    std::array<Color, 5> color_spr;     // By WarningType.
    std::array<Sprite, 5> spr_warning;  // A character is shown by its portrait instead.

    void Show(bool isShown) { show->SetActive(isShown); }
    bool IsShow() const { return show->ActiveSelf(); }

    void ShowGearOne(int index, bool isShown, Ref<SceneObject> gear, float progressLeft);
    void ShowDoorOne(int index, bool isShown, Ref<SceneObject> door, bool isOpen);
    void ShowObsRepairOne(int index, Ref<SceneObject> obstacle, bool isShown);

    // Answers the character's label of that type; empty if it has never been shown.
    Ref<SceneObject> ShowInfoOne(bool isShown, Ref<CharacterCtrl> character, DataUI::SInfoType type);
    void ResetShowInfoOne(Ref<SceneObject> label, float value);

    // A target has one indicator, which keeps the look that it was first shown with.
    void ShowWarningOne(Ref<SceneObject> target, bool isShown, WarningType type, CharType charType = CharType::no);
    void ShowPowerClipOne(Ref<CharacterCtrl> character, int clipId);
    void InitRepairOne(Ref<G_Repair> repair);

    // Once a frame, after the HUD's poll.
    void Refresh();
    // The parts of the HUD that marks keep out from under, in pixels from the bottom left. Found once a frame: every
    // name and indicator asks.
    const std::vector<Rect>& PanelRects() const;

    Part<SceneObject> show;
    // The hidden templates of the labels and indicators.
    Part<HudGearLabel> gearTemplate;
    Part<HudDoorLabel> doorTemplate;
    Part<HudBarLabel> infoTemplate;  // A bar over a character, and over the repairman's obstacles.
    Part<SceneObject> repairTemplate;
    Part<HudClipLabel> clipTemplate;
    Part<HudIndicator> indicatorTemplate;
    Part<Text> distanceTemplate;     // An indicator's distance, under its disc.
    Part<SceneObject> obj_dirShark;  // The paw over a player whom the dog has hit.

    COMPONENT(UIEvent, Component, color_spr, spr_warning, show, gearTemplate, doorTemplate, infoTemplate,
              repairTemplate, clipTemplate, indicatorTemplate, distanceTemplate, obj_dirShark)

protected:
    void OnCreate() override;

private:
    struct ItemLabel {
        Ref<SceneObject> rect;
        float value = -1;
        Ref<SceneObject> item;  // That it stands over, lifted so.
        Vec3 lift{0};
    };
    struct ShowInfo {
        Ref<SceneObject> rect;
        Ref<Image> bar;
        DataUI::SInfoType type;
    };
    struct WarningInfo {
        Ref<SceneObject> rect, info, back;
        Ref<Text> text;  // In the layer over all indicators, shown with its indicator.
        int distance = -1;

        void SetShown(bool isShown) const;
    };
    struct PowerClipInfo {
        Ref<SceneObject> obj, rect;
        float up = 0, time = 0;
    };
    struct RepairInfo {
        Ref<G_Repair> repair;
        Ref<SceneObject> rect;
        Ref<Image> bar;
    };

    // The labels' states follow the match in every step; their places on the screen are worked out for a picture.
    void LayOutLabels();
    // Null unless it is shown.
    ItemLabel* KeepItemLabel(std::vector<ItemLabel>& labels, int index, bool isShown, Ref<SceneObject> source,
                             Ref<SceneObject> item, Vec3 lift = {});
    Vec3 GearLabelLift(Ref<SceneObject> gear) const;
    void KeepStatusLabels();
    void PlaceStatusLabels();
    struct Area {
        Vec2 centre, half;  // In the markers' units, from the player.
    };
    std::optional<Area> OwnNameArea() const;
    std::vector<Area> PanelAreas() const;
    void MoveIndicators();
    void LayOutIndicators();
    void CountDownPopUps();
    void KeepRepairLabels();

    Ref<UILevel> uiLevel;
    std::vector<ItemLabel> list_gear, list_door, list_obsRepair;
    OrderedMap<Ref<CharacterCtrl>, std::vector<ShowInfo>> dic_sInfo;
    OrderedMap<Ref<SceneObject>, WarningInfo> dic_warning;
    std::vector<PowerClipInfo> list_powerClip;
    std::vector<RepairInfo> list_repair;

    mutable std::vector<Rect> panelRects;
    mutable int panelRectsFrame = -1;
    bool areIndicatorsDue = false;  // Asked of the next picture.
    bool areLabelsDue = false;
};
