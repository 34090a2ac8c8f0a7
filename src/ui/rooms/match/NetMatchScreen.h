#pragma once

#include "net/match/MatchScreen.h"

class UIMatch;

// The match screen as the match client sees it. It also brings the client along when the game runs online: with a
// backend there is a match server, without one the screen matches against bots.
class NetMatchScreen : public MatchScreen {
public:
    void Connect(FNetworkCtrl& client) override;

    void Net_MatchIsOK(std::vector<PlayerInfo> players, int myNetId, bool isReRe) override;
    void Net_PlayerMatchOk(int netId) override;
    void Net_MatchAnyPlayerNoOk() override;
    void Net_MatchKickMe(const std::string& info, bool isBack) override;
    void Net_MyMatchUnlink() override;
    void Net_SearchAgain() override;
    void Net_SearchLinkLost() override;
    void Net_SetCanMatch() override;
    void Net_MatchCannotStart() override;
    void Net_SetMatchOk(std::vector<PlayerInfo> players, int myNetId) override;
    void Net_PlayerChanceCType(const PlayerInfo& info) override;
    void Net_PlayerChanceSkin(int netId, const Skins& skins) override;
    void Net_PlayerChancePowerClip(int netId, PowerClipInfo info) override;
    void Net_PlayerAllOk(int netId, bool isOk) override;
    void Net_SetLevelScene(int sceneId) override;
    void Net_RelinkLastGame(const MatchRoster::LastGameInfo& info) override;
    void SetPlayerInfo() override;
    void RunLocalMatch() override;

    COMPONENT(NetMatchScreen, MatchScreen)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    Ref<UIMatch> screen;
    Ref<FNetworkCtrl> comeAlong;  // The client, when it was there before this screen.
};
