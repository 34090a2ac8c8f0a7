#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "match/characters/CharacterCtrl.h"
#include "net/match/MsgDispatch.h"
#include "net/match/OnlineMatchTest.h"
#include "support/ScriptedPeer.h"

namespace {

using enum FMsgType;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN(), Inf = std::numeric_limits<float>::infinity();

// What a float field holds: a place is refused off the map, a speed beyond any runner's, any other amount only when
// it is not finite or beyond all reckoning.
enum class Holds { Place, Speed, Amount };

// One float field of one message: the payload with that field set, all else as a server would send it.
struct FloatField {
    const char* what;
    FMsgType type;
    bool half;
    Holds holds;
    std::function<Bytes(float)> payload;
    bool sendGood = true;  // False for a message whose good form would end the match.
};

std::vector<float> BadValues(const FloatField& field) {
    std::vector<float> values{NaN, -NaN, Inf, -Inf};
    // A half holds no more than 65504.
    if (!field.half) values.push_back(3.4e38f);
    if (field.holds == Holds::Place) values.insert(values.end(), {5000, -600});
    if (field.holds == Holds::Speed) values.insert(values.end(), {5000, -150});
    return values;
}

// This client plays a chicken; the other player is the hunter and the bots are chickens.
class BadFloatTest : public OnlineMatchTest {
protected:
    void SetUp() override {
        OnlineMatchTest::SetUp();
        PlayUntilTheMatchRuns();
        ASSERT_TRUE(net->Myself().CharCtrl);
        Log::OnLine().Add(Unowned, [warnings = warnings](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) warnings->emplace_back(line);
        });
    }

    // Whether the message was dropped as one that failed.
    bool Failed(FMsgType type) const {
        const std::string head = "MsgType:" + std::string{FMsg::Name(FMsg::Number(type))} + ",";
        return std::ranges::any_of(*warnings, [&](const std::string& line) { return line.starts_with(head); });
    }

    bool EveryCharacterIsInTheWorld() const {
        std::vector<Ref<CharacterCtrl>> characters{net->Myself().CharCtrl};
        for (const auto& [id, player] : net->OtherPlayers()) characters.push_back(player.CharCtrl);
        return std::ranges::all_of(characters, [](const Ref<CharacterCtrl>& character) {
            if (!character) return true;
            const Vec3 at = character->Position();
            return std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z) && std::abs(at.x) < 1000 &&
                   std::abs(at.z) < 1000;
        });
    }

    // Kept by the listener too, which lasts as long as the app.
    std::shared_ptr<std::vector<std::string>> warnings = std::make_shared<std::vector<std::string>>();
};

TEST_F(BadFloatTest, EveryFloatFromTheServerIsCheckedBeforeItReachesTheMatch) {
    const int32_t me = net->Myself().NetId, hunter = raw->netId, bot = -10001, nobody = 12345;
    const auto F = [](float value) { return ByteWriter{}.Float(value); };
    const auto H = [](float value) { return ByteWriter{}.Half(value); };
    const auto I = [](int32_t value) { return ByteWriter{}.Int32(value); };
    const auto cat = [](std::initializer_list<ByteWriter> parts) {
        Bytes all;
        for (const ByteWriter& part : parts) all.insert(all.end(), part.Data().begin(), part.Data().end());
        return all;
    };
    const auto settlement = [&](float points) {
        return cat({ByteWriter{}.UInt8(0), I(hunter), I(5), F(points), ByteWriter{}.Int16(1).Int16(0).Int16(0), I(0),
                    I(0), ByteWriter{}.UInt8(1)});
    };
    // The state of one player, the hunter, at full health and free.
    const auto rejoined = [&](float hookTime, float x) {
        return cat({ByteWriter{}.UInt8(1), I(hunter), ByteWriter{}.UInt8(2).UInt8(0), F(hookTime), F(x), F(1), I(0),
                    ByteWriter{}.UInt8(0)});
    };
    const std::vector<FloatField> fields = {
        {"own place, corrected", PlayerMoveRes, false, Holds::Place,
         [&](float x) {
             return cat({F(0), F(x)});
         }},
        {"another's place", PlayerMoveRes, false, Holds::Place,
         [&](float x) {
             return cat({F(1), F(1), I(hunter), F(x), F(2), F(0), F(0)});
         }},
        {"another's speed", PlayerMoveRes, false, Holds::Speed,
         [&](float x) {
             return cat({F(1), F(1), I(hunter), F(2), F(2), F(0), F(x)});
         }},
        {"a relayed place", OtherPlayerMoveRes, true, Holds::Place,
         [&](float x) {
             return cat({I(hunter), H(x), H(3), H(0), H(0)});
         }},
        {"a relayed speed", OtherPlayerMoveRes, true, Holds::Speed,
         [&](float x) {
             return cat({I(hunter), H(3), H(3), H(x), H(0)});
         }},
        {"own place, sent back", PlayerMoveBack, true, Holds::Place,
         [&](float x) {
             return cat({H(1), H(x)});
         }},
        {"a bomb put down", DropBombRes, true, Holds::Place,
         [&](float x) {
             return cat({I(me), I(7), H(x), H(0)});
         }},
        {"a gear's progress after a bomb", BombExplodeRes, false, Holds::Amount,
         [&](float x) {
             return cat({I(hunter), I(99), I(0), F(x)});
         }},
        {"a gear's progress", UpdateGearProgress, false, Holds::Amount,
         [&](float x) {
             return cat({ByteWriter{}.UInt8(0), F(x)});
         }},
        {"a gear's progress after a chicken's push", FinishSuperOpenGearRes, false, Holds::Amount,
         [&](float x) {
             return cat({I(bot), I(0), ByteWriter{}.UInt8(0), F(x)});
         }},
        {"the dog's stamina", SyncDogHPRes, false, Holds::Amount, [&](float x) { return cat({F(x)}); }},
        {"a hook's time", ExecutionStartRes, false, Holds::Amount,
         [&](float x) {
             return cat({I(nobody), I(me), F(x)});
         }},
        {"a hook's time left", UpdateExecutionValue, false, Holds::Amount,
         [&](float x) {
             return cat({I(bot), F(x)});
         }},
        {"an item set out", ItemReleaseRes, false, Holds::Place,
         [&](float x) {
             return cat({I(1), ByteWriter{}.UInt16(0), F(x), F(0)});
         }},
        {"an item dropped", DropItem, false, Holds::Place,
         [&](float x) {
             return cat({I(1), ByteWriter{}.UInt16(0).UInt16(1), F(0), F(x)});
         }},
        {"an egg", LayEggRes, false, Holds::Place,
         [&](float x) {
             return cat({I(bot), ByteWriter{}.UInt32(0), F(x), F(0)});
         }},
        {"a bird", CreateBirdRes, false, Holds::Place,
         [&](float x) {
             return cat({I(nobody), F(0), F(x)});
         }},
        {"a trap", CreateTrapRes, false, Holds::Place,
         [&](float x) {
             return cat({I(nobody), F(x), F(0)});
         }},
        {"a snapshot", GetSnapshotRes, false, Holds::Place,
         [&](float x) {
             return cat({ByteWriter{}.UInt8(0), I(me), F(x), F(0), ByteWriter{}.UInt8(2).UInt8(0)});
         }},
        {"a repairer", CreateAGeneratorRepairerRes, true, Holds::Place,
         [&](float x) {
             return cat({ByteWriter{}.Int16(0).Int16(1), H(x), H(0)});
         }},
        {"the dog's place", DogMoveRes, true, Holds::Place,
         [&](float x) {
             return cat({H(x), H(0), H(0)});
         }},
        {"the dog's heading", DogMoveRes, true, Holds::Amount,
         [&](float x) {
             return cat({H(0), H(0), H(x)});
         }},
        {"the dog's chase", DogBeginPursuitRes, true, Holds::Place,
         [&](float x) {
             return cat({ByteWriter{}.Bool(true), I(nobody), I(me), H(0), H(x)});
         }},
        {"the dog's catch", DogBeginCaptureRes, false, Holds::Amount,
         [&](float x) {
             return cat({ByteWriter{}.Bool(true), I(nobody), I(me), F(x), I(2), ByteWriter{}.UInt8(0)});
         }},
        {"a strike on the dog", DogBeAtkRes, false, Holds::Amount,
         [&](float x) {
             return cat({ByteWriter{}.Bool(true), I(nobody), F(1), F(x)});
         }},
        {"a new dog's speed", CreateDogRes, false, Holds::Speed,
         [&](float x) {
             return cat({ByteWriter{}.Bool(true), I(nobody), I(hunter), F(x), F(0), F(0), I(0)});
         }},
        {"a new dog's place", CreateDogRes, false, Holds::Place,
         [&](float x) {
             return cat({ByteWriter{}.Bool(true), I(nobody), I(hunter), F(5), F(0), F(x), I(0)});
         }},
        {"a summoner skill's time", OnStartSpellEvent, false, Holds::Amount,
         [&](float x) {
             return cat({I(nobody), I(1), ByteWriter{}.UInt8(1), F(0), F(x), F(0), I(0)});
         }},
        {"a rejoined player's hook time", ReconnectRes, false, Holds::Amount, [&](float x) { return rejoined(x, 1); }},
        {"a rejoined player's place", ReconnectRes, false, Holds::Place, [&](float x) { return rejoined(0, x); }},
        {"a settlement's points", GameSettle, false, Holds::Amount, settlement, false},
    };

    for (const FloatField& field : fields) {
        SCOPED_TRACE(field.what);
        for (const float bad : BadValues(field)) {
            warnings->clear();
            peer.Send(1, FMsg::Number(field.type), field.payload(bad));
            Step(3);
            EXPECT_TRUE(Failed(field.type)) << bad;
            EXPECT_TRUE(EveryCharacterIsInTheWorld()) << bad;
        }
        if (!field.sendGood) continue;
        // The same message with a sound value is read, which shows that the value was at fault.
        warnings->clear();
        peer.Send(1, FMsg::Number(field.type), field.payload(1.5f));
        Step(3);
        EXPECT_FALSE(Failed(field.type));
    }
    EXPECT_NE(level->gameState, G_LevelControl::GameState::over);
    EXPECT_TRUE(net->GetClient()->IsConnected());
}

// A message whose last entry fails the checks changes nothing with the entries before it, and takes the road of a
// failed message; the same message with that entry sound is applied whole.
TEST_F(BadFloatTest, AMessageThatFailsAtItsLastEntryChangesNothing) {
    const int32_t bot = -10001, otherBot = -10002, nobody = 12345;
    const auto H = [](float value) { return ByteWriter{}.Half(value).Data(); };
    const auto F = [](float value) { return ByteWriter{}.Float(value).Data(); };
    const auto I = [](int32_t value) { return ByteWriter{}.Int32(value).Data(); };
    const Ref<CharacterCtrl> me = net->Myself().CharCtrl;
    ASSERT_FALSE(level->list_box.empty());
    ASSERT_TRUE(level->list_box[0]);
    ASSERT_FALSE(level->list_obs.empty());
    ASSERT_GT(level->list_obs[0].hp, 0);
    // The bots are this client's to move, so that nothing but the test's messages moves them here.
    const auto botAt = [&] { return net->OtherPlayers().at(bot).Position; };
    const auto otherBotAt = [&] { return net->OtherPlayers().at(otherBot).Position; };
    const auto botHeard = [&] { return net->OtherPlayers().at(bot).LastUpdate; };
    // A correction a little way from where this player stands, on open ground.
    const float toX = me->Position().x - 1, toZ = me->Position().z + 1;
    const auto corrected = [&] {
        return std::abs(me->Position().x - toX) < 0.5f && std::abs(me->Position().z - toZ) < 0.5f;
    };

    // The state of the match's objects: box 0 broken; one gear at (10, 20) with half its value and no repairer;
    // obstacle 0 broken; no birds, traps, dog or ash spots; the hunter's sections passed over; one bomb pile, 1, at
    // (x, 10) since 0.
    const auto objects = [&](float x) {
        return Hex("01 00 00 00 00 00 00 00  01 0049 0000 004D 0000003F 00  01 00000000  00 00 00 00  FF FF FF") +
               Hex("03 01 01000000") + H(x) + H(10) + Hex("00000000");
    };
    struct Case {
        const char* what;
        FMsgType type;
        Bytes bad, good;
        std::function<bool()> unchanged, applied;
    };
    // As each case begins.
    Vec3 botBefore, otherBotBefore;
    int64_t botHeardBefore = 0;
    const std::vector<Vec3> gearsBefore = net->Gears;
    const Case cases[] = {
        {"two relayed moves, the second of nobody", OtherPlayerMoveRes,
         I(bot) + H(12) + H(4) + H(0) + H(0) + I(nobody) + H(14) + H(4) + H(0) + H(0),
         I(bot) + H(12) + H(4) + H(0) + H(0) + I(otherBot) + H(14) + H(4) + H(0) + H(0),
         [&] { return botAt() == botBefore && otherBotAt() == otherBotBefore; },
         [&] {
             return botAt() == Vec3{12, 0, 4} && otherBotAt() == Vec3{14, 0, 4};
         }},
        {"a correction and two moves, the second off the map", PlayerMoveRes,
         F(toX) + F(toZ) + I(bot) + F(12) + F(6) + F(0) + F(0) + I(otherBot) + F(5000) + F(6) + F(0) + F(0),
         F(toX) + F(toZ) + I(bot) + F(12) + F(6) + F(0) + F(0) + I(otherBot) + F(14) + F(6) + F(0) + F(0),
         [&] { return !corrected() && botHeard() == botHeardBefore; },
         [&] { return corrected() && botHeard() != botHeardBefore; }},
        {"the objects of a rejoin, the last bomb pile at no place", DataRequestRes, objects(NaN), objects(-40),
         [&] {
             return level->list_box[0] && level->list_obs[0].hp > 0 && net->Gears == gearsBefore &&
                    !net->Bombs.contains(1);
         },
         [&] {
             return !level->list_box[0] && level->list_obs[0].hp == 0 && net->Gears == std::vector<Vec3>{{10, 0, 20}} &&
                    net->Bombs.contains(1) && net->Bombs.at(1).Pos == Vec3{-40, 0, 10};
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        botBefore = botAt();
        otherBotBefore = otherBotAt();
        botHeardBefore = botHeard();
        warnings->clear();
        peer.Send(1, FMsg::Number(test.type), test.bad);
        Step(3);
        EXPECT_TRUE(Failed(test.type));
        EXPECT_TRUE(test.unchanged());
        warnings->clear();
        peer.Send(1, FMsg::Number(test.type), test.good);
        Step(3);
        EXPECT_FALSE(Failed(test.type));
        EXPECT_TRUE(test.applied());
    }
}

// The server starts the match with a start that this game cannot take: a seat at no place or far off the map, or a
// count that the rest cannot hold. This game loads no map, with one line in the log and no report; as the match
// cannot begin, its link ends, and the player, who has chosen and waits at the selection, is told that the match
// cannot go on and goes back to the lobby by the dialog's button. The settlement that the server sends later reaches
// nothing.
class RefusedStartTest : public OnlineMatchTest, public testing::WithParamInterface<int> {};

TEST_P(RefusedStartTest, ARefusedStartTakesThePlayerBackToTheLobby) {
    constexpr int32_t GameStart = 4;
    const auto warnings = std::make_shared<std::vector<std::string>>();
    Log::OnLine().Add(Unowned, [warnings](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) warnings->emplace_back(line);
    });
    const float bad = std::array{NaN, 1e6f, 1e30f, 0.0f}.at(GetParam());
    if (GetParam() < 3) {
        peer.startPlace = [bad](int seat) { return std::array{seat == 1 ? bad : 2.0f * seat, 2.0f * seat}; };
    } else {
        peer.damage = [](size_t, int32_t type, Bytes& payload) {
            if (type == GameStart) payload.at(0) = 9;  // Nine seats, where five stand.
        };
    }
    QueueAsChicken();
    ConfirmAndChoose();
    ASSERT_TRUE(WaitUntil(
        [&] {
            return std::ranges::any_of(
                *warnings, [](const std::string& line) { return line.find("match start") != std::string::npos; });
        },
        20));
    Drive("wait-for PanelBackSele/Show/Btn_Back 5");
    Drive("expect-text PanelBackSele/Show/Error \"This match cannot go on.\\nPlease return to the lobby.\"");
    EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
    EXPECT_FALSE(net->GetClient()->IsConnected());
    EXPECT_FALSE(G_LevelControl::Instance());
    EXPECT_FALSE(
        std::ranges::any_of(*warnings, [](const std::string& line) { return line.starts_with("MsgType:GameStart"); }));

    peer.Settle();
    Wait(1);
    EXPECT_FALSE(std::ranges::any_of(
        *warnings, [](const std::string& line) { return line.find("settlement") != std::string::npos; }));
    Drive(
        "tap PanelBackSele/Show/Btn_Back\nwait-for ModuleMain/Show/Name/Text 10\nexpect-none PanelBackSele PanelMatch");
}

INSTANTIATE_TEST_SUITE_P(ASeatAtNaNFarOffOrBeyondAllReckoningOrADamagedCount, RefusedStartTest,
                         testing::Values(0, 1, 2, 3));

}  // namespace
