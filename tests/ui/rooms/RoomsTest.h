#pragma once

#include "data/text/DataLang.h"
#include "support/DriveTest.h"
#include "ui/rooms/MatchLobby.h"
#include "ui/rooms/match/UIMatch.h"

// The least lobby that the match screens can live in.
class BareLobby : public MatchLobby {
public:
    bool isGuiding = false;
    int timesHomeOpened = 0;

    Ref<Panel_Match> PanelMatch() override;
    Ref<Panel_RoomLock> PanelRoomLock() override;
    Ref<Panel_BackSele> PanelBackSele() override;
    void OpenHome() override { ++timesHomeOpened; }
    void Net_SetCanMatch() override {}
    void OpenCharPicker(CharGroupType) override {}
    bool CheakGuideState(GuideMode) const override { return isGuiding; }
    void ModuleChance(Ref<UIModule>) override {}
    void OpenStore(int) override {}
    Ref<UIPanel> GetBoxPanel() override { return {}; }

    COMPONENT(BareLobby, MatchLobby)
};

inline constexpr std::array AllLanguages{DataLang::LangType::english, DataLang::LangType::chinese,
                                         DataLang::LangType::chinaTrad};

// An offline player in that lobby. The scenes that follow it are empty.
class RoomsTest : public DriveTest {
protected:
    using MatchState = UIMatch::MatchState;

    RoomsTest();

    void EnterLobby(DataLang::LangType language = DataLang::LangType::english);
    // By taps, from the mode chooser.
    void Search(CharGroupType side);
    void FindMatch(CharGroupType side);
    void ReachCharSelect(CharGroupType side);
    // Five players with the net ids 1 to 5.
    static std::vector<UIMatch::PlayerInfo> FivePlayers(int hunterId);

    static bool Shows(std::string_view path);
    static std::string TextAt(std::string_view path);
    static bool SaysAnywhere(std::string_view text);

    Ref<BareLobby> lobby;
    Ref<UIMatch> match;
};
