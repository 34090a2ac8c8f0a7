/*
 * Joins the match client to the match screen in both directions. Connect subscribes the client to
 * the player's actions on UIMatch, and the Net_ methods hand the client's messages on to that same
 * UIMatch. OnCreate finds a client or makes one when a backend is present; with neither, nothing
 * is connected. OnFirstFrame then deals with a client that was there before this screen.
 */
#include "ui/rooms/match/NetMatchScreen.h"

#include "backend/DBClient.h"
#include "engine/scene/SceneObject.h"
#include "net/match/ConnectionInfo.h"
#include "net/match/FNetworkCtrl.h"
#include "ui/rooms/local/LocalMatch.h"
#include "ui/rooms/match/UIMatch.h"

DEFINE_COMPONENT(NetMatchScreen)

void NetMatchScreen::OnCreate() {
    // Set first, because Connect and every forwarding method go through it.
    screen = Require<UIMatch>();
    Ref<FNetworkCtrl> client = Scene::Find<FNetworkCtrl>();
    // Remembers only a client that was already there; for one created below this stays empty.
    comeAlong = client;
    // The object with the backend's tag is the sign of an online run. Without it no client is
    // made.
    if (!client && Scene::FindWithTag(DBClient::Tag)) {
        const Ref<SceneObject> host = SceneObject::Create(std::string{FNetworkCtrl::Tag});
        // Lets the client outlive this scene, so a later visit finds it above instead of making a
        // second one.
        host->KeepAcrossScenes();
        client = host->Add<FNetworkCtrl>();
    }
    if (client) Connect(*client);
}

void NetMatchScreen::OnFirstFrame() {
    // A client that came along from an earlier visit, as from the lab, told that visit's lobby that it could match,
    // and tells no one again while it waits idle.
    const Ref<FNetworkCtrl> client = std::exchange(comeAlong, {});
    // Waiting idle is not enough: a pending request, or a last room id of 1 or more, also keeps
    // the screen from being told that it can match.
    if (client && client->State() == FNetworkCtrl::Idle && client->matchingState == FNetworkCtrl::NothingPending &&
        ConnectionInfo::LastGameRoomID() < 1) {
        Net_SetCanMatch();
    }
}

void NetMatchScreen::Connect(FNetworkCtrl& client) {
    UIMatch& ui = *screen;
    const Ref<FNetworkCtrl> owner = &client;
    // Events with several listeners are cleared of this client first, so that connecting it again
    // does not make each action reach it twice.
    ui.Net_OnMyMatchOk.Remove(owner);
    ui.Net_OnStartMatch.Remove(owner);
    ui.Net_OnUpMySkin.Remove(owner);
    ui.Net_OnCTypeChance.Remove(owner);
    ui.Net_OnMyPowerClipChance.Remove(owner);
    ui.Net_OnMyAllOk.Remove(owner);

    // The client is both the owner of each handler and the object it calls, which is why Remove
    // above can find them by owner.
    ui.Net_OnStartMatch.Add(owner, [owner](const PlayerInfo& info) { owner->Match_OnStartMatch(info); });
    // Panel_Match looks at whether this event has a listener to decide if quitting goes through
    // the client.
    ui.Net_OnMyQuitMatch.Set(owner, [owner] { owner->Match_QuitMatch(); });
    ui.Net_RunLocalMatch.Set(owner, [owner] { owner->Match_RunLocal(); });
    ui.Net_OnMyMatchOk.Add(owner, [owner] { owner->Match_OnMyMatchOk(); });
    // The client takes no arguments here, so the player's data and the flag are dropped.
    ui.Net_OnMyAllOk.Add(owner, [owner](const PlayerInfo&, bool) { owner->Match_OnMyAllOk(); });
    ui.Net_OnUpMySkin.Add(owner, [owner](const Skins& skins) { owner->ChangeSkins(skins); });
    ui.Net_OnCTypeChance.Add(owner, [owner](const PlayerInfo& info) { owner->Match_OnCTypeChance(info); });
    ui.Net_OnMyPowerClipChance.Add(owner, [owner](PowerClipInfo info) { owner->Match_OnMyPowerClipChance(info); });
}

// From here on the calls run the other way, from the client to the screen. The line-up is moved
// along, so the copy made for this call is used up.
void NetMatchScreen::Net_MatchIsOK(std::vector<PlayerInfo> players, int myNetId, bool isReRe) {
    screen->Net_MatchIsOK(std::move(players), myNetId, isReRe);
}
void NetMatchScreen::Net_PlayerMatchOk(int netId) {
    screen->Net_PlayerMatchOk(netId);
}
void NetMatchScreen::Net_MatchAnyPlayerNoOk() {
    screen->Net_MatchAnyPlayerNoOk();
}
void NetMatchScreen::Net_MatchKickMe(const std::string& info, bool isBack) {
    screen->Net_MatchKickMe(info, isBack);
}
void NetMatchScreen::Net_MyMatchUnlink() {
    screen->Net_MyMatchUnlink();
}
void NetMatchScreen::Net_SearchAgain() {
    screen->Net_SearchAgain();
}
void NetMatchScreen::Net_SearchLinkLost() {
    screen->Net_SearchLinkLost();
}
void NetMatchScreen::Net_SetCanMatch() {
    screen->Net_SetCanMatch();
}
void NetMatchScreen::Net_MatchCannotStart() {
    screen->Net_MatchCannotStart();
}
// Takes the line-up by value and moves it on, as Net_MatchIsOK does.
void NetMatchScreen::Net_SetMatchOk(std::vector<PlayerInfo> players, int myNetId) {
    screen->Net_SetMatchOk(std::move(players), myNetId);
}
void NetMatchScreen::Net_PlayerChanceCType(const PlayerInfo& info) {
    screen->Net_PlayerChanceCType(info);
}
void NetMatchScreen::Net_PlayerChanceSkin(int netId, const Skins& skins) {
    screen->Net_PlayerChanceSkin(netId, skins);
}
void NetMatchScreen::Net_PlayerChancePowerClip(int netId, PowerClipInfo info) {
    screen->Net_PlayerChancePowerClip(netId, info);
}
void NetMatchScreen::Net_PlayerAllOk(int netId, bool isOk) {
    screen->Net_PlayerAllOk(netId, isOk);
}
void NetMatchScreen::Net_SetLevelScene(int sceneId) {
    screen->Net_SetLevelScene(sceneId);
}
void NetMatchScreen::Net_RelinkLastGame(const MatchRoster::LastGameInfo& info) {
    screen->Net_RelinkLastGame(info);
}
// Uses the screen's current list, so the line-up must have reached the screen before this is
// called.
void NetMatchScreen::SetPlayerInfo() {
    LocalMatch::SetPlayerInfo(screen->list_player);
}
void NetMatchScreen::RunLocalMatch() {
    // The false says that this run replaces no broken match, so it is ignored while another match
    // is being set up.
    LocalMatch::Instance()->RunLocalMatch(false);
}
