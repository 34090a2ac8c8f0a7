#include "drive/game/MatchDone.h"

#include "drive/ScriptRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "match/world/driver/G_LevelControl.h"
#include "net/match/FNetworkCtrl.h"
#include "net/transport/DrelkClient.h"

namespace {

constexpr float LongestRelink = 30;

bool HasLeft(const Ref<FNetworkCtrl>& net) {
    const Ref<G_LevelControl> level = G_LevelControl::Instance();
    return !net || !net->IsInMatch() || (level && level->gameState == G_LevelControl::GameState::over);
}

// Says it again on each new link of the match until the match is over: a cut that the game has not noticed yet when
// the script says it swallows what goes out, and the game comes back on a link of its own.
class MatchDoneTeller : public Component {
public:
    COMPONENT(MatchDoneTeller, Component)

protected:
    void OnStep() override {
        const Ref<FNetworkCtrl> net = Get<FNetworkCtrl>();
        if (HasLeft(net)) return DestroyComponent(this);
        const DrelkClientLib::DrelkClient* link = net->GetClient();
        // A new link may take the place of the old one in memory: a step without one tells them apart as well.
        if (!link || !link->IsConnected() || link != toldOn) told = false;
        if (told || !link || !link->IsConnected()) return;
        net->SendData(static_cast<FMsgType>(MatchDoneMessage), {});
        toldOn = link;
        told = true;
    }

private:
    const DrelkClientLib::DrelkClient* toldOn = nullptr;
    bool told = false;
};

// Tells the match server that this game's part of the match is played. A link that is down, as after a cut, is
// waited for, so that the message does not go to nobody; a game whose match is over, settled or left already as by a
// chicken that got out, has nothing to tell.
void MatchDone(ScriptRunner& runner, Arguments arguments) {
    arguments.End();
    const auto net = [] { return Scene::Find<FNetworkCtrl>(); };
    const auto linked = [&] { return net()->GetClient() && net()->GetClient()->IsConnected(); };
    if (!runner.WaitUntil([&] { return HasLeft(net()) || linked(); }, LongestRelink)) {
        throw ScriptError{"the online match's link did not come back"};
    }
    if (HasLeft(net())) {
        runner.Output() << "this game's online match is over: nothing to tell the server\n";
        return;
    }
    net()->object->GetOrAdd<MatchDoneTeller>();
    runner.Step();
}

const DriveCommand command{"match-done", &MatchDone};

}  // namespace

DEFINE_COMPONENT(MatchDoneTeller)
