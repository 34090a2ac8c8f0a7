#include <vector>

#include "drive/ScriptRunner.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "match/FNetPlayerInfo.h"
#include "net/match/FNetworkCtrl.h"

namespace {

constexpr float DefaultPatience = 60;

// The other people of this game's online match whose moves it has not had on the map yet: each game tells where its
// character stands several times a second from the moment its map has loaded. The bots are left out: their host's
// game moves them, and hears nothing of them.
std::vector<int> NotHeardFrom(const FNetworkCtrl& net) {
    std::vector<int> missing;
    for (const auto& [id, player] : net.otherPlayers) {
        if (id >= FNetPlayerInfo::LowestPlayerId && !net.playersNearBy.contains(id)) missing.push_back(id);
    }
    return missing;
}

// Waits until the game of every other person in the match plays on the map. The sides of a match whose steps must
// follow one another's start from here, however far apart the games finished loading the map.
void WaitPlayers(ScriptRunner& runner, Arguments arguments) {
    const float seconds = arguments.Seconds(DefaultPatience);
    arguments.End();
    const auto net = [] { return Scene::Find<FNetworkCtrl>(); };
    if (runner.WaitUntil([&] { return net() && net()->IsInMatch() && NotHeardFrom(*net()).empty(); }, seconds)) {
        runner.Output() << "every player's game plays on the map\n";
        return;
    }
    if (!net() || !net()->IsInMatch()) throw ScriptError{Format("no online match runs after {0} s", seconds)};
    throw ScriptError{
        Format("after {0} s, the map has had no move of player {1}", seconds, Join(NotHeardFrom(*net()), ", "))};
}

const DriveCommand command{"wait-players [SECONDS]", &WaitPlayers};

}  // namespace
