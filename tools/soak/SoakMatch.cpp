/*
 * Plays one match in an engine of its own and gathers the outcome into a report. In each step the
 * player in the seat acts first, then the engine advances, then the watcher looks and the end of
 * the match is checked. The step limit and the error limit stop a match that would never finish by
 * itself.
 */
#include "soak/SoakMatch.h"

#include <ctime>

#include "drive/game/MatchStart.h"
#include "engine/scene/Engine.h"
#include "engine/storage/TemporaryFolder.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "offline/bots/G_AI_CharactorCtrl.h"
#include "soak/NewcomerPlayer.h"
#include "soak/RandomPlayer.h"

namespace {

constexpr int StepsPerSecond = 60;
constexpr int LongestMatch = 900 * StepsPerSecond;
constexpr int RandomPlay = 120 * StepsPerSecond;
constexpr int Aftermath = 10 * StepsPerSecond;  // For the result screen to open.
constexpr int MostErrors = 100;                 // One that repeats every step would drown the output.

void Play(Engine& engine, const SoakSetUp& setUp, SoakReport& report) {
    RandomPlayer toddler;
    NewcomerPlayer newcomer;
    const bool isRandom = setUp.player == SoakPlayer::random, isNewcomer = setUp.player == SoakPlayer::newcomer;
    const Ref<G_LevelControl> level =
        BeginMatch(setUp.map, isRandom ? toddler.ChooseCharacter(setUp.side) : BotPlayer(setUp.side));
    const Ref<CharacterCtrl> player = level->ownerCtrl;
    // The step at which a bot takes the seat: 7200 for a random player, 0 for a bot, and for a
    // newcomer -1, which the step count never equals.
    const int takeOverStep = isNewcomer ? -1 : isRandom ? RandomPlay : 0;
    MatchWatcher watcher{level};

    const std::clock_t start = std::clock();
    for (; report.steps < LongestMatch && !report.ended && report.errors < MostErrors; ++report.steps) {
        if (isNewcomer) newcomer.Act(*player, *level);
        if (report.steps < takeOverStep) toddler.Act(*player);
        if (report.steps == takeOverStep) {
            // Keys and skills still held would otherwise stay pressed under the bot.
            toddler.LetGo(*player);
            G_AI_CharactorCtrl::TakeOver(player);
        }
        engine.Step();
        watcher.Look();
        report.ended = level->gameState == G_LevelControl::GameState::over;
    }
    report.stepMicroseconds =
        1e6 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / std::max(report.steps, 1);
    // The win is the player's own, so a hunter who loses (false == false) means that the chickens
    // won.
    report.winner = level->myEndInfo.isWin == player->IsChicken() ? CharGroupType::ck : CharGroupType::lm;
    report.playerEscaped = player->IsChicken() && player->cIsOut;
    report.playerType = player->charType;
    report.hunterType = level->lmCtrl->charType;
    report.findings = watcher.Result();
    // The findings are already taken, but errors logged in these steps still count.
    for (int step = 0; step < Aftermath && report.ended; ++step) engine.Step();
}

}  // namespace

SoakReport PlaySoakMatch(const SoakSetUp& setUp) {
    SoakReport report;
    Object listener;
    Log::OnLine().Add(&listener, [&](LogLevel level, std::string_view) { report.errors += level == LogLevel::Error; });
    {
        // Declared before the engine, so the folder outlives it. The block closes before the
        // return, so errors logged during shutdown are counted too.
        const TemporaryFolder profile;
        Engine engine{{.dataDir = profile.Path(), .seed = setUp.seed, .language = "en_US"}};
        Play(engine, setUp, report);
    }
    return report;
}
