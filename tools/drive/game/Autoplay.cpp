/*
 * Adds the `autoplay` command, which hands the character of the running match's owner to the bot
 * control.
 */
#include "drive/ScriptRunner.h"
#include "match/world/driver/G_LevelControl.h"
#include "offline/bots/G_AI_CharactorCtrl.h"

namespace {

constexpr float LongestSetUp = 5;

void Autoplay(ScriptRunner& runner, Arguments arguments) {
    arguments.End();
    const auto hasBegun = [] { return G_LevelControl::Instance() && G_LevelControl::Instance()->IsInit(); };
    // Steps the game while the match sets up, so the command may directly follow the one that
    // starts it.
    if (!runner.WaitUntil(hasBegun, LongestSetUp)) throw ScriptError{"no match is running"};
    G_AI_CharactorCtrl::TakeOver(G_LevelControl::Instance()->ownerCtrl);
}

const DriveCommand command{"autoplay", &Autoplay};

}  // namespace
