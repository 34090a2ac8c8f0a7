#pragma once

#include "data/text/TextKey.h"
#include "match/MatchRoster.h"
#include "ui/framework/Screens.h"

class Image;
class Text;

// One of the five places of a match that is forming: a question mark until a player takes it.
class UIMatchSlot : public Component {
public:
    Part<SceneObject> ask, shadow, okBack, ok;
    Part<Image> portrait, side;
    Part<Text> txt_name;
    COMPONENT(UIMatchSlot, Component, ask, shadow, okBack, ok, portrait, side, txt_name)
};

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

    // The line-up of a search.
    Part<SceneObject> obj_back1, btn_myOk, busy, btn_back1;
    Part<Text> txt_lineUpTitle;
    Part<UIMatchSlot> slot_lm;
    std::array<Part<UIMatchSlot>, MatchRoster::ChickenCount> slot_ck;
    // A question in a window, or the countdown on a band across the screen.
    Part<SceneObject> obj_back, band, reason, btn_back, btn_ok, btn_notOk;
    Part<Text> txt_title, txt_info;

    COMPONENT(Panel_Match, UIPanel, obj_back1, btn_myOk, busy, btn_back1, txt_lineUpTitle, slot_lm, slot_ck, obj_back,
              band, reason, btn_back, btn_ok, btn_notOk, txt_title, txt_info)

protected:
    void OnStep() override;
    void OpenSound() override {}

private:
    // One of the five places of a match.
    struct PlayerInfo {
        void Ask();
        void Take(const MatchRoster::PlayerInfo& player);

        std::optional<int> netId;
        Ref<UIMatchSlot> obj;
    };

    void ShowLineUp(NumberedText title);
    void ShowMessage(const std::string& title, std::string clockFormat);
    void ShowClock();
    Routine BtnNotOkDelay();

    MatchState matchState = MatchState::no;
    bool isTimeAdd = true;
    float matchTime = 0;
    std::string matchString;                                 // What the clock is written into.
    std::array<PlayerInfo, MatchRoster::PlayerCount> slots;  // The hunter's is first.
};
