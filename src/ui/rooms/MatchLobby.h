#pragma once

#include "data/GameEnums.h"
#include "data/guide/GuideMode.h"
#include "ui/framework/LobbyRoot.h"

class Panel_BackSele;
class Panel_Match;
class Panel_RoomLock;

// What the screens on the road to a match ask of the lobby scene's root, which derives from this.
class MatchLobby : public LobbyRoot {
public:
    // Empty outside the lobby.
    static Ref<MatchLobby> Current() { return Scene::FindCached<MatchLobby>(); }

    // The guide is leading the player into a first match as the hunter.
    static bool IsGuidedMatch() { return Current()->CheakGuideState(GuideMode::LmMatch); }

    bool isReadyMatch = false;  // The player is choosing a mode or a side.

    // Made on first use.
    virtual Ref<Panel_Match> PanelMatch() = 0;
    virtual Ref<Panel_RoomLock> PanelRoomLock() = 0;
    virtual Ref<Panel_BackSele> PanelBackSele() = 0;

    // Opens the home screen, on the stack.
    virtual void OpenHome() = 0;
    // Makes the home screen's play button usable.
    virtual void Net_SetCanMatch() = 0;
    // Shows the list of that side's characters and skins beside the line-up.
    virtual void OpenCharPicker(CharGroupType side) = 0;
    // Whether that guide is running.
    virtual bool CheakGuideState(GuideMode) const { return false; }

    COMPONENT(MatchLobby, LobbyRoot)
};
