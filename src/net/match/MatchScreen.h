#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "match/MatchRoster.h"

class FNetworkCtrl;

// The lobby's match screen as the match client speaks to it. The screen's layer implements it on the screen's object;
// the client looks it up whenever it has news, and does without it while there is none.
class MatchScreen : public Component {
public:
    using PlayerInfo = MatchRoster::PlayerInfo;
    using PowerClipInfo = MatchRoster::PowerClipInfo;
    using Skins = std::vector<SkinInfoInGame>;

    // Subscribes the client to the screen's requests: the search, the confirmation and the choices of the selection.
    virtual void Connect(FNetworkCtrl& client) = 0;

    virtual void Net_MatchIsOK(std::vector<PlayerInfo> players, int myNetId, bool isReRe) = 0;
    virtual void Net_PlayerMatchOk(int netId) = 0;
    virtual void Net_MatchAnyPlayerNoOk() = 0;
    virtual void Net_MatchKickMe(const std::string& info, bool isBack) = 0;
    virtual void Net_MyMatchUnlink() = 0;
    // The link of a search was lost before its match formed, and the client queues afresh on a new one.
    virtual void Net_SearchAgain() = 0;
    // The link of a search was lost, and a new one could not be had: the search is over.
    virtual void Net_SearchLinkLost() = 0;
    virtual void Net_SetCanMatch() = 0;
    // The server's start of the match could not be read, or never came, so the match cannot begin: its link has ended.
    virtual void Net_MatchCannotStart() = 0;
    virtual void Net_SetMatchOk(std::vector<PlayerInfo> players, int myNetId) = 0;
    virtual void Net_PlayerChanceCType(const PlayerInfo& info) = 0;
    virtual void Net_PlayerChanceSkin(int netId, const Skins& skins) = 0;
    virtual void Net_PlayerChancePowerClip(int netId, PowerClipInfo info) = 0;
    virtual void Net_PlayerAllOk(int netId, bool isOk) = 0;
    // Turns the server's map number into the scene of the coming match.
    virtual void Net_SetLevelScene(int sceneId) = 0;
    virtual void Net_RelinkLastGame(const MatchRoster::LastGameInfo& info) = 0;
    // Writes the line-up of the screen into the set-up of the coming match.
    virtual void SetPlayerInfo() = 0;
    // Plays the match against bots instead.
    virtual void RunLocalMatch() = 0;

    COMPONENT(MatchScreen, Component)
};
