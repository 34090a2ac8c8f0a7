#pragma once

#include "engine/render/Sprite.h"
#include "match/MatchEvents.h"
#include "match/world/driver/LevelEnd.h"
#include "ui/framework/UIPanel.h"

class CharacterCtrl;
class G_LevelControl;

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
    void ShowEnd(MatchOverType type, ClientEndInfo endInfo);
    void SetReportOk(int index);

    void Btn_Back();
    void Btn_ShowCoinAd();
    void Btn_RealBack();
    void Btn_PFriendAdd();
    void Btn_Report();
    void Control_ExitShow() override {}

    COMPONENT(Panel_End, UIPanel, spr_title)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStep() override;

private:
    struct FriendAddInfo {
        std::string playerName;
        int pid = 0;
        Ref<SceneObject> obj;  // The add-friend button.
        Ref<SceneObject> report;
    };

    Routine EndDelayForEffect();
    void ShowTitle();
    Routine ShowTestCharAd();
    void ShowGameData();
    void ShowCoins();
    void ShowPlayers();
    Ref<SceneObject> AddPlayerRow(const CharacterCtrl& player, bool isMvp);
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
    std::vector<FriendAddInfo> list_pFriendAdd;
    Ref<G_LevelControl> levelCon;
    Ref<SceneObject> title, part1, part2;
};
