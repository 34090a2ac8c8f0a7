#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>

#include "match/characters/CharacterCtrl.h"
#include "net/match/MsgDispatch.h"
#include "net/match/OnlineMatchTest.h"
#include "support/ScriptedPeer.h"

namespace {

constexpr int32_t PlayerMoveReq = 9, AFKRes = 111, GameSettle = 223;

// NaN, the infinities, the largest floats and 5000 as floats; NaN, the infinities and the largest as halves; counts.
const Bytes Extremes[] = {
    Hex("0000C07F"), Hex("0000807F"), Hex("000080FF"), Hex("FFFF7F7F"), Hex("FFFF7FFF"), Hex("00409C45"),
    Hex("007E"),     Hex("007C"),     Hex("00FC"),     Hex("FF7B"),     Hex("FFFFFF7F"), Hex("FF"),
};

// The side this client plays, and the seed of the noise.
class InMatchMutationTest : public OnlineMatchTest,
                            public testing::WithParamInterface<std::tuple<CharGroupType, uint32_t>> {
protected:
    // Each character stands at a finite place on the map or near it.
    bool EveryCharacterIsInTheWorld() const {
        std::vector<Ref<CharacterCtrl>> characters{net->Myself().CharCtrl};
        for (const auto& [id, player] : net->OtherPlayers()) characters.push_back(player.CharCtrl);
        return std::ranges::all_of(characters, [](const Ref<CharacterCtrl>& character) {
            if (!character) return true;
            const Vec3 at = character->Position();
            return std::abs(at.x) < 1000 && std::abs(at.y) < 1000 && std::abs(at.z) < 1000;  // Not so a NaN.
        });
    }
};

// Every message that the client reads, in a running match with real characters: empty, short, long and noisy
// payloads, often naming a player or bot that is there so that the readers reach the characters and the map. The
// match must go on as before. Played as a chicken and as the hunter, so that the readers that act on this client's
// own hunter are fed noise too.
TEST_P(InMatchMutationTest, EveryMessageSurvivesNoise) {
    const auto [side, seed] = GetParam();
    PlayUntilTheMatchRuns(side);
    ASSERT_TRUE(net->Myself().CharCtrl);
    ASSERT_EQ(net->Myself().CharCtrl->IsChicken(), side == CharGroupType::ck);
    std::mt19937 random{seed};
    const std::vector<int32_t> ids = {raw->netId, net->Myself().NetId, -10001, -10002, -10003};
    std::vector<int32_t> types;
    for (int32_t number = 0; number <= FMsg::Highest; ++number) {
        // The link and the lobby are the stream-level loop's; a settlement and a removal for inactivity end the match
        // for good.
        const FMsgInfo* info = FMsg::Find(number);
        const bool inMatch = info && (info->family == MsgFamily::Players || info->family == MsgFamily::SummonsItems);
        if (inMatch && MsgDispatch::Instance().Find(number) && number != GameSettle && number != AFKRes)
            types.push_back(number);
    }
    ASSERT_GE(types.size(), 75u);

    for (int round = 0; round < 6; ++round) {
        std::shuffle(types.begin(), types.end(), random);
        for (const int32_t type : types) {
            Bytes payload(random() % 40);
            for (uint8_t& value : payload) value = static_cast<uint8_t>(random() % 256);
            if (payload.size() >= 4 && random() % 3 != 0) {
                const Bytes id = ByteWriter{}.Int32(ids[random() % ids.size()]).Data();
                // At the start, or after a leading result byte.
                const size_t at = payload.size() >= 5 && random() % 2 ? 1 : 0;
                std::copy(id.begin(), id.end(), payload.begin() + static_cast<std::ptrdiff_t>(at));
                // Often a second one just after, as in a hunter's hit on a chicken.
                if (payload.size() >= at + 8 && random() % 2) {
                    const Bytes other = ByteWriter{}.Int32(ids[random() % ids.size()]).Data();
                    std::copy(other.begin(), other.end(), payload.begin() + static_cast<std::ptrdiff_t>(at + 4));
                }
            }
            // Small values now and then, for counts and indexes.
            if (payload.size() > 8 && random() % 2) payload[8] = static_cast<uint8_t>(random() % 3);
            // Often a float or a half that no place, time or speed can be, or a count beyond the rest, after the ids.
            if (payload.size() >= 5 && random() % 3 != 0) {
                const Bytes& extreme = Extremes[random() % std::size(Extremes)];
                const size_t at = 4 + random() % (payload.size() - 4);
                std::copy_n(extreme.begin(), std::min(extreme.size(), payload.size() - at), payload.begin() + at);
            }
            peer.Send(1, type, payload);
        }
        Step(3 + static_cast<int>(random() % 5));
        ASSERT_TRUE(EveryCharacterIsInTheWorld()) << "round " << round;
    }

    // The link and the moves go on.
    const size_t before = Me().Payloads(PlayerMoveReq).size();
    Wait(1);
    EXPECT_GE(Me().Payloads(PlayerMoveReq).size(), before + 5);
    EXPECT_TRUE(net->GetClient()->IsConnected());

    // A settlement cut anywhere short of what its counts say, or with counts beyond its length, ends nothing; the
    // whole one ends the match.
    const auto record = [](ByteWriter& out, int32_t id) { out.Int32(id).Int32(5).Float(2).Int16(1).Int16(0).Int16(0); };
    ByteWriter whole;
    const bool hunting = side == CharGroupType::lm;
    whole.UInt8(0);
    record(whole, hunting ? net->Myself().NetId : raw->netId);
    whole.Int32(2);
    record(whole, hunting ? raw->netId : net->Myself().NetId);
    record(whole, -10001);
    whole.Int32(1);
    record(whole, -10002);
    whole.UInt8(1);
    const Bytes settlement = whole.Data();
    for (int cut = 0; cut < 6; ++cut) {
        Bytes noisy{settlement.begin(), settlement.begin() + static_cast<std::ptrdiff_t>(random() % settlement.size())};
        // A count of dead chickens far beyond what is left. A lower count or a negative one would make a whole
        // settlement of a shorter list, with bytes after it that do not count.
        if (noisy.size() > 22 && random() % 2) noisy[22] = static_cast<uint8_t>(1 + random() % 127);
        peer.Send(1, GameSettle, noisy);
        Step(2);
        ASSERT_NE(level->gameState, G_LevelControl::GameState::over) << noisy.size() << " bytes";
    }
    peer.Send(1, GameSettle, settlement);
    Step(2);
    EXPECT_EQ(level->gameState, G_LevelControl::GameState::over);
}

INSTANTIATE_TEST_SUITE_P(SidesAndSeeds, InMatchMutationTest,
                         testing::Combine(testing::Values(CharGroupType::ck, CharGroupType::lm),
                                          testing::Values(11u, 12u, 110u)),
                         [](const testing::TestParamInfo<InMatchMutationTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param) == CharGroupType::ck ? "Chicken" : "Hunter") +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
