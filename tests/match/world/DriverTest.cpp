/*
 * Plays matches through StartMatch and checks the driver's rules: when the doors open, how the
 * clock runs, when a match ends and what it pays. The tests feed in events through the Net_
 * methods or the early leave, let frames pass with Step or Wait, and read the outcome from level.
 * That pause matters where a frame has to take up the change, as with the doors. The last two
 * tests need no match and check the end count and the byte forms of the summon records directly.
 */
#include "match/FNetPlayerInfo.h"
#include "match/world/driver/G_LevelEvent.h"
#include "match/world/objects/G_SceneBox.h"
#include "match/world/objects/G_SceneExit.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/summons/SummonRecords.h"
#include "match/world/voice/CharacterBattleTalk.h"
#include "match/world/voice/YouMeTalkTool.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "support/MatchTest.h"

namespace {

using GameData::LevelEnd;
using GameState = G_LevelControl::GameState;
using testing::ElementsAre;

using DriverTest = MatchTest;

TEST_F(DriverTest, EveryMapStartsWithItsItems) {
    for (int map = 0; map < 4; ++map) {
        // Seven gears leave two to spare on every map, since five of them open the doors.
        StartMatch({{CharType::hen}}, map);
        EXPECT_EQ(level->list_gear.size(), 7u) << map;
        EXPECT_EQ(level->list_door.size(), 2u) << map;
        EXPECT_EQ(level->list_box.size(), 35u) << map;
        EXPECT_EQ(chickens.size(), 4u) << map;
    }
}

TEST_F(DriverTest, FifthGearOpensTheDoorsAndAChickenEscapes) {
    StartMatch({{CharType::hen}});
    // The doors are checked before each gear is shut down, so this also proves that four finished
    // gears are not enough.
    for (int gear = 0; gear < 5; ++gear) {
        EXPECT_FALSE(level->DoorIsOpen());
        level->Net_UpdateGearHp(gear, 0);
    }
    Step();
    EXPECT_TRUE(level->DoorIsOpen());
    EXPECT_EQ(level->gameTime, 20);
    EXPECT_EQ(hunter->speed, 13.5f);

    Place(me, level->list_exit[0]->object->TransformPoint(Axis::Forward * 8.0f));
    EXPECT_TRUE(me->cIsOut);
    // Outlasts the 20 seconds that the open doors left on the clock.
    Wait(25);
    EXPECT_TRUE(level->IsEscTime());
    EXPECT_EQ(level->gameState, GameState::game) << "running out of time ends no match";

    // One chicken is out already, so the match ends only when the other three are down: escapes
    // and deaths count together.
    for (const int seat : {1, 2, 3}) chickens[seat]->Net_SetCkHP(0, false);
    EXPECT_EQ(level->gameState, GameState::over);
    EXPECT_FALSE(level->myEndInfo.isWin);
    EXPECT_THAT(level->myEndInfo.coin, ElementsAre(5, 10, 15));

    level->Net_SetGameOver({}, {}, {{.NetID = me->NetID}}, 1, 0);
    EXPECT_FALSE(level->myEndInfo.isWin) << "the first end stands";
    EXPECT_EQ(GameData::GManager::Instance().roomType, GameRoomType::match);
}

// Leaving early offline wins only what is already certain: every chicken still out there counts as caught.
TEST_F(DriverTest, AnEarlyLeaveCountsTheChickensStillOutAsCaught) {
    StartMatch({{CharType::hen}});
    for (int gear = 0; gear < 3; ++gear) level->Net_UpdateGearHp(gear, 0);
    me->Net_SetMyDead();
    chickens[1]->Net_SetMyDead();
    Step();
    level->SetMyEarlyGo();
    EXPECT_EQ(level->gameState, GameState::over);
    EXPECT_FALSE(level->myEndInfo.isWin) << "two chickens live and two gears are shut";
    // Two are dead and two still in play are added to them, 2 + 2 = 4.
    EXPECT_EQ(level->myEndInfo.ckDeadNum, 4);
    EXPECT_THAT(level->myEndInfo.coin, ElementsAre(5, 0, 0));

    StartMatch({{CharType::hen}});
    for (int gear = 0; gear < 5; ++gear) level->Net_UpdateGearHp(gear, 0);
    Step();
    Place(me, level->list_exit[0]->object->TransformPoint(Axis::Forward * 8.0f));
    chickens[1]->ImOut();
    ASSERT_TRUE(me->cIsOut);
    ASSERT_TRUE(chickens[1]->cIsOut);
    level->SetMyEarlyGo();
    EXPECT_TRUE(level->myEndInfo.isWin) << "with two out, the hunter can catch two at most";
    EXPECT_EQ(level->myEndInfo.ckDeadNum, 2);
    EXPECT_THAT(level->myEndInfo.coin, ElementsAre(25, 20, 15));
}

TEST_F(DriverTest, LastChickenGetsTheDoorsAfterTwentySeconds) {
    StartMatch({{CharType::person}});
    // The flag is read before each death, so it must still be false with two chickens left. No
    // gear is touched in this test, which leaves the countdown as the only thing that can open the
    // doors.
    for (const int seat : {0, 1, 2}) {
        EXPECT_FALSE(level->isOneVS);
        chickens[seat]->Net_SetMyDead();
    }
    Wait(19.5f);
    EXPECT_FALSE(level->DoorIsOpen());
    Wait(1);
    EXPECT_TRUE(level->DoorIsOpen());
}

TEST_F(DriverTest, ServerSettlementFillsTheRankedResult) {
    StartMatch({{CharType::person}});
    // The server's Coin of 7 arrives in netCoin and stays apart from the three coin rows, which
    // the call does not contain and the client has to work out. MVPPoint is not copied through
    // either: 60 becomes 35 in mvpPt.
    level->Net_SetGameOver({.NetID = me->NetID, .MVPPoint = 60, .Coin = 7}, {{1}, {2}, {3}}, {{4}}, 1, 2);
    EXPECT_THAT(level->myEndInfo.score, ElementsAre(10, 15, 0));
    EXPECT_THAT(level->myEndInfo.coin, ElementsAre(25, 45, 0));
    EXPECT_EQ(level->myEndInfo.netCoin, 7);
    EXPECT_EQ(level->myEndVSInfo.mvpPt, 35);
    EXPECT_EQ(level->myEndVSInfo.mulitCkRankCnt, 40);
}

TEST_F(DriverTest, PauseMovesTheClockUnlessItIsTooLong) {
    StartMatch({{CharType::person}});
    // Each pause adds to the time already passed or is dropped whole. The first gives 9, the 200
    // seconds are ignored and leave 9, and 125 more give 134, so the limit lies between 125 and
    // 200 seconds.
    for (const auto& [seconds, passed] : {std::pair{9, 9}, {200, 9}, {125, 134}}) {
        engine->SetPaused(true);
        Clock::Advance(TimeSpan::FromSeconds(seconds));
        engine->SetPaused(false);
        Step(2);
        EXPECT_EQ(level->gamePassTime, passed);
    }
    for (const Character bot : chickens) EXPECT_TRUE(bot->CurrentNavAgent()->IsOnNavMesh());
}

TEST_F(DriverTest, WrongIndexesChangeNothing) {
    StartMatch({{CharType::engineer}});
    // One index lies below every list and one far past the end, so both bounds are tried on each
    // call.
    for (const int index : {-1, 1000}) {
        level->Net_UpdateGearHp(index, 0);
        level->Net_UpdateObsHp(index, 0);
        hunter->Net_SetAttackObs(index, 0, false);
        hunter->Net_SetAttackBox(index, false);
        hunter->Net_SetAshActive(0, index, 2);
        hunter->Net_SetCreateRepair({.gearId = index});
        me->Net_SetOpenGear(index);
        me->Net_SetSuperOpenGear(index, 0);
        me->Net_SetInBox(index, false);
        me->Net_SetHitRepair(index, 1);
    }
    // Gives any late effect time to appear before checking that the player can still act and the
    // hunter is unmarked.
    Wait(1);
    EXPECT_TRUE(me->IsCanPlayerSkill());
    EXPECT_FALSE(hunter->lmFootEgg);
}

TEST_F(DriverTest, VoiceIsReadyOnlyAfterAGoodStartAndSilencesFarPlayers) {
    StartMatch({{CharType::hen}});
    const Ref<YouMeTalkTool> tool = YouMeTalkTool::Instance();
    Ref<CharacterBattleTalk> talk;
    // The callback writes to talk by reference, so talk stays empty until the tool reports that it
    // is ready and a channel has been joined.
    const auto join = [&] {
        YouMeTalkTool::YouMeInit(
            {Unowned, [&](Ref<YouMeTalkTool> ready) { talk = ready->JionTalkChannel({.RoomId = 5}); }});
        Step(2);
    };
    const std::string key = std::exchange(tool->appKey, "");
    join();
    EXPECT_FALSE(talk);

    tool->appKey = key;
    // One chicken stands 5 away, near enough to be heard, while FarAwayPlayers must still name
    // somebody.
    FaceOff(me, chickens[1], 5);
    join();
    ASSERT_TRUE(talk);
    EXPECT_TRUE(tool->YouMeVoice().ListensTo(std::to_string(chickens[1]->NetID)));
    EXPECT_FALSE(talk->FarAwayPlayers().empty());
}

// The result screen closes the match, and so can a dialog that comes up before it: the match counts once.
TEST_F(DriverTest, ClosingTheMatchTwiceCountsItOnce) {
    StartMatch({{CharType::hen}});
    const auto boxes = [] { return PlayerData::PD_UserDailyBox::Instance()->UserData().mDailiBoxs.size(); };
    const size_t before = boxes();
    level->SetGameOver(G_LevelControl::OverType::local);
    Step(2);
    // The box is counted when the match ends, before anything is closed, so neither of the two
    // closings below may add another.
    EXPECT_EQ(boxes(), before + 1);
    level->ClientClose();
    level->TakeResultBoard().closeLink();
    Step(2);
    EXPECT_EQ(boxes(), before + 1);
}

TEST(LevelEnd, EndsWhenEveryChickenIsDownOrOut) {
    // Player 0 is the hunter, 1 and 2 are the chickens. The second argument is the health left or
    // a special value such as Escaped: with 1 escaped, the match goes on while 2 has 1 health and
    // ends at 0.
    LevelEnd end{0, {1, 2}};
    EXPECT_FALSE(end.SetAndCheakIsEnd(1, LevelEnd::Escaped));
    EXPECT_FALSE(end.SetAndCheakIsEnd(2, 1));
    EXPECT_TRUE(end.SetAndCheakIsEnd(2, 0));
    // The hunter losing the link ends the match at once, although chicken 1 is still in play.
    EXPECT_TRUE(LevelEnd(0, {1}).SetAndCheakIsEnd(0, LevelEnd::Unlinked));
}

TEST(SummonRecords, HaveTheirByteForms) {
    const DogCreatInfo dog{.ownerPlayer = 3, .spd = 12.5f, .pt = {10, -4}, .abilityFlag = 5, .skinIdx = 2};
    const Bytes bytes = FromHex("00 00000000 03000000 00004841 00002041 000080C0 05 02");
    // Comparing with written-out bytes catches a change made alike to writer and reader, which a
    // round trip would let through.
    EXPECT_EQ(dog.Serializa(), bytes);
    EXPECT_EQ(DogCreatInfo::Deserializa(bytes).pt, dog.pt);
    EXPECT_THROW(DogCaptureInfo::Deserializa(FromHex("00 01000000")), FormatError);
    // A pursuit carries its position in a coarser form, and both signs lose the same amount: 100.3
    // returns as 100.25 and -100.3 as -100.25.
    EXPECT_EQ(DogPursuitInfo::Deserializa(DogPursuitInfo{.pt = {100.3f, -100.3f}}.Serializa()).pt,
              (Vec2{100.25f, -100.25f}));

    const Bytes section = FromHex("02 02 01 07000000 0000803F 00000040 03000000 00");
    ByteReader reader{section};
    const auto birds = BirdRelinkInfo::ReadSection(reader);
    ASSERT_EQ(birds.size(), 1u);
    EXPECT_EQ(birds[0].pt, (Vec3{1, 0, 2}));
    EXPECT_EQ(birds[0].pursuePlayer, 3);
    // The same reader carries on where the birds ended, so the bird section must consume exactly
    // its own bytes for the dog section to come out empty.
    EXPECT_FALSE(DogRelinkInfo::ReadSection(reader));
}

}  // namespace
