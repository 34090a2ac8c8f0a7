#pragma once

#include "playerdata/progress/RankedHours.h"
#include "ui/framework/Screens.h"

class ChoiceCard;
class Text;

// The mode chooser behind the play button: first a mode, and for a quick match then a side.
class Panel_GameMode : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelGameMode";
    enum class ModeStep { mode, group };

    // The screens of the other two modes listen to these. A mode that nobody serves has no button.
    Event<> OnRoomChosen, OnSeasonChosen;

    void Btn_Match();
    void Btn_Room();
    void Btn_VS();
    void Btn_ToLM();
    void Btn_ToCK();
    void Btn_Back();
    void Control_ExitShow() override { Btn_Back(); }

    Part<SceneObject> mode, group, titleMode, titleGroup;
    Part<ChoiceCard> card_room, card_vs, card_ck;
    Part<SceneObject> vsLockTime;
    Part<Text> txt_vsLockTime;
    Part<SceneObject> rect_match, rect_lm;  // The quick match's card and the hunters' side.

    COMPONENT(Panel_GameMode, UIPanel, mode, group, titleMode, titleGroup, card_room, card_vs, card_ck, vsLockTime,
              txt_vsLockTime, rect_match, rect_lm)

protected:
    void OnCreate() override;
    void OnStep() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SetLevelLocks(int playerLevel);
    void ShowRoomLock();
    void ShowStep(ModeStep step);
    void ShowRankedHours(std::optional<PlayerData::RankedWindow> nextWindow);

    ModeStep modeStep = ModeStep::mode;
    bool VSLevelIsOk = false;  // The level has come and set the locks.
    bool VSLevelIsOpen = false;
    bool roomLevelIsOpen = false;
    std::optional<PlayerData::RankedWindow> VSTime;  // The hours to wait for, while ranked play is closed.
};

// The two sides on their own.
class Panel_SelectGroup : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelSelectGroup";
    enum class SelectGroupType { no, lm, ck };

    void Btn_ToLM();
    void Btn_ToCK();
    void Btn_Back();

    Part<ChoiceCard> card_lm, card_ck;

    COMPONENT(Panel_SelectGroup, UIPanel, card_lm, card_ck)

protected:
    void OnCreate() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SetSelectGroupType(SelectGroupType side);

    bool ckIsOpen = false;
};
