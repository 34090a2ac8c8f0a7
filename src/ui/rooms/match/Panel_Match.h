#pragma once

#include "match/MatchRoster.h"
#include "ui/framework/Screens.h"

// Shows how the search stands, asks the player to confirm a match, and counts down to the map. UIMatch tells it what
// to show; it only keeps its own clock.
class Panel_Match : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelMatch";
    using MatchState = MatchRoster::MatchState;

    void Init(Ref<SceneObject> tf_parent) override;
    // The clock starts at `timeNow`, and runs up with `addTime` and down without.
    void SetShow(MatchState state, bool addTime, float timeNow);
    void InitPlayers(const std::vector<MatchRoster::PlayerInfo>& players);
    void ShowPlayerMatchOk(int netId);
    void SetMatchMyOk();

    void Btn_MatchOk();
    void Btn_MatchNotOk();
    void Btn_Back();
    void Control_ExitShow() override;

    COMPONENT(Panel_Match, UIPanel)

protected:
    void OnStep() override;
    void OpenSound() override {}

private:
    // One of the five places of a match.
    struct PlayerInfo {
        void Ask();
        void Take(const MatchRoster::PlayerInfo& player);

        std::optional<int> netId;
        Ref<SceneObject> obj;
    };

    void ShowLineUp(int titleText);
    void ShowMessage(int titleText, std::string clockFormat);
    void ShowClock();
    Routine BtnNotOkDelay();

    MatchState matchState = MatchState::no;
    bool isTimeAdd = true;
    float matchTime = 0;
    std::string matchString;                                 // What the clock is written into.
    Ref<SceneObject> obj_back;                               // The message box.
    Ref<SceneObject> obj_back1;                              // The line-up box.
    std::array<PlayerInfo, MatchRoster::PlayerCount> slots;  // The hunter's is first.
};
