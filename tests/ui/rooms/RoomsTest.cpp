/*
 * Puts an offline player into a bare lobby and gives the room tests their steps through it. The
 * constructor writes the scenes as assets and enters the lobby. Search, FindMatch and
 * ReachCharSelect each begin with the one before, so a test calls just the furthest that it needs.
 * EnterLobby loads the scene again and renews lobby and match, which lets one test start over
 * several times.
 */
#include "ui/rooms/RoomsTest.h"

#include "engine/core/Strings.h"
#include "engine/widgets/Pointer.h"
#include "engine/widgets/Text.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/rooms/Panel_GameMode.h"
#include "ui/rooms/Panel_RoomLock.h"
#include "ui/rooms/match/Panel_Match.h"
#include "ui/rooms/showroom/MatchChar.h"

DEFINE_COMPONENT(BareLobby)

Ref<Panel_Match> BareLobby::PanelMatch() {
    return Screens::Get<Panel_Match>();
}

Ref<Panel_RoomLock> BareLobby::PanelRoomLock() {
    return Screens::Get<Panel_RoomLock>();
}

Ref<Panel_BackSele> BareLobby::PanelBackSele() {
    return Screens::Get<Panel_BackSele>();
}

RoomsTest::RoomsTest() {
    WriteAsset("Scenes/loadingGame.xml", "<Scene/>");
    WriteAsset("Scenes/loadingSelection.xml", "<Scene/>");
    WriteAsset("Scenes/BareLobby.xml", R"(
        <Scene>
          <Object name="Showroom" prefab="Prefabs/Showroom/Showroom"/>
          <Canvas name="Canvas">
            <CanvasScaler/><UIScaler/><BareLobby/>
            <Object name="ModuleMatch" prefab="Prefabs/Lobby/ModuleMatch"/>
            <Object name="Panel" anchor="fill"><UIScreenHost/><Object name="PanelGameMode" prefab="Prefabs/Panel/PanelGameMode"/></Object>
          </Canvas>
        </Scene>)");
    EnterLobby();
}

void RoomsTest::EnterLobby(DataLang::LangType language) {
    // The language is set before the scene loads, so that the widgets come up in it.
    DataLang::SetLanguage(language);
    LoadScene("BareLobby");
    lobby = Scene::Find<BareLobby>();
    match = UIMatch::Instance();
    match->Init();
    MatchChar::Instance()->SetChar(MatchChar::CharShowType::main, false);  // As the home screen does when it closes.
    Step();
}

void RoomsTest::Search(CharGroupType side) {
    Scene::Find<Panel_GameMode>()->PanelOpen(true, true);
    Drive("wait 0.3\ntap Mode/Btn_Match\nwait 0.3");
    Drive(side == CharGroupType::lm ? "tap Group/Btn_LM" : "tap Group/Btn_CK");
    Wait(0.3f);
}

void RoomsTest::FindMatch(CharGroupType side) {
    Search(side);
    // The offer may take up to 11 seconds to appear. A test that listens on Net_RunLocalMatch
    // hands the match over itself instead.
    Drive("wait-for Btn_MatchMyOk 11\nwait 0.3");
}

void RoomsTest::ReachCharSelect(CharGroupType side) {
    FindMatch(side);
    Drive("tap Btn_MatchMyOk\nwait-for ModuleMatch/Show/Btn_Ok 2\nwait 0.1");
}

std::vector<UIMatch::PlayerInfo> RoomsTest::FivePlayers(int hunterId) {
    std::vector<UIMatch::PlayerInfo> players(MatchRoster::PlayerCount);
    for (int id = 1; UIMatch::PlayerInfo & player : players) {
        player.netId = id;
        player.playerName = Format("Guest {0}", id);
        // The id moves on only after the comparison, so FivePlayers(2) makes Guest 2 the hunter
        // and the other four chickens. An id outside 1 to 5 gives no hunter.
        player.group = id++ == hunterId ? MatchRoster::HunterGroup : MatchRoster::ChickenGroup;
    }
    return players;
}

bool RoomsTest::Shows(std::string_view path) {
    const Ref<SceneObject> widget = Scene::Find(path);
    return widget && Widgets::IsVisible(widget);
}

std::string RoomsTest::TextAt(std::string_view path) {
    // The path has to lead to a widget with a Text; Shows is the one that takes a path leading
    // nowhere.
    return Scene::Find(path)->Require<Text>()->ShownText();
}

bool RoomsTest::SaysAnywhere(std::string_view text) {
    return std::ranges::any_of(Widgets::AllVisible(), [&](Ref<SceneObject> widget) {
        return widget->Get<Text>() && widget->Get<Text>()->ShownText() == text;
    });
}
