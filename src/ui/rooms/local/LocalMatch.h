#pragma once

#include "ui/rooms/local/LobbyBot.h"

// Plays the match server's part in the lobby when a match runs without one: it seats four bots, mirrors the player's
// choices back to the match screen, and loads the map.
class LocalMatch : public Component {
public:
    using PlayerInfo = UIMatch::PlayerInfo;

    static Ref<LocalMatch> Instance() { return Scene::FindCached<LocalMatch>(); }

    // Writes the line-up into the settings of the coming match. Online matches use it too.
    static void SetPlayerInfo(const std::vector<PlayerInfo>& players);

    // Notes who the player is, for a run that may follow.
    void Match_OnStartMatch(PlayerInfo info);
    // The names that the next run's bots take, the hunter's first, as a server's line-up of bots named them, so
    // that the players the player was shown keep their names; the run draws names only for the seats left over.
    void KeepBotNames(std::string hunter, std::vector<std::string> chickens);
    // Ignored while another match is being set up, unless it replaces one that broke (`isReRe`).
    void RunLocalMatch(bool isReRe);
    void StartGame();
    bool IsLoading() const { return isLoading; }

    COMPONENT(LocalMatch, Component)

protected:
    void OnFirstFrame() override;
    void OnStep() override;

private:
    enum class Phase { idle, confirm, select };

    bool IsIn(Phase wanted) const;
    void EndRun();
    void CreatePlayerList();
    std::vector<PlayerInfo> Players() const;
    std::string NameOfNextBot(bool isHunter, std::string drawn);

    std::string keptHunter;
    std::vector<std::string> keptChickens;
    bool CheakAllMathEnter() const;

    void Match_OnMyMatchOk();
    void Match_OnCTypeChance(PlayerInfo info);
    void Match_OnUpMySkin(const UIMatch::Skins& skins);
    void Match_OnMyPowerClipChance(UIMatch::PowerClipInfo info);
    void Match_OnMyTalentChance(int id);
    void Match_OnMyAllOk(const PlayerInfo& info, bool isOk);

    Routine MatchOkDelay(bool isReRe);
    Routine MatchEnterDelay();
    Routine MatchAllOkDelay(float seconds);
    void StartGameAfter(float seconds);

    Ref<UIMatch> uiMatch;
    Phase phase = Phase::idle;
    float okTime = 0;  // How long the phase has lasted.
    bool isLoading = false;
    bool isStarting = false;  // The player is ready: the start comes in a few seconds, and the bots keep their picks.
    PlayerInfo myInfo;
    std::vector<LobbyBot> bots;
    std::array<LobbyBot::Timers, MatchRoster::PlayerCount - 1> timers{{{2, 5}, {3, 1}, {2.5f, 3}, {4, 2}}};
};
