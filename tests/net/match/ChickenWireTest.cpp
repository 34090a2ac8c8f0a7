#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/driver/G_LevelEvent.h"
#include "net/match/OnlineMatchTest.h"
#include "support/ScriptedPeer.h"

namespace {

using Character = Ref<CharacterCtrl>;

// The ids on the wire: the other player (the hunter) arrives first, this client second, and three chicken bots
// that this client moves, the first of them a curer.
const Bytes HunterId = Hex("E9 03 00 00"), MyId = Hex("EA 03 00 00");
const Bytes Curer = Hex("EF D8 FF FF"), BotB = Hex("EE D8 FF FF"), BotC = Hex("ED D8 FF FF");
constexpr int32_t HealingStopReq = 55;
constexpr int16_t CureChicken = 2;

class ChickenWireTest : public OnlineMatchTest {
protected:
    void SetUp() override {
        OnlineMatchTest::SetUp();
        peer.bots[0].charId = CureChicken;
        peer.botHostIndex = 1;
        PlayUntilTheMatchRuns();
        me = net->Myself().CharCtrl;
        curer = net->OtherPlayers().at(-10001).CharCtrl;
        botB = net->OtherPlayers().at(-10002).CharCtrl;
        botC = net->OtherPlayers().at(-10003).CharCtrl;
        ASSERT_TRUE(me && curer && botB && botC);
        ASSERT_EQ(Bytes(ByteWriter{}.Int32(net->Myself().NetId).Data()), MyId);
        ASSERT_EQ(curer->charType, CharType::cure);
        ASSERT_TRUE(curer->IsAI);
        Log::OnLine().Add(Unowned, [this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) warnings.emplace_back(line);
        });
    }

    bool Warned(std::string_view text) const {
        return std::ranges::any_of(warnings,
                                   [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    Character me, curer, botB, botC;
    std::vector<std::string> warnings;
};

TEST_F(ChickenWireTest, RequestsGoOutInTheirForms) {
    const std::vector<RequestCase> cases = {
        {"own reveal", [&] { me->Net_OnCheakLm(me, 0); }, 51, Hex("01")},
        {"bot reveal", [&] { botB->Net_OnCheakLm(botB, 0); }, 283, BotB},
        {"own cure", [&] { me->Net_OnCureStart(me, botB); }, 53, BotB},
        {"a cure let go, the curer's id", [&] { curer->Net_OnCureFail(curer, me); }, HealingStopReq, Curer},
        {"a rescue let go from the hook", [&] { me->Net_OnHelpFail(me, botB, CkHelpType::onHong); }, 68,
         MyId + BotB + Hex("01")},
        {"a bot's rescue done from the floor", [&] { botB->Net_OnHelpOk(botB, me, CkHelpType::onFloor); }, 70,
         BotB + MyId + Hex("00")},
        {"an escape", [&] { botC->Net_OnMyOut(botC); }, 72, BotC},
        {"into a box", [&] { me->Net_OnInBox(me, 3); }, 96, MyId + Hex("03 00 00 00")},
        {"out of a box", [&] { me->Net_OnMyOutBox(me); }, 112, Hex("01")},
        {"a bot out of a box", [&] { botB->Net_OnMyOutBox(botB); }, 273, Hex("01")},
    };
    ExpectRequests(cases);
}

// Answers in the order a match brings them, each applied on the server's word.
TEST_F(ChickenWireTest, AnswersApplyAsTheServerSays) {
    me->Net_SetCkHP(1, false);
    ASSERT_LT(level->list_box.size(), 99u);
    const std::vector<AnswerCase> cases = {
        {"a reveal", 52, MyId + Hex("00 00 00 7F"), [&] { return me->cS1ShowLmBool; }},
        {"a cure begins", 54, Curer + MyId + Hex("00 00 00 7F"),
         [&] { return curer->isCuring == CharacterCtrl::Confirmed && me->otherCureMe; }},
        {"its progress", 74, Curer + Hex("28"), [&] { return curer->cureTime == 60; }},
        {"a cure of a bot begins", 54, BotB + BotC + Hex("00 00 00 7F"),
         [&] { return botB->isCuring == CharacterCtrl::Confirmed; }},
        {"and is stopped", 56, BotB + BotC + Hex("00"), [&] { return botB->isCuring == CharacterCtrl::Idle; }},
        {"a rescue begins", 67, BotB + MyId + Hex("00 00 00 00 7F"),
         [&] { return botB->isHelp == CharacterCtrl::Confirmed && me->otherHelpMe; }},
        {"and is let go", 69, BotB + MyId + Hex("00"),
         [&] { return botB->isHelp == CharacterCtrl::Idle && !me->otherHelpMe; }},
        {"a bot rescued sets its health", 71, BotB + BotC + Hex("00 01"), [&] { return botC->HP() == 1; }},
        {"an escape of nobody", 73, Hex("00 00 00 00"), [&] { return !me->cIsOut && !botB->cIsOut; }},
        {"into a box that is not on the map", 97, MyId + Hex("63 00 00 00"),
         [&] { return me->isInBox == CharacterCtrl::Idle && Warned("box 99"); }},
    };
    ExpectAnswersWithin(4, cases);
    EXPECT_EQ(me->HP(), 1);
}

// A finished cure: full health in the frame it arrives, the curer's end one step later, and no stop asked for.
TEST_F(ChickenWireTest, AFinishedCureAsksForNoStop) {
    me->Net_SetCkHP(1, false);
    peer.Send(1, 54, Curer + MyId + Hex("00 00 00 7F"));
    ASSERT_TRUE(Within(4, [&] { return curer->isCuring == CharacterCtrl::Confirmed; }));
    peer.Send(1, 57, Curer + MyId);
    ASSERT_TRUE(Within(4, [&] { return me->HP() == 2; }));
    EXPECT_EQ(curer->isCuring, CharacterCtrl::Confirmed);
    Step();
    EXPECT_EQ(curer->isCuring, CharacterCtrl::Idle);
    Step(3);
    EXPECT_THAT(Me().Payloads(HealingStopReq), testing::IsEmpty());
    EXPECT_THAT(warnings, testing::IsEmpty());
}

// A rescue that the server finishes counts for the rescuer, though the rescued chicken stands up a step before.
TEST_F(ChickenWireTest, AFinishedRescueScoresForTheRescuer) {
    botB->Net_SetCkHP(0, false);
    peer.Send(1, 67, MyId + BotB + Hex("00 00 00 00 7F"));
    ASSERT_TRUE(Within(4, [&] { return me->isHelp == CharacterCtrl::Confirmed; }));
    const int points = level->levelEvent->MVP_GetMyPoint();
    peer.Send(1, 71, MyId + BotB + Hex("00 01"));
    ASSERT_TRUE(Within(4, [&] { return me->isHelp == CharacterCtrl::Idle; }));
    EXPECT_EQ(botB->HP(), 1);
    EXPECT_GT(level->levelEvent->MVP_GetMyPoint(), points);
}

// A cure whose chicken goes down asks for its stop once, however long the server takes to answer, and stays on
// until then.
TEST_F(ChickenWireTest, ACureWhoseChickenGoesDownAsksForOneStop) {
    botB->Net_SetCkHP(1, false);
    peer.Send(1, 54, Curer + BotB + Hex("00 00 00 7F"));
    ASSERT_TRUE(Within(4, [&] { return curer->isCuring == CharacterCtrl::Confirmed; }));
    peer.ClientAt(1).received.clear();
    botB->Net_SetCkHP(0, false);
    Step(10);
    EXPECT_EQ(curer->isCuring, CharacterCtrl::Confirmed);
    curer->UseSkill1End();  // Let go while the answer is awaited.
    Step(2);
    EXPECT_THAT(Me().Payloads(HealingStopReq), testing::ElementsAre(Curer));
}

// A chicken whose character is gone: a start about it is dropped before the doer changes; an end still ends the
// doer's own part.
TEST_F(ChickenWireTest, AnswersAboutAChickenThatIsGone) {
    peer.Send(1, 54, Curer + BotB + Hex("00 00 00 7F"));
    ASSERT_TRUE(Within(4, [&] { return curer->isCuring == CharacterCtrl::Confirmed; }));
    // The record stays, its character is gone.
    net->FindPlayer(-10003)->CharCtrl = nullptr;
    struct Case {
        const char* what;
        int32_t type;
        Bytes payload;
        std::function<bool()> applied;
        bool warns;
    };
    const std::vector<Case> cases = {
        {"a rescue of it begins", 67, BotB + BotC + Hex("01 00 00 00 7F"),
         [&] { return botB->isHelp == CharacterCtrl::Idle; }, true},
        {"a cure of it begins", 54, BotB + BotC + Hex("00 00 00 7F"),
         [&] { return botB->isCuring == CharacterCtrl::Idle; }, true},
        {"a rescue of it ends", 71, BotB + BotC + Hex("00 02"), [&] { return botB->isHelp == CharacterCtrl::Idle; },
         false},
        {"a cure of it is stopped", 56, Curer + BotC + Hex("00"),
         [&] { return curer->isCuring == CharacterCtrl::Idle; }, false},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        warnings.clear();
        peer.Send(1, one.type, one.payload);
        Step(4);
        EXPECT_TRUE(one.applied());
        EXPECT_EQ(!warnings.empty(), one.warns);
    }
    EXPECT_EQ(level->gameState, G_LevelControl::GameState::game);
}

// A cure or a rescue let go before the server's start came is called off as soon as that start comes; it goes on
// neither to its end nor without the key.
TEST_F(ChickenWireTest, AHelpLetGoBeforeItsStartIsCalledOffByTheStart) {
    constexpr int32_t CancelHelpChickenReq = 68;
    me->Net_SetCkHP(1, false);
    curer->cureOne = me;
    curer->isCuring = CharacterCtrl::Requested;
    curer->UseSkill1End();
    botB->Net_SetCkHP(0, false);
    me->helpOne = botB;
    me->isHelp = CharacterCtrl::Requested;
    me->UseSkill2End();

    peer.Send(1, 54, Curer + MyId + Hex("00 00 00 7F"));
    peer.Send(1, 67, MyId + BotB + Hex("00 00 00 00 7F"));
    ASSERT_TRUE(Within(
        4, [&] { return !Me().Payloads(HealingStopReq).empty() && !Me().Payloads(CancelHelpChickenReq).empty(); }));
    EXPECT_THAT(Me().Payloads(HealingStopReq), testing::ElementsAre(Curer));
    EXPECT_THAT(Me().Payloads(CancelHelpChickenReq), testing::ElementsAre(MyId + BotB + Hex("00")));
    EXPECT_EQ(curer->isCuring, CharacterCtrl::Idle);
    EXPECT_EQ(me->isHelp, CharacterCtrl::Idle);

    // Once the server has ended them, a new start is one that the player holds on to.
    peer.Send(1, 56, Curer + MyId + Hex("00"));
    peer.Send(1, 69, MyId + BotB + Hex("00"));
    ASSERT_TRUE(Within(4, [&] { return !me->otherCureMe && !botB->otherHelpMe; }));
    me->isHelp = CharacterCtrl::Requested;
    peer.Send(1, 67, MyId + BotB + Hex("00 00 00 00 7F"));
    ASSERT_TRUE(Within(4, [&] { return me->isHelp == CharacterCtrl::Confirmed; }));
    Step(3);
    EXPECT_EQ(me->isHelp, CharacterCtrl::Confirmed);
    EXPECT_THAT(Me().Payloads(CancelHelpChickenReq), testing::SizeIs(1));
}

}  // namespace

namespace {

// A client that does not move the bots: the other player does. The bots' characters still act out what the server
// tells, but only their host asks anything for them.
class NotTheBotHostTest : public OnlineMatchTest {};

TEST_F(NotTheBotHostTest, SendsNoRequestOfABot) {
    constexpr int16_t EngineerChicken = 3;
    peer.bots[0].charId = CureChicken;
    peer.bots[1].charId = EngineerChicken;
    PlayUntilTheMatchRuns(CharGroupType::ck);
    const Character curer = net->OtherPlayers().at(-10001).CharCtrl;
    const Character engineer = net->OtherPlayers().at(-10002).CharCtrl;
    const Character wounded = net->OtherPlayers().at(-10003).CharCtrl;
    ASSERT_TRUE(curer && engineer && wounded);
    ASSERT_FALSE(curer->IsAI || engineer->IsAI || wounded->IsAI);
    const Bytes hunter = ByteWriter{}.Int32(raw->netId).Data();

    // A cure whose chicken goes down, and a super-open broken off by a hit: their host asks for both ends.
    peer.Send(1, 54, Curer + BotC + Hex("00 00 00 7F"));
    peer.Send(1, 101, BotB + Hex("00 00 00 00 00 00 00 7F"));
    ASSERT_TRUE(Within(4, [&] { return curer->isCuring == CharacterCtrl::Confirmed && engineer->isSuperOpen; }));
    peer.ClientAt(1).received.clear();
    peer.Send(1, 231, BotC + Hex("00"));
    peer.Send(1, 46, hunter + BotB + Hex("01"));
    Step(6);
    EXPECT_EQ(wounded->HP(), 0);
    EXPECT_EQ(engineer->HP(), 1);
    EXPECT_THAT(Me().Payloads(HealingStopReq), testing::IsEmpty());
    EXPECT_THAT(Me().Payloads(102), testing::IsEmpty());
}

}  // namespace
