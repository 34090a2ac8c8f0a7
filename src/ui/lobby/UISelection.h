#pragma once

#include "ui/rooms/MatchLobby.h"

class MatchChar;
class Panel_GameMode;
class Panel_LevelUp;
class Panel_PlayerName;
class Panel_ToBeginer;
class Panel_Version;
class Panel_Account;
class Panel_CharLevel;
class UIChar;
class UIMatch;
class UIPlayerMain;
class UISkin;

// The root of the lobby scene, where every screen finds the others.
class UISelection : public MatchLobby {
public:
    // Empty outside the lobby.
    static Ref<UISelection> Instance() { return Scene::FindCached<UISelection>(); }
    // A copy of a list's row template, beside it.
    static Ref<SceneObject> CreateToChildZero(Ref<SceneObject> source);

    Ref<Panel_GameMode> PanelGameMode;
    bool isOpenBox = false;  // A box is being opened.

    Ref<UIPlayerMain> UI_PlayerMain() const;
    Ref<UISkin> UI_Skin() const;
    Ref<UIChar> UI_Char() const;
    Ref<UIMatch> UI_Match() const;
    Ref<SceneObject> UI_Panel() const { return panelLayer; }
    // Covers the lobby until its first pop-up is chosen.
    Ref<SceneObject> Obj_face() const { return face; }
    Ref<MatchChar> CharShowScript() const;

    // Made on first use; Screens::Get does the same.
    Ref<Panel_PlayerName> PanelPlayerName();
    Ref<Panel_LevelUp> PanelLevelUp();
    Ref<Panel_ToBeginer> PanelToBeginer();
    Ref<Panel_Version> PanelVersion();
    Ref<Panel_Account> PanelAccount();
    Ref<Panel_CharLevel> PanelCharLevel();
    Ref<Panel_Match> PanelMatch() override;
    Ref<Panel_RoomLock> PanelRoomLock() override;
    Ref<Panel_BackSele> PanelBackSele() override;

    // Whether an invitation to a room may be shown now, and whether one may be kept for later.
    bool CheakJoinRoomShow() const;
    bool CheakNeedAddRoom() const;

    void ModuleChance(Ref<UIModule> module) override;
    // The lobby's guides answer; without them no guide runs.
    bool CheakGuideState(GuideMode mode) const override;
    void OpenHome() override;
    void Net_SetCanMatch() override;
    void OpenCharPicker(CharGroupType side) override;
    void OpenStore(int commodityGroup) override;

    // The layer of the lobby's panels, the cover over it, and the game-mode panel that lies in it.
    Part<SceneObject> panelLayer, face;
    Part<Panel_GameMode> gameModePanel;
    Part<UIPlayerMain> mainModule;
    Part<UISkin> skinModule;
    Part<UIChar> charModule;
    Part<UIMatch> matchModule;
    COMPONENT(UISelection, MatchLobby, panelLayer, face, gameModePanel, mainModule, skinModule, charModule, matchModule)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    Ref<SceneObject> tf_camera;
};
