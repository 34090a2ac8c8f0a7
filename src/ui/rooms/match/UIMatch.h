#pragma once

#include "data/GManager.h"
#include "engine/scene/Scene.h"
#include "match/MatchRoster.h"
#include "ui/framework/UIModule.h"

class Button;
class Image;
class LineUpRow;
class MatchSkill;
class Text;

// Carries the player from the choice of a side through the search and the character select to the loading of the map.
// It talks to no server. It raises events, and the authority (the match client, or LocalMatch) answers through the
// Net_ operations, often before the event has returned.
class UIMatch : public UIModule {
public:
    using MatchState = MatchRoster::MatchState;
    using PlayerInfo = MatchRoster::PlayerInfo;
    using PowerClipInfo = MatchRoster::PowerClipInfo;
    using Skins = std::vector<SkinInfoInGame>;

    enum class MatchStep { wait, match, charSelect };

    using LastGameInfo = MatchRoster::LastGameInfo;

    static constexpr float ConfirmSeconds = 30;
    static constexpr float SelectSeconds = 45;
    static constexpr float LastSeconds = 6;  // Of the selection, in which nothing can be changed any more.
    static constexpr int testCharCoinNum = 300;

    static Ref<UIMatch> Instance() { return Scene::FindCached<UIMatch>(); }

    std::vector<PlayerInfo> list_player;  // The local player is first.
    MatchState matchState = MatchState::no;
    MatchStep matchStep = MatchStep::wait;
    bool isNetMatch = false;
    float cTypeTimeShow = 0;  // Seconds left to choose.
    Ref<MatchSkill> powerAndPlayerSkill;

    // ---- Requests to the authority. ----

    Event<PlayerInfo> Net_OnStartMatch;
    Event<> Net_OnMyQuitMatch;
    Event<> Net_RunLocalMatch;  // While nothing listens, LocalMatch is asked directly.
    Event<> Net_OnMyMatchOk;
    Event<PlayerInfo> Net_OnCTypeChance;
    Event<Skins> Net_OnUpMySkin;
    Event<PowerClipInfo> Net_OnMyPowerClipChance;
    Event<int> Net_OnMyTalentChance;
    Event<PlayerInfo, bool> Net_OnMyAllOk;
    Event<> OnMatchReset;  // Whatever was being set up is over.

    void Init() override;
    void Control_ExitShow() override;

    // ---- The search. ----

    void StartUseLM();
    void StartUseCK();
    void CheakNet(int gType);
    void MyMatchOk();
    void ResetMatchData();

    // An empty list keeps the roster.
    void Net_MatchIsOK(std::vector<PlayerInfo> players, int myNetId, bool isReRe);
    void Net_PlayerMatchOk(int netId);
    void Net_MatchAnyPlayerNoOk();
    // Back to the home screen. Unless the player left by choice (`isBack`), it counts as dropping out.
    void Net_MatchKickMe(const std::string& info, bool isBack);
    // Ends the set-up and loads the lobby anew.
    void Net_BackToSelection();
    void Net_SetToLocalGame(CharGroupType gType, GameRoomType roomType);
    void Net_MyMatchUnlink();
    // The search's link was lost before its match formed: it goes on, counting afresh, on a new link.
    void Net_SearchAgain();
    // And no new link could be had: back to the home screen, with the reason and without a penalty.
    void Net_SearchLinkLost();
    void Net_SetCanMatch();
    // The match that was being set up cannot begin, and its link has ended: the player is told, and goes back to the
    // lobby.
    void Net_MatchCannotStart();

    // ---- The character select. ----

    // With `isTestChar` the character is not the player's, and is only offered for a trial.
    void Tg_CType(CharType cType, bool isTestChar);
    void UpMySkin(CharType cType);
    void SetMyChancePowerClip(int index, int level);
    void UpMyTalentChance(int id);
    void Btn_MyCtypeOk();
    void MyAllNotOk();
    void Btn_TestCharCoin();
    void Btn_TestCharAd();

    void Net_SetMatchOk(std::vector<PlayerInfo> players, int myNetId);
    // Reports about players who are not in the roster are ignored.
    void Net_PlayerChanceCType(const PlayerInfo& info);
    void Net_PlayerChanceSkin(int netId, const Skins& skinInfo);
    void Net_PlayerChancePowerClip(int netId, PowerClipInfo info);
    void Net_PlayerChanceTalent(int netId, const MatchRoster::Talents& talent);
    void Net_PlayerAllOk(int netId, bool isOk);
    void Net_SetLevelScene(int sceneId);
    void Net_RelinkLastGame(const LastGameInfo& lgInfo);

    Part<LineUpRow> rect_lm;
    std::array<Part<LineUpRow>, MatchRoster::ChickenCount> rect_listCk;
    Part<Text> txt_time;
    // The offer of a trial of a character that is not the player's.
    Part<SceneObject> rect_testChar;
    Part<Image> img_testChar;
    Part<Text> txt_testChar, txt_testCharCoin;
    Part<Button> btn_testCharCoin, btn_testCharVideo;

    Part<SceneObject> btn_ok;  // Takes the character chosen.
    COMPONENT(UIMatch, UIModule, rect_lm, rect_listCk, txt_time, rect_testChar, img_testChar, txt_testChar,
              txt_testCharCoin, btn_testCharCoin, btn_testCharVideo, btn_ok)

protected:
    void OnStep() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void StepSearch();
    void RunLocalMatch();
    void EndMatchLink();
    void TakeRoster(std::vector<PlayerInfo> players, int myNetId);

    void SetMatchOkShow();
    void StepCountdown();
    void ShowTrial(CharType cType);
    void StartTrial(CharType cType, TestCharType payment);
    void PlayerChanceSkin(int index, const SkinSet& skin);
    int SeatOf(int netId) const;  // The place of a player whose row is shown, else -1.

    Ref<Component> netCtrl;  // The match client, if there is one.
    float matchTime = 0;
    std::optional<float> netMatchTimeMax;  // When the search turns to bots. Empty for never.
    bool myMatchOkBool = false;
    bool isBackToSele = false;

    int lmIndex = -1;
    float charSelectTime = 0;      // Seconds left; it runs on below zero.
    uint32_t charSelectBegan = 0;  // On the network's clock, which an online countdown follows.
    CharType Test_CharType = CharType::no;
    std::vector<Ref<LineUpRow>> list_playerShow;  // In the roster's order.
};
