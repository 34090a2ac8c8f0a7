#include "drive/game/MatchDone.h"

#include "drive/ScriptRunner.h"
#include "engine/scene/Scene.h"
#include "match/world/driver/G_LevelControl.h"
#include "net/match/FNetworkCtrl.h"
#include "net/transport/DrelkClient.h"

namespace {

constexpr float LongestRelink = 30;

// Tells the match server that this game's part of the match is played. A link that is down, as after a cut, is
// waited for, so that the message does not go to nobody; a game whose match is over, settled or left already as by a
// chicken that got out, has nothing to tell.
void MatchDone(ScriptRunner& runner, Arguments arguments) {
    arguments.End();
    const auto net = [] { return Scene::Find<FNetworkCtrl>(); };
    const auto linked = [&] { return net()->GetClient() && net()->GetClient()->IsConnected(); };
    const auto hasLeft = [&] {
        const Ref<G_LevelControl> level = G_LevelControl::Instance();
        return !net() || !net()->IsInMatch() || (level && level->gameState == G_LevelControl::GameState::over);
    };
    if (!runner.WaitUntil([&] { return hasLeft() || linked(); }, LongestRelink)) {
        throw ScriptError{"the online match's link did not come back"};
    }
    if (hasLeft()) {
        runner.Output() << "this game's online match is over: nothing to tell the server\n";
        return;
    }
    net()->SendData(static_cast<FMsgType>(MatchDoneMessage), {});
}

const DriveCommand command{"match-done", &MatchDone};

}  // namespace
