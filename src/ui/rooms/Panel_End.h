#pragma once

#include "engine/render/Sprite.h"
#include "match/MatchEvents.h"
#include "match/world/driver/LevelEnd.h"
#include "match/world/driver/ResultBoard.h"
#include "ui/framework/RowList.h"
#include "ui/framework/Screens.h"

class Image;
class Text;

// A line of the coins earned.
class EndScoreRow : public Component {
public:
    Part<Text> label, coin;
    COMPONENT(EndScoreRow, Component, label, coin)
};

// A player of the match.
class EndPlayerRow : public Component {
public:
    Part<SceneObject> me, hunter, mvp;
    Part<Image> charIcon;
    Part<Text> label;
    Part<Button> btn_report, btn_add;
    COMPONENT(EndPlayerRow, Component, me, hunter, mvp, charIcon, label, btn_report, btn_add)
};

// The result screen. It notes the outcome in the record of the last match, which is settled after the map is left,
// shows the coins and the players, and leads back to the lobby. It fits itself to a canvas of any reference size.
class Panel_End : public UIPanel {
public:
    using ClientEndInfo = GameData::LevelEnd::ClientEndInfo;

    static constexpr int AdCoins = 2000;

    std::array<Sprite, 2> spr_title;  // Won, lost.

    // Asks for the report dialog: the index for SetReportOk, the player's name and net id. The report buttons are
    // shown only while something listens.
    Event<int, std::string, int> OnReport;
    // Asks for the ranked result to be presented. The listener calls back when the player has seen it.
    Event<MatchRsltInfo, Callback<>> OnRankedResult;

    // Only the first call counts.
    void ShowEnd(MatchOverType type, ClientEndInfo endInfo, ResultBoard board);
    void SetReportOk(int index);

    void Btn_Back();
    void Btn_ShowCoinAd();
    void Btn_RealBack();
    // By the index of the other player.
    void Btn_PFriendAdd(int index);
    void Btn_Report(int index);
    void Control_ExitShow() override {}

    Part<SceneObject> title, titleRays, titleVideo, part1, part2, roomNoScore, gaming, data, btn_back, offerIcon;
    Part<Image> titleImage, titleIcon;
    Part<Text> titleText, coinText, offerCoin;
    Part<Button> btn_video;
    Part<EndScoreRow> scoreRow;
    Part<EndPlayerRow> playerRow;

    COMPONENT(Panel_End, UIPanel, spr_title, title, titleRays, titleVideo, part1, part2, roomNoScore, gaming, data,
              btn_back, offerIcon, titleImage, titleIcon, titleText, coinText, offerCoin, btn_video, scoreRow,
              playerRow)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStep() override;

private:
    void PrepareResult();
    Routine EndDelayForEffect();
    void ShowTitle();
    Routine ShowTestCharAd();
    void ShowGameData();
    void ShowCoins();
    void ShowPlayers();
    Routine ShowCoinFlyAndBackButton();
    void ToGameEndAD();
    void GrantAdCoins();
    Routine AdBackDelay();
    void FitToCanvas();

    bool isEnd = false;
    bool titleMove = false;
    bool isLeaving = false;  // The back button has been pressed.
    MatchOverType overType = MatchOverType::local;
    ClientEndInfo myEndInfo;
    ResultBoard board;
    RowList<EndScoreRow> scoreRows;
    RowList<EndPlayerRow> playerRows;
};
