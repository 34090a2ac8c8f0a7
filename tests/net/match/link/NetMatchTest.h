#pragma once

#include "engine/scene/SceneObject.h"
#include "net/match/FNetworkCtrl.h"
#include "support/AppTest.h"
#include "support/MatchPeer.h"
#include "support/ScriptedPeer.h"

// A match client on its own object, without a lobby, pointed at a match peer that keeps pace with it. Further clients
// that a test makes join the pace through `paced`.
class NetMatchTest : public AppTest {
protected:
    NetMatchTest() {
        peer.KeepPaceWith([this] {
            std::vector<const DrelkClientLib::DrelkClient*> clients = paced;
            if (net) clients.push_back(net->GetClient());
            return clients;
        });
        const Ref<SceneObject> host = SceneObject::Create("NetControl");
        net = host->Add<FNetworkCtrl>();
        net->serverIp = MatchPeer::Address;
        net->serverPort = peer.Port();
        Step();
    }

    // Queues for a match as a player of that name, side, character and avatar.
    void Queue(std::string name = "Al", int side = 1, int character = 0, int avatar = 3) {
        MatchRoster::PlayerInfo me;
        me.playerName = std::move(name);
        me.group = side;
        me.cType = character;
        me.avatar = avatar;
        net->Match_OnStartMatch(me);
        Step(6);
    }

    MatchPeer peer;
    Ref<FNetworkCtrl> net;
    std::vector<const DrelkClientLib::DrelkClient*> paced;
};
