#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneGear.h"
#include "net/match/OnlineMatchTest.h"
#include "support/ScriptedPeer.h"

namespace {

using Character = Ref<CharacterCtrl>;

const Bytes MyId = Hex("EA 03 00 00"), Bot = Hex("EE D8 FF FF");

class GearWireTest : public OnlineMatchTest {
protected:
    void SetUp() override {
        OnlineMatchTest::SetUp();
        PlayUntilTheMatchRuns();
        me = net->Myself().CharCtrl;
        bot = net->OtherPlayers().at(-10002).CharCtrl;
        ASSERT_TRUE(me && bot);
        ASSERT_FALSE(bot->IsAI);  // Played by the other client, so that nothing here ends what it does.
        ASSERT_EQ(Bytes(ByteWriter{}.Int32(net->Myself().NetId).Data()), MyId);
        ASSERT_GE(level->list_gear.size(), 6u);
        ASSERT_GE(level->list_obs.size(), 2u);
    }

    Character me, bot;
};

TEST_F(GearWireTest, RequestsGoOutInTheirForms) {
    const std::vector<RequestCase> cases = {
        {"a bot stops opening", [&] { bot->Net_OnEndOpenGear(bot, 4); }, 279, Bot + Hex("04")},
        {"super-open", [&] { me->Net_OnSuperOpenGear(me, 2); }, 100, MyId + Hex("02 00 00 00")},
        {"a bot's super-open", [&] { bot->Net_OnSuperOpenGear(bot, 2); }, 100, Bot + Hex("02 00 00 00")},
        {"super-open done", [&] { me->Net_OnEndSuperOpenGear(me, 2, true); }, 102, MyId + Hex("02 00 00 00 01")},
        {"super-open given up", [&] { me->Net_OnEndSuperOpenGear(me, 2, false); }, 102, MyId + Hex("02 00 00 00 00")},
        {"repair an obstacle", [&] { me->Net_OnMyStartRepairObs(me, 1); }, 120, MyId + Hex("01 00 00 00")},
        {"a bot repairs one", [&] { bot->Net_OnMyStartRepairObs(bot, 1); }, 272, Bot + Hex("01 00 00 00")},
        {"the repair done", [&] { me->Net_OnMyEndRepairObs(me, 1, true); }, 122, MyId + Hex("01 00 00 00 01")},
        {"a bot's repair failed", [&] { bot->Net_OnMyEndRepairObs(bot, 1, false); }, 271, Bot + Hex("01 00 00 00 00")},
    };
    ExpectRequests(cases);
}

TEST_F(GearWireTest, AnswersApplyAsTheServerSays) {
    level->Net_UpdateObsHp(1, 0);
    const std::vector<AnswerCase> cases = {
        // Opener, stamp, three openers, gear 5: the count plays no part.
        {"an opening", 58, Bot + Hex("00 00 00 00 03 05"), [&] { return bot->cIsOpen == 1 && bot->cOpenIndex == 5; }},
        {"its end", 61, Bot + Hex("05"), [&] { return bot->cIsOpen == 0; }},
        {"a repair", 121, Bot + Hex("01 00 00 00 00 00 00 7F"),
         [&] { return bot->cIsRepair == CharacterCtrl::Confirmed && bot->cRepairIndex == 1; }},
        {"its success makes the obstacle whole", 123, Bot + Hex("01 00 00 00 01"),
         [&] { return bot->cIsRepair == CharacterCtrl::Idle && level->list_obs[1].hp == G_LevelControl::FullHp; }},
    };
    ExpectAnswersWithin(4, cases);
}

// An answer that names a gear or an obstacle the map lacks changes nothing: the bot's super-open runs on, and no
// repair starts.
TEST_F(GearWireTest, AnswersAboutWhatTheMapLacksChangeNothing) {
    ASSERT_LT(level->list_gear.size(), 99u);
    ASSERT_LT(level->list_obs.size(), 99u);
    peer.Send(1, 101, Bot + Hex("02 00 00 00 00 00 00 7F"));
    ASSERT_TRUE(Within(4, [&] { return bot->isSuperOpen; }));
    const auto gearsUntouched = [&] {
        return std::ranges::all_of(level->list_gear,
                                   [](const auto& gear) { return gear.hp == G_LevelControl::FullHp; });
    };
    const std::vector<AnswerCase> cases = {
        {"the end of a super-open at gear 99", 103, Bot + Hex("63 00 00 00 01 00 00 48 42"),
         [&] { return bot->isSuperOpen && gearsUntouched(); }},
        {"a repair of obstacle 99", 121, Bot + Hex("63 00 00 00 00 00 00 7F"),
         [&] { return bot->cIsRepair == CharacterCtrl::Idle; }},
    };
    ExpectAnswersAfter(3, cases);
}

// The end of a super-open applies as it arrives and its start a step later, so that a start and an end of the same
// frame leave it running; this chicken is not at the gear, so its step gives it up at once. Any non-zero byte is a
// finished one.
TEST_F(GearWireTest, ASuperOpenEndsBeforeItStarts) {
    peer.Send(1, 103, MyId + Hex("02 00 00 00 02 00 00 48 42"));  // Finished, value 50.
    peer.Send(1, 101, MyId + Hex("02 00 00 00 00 00 00 7F"));
    ASSERT_TRUE(Within(10, [&] { return level->list_gear[2].hp == 50; }));
    EXPECT_FALSE(me->isSuperOpen);
    EXPECT_TRUE(Within(4, [&] { return !Me().Payloads(102).empty(); }));
    EXPECT_THAT(Me().Payloads(102), testing::ElementsAre(MyId + Hex("02 00 00 00 00")));
}

}  // namespace

// An engineer bot that this client moves: a finished super-open starts the skill's wait, a failed one does not, and
// any byte other than 0 is finished.
class EngineerBotTest : public OnlineMatchTest {};

TEST_F(EngineerBotTest, AnyNonZeroByteFinishesASuperOpen) {
    constexpr int16_t EngineerChicken = 3;
    peer.bots[1].charId = EngineerChicken;
    peer.botHostIndex = 1;
    PlayUntilTheMatchRuns();
    const Character engineer = net->OtherPlayers().at(-10002).CharCtrl;
    ASSERT_TRUE(engineer && engineer->IsAI);
    ASSERT_EQ(engineer->charType, CharType::engineer);
    const auto started = [&] {
        return engineer->skill0SeverTime + engineer->skill1SeverTime + engineer->skill2SeverTime +
                   engineer->skill3SeverTime !=
               0;
    };
    ASSERT_FALSE(started());
    peer.Send(1, 103, Bot + Hex("02 00 00 00 00 00 00 48 42"));  // Given up.
    Step(4);
    EXPECT_FALSE(started());
    peer.Send(1, 103, Bot + Hex("02 00 00 00 02 00 00 48 42"));  // 2: finished.
    Step(4);
    EXPECT_TRUE(started());
}

// A hit breaks a super-open off: its end is asked for once, even if its time runs out before the server answers.
TEST_F(EngineerBotTest, AHitEndsASuperOpenWithOneRequest) {
    constexpr int16_t EngineerChicken = 3;
    constexpr int32_t FinishSuperOpenGearReq = 102;
    peer.bots[1].charId = EngineerChicken;
    peer.botHostIndex = 1;
    PlayUntilTheMatchRuns();
    const Character engineer = net->OtherPlayers().at(-10002).CharCtrl;
    ASSERT_TRUE(engineer && engineer->IsAI);
    if (const Ref<BotBrain> brain = engineer->Get<BotBrain>()) brain->SetEnabled(false);
    const Ref<G_SceneGear> gear = level->list_gear.at(2).gear;
    // Beside the gear, on whichever side the map lets it stand.
    for (const Vec3& side : {Axis::Forward, -Axis::Forward, Axis::Right, -Axis::Right}) {
        engineer->NetWarpPostion(gear->object->Position() + side * (gear->cheakDis * 0.7f), true);
        Step(2);
        if (gear->CheakIsIn(engineer)) break;
    }
    ASSERT_TRUE(gear->CheakIsIn(engineer)) << Distance(engineer->Position(), gear->object->Position());
    peer.Send(1, 101, Bot + Hex("02 00 00 00 00 00 00 7F"));
    ASSERT_TRUE(Within(4, [&] { return engineer->isSuperOpen; }));
    peer.ClientAt(1).received.clear();
    const Bytes hunter = ByteWriter{}.Int32(raw->netId).Data();
    peer.Send(1, 46, hunter + Bot + Hex("01"));
    ASSERT_TRUE(Within(4, [&] { return engineer->HP() == 1; }));
    engineer->superOpenTime = 0.05f;
    Step(10);
    EXPECT_THAT(Me().Payloads(FinishSuperOpenGearReq), testing::ElementsAre(Bot + Hex("02 00 00 00 00")));
}
