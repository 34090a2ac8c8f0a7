#pragma once

#include "playerdata/progress/RankedHours.h"
#include "ui/framework/UIPanel.h"

// The mode chooser behind the play button: first a mode, and for a quick match then a side.
class Panel_GameMode : public UIPanel {
public:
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

    COMPONENT(Panel_GameMode, UIPanel)

protected:
    void OnCreate() override;
    void OnStep() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SetLevelLocks(int playerLevel);
    void ShowStep(ModeStep step);
    void ShowRankedHours(std::optional<PlayerData::RankedWindow> nextWindow);

    ModeStep modeStep = ModeStep::mode;
    Ref<SceneObject> rect_room, rect_vs, rect_ck;
    bool VSLevelIsOpen = false;
    std::optional<PlayerData::RankedWindow> VSTime;  // The hours to wait for, while ranked play is closed.
};

// The two sides on their own.
class Panel_SelectGroup : public UIPanel {
public:
    enum class SelectGroupType { no, lm, ck };

    void Btn_ToLM();
    void Btn_ToCK();
    void Btn_Back();

    COMPONENT(Panel_SelectGroup, UIPanel)

protected:
    void OnCreate() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void SetSelectGroupType(SelectGroupType side);

    Ref<SceneObject> rect_lm, rect_ck;
    bool ckIsOpen = false;
};
