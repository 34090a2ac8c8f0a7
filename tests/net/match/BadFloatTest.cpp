#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "match/characters/CharacterCtrl.h"
#include "net/match/MsgDispatch.h"
#include "net/match/OnlineMatchTest.h"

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

// The server starts the match with a seat that has no place: this game loads no map and goes on in the lobby, with
// one line in the log and no report.
TEST_F(OnlineMatchTest, AStartWithASeatAtNoPlaceLoadsNoMap) {
    const auto warnings = std::make_shared<std::vector<std::string>>();
    Log::OnLine().Add(Unowned, [warnings](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) warnings->emplace_back(line);
    });
    peer.startPlace = [](int seat) { return std::array{seat == 0 ? NaN : 2.0f * seat, 2.0f * seat}; };
    raw = std::make_unique<RawMatchClient>(peer.Port(), 0, 0);
    Step(4);
    EnterAsRegular();
    Drive("tap Btn_PlayGame\nwait 0.5\ntap Mode/Btn_Match\nwait 0.5\ntap Group/Btn_CK");
    Drive("wait-for Btn_MatchMyOk 5\ntap Btn_MatchMyOk\nwait-for ModuleMatch/Show/Btn_Ok 5\nwait 0.5");
    Drive("tap ModuleMatch/Show/Btn_Ok");
    ASSERT_TRUE(WaitUntil(
        [&] {
            return std::ranges::any_of(
                *warnings, [](const std::string& line) { return line.find("match start") != std::string::npos; });
        },
        20));
    Wait(3);
    EXPECT_EQ(net->State(), FNetworkCtrl::Matching);
    EXPECT_FALSE(G_LevelControl::Instance());
    EXPECT_FALSE(
        std::ranges::any_of(*warnings, [](const std::string& line) { return line.starts_with("MsgType:GameStart"); }));
}

}  // namespace
