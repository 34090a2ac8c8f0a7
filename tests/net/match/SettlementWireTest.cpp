/*
 * Sends hand-built settlement payloads to a game in a running online match and checks what it
 * takes from them. A test brings the match up, puts a known value in the shared room type, has the
 * peer send the frame, steps the game and then reads the level's end state. The room type must be
 * set before the send, since the payload's first byte may change it. The last tests send the
 * inactivity notice in the same way, during a match and before one.
 */
#include <gmock/gmock.h>

#include "data/GManager.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "net/match/OnlineMatchTest.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_System.h"
#include "support/ScriptedPeer.h"

namespace {

constexpr int32_t GameSettle = 223;

// Records of 18 bytes: id, coin, points, level, stars, honour. The hunter's carries the coins of the match.
const Bytes Hunter = Hex("E9 03 00 00 0A 00 00 00 00 00 A0 40 01 00 02 00 03 00");
const Bytes Mine = Hex("EA 03 00 00 05 00 00 00 00 00 80 3F 00 00 00 00 00 00");
// The id is a little-endian signed number: EF D8 FF FF is -10001, and the next two are -10002 and
// -10003, so none of them matches the 1002 of Mine.
const Bytes BotA = Hex("EF D8 FF FF 05 00 00 00 00 00 80 3F 00 00 00 00 00 00");
const Bytes BotB = Hex("EE D8 FF FF 05 00 00 00 00 00 80 3F 00 00 00 00 00 00");
const Bytes BotC = Hex("ED D8 FF FF 05 00 00 00 00 00 80 3F 00 00 00 00 00 00");

GameRoomType& Room() {
    return GameData::GManager::Instance().roomType;
}

struct Case {
    const char* name;
    Bytes payload;
    GameRoomType before;
    bool ends;
    GameRoomType room;
    int died;
    bool escaped;
    float ownPoints;  // Of the player's own line, in both of its point fields.
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
void PrintTo(const Case& one, std::ostream* out) {
    *out << one.name;
}

// Each case ends a match of its own.
class SettlementWireTest : public OnlineMatchTest, public testing::WithParamInterface<Case> {};

TEST_P(SettlementWireTest, EndsTheMatchAsItSays) {
    const Case& one = GetParam();
    PlayUntilTheMatchRuns();
    // The payloads name the player by a fixed id; if the player had another one, Mine would count
    // as a stranger's record.
    ASSERT_EQ(Bytes(ByteWriter{}.Int32(net->Myself().NetId).Data()), Bytes(Mine.begin(), Mine.begin() + 4));
    Room() = one.before;
    peer.Send(1, GameSettle, one.payload);
    Step(3);
    EXPECT_EQ(Room(), one.room);
    // A payload that is turned down must leave the room type alone too, so that is checked before
    // this branch.
    if (!one.ends) {
        EXPECT_EQ(level->gameState, G_LevelControl::GameState::game);
        return;
    }
    EXPECT_EQ(level->gameState, G_LevelControl::GameState::over);
    EXPECT_EQ(level->overType, G_LevelControl::OverType::net);
    EXPECT_EQ(level->myEndInfo.ckDeadNum, one.died);
    EXPECT_EQ(level->myEndInfo.meIsOut, one.escaped);
    // From the hunter's record (0A), not from the player's own, whose coin field holds 5.
    EXPECT_EQ(level->myEndInfo.netCoin, 10);
    EXPECT_EQ(level->myNetLine.MVPPoint, one.ownPoints);
    EXPECT_EQ(level->myNetLine.BehaviorPoint, one.ownPoints);
}

// Four died and none escaped: 100 bytes, the count of escapes at 95 and the chicken groups at 99.
const Bytes FourDied =
    Hex("00") + Hunter + Hex("04 00 00 00") + Mine + BotA + BotB + BotC + Hex("00 00 00 00") + Hex("03");
// None died and none escaped: 28 bytes, the last the chicken groups.
const Bytes NoneListed = Hex("00") + Hunter + Hex("00 00 00 00") + Hex("00 00 00 00") + Hex("02");

// The first byte picks the room type: 0 gives match, 1 vs, 2 room, and 3 leaves it as it was. The
// accepted cases of the first three kinds start from another value, so that the change shows. A
// count that asks for more records than follow rejects the whole payload, while the extra AA BB
// after the group byte is ignored. An own record in both lists counts as escaped. The names become
// test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Settlements, SettlementWireTest,
    testing::Values(Case{"FourDied", FourDied, GameRoomType::vs, true, GameRoomType::match, 4, false, 1},
                    Case{"NoneListed", NoneListed, GameRoomType::vs, true, GameRoomType::match, 0, false, 0},
                    Case{"NoneListedWithoutTheGroupByte", Bytes(NoneListed.begin(), NoneListed.end() - 1),
                         GameRoomType::vs, false, GameRoomType::vs, 0, false, 0},
                    Case{"MinusOneDiedReadsAsNone",
                         Hex("02") + Hunter + Hex("FF FF FF FF 01 00 00 00") + Mine + Hex("01"), GameRoomType::match,
                         true, GameRoomType::room, 0, true, 1},
                    Case{"RankedWithTheOwnIdInBothLists",
                         Hex("01") + Hunter + Hex("01 00 00 00") + Mine + Hex("01 00 00 00") + Mine + Hex("01"),
                         GameRoomType::match, true, GameRoomType::vs, 1, true, 1},
                    Case{"RoomKindThreeLeavesTheRoomType",
                         Hex("03") + Hunter + Hex("01 00 00 00") + BotA + Hex("00 00 00 00 01 AA BB"), GameRoomType::vs,
                         true, GameRoomType::vs, 1, false, 0},
                    Case{"FewerRecordsThanCounted",
                         Hex("00") + Hunter + Hex("02 00 00 00") + BotA + Hex("00 00 00 00 01"), GameRoomType::vs,
                         false, GameRoomType::vs, 0, false, 0},
                    Case{"NoPayload", Bytes{}, GameRoomType::vs, false, GameRoomType::vs, 0, false, 0}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The count of escapes starts after 1 + 18 + 4 + 4 * 18 = 95 bytes, and its own 4 bytes put the
// group byte at 99.
TEST(SettlementBytes, FourDiedIsLaidOutAsTheServerSends) {
    ASSERT_EQ(FourDied.size(), 100u);
    EXPECT_EQ(FourDied[95], 0);
    EXPECT_EQ(FourDied[99], 3);
    ASSERT_EQ(NoneListed.size(), 28u);
    EXPECT_EQ(NoneListed[27], 2);
}

// Only the first settlement of a match counts: result and room type stay.
class SecondSettlementTest : public OnlineMatchTest {};

TEST_F(SecondSettlementTest, ChangesNothing) {
    PlayUntilTheMatchRuns();
    Room() = GameRoomType::vs;
    peer.Send(1, GameSettle, Hex("01") + Hunter + Hex("00 00 00 00 01 00 00 00") + Mine + Hex("01"));
    Step(3);
    ASSERT_EQ(level->gameState, G_LevelControl::GameState::over);
    const auto first = level->myEndInfo;
    ASSERT_TRUE(first.meIsOut);
    // Would change the result if it were applied: kind 2 stands for room, the hunter's coins are
    // 99 (63), and the player is listed as dead instead of escaped.
    peer.Send(1, GameSettle,
              Hex("02") + Hex("E9 03 00 00 63 00 00 00 00 00 A0 40 01 00 02 00 03 00") + Hex("01 00 00 00") + Mine +
                  Hex("00 00 00 00 01"));
    Step(3);
    EXPECT_EQ(Room(), GameRoomType::vs);
    EXPECT_EQ(level->myEndInfo.meIsOut, first.meIsOut);
    EXPECT_EQ(level->myEndInfo.ckDeadNum, first.ckDeadNum);
    EXPECT_EQ(level->myEndInfo.netCoin, 10);
    EXPECT_EQ(level->overType, G_LevelControl::OverType::net);
}

// Removed for standing idle: the player is told once and loses one star, however long the notice stays up.
class RemovedForInactivityTest : public OnlineMatchTest {};

TEST_F(RemovedForInactivityTest, CostsOneStar) {
    constexpr int32_t AFKRes = 111;
    PlayUntilTheMatchRuns();
    const auto system = PlayerData::Manager::Instance()->System();
    system->SetStarLevelToNum(5);
    peer.Send(1, AFKRes, Hex("01"));
    // Enough steps for a star taken on each of them to show.
    Step(30);
    EXPECT_EQ(net->State(), FNetworkCtrl::RemovedForInactivity);
    EXPECT_EQ(system->GetStarLevel(), 4);
    EXPECT_TRUE(system->levelIsUnlink);
}

// The notice belongs to a running match: sent while the match is still being made, it stops nothing.
TEST_F(RemovedForInactivityTest, MeansNothingBeforeTheMatchRuns) {
    constexpr int32_t AFKRes = 111;
    QueueAsChicken();
    peer.Send(1, AFKRes, Hex("01"));
    Drive("wait 0.2\ntap Btn_MatchMyOk\nwait-for ModuleMatch/Show/Btn_Ok 5\nwait 0.5\ntap ModuleMatch/Show/Btn_Ok");
    EXPECT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::InMatch; }, 40));
}

}  // namespace
