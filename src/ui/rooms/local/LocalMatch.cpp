/*
 * Runs the lobby of a match with bots on this machine, answering the match screen's events through
 * its Net_ methods. RunLocalMatch draws up the players and enters the confirm phase; once the
 * player and all bots have confirmed, the select phase begins, and a timed routine ends it with
 * StartGame. OnStep moves the bots along, measured by okTime, which starts at zero in each phase.
 * The handlers for the player's choices act only in their phase of a local run, which IsIn checks.
 */
#include "ui/rooms/local/LocalMatch.h"

#include <algorithm>

#include "data/config/InGameConfig.h"
#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "ui/rooms/MatchLobby.h"
#include "ui/rooms/local/BotNames.h"

DEFINE_COMPONENT(LocalMatch)

namespace {

using GameData::GManager;

constexpr int MyNetId = 0;
constexpr int MapCount = 3;  // Those that bots can play.
constexpr float LongestSelection = 60;
constexpr int ShortestStartDelay = 4, LongestStartDelay = 5;

constexpr const char* ConfirmRoutine = "MatchOkDelay";
constexpr const char* EnterRoutine = "MatchEnterDelay";
constexpr const char* StartingRoutine = "MatchAllOkDelay";

// The player's talents that count for this character.
MatchRoster::Talents TalentsOf(CharType type) {
    MatchRoster::Talents talents;
    const auto characters = PlayerData::Manager::Instance()->CharLevel();
    const auto& learned = characters->GetCharTalentByCharType(type);
    // With talents switched off, or before the server's data is there, the character gets none.
    if (!InGameConfig::Config().OpenTalent || !learned.serverGet) return talents;

    // Ids below the first slot's range count without being chosen; those above count only if they
    // sit in a slot that takes them.
    for (int id = 0; id < MatchRoster::TalentSlots.front().first; ++id) talents[id] = learned.level.at(id);
    for (int slot = 0; slot < Count(MatchRoster::TalentSlots); ++slot) {
        const int id = characters->GetTalentUseByCharType(type).at(slot);
        if (MatchRoster::TalentSlots[slot].Takes(id)) talents[id] = learned.level.at(id);
    }
    return talents;
}

}  // namespace

void LocalMatch::OnFirstFrame() {
    uiMatch = UIMatch::Instance();
    uiMatch->Net_OnStartMatch.Add(this, &LocalMatch::Match_OnStartMatch);
    uiMatch->Net_OnMyMatchOk.Add(this, &LocalMatch::Match_OnMyMatchOk);
    uiMatch->Net_OnCTypeChance.Add(this, &LocalMatch::Match_OnCTypeChance);
    uiMatch->Net_OnUpMySkin.Add(this, &LocalMatch::Match_OnUpMySkin);
    uiMatch->Net_OnMyPowerClipChance.Add(this, &LocalMatch::Match_OnMyPowerClipChance);
    uiMatch->Net_OnMyTalentChance.Add(this, &LocalMatch::Match_OnMyTalentChance);
    uiMatch->Net_OnMyAllOk.Add(this, &LocalMatch::Match_OnMyAllOk);
    // A reset stops the pending routines, so none of them kicks the player or starts a game
    // afterwards.
    uiMatch->OnMatchReset.Add(this, &LocalMatch::EndRun);
}

// The run type is checked too, so a phase left standing has no effect in a match of another type.
bool LocalMatch::IsIn(Phase wanted) const {
    return phase == wanted && GManager::Instance().runType == GameRunType::local;
}

void LocalMatch::OnStep() {
    okTime += Time::DeltaTime;
    for (int i = 0; i < Count(bots); ++i) {
        if (IsIn(Phase::confirm)) bots[i].StepConfirm(*uiMatch, okTime);
        if (!IsIn(Phase::select)) continue;
        // The line-up lies under the ready banner then: a change of mind would go unseen into the match.
        isStarting ? bots[i].GetReady(*uiMatch) : bots[i].StepSelect(*uiMatch, okTime, timers.at(i));
    }
}

// ---- Forming the match. ----

void LocalMatch::Match_OnStartMatch(PlayerInfo info) {
    myInfo = std::move(info);
    // The player has 0 and the bots count from 1, so the ids never clash.
    myInfo.netId = MyNetId;
}

void LocalMatch::RunLocalMatch(bool isReRe) {
    // A call while some run is under way is ignored, unless it is a repeat of the match.
    if (GManager::Instance().runType != GameRunType::no && !isReRe) return;
    // Must come before the new routine starts, as it stops them all, and it clears the time that
    // the bots measure by.
    EndRun();
    GManager::Instance().runType = GameRunType::local;
    CreatePlayerList();
    // Set before the screen is told, so that an answer given during that call already passes IsIn.
    phase = Phase::confirm;
    uiMatch->Net_MatchIsOK(Players(), MyNetId, isReRe);
    StartRoutine(ConfirmRoutine, MatchOkDelay(isReRe));
    Log::Info("Run Local Match");
}

void LocalMatch::EndRun() {
    StopAllRoutines();
    phase = Phase::idle;
    okTime = 0;
    isStarting = false;
}

void LocalMatch::CreatePlayerList() {
    // In these matches the bots confirm at their first step rather than after a short random wait.
    const bool confirmAtOnce = MatchLobby::IsGuidedMatch() || GManager::Instance().roomType == GameRoomType::vs;
    myInfo.matchOk = false;
    bots.clear();
    for (std::string& name : BotNames::Draw(Count(timers))) {
        // The first bot is the hunter unless the player is; all others are chickens. A player on
        // the chickens' side thus meets the hunter as bot 1.
        const bool isHunter = bots.empty() && myInfo.Side() != CharGroupType::lm;
        bots.emplace_back(Count(bots) + 1, isHunter ? CharGroupType::lm : CharGroupType::ck,
                          NameOfNextBot(isHunter, std::move(name)), confirmAtOnce);
    }
    // Kept names serve one line-up; those left over do not reach the next.
    keptHunter.clear();
    keptChickens.clear();
}

// To be called before RunLocalMatch, which uses the names up. Chickens "A", "B" are stored as "B",
// "A", so that "A" comes off the back first.
void LocalMatch::KeepBotNames(std::string hunter, std::vector<std::string> chickens) {
    keptHunter = std::move(hunter);
    keptChickens = std::move(chickens);
    std::ranges::reverse(keptChickens);  // Taken from the back.
}

// The drawn name fills in where none was kept. An empty name among the chickens still uses up its
// turn, so the names after it keep their places.
std::string LocalMatch::NameOfNextBot(bool isHunter, std::string drawn) {
    if (isHunter) return keptHunter.empty() ? std::move(drawn) : std::exchange(keptHunter, {});
    if (keptChickens.empty()) return drawn;
    std::string kept = std::move(keptChickens.back());
    keptChickens.pop_back();
    return kept.empty() ? std::move(drawn) : kept;
}

std::vector<LocalMatch::PlayerInfo> LocalMatch::Players() const {
    std::vector<PlayerInfo> players{myInfo};
    for (const LobbyBot& bot : bots) players.push_back(bot.Info());
    return players;
}

// Runs out only if the player does not confirm in time, as Match_OnMyMatchOk stops it. A repeated
// match goes back to the selection; a first one is left with a message.
Routine LocalMatch::MatchOkDelay(bool isReRe) {
    co_await Seconds{UIMatch::ConfirmSeconds};
    if (isReRe) {
        uiMatch->Net_BackToSelection();
    } else {
        uiMatch->Net_MatchKickMe(Tr(Txt::selection_25), false);
    }
}

void LocalMatch::Match_OnMyMatchOk() {
    // The phase is tested first, so the mark is set only while confirming, and a second
    // confirmation does nothing.
    if (!IsIn(Phase::confirm) || std::exchange(myInfo.matchOk, true)) return;
    StopRoutine(ConfirmRoutine);
    uiMatch->Net_PlayerMatchOk(MyNetId);
    StartRoutine(EnterRoutine, MatchEnterDelay());
}

bool LocalMatch::CheakAllMathEnter() const {
    return std::ranges::all_of(bots, &LobbyBot::HasConfirmed);
}

Routine LocalMatch::MatchEnterDelay() {
    co_await Until{[this] { return CheakAllMathEnter(); }};
    // The bots' times for getting ready count from here, not from the start of confirming.
    okTime = 0;
    phase = Phase::select;
    uiMatch->Net_SetMatchOk(Players(), MyNetId);
    // The upper limit of the selection; the player's readiness replaces it with a shorter wait.
    StartGameAfter(LongestSelection);
}

// ---- The player's choices, which come straight back. ----

void LocalMatch::Match_OnCTypeChance(PlayerInfo info) {
    if (!IsIn(Phase::select) || info.Character() == CharType::no) return;
    // Worked out anew for the chosen character, since the incoming info replaces the stored one
    // whole.
    info.talent = TalentsOf(info.Character());
    myInfo = std::move(info);
    uiMatch->Net_PlayerChanceCType(myInfo);
}

void LocalMatch::Match_OnUpMySkin(const UIMatch::Skins& skins) {
    if (IsIn(Phase::select)) uiMatch->Net_PlayerChanceSkin(MyNetId, skins);
}

void LocalMatch::Match_OnMyPowerClipChance(UIMatch::PowerClipInfo info) {
    if (IsIn(Phase::select)) uiMatch->Net_PlayerChancePowerClip(MyNetId, info);
}

void LocalMatch::Match_OnMyTalentChance(int id) {
    if (!IsIn(Phase::select)) return;
    const auto& levels =
        PlayerData::Manager::Instance()->CharLevel()->GetCharTalentByCharType(myInfo.Character()).level;
    // An id outside the character's levels is ignored rather than read.
    if (!HasIndex(levels, id)) return;
    MatchRoster::Talents change;
    change[id] = levels[id];
    uiMatch->Net_PlayerChanceTalent(MyNetId, change);
}

void LocalMatch::Match_OnMyAllOk(const PlayerInfo&, bool isOk) {
    if (!IsIn(Phase::select)) return;
    uiMatch->Net_PlayerAllOk(MyNetId, isOk);
    // From now on OnStep makes the remaining bots ready. Taking readiness back clears this, and
    // the start waits for the time left on the screen again.
    isStarting = isOk;
    // The start does not wait for the bots.
    StartGameAfter(isOk ? static_cast<float>(Random::Range(ShortestStartDelay, LongestStartDelay + 1))
                        : uiMatch->cTypeTimeShow);
}

// ---- Starting. ----

void LocalMatch::StartGameAfter(float seconds) {
    // Only one start may be pending, so a new delay replaces the old one.
    StopRoutine(StartingRoutine);
    StartRoutine(StartingRoutine, MatchAllOkDelay(seconds));
}

Routine LocalMatch::MatchAllOkDelay(float seconds) {
    co_await Seconds{seconds};
    StartGame();
}

void LocalMatch::StartGame() {
    const GManager& match = GManager::Instance();
    // Read from the screen's list, because the changes of skin, power clip and talent, as well as
    // the bots' choices, are sent there and not gathered in this class.
    SetPlayerInfo(uiMatch->list_player);
    if (match.runType != GameRunType::net)
        uiMatch->Net_SetLevelScene(match.isGuideGame ? 0 : Random::Range(0, MapCount));
    Scene::Load("loadingGame");
    isLoading = true;
}

void LocalMatch::SetPlayerInfo(const std::vector<PlayerInfo>& players) {
    auto& entries = GManager::Instance().list_players;
    // Emptied first, or the players of an earlier match would remain beside the new ones.
    entries.clear();
    for (const PlayerInfo& player : players) {
        GManager::PlayerInfo& entry = entries.emplace_back();
        entry.netId = player.netId;
        entry.playerName = player.playerName;
        entry.group = player.group;
        entry.charType = player.cType;
        entry.charLevel = player.charLevel;
        entry.skin = player.skin;
        entry.powerClip = player.powerClip;
        for (const auto& [id, level] : player.talent) entry.SetTalent(id, level);
    }
}
