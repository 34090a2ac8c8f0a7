#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>

#include "match/characters/CharacterCtrl.h"
#include "match/world/bombs/G_Boom.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/driver/G_LevelControl.h"
#include "net/match/OnlineMatchTest.h"
#include "support/ScriptedPeer.h"

namespace {

using Character = Ref<CharacterCtrl>;

// The other player (a chicken) arrives first, this client (the hunter) second; the bots are chickens.
const Bytes OtherId = Hex("E9 03 00 00"), MyId = Hex("EA 03 00 00");
const Bytes BotA = Hex("EF D8 FF FF"), BotB = Hex("EE D8 FF FF");
constexpr int32_t GetABombReq = 247, AI_GetABombReq = 256, DropBombReq = 242, AI_DropBombReq = 257,
                  ZarnHitBombReq = 249, AI_ZarnHitBombReq = 288, ZarnRushHitBombReq = 250, AI_ZarnRushHitBombReq = 287;
constexpr int32_t GetABombRes = 248, DropBombRes = 243, ZarnHitBombRes = 244, BombExplodeRes = 245,
                  ZarnRushHitBombRes = 251;

// This client plays the hunter on a map with two bomb piles, ids 0 and 1.
class BombWireTest : public OnlineMatchTest {
protected:
    void SetUp() override {
        OnlineMatchTest::SetUp();
        peer.bombPiles = {{10, 10}, {-10, 5}};
        PlayUntilTheMatchRuns(CharGroupType::lm);
        me = net->Myself().CharCtrl;
        other = net->OtherPlayers().at(raw->netId).CharCtrl;
        botA = net->OtherPlayers().at(-10001).CharCtrl;
        botB = net->OtherPlayers().at(-10002).CharCtrl;
        ASSERT_TRUE(me && other && botA && botB);
        ASSERT_EQ(Bytes(ByteWriter{}.Int32(net->Myself().NetId).Data()), MyId);
        ASSERT_EQ(Bytes(ByteWriter{}.Int32(raw->netId).Data()), OtherId);
        ASSERT_TRUE(Bombs().GetBoomGroupById(0) && Bombs().GetBoomGroupById(1));
        Log::OnLine().Add(Unowned, [this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) warnings.emplace_back(line);
        });
    }

    G_BoomManager& Bombs() { return *level->boomManager; }

    Character me, other, botA, botB;
    std::vector<std::string> warnings;
};

// Each bomb request of the own character and of a bot; the hunter's name the pile in one byte.
TEST_F(BombWireTest, RequestsGoOutInTheirForms) {
    const std::vector<RequestCase> cases = {
        {"own take", [&] { me->Net_OnGetBoom(me, 1); }, GetABombReq, Hex("01 00 00 00")},
        {"bot take", [&] { botA->Net_OnGetBoom(botA, 300); }, AI_GetABombReq, BotA + Hex("2C 01 00 00")},
        {"own drop", [&] { me->Net_OnDropBoom(me); }, DropBombReq, Hex("01")},
        {"bot drop", [&] { botB->Net_OnDropBoom(botB); }, AI_DropBombReq, BotB},
        {"own knock", [&] { me->Net_OnHitBoom(me, 1); }, ZarnHitBombReq, Hex("01")},
        {"own knock, highest pile", [&] { me->Net_OnHitBoom(me, 255); }, ZarnHitBombReq, Hex("FF")},
        {"bot knock", [&] { botA->Net_OnHitBoom(botA, 2); }, AI_ZarnHitBombReq, BotA + Hex("02")},
        {"own charge into a pile", [&] { me->Net_OnRushBoom(me, 3); }, ZarnRushHitBombReq, Hex("03")},
        {"bot charge into a pile", [&] { botB->Net_OnRushBoom(botB, 4); }, AI_ZarnRushHitBombReq, BotB + Hex("04")},
    };
    ExpectRequests(cases);
}

// A pile whose id does not fit in the hunter's one byte is never asked for: 300 would go out as pile 44.
TEST_F(BombWireTest, APileBeyondOneByteIsNotAskedFor) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        int32_t type;
    };
    const std::vector<Case> cases = {
        {"own knock, pile 256", [&] { me->Net_OnHitBoom(me, 256); }, ZarnHitBombReq},
        {"bot knock, pile 300", [&] { botA->Net_OnHitBoom(botA, 300); }, AI_ZarnHitBombReq},
        {"own charge, pile 300", [&] { me->Net_OnRushBoom(me, 300); }, ZarnRushHitBombReq},
        {"bot charge, pile -1", [&] { botB->Net_OnRushBoom(botB, -1); }, AI_ZarnRushHitBombReq},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        peer.ClientAt(1).received.clear();
        warnings.clear();
        one.raise();
        Step(2);
        EXPECT_THAT(Me().Payloads(one.type), testing::IsEmpty());
        EXPECT_TRUE(std::ranges::any_of(
            warnings, [](const std::string& line) { return line.find("bomb pile") != std::string::npos; }));
    }
}

// A chicken takes a bomb from a pile the map has, and puts it down where the server says.
TEST_F(BombWireTest, ABombIsTakenOnlyFromAPileThatExists) {
    // Ready again at 0x7FFFFFFF ms: long after this test.
    const std::vector<AnswerCase> cases = {
        {"a pile that is not there", GetABombRes, BotA + Hex("05 FF FF FF 7F"), [&] { return !botA->childBoom; }},
        {"somebody not in the match", GetABombRes, Hex("09 09 00 00 01 FF FF FF 7F"),
         [&] { return Bombs().GetBoomGroupById(1)->state == G_BoomGroup::BoomGroupState::wait; }},
        {"eight bytes", GetABombRes, BotA + Hex("01 FF FF FF"), [&] { return !botA->childBoom; }},
        {"pile 1", GetABombRes, BotA + Hex("01 FF FF FF 7F"),
         [&] { return botA->childBoom && Bombs().GetBoomGroupById(1)->state == G_BoomGroup::BoomGroupState::delay; }},
    };
    Step(3);
    ASSERT_EQ(Bombs().GetBoomGroupById(1)->state, G_BoomGroup::BoomGroupState::wait);
    ExpectAnswersAfter(3, cases);
    EXPECT_EQ(Bombs().GetBoomGroupById(0)->state, G_BoomGroup::BoomGroupState::wait);

    // Bomb 7 put down at (12.5, 40) in halves; a chicken that carries none puts nothing down.
    peer.Send(1, DropBombRes, BotB + Hex("08 00 00 00 40 4A 00 51"));
    peer.Send(1, DropBombRes, BotA + Hex("07 00 00 00 40 4A 00 51"));
    Step(3);
    EXPECT_FALSE(botA->childBoom);
    EXPECT_TRUE(Bombs().BombListed(7));
    EXPECT_FALSE(Bombs().BombListed(8));
    ASSERT_EQ(Bombs().list_boom.size(), 1u);
    EXPECT_NEAR(Bombs().list_boom[0]->object->Position().x, 12.5f, 0.01f);
    EXPECT_NEAR(Bombs().list_boom[0]->object->Position().z, 40, 0.01f);
}

// A bomb that goes off stuns the hunter and sets the gear's progress; one that is not on the map does nothing.
TEST_F(BombWireTest, OnlyABombOnTheMapGoesOff) {
    ASSERT_GE(level->list_gear.size(), 1u);
    peer.Send(1, GetABombRes, BotA + Hex("00 FF FF FF 7F"));
    peer.Send(1, DropBombRes, BotA + Hex("07 00 00 00 00 49 00 45"));
    Step(3);
    ASSERT_TRUE(Bombs().BombListed(7));
    // Hunter, bomb, gear index, progress 50.0.
    const std::vector<AnswerCase> cases = {
        {"a bomb that is not there", BombExplodeRes, MyId + Hex("08 00 00 00 00 00 00 00 00 00 48 42"),
         [&] { return !me->lmFootEgg && level->list_gear[0].hp == G_LevelControl::FullHp; }},
        {"bomb 7 at gear 0", BombExplodeRes, MyId + Hex("07 00 00 00 00 00 00 00 00 00 48 42"),
         [&] { return me->lmFootEgg && level->list_gear[0].hp == 50 && !Bombs().BombListed(7); }},
    };
    ExpectAnswersAfter(2, cases);
}

// The hunter's own client bursts a bomb whose fuse runs out away from him at once; the server's explosion of it that
// follows still sets the gear's progress, and is no stranger.
TEST_F(BombWireTest, TheServersExplosionOfABombBurstHereStillCounts) {
    ASSERT_GE(level->list_gear.size(), 1u);
    peer.Send(1, GetABombRes, BotA + Hex("00 FF FF FF 7F"));
    peer.Send(1, DropBombRes, BotA + Hex("07 00 00 00 00 49 00 45"));  // At (10, 5).
    ASSERT_TRUE(Within(4, [&] { return Bombs().BombListed(7); }));
    ASSERT_GT(Distance(me->Position(), Vec3{10, 0, 5}), 6.0f);
    ASSERT_TRUE(Within(90, [&] { return !Bombs().BombListed(7); }));
    // No hunter, bomb 7, gear 0 at progress 50.0.
    peer.Send(1, BombExplodeRes, Hex("00 00 00 00 07 00 00 00 00 00 00 00 00 00 48 42"));
    EXPECT_TRUE(Within(4, [&] { return level->list_gear[0].hp == 50; }));
    EXPECT_FALSE(me->lmFootEgg);
    EXPECT_THAT(warnings, testing::IsEmpty());
    // Once is all: the same explosion again is news of a bomb that is gone.
    peer.Send(1, BombExplodeRes, Hex("00 00 00 00 07 00 00 00 00 00 00 00 00 00 48 42"));
    Step(3);
    EXPECT_THAT(warnings, testing::ElementsAre(testing::HasSubstr("bomb 7")));
}

// The hunter knocks over a pile the map has; news of another pile neither swings nor ends his charge.
TEST_F(BombWireTest, TheHunterKnocksOverOnlyAPileThatExists) {
    struct Case {
        const char* what;
        int32_t type;
        Bytes payload;
        bool swings;
    };
    const std::vector<Case> cases = {
        {"knock over a pile that is not there", ZarnHitBombRes, MyId + Hex("05 FF FF FF 7F"), false},
        {"charge into a pile that is not there", ZarnRushHitBombRes, MyId + Hex("05 FF FF FF 7F"), false},
        {"knock over somebody's else", ZarnHitBombRes, Hex("09 09 00 00 01 FF FF FF 7F"), false},
        {"knock over pile 1", ZarnHitBombRes, MyId + Hex("01 FF FF FF 7F"), true},
        {"charge into pile 0", ZarnRushHitBombRes, MyId + Hex("00 FF FF FF 7F"), true},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        peer.Send(1, one.type, one.payload);
        Step(1);
        EXPECT_EQ(me->IsRoutineRunning("AttackBoomDelay"), one.swings);
        me->StopRoutine("AttackBoomDelay");
    }
}

}  // namespace
