#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <vector>

#include "match/world/driver/G_LevelControl.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/RawMatchClient.h"
#include "support/MatchPeer.h"
#include "ui/lobby/LobbyTest.h"

// The game's lobby and map as a chicken, a second player on the wire as the hunter, three bots, and the match peer.
class OnlineMatchTest : public LobbyTest {
protected:
    void SetUp() override {
        peer.playersPerMatch = 2;
        peer.bots = {{-10001, 1, 1, "Bot A", 0}, {-10002, 1, 2, "Bot B", 0}, {-10003, 1, 3, "Bot C", 0}};
        peer.KeepPaceWith([this] {
            std::vector<const DrelkClientLib::DrelkClient*> clients;
            if (raw) clients.push_back(raw->Client());
            if (net) clients.push_back(net->GetClient());
            return clients;
        });
        const Ref<SceneObject> host = SceneObject::Create("NetControl");
        net = host->Add<FNetworkCtrl>();
        net->serverIp = MatchPeer::Address;
        net->serverPort = peer.Port();
        Step();
    }

    // The game hangs up before the peer goes, which would otherwise be a lost link that the game reports once the
    // test's own listeners are gone.
    void TearDown() override {
        if (net) net->ConnectionClose();
    }

    // The second player on the wire as the hunter; this game queues as a chicken, by taps, until the match is found.
    void QueueAsChicken() {
        raw = std::make_unique<RawMatchClient>(peer.Port(), 0, 0);
        Step(4);
        EnterAsRegular();
        Drive("tap Btn_PlayGame\nwait 0.5\ntap Mode/Btn_Match\nwait 0.5\ntap Group/Btn_CK");
        Drive("wait-for Btn_MatchMyOk 5");
    }
    // Then it confirms the match and keeps the character it is offered.
    void ConfirmAndChoose() {
        Drive("tap Btn_MatchMyOk\nwait-for ModuleMatch/Show/Btn_Ok 5\nwait 0.5\ntap ModuleMatch/Show/Btn_Ok");
    }

    // Both queue, confirm and choose, and the map is played until the match has begun.
    void PlayUntilTheMatchRuns(CharGroupType side = CharGroupType::ck, int16_t otherCharacter = 0) {
        raw = std::make_unique<RawMatchClient>(peer.Port(), side == CharGroupType::ck ? 0 : 1, otherCharacter);
        raw->skins = rawSkins;
        Step(4);
        EnterAsRegular();
        Drive("tap Btn_PlayGame\nwait 0.5\ntap Mode/Btn_Match\nwait 0.5");
        Drive(side == CharGroupType::ck ? "tap Group/Btn_CK" : "tap Group/Btn_LM");
        Drive("wait-for Btn_MatchMyOk 5\ntap Btn_MatchMyOk\nwait-for ModuleMatch/Show/Btn_Ok 5\nwait 0.5");
        Drive("tap ModuleMatch/Show/Btn_Ok");
        ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::InMatch; }, 40));
        level = G_LevelControl::Instance();
        ASSERT_TRUE(level && level->IsInit());
    }

    // The match runs, then this game loses its link and its match client, and starts the lobby again, as one that
    // was killed does; the test then makes the match client that rejoins.
    void PlayUntilTheMatchRunsAndLoseIt() {
        PlayUntilTheMatchRuns();
        peer.Cut(1);
        Destroy(net->object);
        net = nullptr;
        Step(2);
        LoadScene("selection");
    }

    const MatchPeer::Client& Me() { return peer.ClientAt(1); }

    // True once the check holds, looked at before each of the frames and after the last.
    bool Within(int frames, const std::function<bool()>& check) {
        for (int frame = 0; frame < frames; ++frame) {
            if (check()) return true;
            Step();
        }
        return check();
    }

    // Something this client does, and the one message of that type it must send for it.
    struct RequestCase {
        const char* what;
        std::function<void()> raise;
        int32_t type;
        Bytes payload;
    };

    void ExpectRequests(const std::vector<RequestCase>& cases) {
        for (const RequestCase& one : cases) {
            SCOPED_TRACE(one.what);
            peer.ClientAt(1).received.clear();
            one.raise();
            Step(2);
            EXPECT_THAT(Me().Payloads(one.type), testing::ElementsAre(one.payload));
        }
    }

    // A message from the server, and what holds once this client has read it.
    struct AnswerCase {
        const char* what;
        int32_t type;
        Bytes payload;
        std::function<bool()> holds;
    };

    // Each answer is sent, the given frames are played, and then its check must hold.
    void ExpectAnswersAfter(int frames, const std::vector<AnswerCase>& cases) {
        for (const AnswerCase& one : cases) {
            SCOPED_TRACE(one.what);
            peer.Send(1, one.type, one.payload);
            Step(frames);
            EXPECT_TRUE(one.holds());
        }
    }

    // Each answer is sent, and its check must hold within the given frames.
    void ExpectAnswersWithin(int frames, const std::vector<AnswerCase>& cases) {
        for (const AnswerCase& one : cases) {
            SCOPED_TRACE(one.what);
            peer.Send(1, one.type, one.payload);
            EXPECT_TRUE(Within(frames, one.holds));
        }
    }

    Bytes rawSkins;  // What the second player wears, as its selection sends it.
    MatchPeer peer;
    Ref<FNetworkCtrl> net;
    std::unique_ptr<RawMatchClient> raw;
    Ref<G_LevelControl> level;
};
