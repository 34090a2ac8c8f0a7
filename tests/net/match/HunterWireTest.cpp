#include <gmock/gmock.h>

#include <climits>
#include <functional>

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/driver/G_LevelEvent.h"
#include "match/world/objects/G_SceneEgg.h"
#include "net/match/OnlineMatchTest.h"
#include "support/ScriptedPeer.h"

namespace {

using Character = Ref<CharacterCtrl>;

// The ids on the wire: the other player (a chicken) arrives first, this client (the hunter) second, and three
// chicken bots that this client moves.
const Bytes ChickenId = Hex("E9 03 00 00"), MyId = Hex("EA 03 00 00");
const Bytes BotA = Hex("EF D8 FF FF"), BotB = Hex("EE D8 FF FF");
const Bytes Nobody = Hex("09 09 00 00");

// This client as the hunter against a chicken on the wire and three chicken bots.
class HunterWireTest : public OnlineMatchTest {
protected:
    void SetUp() override {
        OnlineMatchTest::SetUp();
        PlayUntilTheMatchRuns(CharGroupType::lm);
        me = net->Myself().CharCtrl;
        chicken = net->OtherPlayers().at(raw->netId).CharCtrl;
        botA = net->OtherPlayers().at(-10001).CharCtrl;
        botB = net->OtherPlayers().at(-10002).CharCtrl;
        ASSERT_TRUE(me && chicken && botA && botB);
        ASSERT_EQ(Bytes(ByteWriter{}.Int32(net->Myself().NetId).Data()), MyId);
        ASSERT_EQ(Bytes(ByteWriter{}.Int32(raw->netId).Data()), ChickenId);
        Log::OnLine().Add(Unowned, [this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) warnings.emplace_back(line);
        });
    }

    bool Warned(std::string_view text) {
        return std::ranges::any_of(warnings,
                                   [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    Character me, chicken, botA, botB;
    std::vector<std::string> warnings;
};

// Each request of the hunter, and the bot forms that put the bot's id first.
TEST_F(HunterWireTest, RequestsGoOutInTheirForms) {
    const std::vector<RequestCase> cases = {
        {"break an obstacle, the amount not sent", [&] { me->Net_OnAttackObs(me, 3, 40); }, 47, Hex("03 00 00 00")},
        {"speed burst on", [&] { me->Net_OnLmSpeed(me, true); }, 219, MyId + Hex("01")},
        {"speed burst off", [&] { me->Net_OnLmSpeed(me, false); }, 219, MyId + Hex("00")},
        {"own rage", [&] { me->Net_OnEscTime(); }, 124, Hex("01")},
        {"bot rage", [&] { botA->Net_OnEscTime(); }, 270, BotA},
        {"own hook", [&] { me->Net_OnHongCK(me, chicken); }, 63, ChickenId},
        {"bot hook", [&] { botA->Net_OnHongCK(botA, botB); }, 278, BotA + BotB},
        {"break a box", [&] { me->Net_OnAttackBox(me, 2); }, 98, MyId + Hex("02 00 00 00")},
    };
    ExpectRequests(cases);
}

// The server's answers to the hunter's actions; those that name nobody change nothing, with a line in the log.
TEST_F(HunterWireTest, AnswersApplyAsTheServerSays) {
    ASSERT_GE(level->list_obs.size(), 2u);
    ASSERT_GE(level->list_box.size(), 1u);
    ASSERT_TRUE(level->list_box[0]);
    ASSERT_LT(level->list_obs.size(), 99u);
    ASSERT_LT(level->list_box.size(), 99u);
    struct Case {
        const char* what;
        int32_t type;
        Bytes payload;
        std::function<bool()> applied;
        const char* warning = nullptr;
    };
    const std::vector<Case> cases = {
        {"a hit on a bot chicken", 46, MyId + BotA + Hex("01"), [&] { return botA->HP() == 1; }},
        {"no hunter: nothing, though the chicken is valid", 46, Hex("00 00 00 00") + ChickenId + Hex("00"),
         [&] { return chicken->HP() == 2; }},
        {"a hunter who is not in the match", 46, Nobody + BotB + Hex("01"), [&] { return botB->HP() == 2; },
         "swing of 2313"},
        {"a chicken who is not in the match", 46, MyId + Nobody + Hex("01"), [&] { return botB->HP() == 2; },
         "missed 2313"},
        {"an id at the top of the range", 46, Hex("FF FF FF 7F") + BotB + Hex("01"), [&] { return botB->HP() == 2; },
         "swing of 2147483647"},
        {"an obstacle broken", 48, Hex("01 00 00 00"), [&] { return level->list_obs[1].hp == 0; }},
        {"an obstacle that is not on the map", 48, Hex("63 00 00 00"),
         [&] { return !me->IsRoutineRunning("AttackObsDelay"); }, "obstacle 99"},
        {"a box broken, one step later", 99, MyId + Hex("00 00 00 00"), [&] { return !level->list_box[0]; }},
        {"a box that is not on the map", 99, MyId + Hex("63 00 00 00"),
         [&] { return !me->IsRoutineRunning("AttackBoxDelay"); }, "box 99"},
        {"the chef's own reveal of the chickens", 52, MyId + Hex("00 00 00 7F"), [&] { return me->skill3Bool; }},
    };
    ASSERT_EQ(me->charType, CharType::person);
    me->SetSkill3Bool(false);
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        warnings.clear();
        peer.Send(1, one.type, one.payload);
        Step(2);
        EXPECT_TRUE(Within(60, one.applied));
        if (one.warning) {
            EXPECT_TRUE(Warned(one.warning));
        } else {
            EXPECT_THAT(warnings, testing::IsEmpty());
        }
    }
    EXPECT_EQ(chicken->HP(), 2);
}

// Hits that the server confirms in one frame, as after a hitch of the link, all land: each obstacle and box of the
// burst shows broken, not the last alone.
TEST_F(HunterWireTest, HitsConfirmedTogetherAllLand) {
    ASSERT_GE(level->list_obs.size(), 2u);
    ASSERT_GE(level->list_box.size(), 2u);
    ASSERT_TRUE(level->list_box[0] && level->list_box[1]);
    peer.Send(1, 48, Hex("00 00 00 00"));
    peer.Send(1, 48, Hex("01 00 00 00"));
    peer.Send(1, 99, MyId + Hex("00 00 00 00"));
    peer.Send(1, 99, MyId + Hex("01 00 00 00"));
    EXPECT_TRUE(Within(60, [&] {
        return level->list_obs[0].hp == 0 && level->list_obs[1].hp == 0 && !level->list_box[0] && !level->list_box[1];
    }));
}

// The speed burst runs where it was asked for and the rage is the clock's, so their answers leave the hunter as he was.
TEST_F(HunterWireTest, TheSpeedBurstAndTheRageAnswersChangeNothing) {
    Step(10);
    const auto asBefore = [&, speed = me->speed, inUse = me->GetSpeed(), state = me->lmState,
                           place = me->object->Position()] {
        return me->speed == speed && me->GetSpeed() == inUse && me->lmState == state &&
               me->object->Position() == place && level->gameState == G_LevelControl::GameState::game;
    };
    const std::vector<AnswerCase> cases = {
        {"the speed burst", 220, MyId + Hex("01"), asBefore},
        {"the rage", 125, Hex("01"), asBefore},
    };
    ExpectAnswersAfter(3, cases);
}

// The hook holds from the step after its answer; the cook time that came in the same frame acts before it.
TEST_F(HunterWireTest, TheHookHoldsOneStepLate) {
    peer.Send(1, 64, MyId + BotA + Hex("00 00 A0 40"));  // Value 5.
    peer.Send(1, 65, BotA + Hex("00 00 40 40"));         // Value 3.
    ASSERT_TRUE(Within(10, [&] { return botA->beHongTime == 3 || me->ckCook; }));
    EXPECT_FLOAT_EQ(botA->beHongTime, 3);
    EXPECT_FALSE(me->ckCook);
    Step();
    EXPECT_EQ(me->ckCook, botA);
    EXPECT_FLOAT_EQ(botA->beHongTime, 5);
}

// A hook told twice is one hook: the chicken on it is not grabbed again, and the hunter scores it once.
TEST_F(HunterWireTest, AHookToldTwiceCountsOnce) {
    botA->Net_SetCkHP(0, false);
    peer.Send(1, 64, MyId + BotA + Hex("00 00 A0 40"));
    ASSERT_TRUE(Within(10, [&] { return me->ckCook == botA; }));
    const int points = level->levelEvent->MVP_GetMyPoint();
    peer.Send(1, 64, MyId + BotA + Hex("00 00 A0 40"));
    Step(4);
    EXPECT_EQ(level->levelEvent->MVP_GetMyPoint(), points);
}

// Eggs come with or without their id, and a trodden egg stuns the hunter only when it is on the map.
TEST_F(HunterWireTest, EggsAndTreadingOnThem) {
    const Vec3 here = me->object->Position();
    ASSERT_GT(glm::length(here - Vec3{30, 0, -30}), 6.0f);
    ASSERT_GT(glm::length(here - Vec3{-30, 0, 30}), 6.0f);
    const size_t before = level->list_egg.size();
    // Hen, a stamp later than the match clock, x and z.
    peer.Send(1, 50, ChickenId + Hex("00 00 00 7F 00 00 F0 41 00 00 F0 C1"));              // 16 bytes: id -1.
    peer.Send(1, 50, ChickenId + Hex("00 00 00 7F 00 00 F0 C1 00 00 F0 41 07 00 00 00"));  // 20 bytes: id 7.
    ASSERT_TRUE(Within(10, [&] { return level->list_egg.size() == before + 2; }));
    std::vector<int> ids;
    for (const Ref<G_SceneEgg> egg : level->list_egg) ids.push_back(egg->GetId());
    EXPECT_THAT(ids, testing::IsSupersetOf({-1, 7}));

    // An egg that is not there: no stun.
    warnings.clear();
    peer.Send(1, 198, Hex("63 00 00 00"));
    Step(4);
    EXPECT_FALSE(me->lmFootEgg);
    EXPECT_EQ(level->list_egg.size(), before + 2);
    EXPECT_TRUE(Warned("egg 99"));

    // Nine bytes: two eggs, the last byte ignored.
    peer.Send(1, 198, Hex("07 00 00 00 FF FF FF FF AA"));
    EXPECT_TRUE(Within(10, [&] { return level->list_egg.size() == before; }));
    EXPECT_TRUE(me->lmFootEgg);
}

// Health news is for chickens: one that names the hunter is dropped, and leaves him as he was.
TEST_F(HunterWireTest, HealthNewsOfTheHunterIsDropped) {
    Step(10);
    const float health = me->HP();
    peer.Send(1, 231, MyId + Hex("01"));
    peer.Send(1, 231, ChickenId + Hex("01"));
    ASSERT_TRUE(Within(10, [&] { return chicken->HP() == 1; }));
    EXPECT_TRUE(Warned("is not a chicken"));
    // A list that heals everybody it names, the hunter among them: the chickens before him are healed.
    warnings.clear();
    peer.Send(1, 292, ChickenId + MyId + BotA);
    ASSERT_TRUE(Within(10, [&] { return chicken->HP() == 2; }));
    EXPECT_TRUE(Warned("is not a chicken"));
    Step(30);  // The hit and its routines would have played on him by now.
    EXPECT_EQ(me->HP(), health);
    EXPECT_EQ(level->gameState, G_LevelControl::GameState::game);
}

// Ids from the server may lie anywhere in the 32-bit range.
TEST(PlayerIds, CoverTheWholeRange) {
    EXPECT_TRUE(FNetPlayerInfo::IsPlayerId(INT_MAX));
    EXPECT_TRUE(FNetPlayerInfo::IsPlayerId(INT_MAX - 9998));
    EXPECT_TRUE(FNetPlayerInfo::IsPlayerId(INT_MIN));
    EXPECT_TRUE(FNetPlayerInfo::IsPlayerId(1));
    EXPECT_TRUE(FNetPlayerInfo::IsPlayerId(-10000));
    EXPECT_FALSE(FNetPlayerInfo::IsPlayerId(0));
    EXPECT_FALSE(FNetPlayerInfo::IsPlayerId(-9999));
}

}  // namespace
