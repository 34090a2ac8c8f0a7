#include "drive/game/MatchDone.h"

#include "drive/ScriptRunner.h"
#include "engine/scene/Scene.h"
#include "net/match/FNetworkCtrl.h"
#include "net/transport/DrelkClient.h"

namespace {

constexpr float LongestRelink = 30;

// Tells the match server that this game's part of the match is played. A link that is down, as after a cut, is
// waited for, so that the message does not go to nobody.
void MatchDone(ScriptRunner& runner, Arguments arguments) {
    arguments.End();
    const auto linked = [] {
        const Ref<FNetworkCtrl> net = Scene::Find<FNetworkCtrl>();
        return net && net->IsInMatch() && net->GetClient() && net->GetClient()->IsConnected();
    };
    if (!runner.WaitUntil(linked, LongestRelink)) throw ScriptError{"no online match is linked to its server"};
    Scene::Find<FNetworkCtrl>()->SendData(static_cast<FMsgType>(MatchDoneMessage), {});
}

const DriveCommand command{"match-done", &MatchDone};

}  // namespace
