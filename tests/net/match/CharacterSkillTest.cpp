#include <gmock/gmock.h>

#include <functional>

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/repair/G_Repair.h"
#include "match/world/repair/G_RepairManager.h"
#include "net/match/OnlineMatchTest.h"
#include "support/ScriptedPeer.h"

namespace {

using Character = Ref<CharacterCtrl>;

// The ids on the wire: the other player (the hunter) arrives first, this client second, and three chicken bots.
const Bytes HunterId = Hex("E9 03 00 00"), MyId = Hex("EA 03 00 00");
const Bytes TimeBot = Hex("EF D8 FF FF"), CopyBot = Hex("EE D8 FF FF"), MuscleBot = Hex("ED D8 FF FF");
constexpr int16_t Repairman = 3;
constexpr int16_t TimeChicken = 4, CopyChicken = 5, MuscleChicken = 6;

// This client as a chicken against a repairman, with the time, copy and muscle chickens as bots.
class CharacterSkillTest : public OnlineMatchTest {
protected:
    void SetUp() override {
        OnlineMatchTest::SetUp();
        peer.bots[0].charId = TimeChicken;
        peer.bots[1].charId = CopyChicken;
        peer.bots[2].charId = MuscleChicken;
        PlayUntilTheMatchRuns(CharGroupType::ck, Repairman);
        me = net->Myself().CharCtrl;
        hunter = net->OtherPlayers().at(raw->netId).CharCtrl;
        timeBot = net->OtherPlayers().at(-10001).CharCtrl;
        copyBot = net->OtherPlayers().at(-10002).CharCtrl;
        muscleBot = net->OtherPlayers().at(-10003).CharCtrl;
        ASSERT_TRUE(me && hunter && timeBot && copyBot && muscleBot);
        ASSERT_EQ(Bytes(ByteWriter{}.Int32(net->Myself().NetId).Data()), MyId);
        ASSERT_EQ(hunter->charType, CharType::repairman);
        ASSERT_EQ(timeBot->charType, CharType::time);
        ASSERT_EQ(copyBot->charType, CharType::copy);
        ASSERT_EQ(muscleBot->charType, CharType::muscle);
    }

    // Steps until the check holds, at most a few frames.
    Ref<G_RepairManager> Repairs() { return level->repairManager; }

    Character me, hunter, timeBot, copyBot, muscleBot;
};

// Each request of the own character and of a bot, in its form.
TEST_F(CharacterSkillTest, RequestsGoOutInTheirForms) {
    const CharacterCtrl::CreateRepairInfo repair{.netId = 5, .gearId = 2, .pos = {100.3f, 0, -2}, .hp = 30};
    const std::vector<RequestCase> cases = {
        {"own switch", [&] { me->Net_OnMyUpSome(me, 0); }, 145, Hex("00")},
        {"bot switch", [&] { timeBot->Net_OnMyUpSome(timeBot, 2); }, 269, TimeBot + Hex("02")},
        {"own copy", [&] { me->Net_OnCopySkill(me, timeBot); }, 217, MyId + TimeBot},
        {"bot copy", [&] { copyBot->Net_OnCopySkill(copyBot, me); }, 267, CopyBot + MyId},
        {"own ash", [&] { me->Net_OnMyActiveAsh(me, 0, 3, 2); }, 188, MyId + Hex("03 00 00 00 00 02")},
        {"bot ash, players' number", [&] { timeBot->Net_OnMyActiveAsh(timeBot, 0, 3, 2); }, 188,
         TimeBot + Hex("03 00 00 00 00 02")},
        // Ids cut to 16 bits, the place to half floats (100.3 travels as 100.25), the health to a byte.
        {"own repair object", [&] { me->Net_OnCreateRepair(me, repair); }, 199, Hex("02 00 05 00 44 56 00 C0 1E")},
        {"bot repair object", [&] { timeBot->Net_OnCreateRepair(timeBot, repair); }, 265,
         TimeBot + Hex("02 00 05 00 44 56 00 C0 1E")},
        {"own charge on is 0", [&] { me->Net_OnMyRush(me, true); }, 201, MyId + Hex("00")},
        {"bot charge off is 1", [&] { timeBot->Net_OnMyRush(timeBot, false); }, 264, TimeBot + Hex("01")},
        {"charge into a box", [&] { me->Net_OnRushBox(me, 4); }, 206, MyId + Hex("04 00 00 00")},
        {"bot's charge into a box", [&] { timeBot->Net_OnRushBox(timeBot, 4); }, 206, TimeBot + Hex("04 00 00 00")},
        {"charge into an obstacle", [&] { me->Net_OnRushObs(me, 6); }, 204, MyId + Hex("06 00 00 00")},
        {"hit a repair object", [&] { me->Net_OnHitRepair(me, 7, 1, 30); }, 212, MyId + Hex("01 00 00 00 07 00 00 00")},
        {"bot hits one, players' number", [&] { timeBot->Net_OnHitRepair(timeBot, 7, 1, 30); }, 212,
         TimeBot + Hex("01 00 00 00 07 00 00 00")},
        {"stop hitting", [&] { me->Net_OnEndHitRepair(me, 7, 1, 12); }, 214, MyId + Hex("01 00 00 00 07 00 00 00 0C")},
        {"bot stops, own number", [&] { timeBot->Net_OnEndHitRepair(timeBot, 7, 1, 12); }, 260,
         TimeBot + Hex("01 00 00 00 07 00 00 00 0C")},
        {"own taunt", [&] { me->Net_OnMyRidiLM(me); }, 225, Hex("01")},
        {"bot taunt", [&] { muscleBot->Net_OnMyRidiLM(muscleBot); }, 259, MuscleBot},
        {"own run at zero", [&] { me->Net_OnRunByHPZero(me); }, 227, Hex("01")},
        {"bot run at zero", [&] { muscleBot->Net_OnRunByHPZero(muscleBot); }, 258, MuscleBot},
        {"repair object at work", [&] { level->Net_OnRepairStateChance(7, 1, true); }, 208,
         Hex("01 00 00 00 07 00 00 00 01")},
        {"repair object idle", [&] { level->Net_OnRepairStateChance(7, 1, false); }, 208,
         Hex("01 00 00 00 07 00 00 00 00")},
        {"repair object broken", [&] { level->Net_OnRepairDestroy(7, 1); }, 210, Hex("01 00 00 00 07 00 00 00")},
    };
    ExpectRequests(cases);
}

// The server's record of who did what tells the skills that share one request type apart: the time chicken's skill
// from an idle chicken shown, in the own form and in a bot's, and whose skill a copy took.
TEST_F(CharacterSkillTest, TheServerRecordsWhichSkillEachRequestNames) {
    peer.confirms = true;
    peer.answeredInTurn.clear();
    me->Net_OnMyUpSome(me, 0);
    me->Net_OnMyUpSome(me, 2);
    timeBot->Net_OnMyUpSome(timeBot, 0);
    me->Net_OnCopySkill(me, timeBot);
    copyBot->Net_OnCopySkill(copyBot, me);
    ASSERT_TRUE(Within(6, [&] { return peer.answeredInTurn.size() == 3; }));
    const int myId = net->Myself().NetId;
    EXPECT_EQ(peer.TurnsOf(myId), " 145:0 145:2 217:-10001");
    EXPECT_EQ(peer.TurnsOf(-10001), " 269:0");
    EXPECT_EQ(peer.TurnsOf(-10002), " 267:" + std::to_string(myId));
    EXPECT_EQ(peer.TurnsOf(-10003), "");
}

// Answers that apply while the reader runs; those that name nobody, or nothing on the map, change nothing.
TEST_F(CharacterSkillTest, AnswersApplyAsTheServerSays) {
    ASSERT_GE(level->list_ash.size(), 2u);
    ASSERT_EQ(level->list_ash[1]->state, G_SceneAsh::State::wait);
    const std::vector<AnswerCase> cases = {
        {"the charge starts on 0", 202, HunterId + Hex("00"), [&] { return hunter->lm4S1Bool; }},
        {"and ends on anything else", 202, HunterId + Hex("02"), [&] { return !hunter->lm4S1Bool; }},
        {"the copy", 218, MyId + MuscleBot, [&] { return me->copyCType == CharType::muscle; }},
        {"a copy from nobody", 218, MyId + Hex("00 00 00 00"), [&] { return me->copyCType == CharType::muscle; }},
        {"an ash spot that is not there", 189, MyId + Hex("63 00 00 00 00 01"),
         [&] { return level->list_ash[1]->state == G_SceneAsh::State::wait; }},
        {"an ash spot", 189, MyId + Hex("01 00 00 00 00 01"),
         [&] { return level->list_ash[1]->state == G_SceneAsh::State::active; }},
        {"an ash spot for nobody", 189, Hex("09 09 00 00 01 00 00 00 00 02"),
         [&] { return level->list_ash[1]->state == G_SceneAsh::State::active; }},
    };
    ExpectAnswersWithin(4, cases);
    EXPECT_EQ(level->gameState, G_LevelControl::GameState::game);
}

// A dash hits whole records of nine bytes; a message shorter than one is ignored.
TEST_F(CharacterSkillTest, ChargeHitsAreWholeRecords) {
    peer.Send(1, 203, HunterId + MyId);  // 8 bytes.
    Step(3);
    EXPECT_EQ(me->HP(), 2);
    peer.Send(1, 203, HunterId + MyId + Hex("01") + HunterId + TimeBot + Hex("01") + Hex("AA BB"));  // 20 bytes.
    EXPECT_TRUE(Within(4, [&] { return me->HP() == 1 && timeBot->HP() == 1; }));
    EXPECT_EQ(copyBot->HP(), 2);
    // A record of somebody who is not in the match is skipped, and the next still lands.
    peer.Send(1, 203, HunterId + Hex("09 09 00 00 00") + HunterId + CopyBot + Hex("01"));
    EXPECT_TRUE(Within(4, [&] { return copyBot->HP() == 1; }));
}

// The time-back waits for the next in-match step, and never leaves a chicken down.
TEST_F(CharacterSkillTest, TimeBackComesOneStepLate) {
    timeBot->Net_SetCkHP(1, false);
    // Result, net id, x and z as floats, health, in box; and then a charge, which the reader applies at once.
    peer.Send(1, 144, Hex("01") + TimeBot + Hex("00 00 48 41 00 00 20 42 07 00"));
    peer.Send(1, 202, HunterId + Hex("00"));
    ASSERT_TRUE(Within(4, [&] { return hunter->lm4S1Bool; }));
    EXPECT_EQ(timeBot->HP(), 1);
    Step();
    EXPECT_EQ(timeBot->HP(), 2);
    // Put back there; it may have taken a step since.
    EXPECT_NEAR(timeBot->object->Position().x, 12.5f, 0.3f);
    EXPECT_NEAR(timeBot->object->Position().z, 40, 0.3f);

    peer.Send(1, 144, Hex("01") + TimeBot + Hex("00 00 40 40 00 00 80 C0 00 00"));  // Health 0 comes back as 1.
    EXPECT_TRUE(Within(4, [&] { return timeBot->HP() == 1; }));
    EXPECT_NEAR(timeBot->object->Position().x, 3, 0.3f);

    peer.Send(1, 144, Hex("00") + TimeBot + Hex("00 00 20 42 00 00 20 42 02 00"));             // Not valid: nothing.
    peer.Send(1, 144, Hex("01") + Hex("09 09 00 00") + Hex("00 00 20 42 00 00 20 42 02 00"));  // Nobody.
    Step(4);
    EXPECT_EQ(timeBot->HP(), 1);
    EXPECT_NEAR(timeBot->object->Position().x, 3, 0.3f);
}

// Repair objects are built, set to work, hit and broken on the server's word alone.
TEST_F(CharacterSkillTest, RepairObjectsLiveByTheServersWord) {
    ASSERT_TRUE(Repairs() && Repairs()->IsInit());
    ASSERT_GE(level->list_gear.size(), 2u);
    // Names no player: built through the hunter's character. Gear 1, id 9, at (12.5, 3).
    peer.Send(1, 200, Hex("01 00 09 00 40 4A 00 42"));
    peer.Send(1, 200, Hex("63 00 0A 00 40 4A 00 42"));  // No such gear.
    ASSERT_TRUE(Within(4, [&] { return Repairs()->GetRepairIndex(9) != -1; }));
    EXPECT_EQ(Repairs()->GetRepairIndex(10), -1);
    const Ref<G_Repair> repair = Repairs()->list_repair.at(static_cast<size_t>(Repairs()->GetRepairIndex(9)));
    EXPECT_EQ(repair->repairInfo.gearId, 1);

    // A chicken played elsewhere, so that nothing here ends its hitting.
    peer.Send(1, 213, CopyBot + Hex("01 00 00 00 09 00 00 00"));
    EXPECT_TRUE(Within(4, [&] { return copyBot->cIsDesRepair != 0; }));
    peer.Send(1, 215, CopyBot);
    EXPECT_TRUE(Within(4, [&] { return copyBot->cIsDesRepair == 0; }));
    peer.Send(1, 213, CopyBot + Hex("01 00 00 00 0B 00 00 00"));  // No such repair object.
    Step(3);
    EXPECT_EQ(copyBot->cIsDesRepair, 0);

    peer.Send(1, 211, Hex("01 00 00 00 0B 00 00 00"));  // Not there: nothing else breaks.
    Step(3);
    EXPECT_NE(repair->repairInfo.state, G_Repair::RepairState::destroy);
    peer.Send(1, 211, Hex("01 00 00 00 09 00 00 00"));
    EXPECT_TRUE(Within(4, [&] { return repair->repairInfo.state == G_Repair::RepairState::destroy; }));
}

// The build names no player, but it is the hunter's: it stands up at his build point, and a chicken's own skills keep
// their cool-downs. The same build told twice is one repair object, which its one end then breaks.
TEST_F(CharacterSkillTest, ARepairObjectIsTheHuntersAndIsBuiltOnce) {
    ASSERT_TRUE(Repairs() && Repairs()->IsInit());
    me->object->SetPosition(hunter->Position() + Vec3{30, 0, 0});
    Step();
    const float coolDown = me->skill3Time;
    const bool free = me->skill3Bool;
    peer.Send(1, 200, Hex("01 00 09 00 40 4A 00 42"));
    ASSERT_TRUE(Within(4, [&] { return Repairs()->GetRepairIndex(9) != -1; }));
    const Ref<G_Repair> repair = Repairs()->list_repair.at(static_cast<size_t>(Repairs()->GetRepairIndex(9)));
    EXPECT_LT(Distance(repair->object->Position(), hunter->Position()), 5);
    EXPECT_EQ(me->skill3Time, coolDown);
    EXPECT_EQ(me->skill3Bool, free);

    peer.Send(1, 200, Hex("01 00 09 00 40 4A 00 42"));
    Step(3);
    EXPECT_EQ(std::ranges::count_if(Repairs()->list_repair,
                                    [](const Ref<G_Repair>& one) { return one && one->repairInfo.netId == 9; }),
              1);
}

// The answers to a hit on a repair object come late, as from a busy server: the first after its key is up and the
// second press is held, so that the first stop's answer ends the hitting while the second waits for its own. Each
// release still asks for its stop, and an answer that comes once the key is up leaves the chicken not hitting.
TEST_F(CharacterSkillTest, EveryReleaseOfAHitAsksForItsStopWhateverTheAnswersDo) {
    ASSERT_TRUE(Repairs() && Repairs()->IsInit());
    peer.Send(1, 200, Hex("01 00 09 00 40 4A 00 42"));  // Repair object 9 at gear 1, at (12.5, 3).
    ASSERT_TRUE(Within(300, [&] {
        const int index = Repairs()->GetRepairIndex(9);
        return index != -1 && Repairs()->list_repair.at(static_cast<size_t>(index))->IsStanding();
    }));
    const Ref<G_Repair> repair = Repairs()->list_repair.at(static_cast<size_t>(Repairs()->GetRepairIndex(9)));
    me->object->SetPosition(repair->object->Position() + Vec3{0.5f, 0, 0});
    ASSERT_TRUE(Within(10, [&] { return repair->localPlayerIsIn; }));
    peer.ClientAt(1).received.clear();
    const Bytes hit = MyId + Hex("01 00 00 00 09 00 00 00");
    const auto press = [&] {
        me->UseSkill0();
        Step(2);
    };
    const auto release = [&] {
        me->UseSkill0End();
        Step(2);
    };
    const auto answer = [&](int32_t type, const Bytes& payload) {
        peer.Send(1, type, payload);
        Step(2);
    };

    press();
    release();
    EXPECT_EQ(Me().Payloads(214).size(), 1u);
    press();
    answer(213, hit);  // The first press's, while the second is held: it hits.
    EXPECT_NE(me->cIsDesRepair, 0);
    answer(215, MyId);
    EXPECT_EQ(me->cIsDesRepair, 0);
    release();
    EXPECT_THAT(Me().Payloads(212), testing::ElementsAre(hit, hit));
    ASSERT_EQ(Me().Payloads(214).size(), 2u);
    EXPECT_EQ(Bytes(Me().Payloads(214)[1]).size(), 13u);

    answer(213, hit);  // The second press's, with the key up.
    EXPECT_EQ(me->cIsDesRepair, 0);
    EXPECT_THAT(repair->HitBy(), testing::Not(testing::Contains(me)));
    answer(215, MyId);
    EXPECT_EQ(me->cIsDesRepair, 0);
    EXPECT_EQ(Me().Payloads(214).size(), 2u);

    // A press whose answer comes while it is held hits until its release, which asks for the stop.
    press();
    answer(213, hit);
    EXPECT_NE(me->cIsDesRepair, 0);
    EXPECT_THAT(repair->HitBy(), testing::Contains(me));
    release();
    EXPECT_EQ(Me().Payloads(214).size(), 3u);
    answer(215, MyId);
    EXPECT_EQ(me->cIsDesRepair, 0);
    EXPECT_TRUE(repair->HitBy().empty());
}

}  // namespace
