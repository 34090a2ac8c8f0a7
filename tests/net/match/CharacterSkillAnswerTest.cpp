/*
 * Feeds a running match the server's answers about character skills and checks that each changes
 * the one character or object it names. The fixture starts a match with a repairman as hunter and
 * two chosen chicken bots; the test then builds a repair object, puts the muscle chicken down and
 * works through a table of answers. The rows share that match, so what one row changes is still
 * there for the next.
 */
#include <gmock/gmock.h>

#include <functional>

#include "match/characters/CharacterCtrl.h"
#include "match/characters/skills/Char_CKMuscle.h"
#include "match/characters/skills/Char_Skill38.h"
#include "match/characters/skills/Char_Skill40.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/repair/G_Repair.h"
#include "match/world/repair/G_RepairManager.h"
#include "net/match/OnlineMatchTest.h"
#include "support/ScriptedPeer.h"

namespace {

using Character = Ref<CharacterCtrl>;

// The other player (the hunter) arrives first, this client second; the muscle chicken is the third bot.
const Bytes HunterId = Hex("E9 03 00 00"), TimeBot = Hex("EF D8 FF FF"), MuscleBot = Hex("ED D8 FF FF");
constexpr int16_t Repairman = 3, TimeChicken = 4, MuscleChicken = 6;
// The two repair messages write the same ids in different widths: type 200 packs gear and object
// as 16-bit values (01 00 09 00), type 209 as 32-bit ones (01 00 00 00 09 00 00 00).
constexpr int32_t ControlTimeRes = 146, CreateAGeneratorRepairerRes = 200, DantiHitObsRes = 205, DantiHitBoxRes = 207,
                  GeneratorRepairerReadyRes = 209, MinceChickenTaunRes = 226, MinceChickenStruggleRes = 228;

// This client as a chicken against a repairman, with a time chicken and a muscle chicken among the bots.
class CharacterSkillAnswerTest : public OnlineMatchTest {
protected:
    // The bots' characters are chosen before the match is played up, and the handles fetched after
    // it, when the characters exist. bots[0] plays as -10001 and bots[2] as -10003, the ids
    // spelled out in TimeBot and MuscleBot.
    void SetUp() override {
        OnlineMatchTest::SetUp();
        peer.bots[0].charId = TimeChicken;
        peer.bots[2].charId = MuscleChicken;
        PlayUntilTheMatchRuns(CharGroupType::ck, Repairman);
        hunter = net->OtherPlayers().at(raw->netId).CharCtrl;
        muscleBot = net->OtherPlayers().at(-10003).CharCtrl;
        ASSERT_TRUE(hunter && muscleBot && muscleBot->muscleScript);
        // Ties the fixed bytes to the live id, 1001 or 0x03E9, low byte first. With another id the
        // hunter's payloads would name somebody else.
        ASSERT_EQ(Bytes(ByteWriter{}.Int32(raw->netId).Data()), HunterId);
        ASSERT_EQ(hunter->charType, CharType::repairman);
    }

    Character hunter, muscleBot;
};

// Answers that apply while the reader runs; those naming what is not there change nothing.
TEST_F(CharacterSkillAnswerTest, AnswersApplyAsTheServerSays) {
    // Obstacle 0 and box 0 are charged into below, so the map must have at least one of each.
    ASSERT_FALSE(level->list_obs.empty());
    ASSERT_FALSE(level->list_box.empty());
    // Repair object 9 at gear 1, (12.5, 3); it must stand before it can work.
    peer.Send(1, CreateAGeneratorRepairerRes, Hex("01 00 09 00 40 4A 00 42"));
    // GetRepairIndex gives -1 until the object is listed, so that is tested before the index is
    // used; the place arrives as half floats, 0x4A40 for 12.5 and 0x4200 for 3.
    ASSERT_TRUE(Within(300, [&] {
        const int index = level->repairManager->GetRepairIndex(9);
        return index != -1 && level->repairManager->list_repair.at(static_cast<size_t>(index))->IsStanding();
    }));
    const Ref<G_Repair> repair =
        level->repairManager->list_repair.at(static_cast<size_t>(level->repairManager->GetRepairIndex(9)));
    muscleBot->Net_SetCkHP(0, false);  // Down: the run at no health is the muscle chicken's answer to it.

    // Order matters: for each state, the answers that must change nothing come before the one that
    // changes it, as their checks expect the untouched value. Ids 0x63 (99) and 0x0B (11) stand
    // for things that are not there.
    const std::vector<AnswerCase> cases = {
        {"the shooter's aim named for a chicken", ControlTimeRes, TimeBot + Hex("01"),
         [&] { return !hunter->lm3IsAim; }},
        {"the hunter's aim", ControlTimeRes, HunterId + Hex("01"), [&] { return hunter->lm3IsAim; }},
        {"charge into an obstacle not there", DantiHitObsRes, HunterId + Hex("63 00 00 00"),
         [&] { return !hunter->IsRoutineRunning("AttackObsDelay"); }},
        {"charge into obstacle 0", DantiHitObsRes, HunterId + Hex("00 00 00 00"),
         [&] { return hunter->IsRoutineRunning("AttackObsDelay"); }},
        {"charge into a box not there", DantiHitBoxRes, HunterId + Hex("63 00 00 00"),
         [&] { return !hunter->IsRoutineRunning("AttackBoxDelay"); }},
        {"charge into box 0", DantiHitBoxRes, HunterId + Hex("00 00 00 00"),
         [&] { return hunter->IsRoutineRunning("AttackBoxDelay"); }},
        {"any byte but 1 is idle", GeneratorRepairerReadyRes, Hex("01 00 00 00 09 00 00 00 02"),
         [&] { return repair->repairInfo.state == G_Repair::RepairState::wait; }},
        {"a repair object not there at work", GeneratorRepairerReadyRes, Hex("01 00 00 00 0B 00 00 00 01"),
         [&] { return repair->repairInfo.state == G_Repair::RepairState::wait; }},
        {"repair object 9 at work", GeneratorRepairerReadyRes, Hex("01 00 00 00 09 00 00 00 01"),
         [&] { return repair->repairInfo.state == G_Repair::RepairState::repair; }},
        {"a taunt named for the hunter", MinceChickenTaunRes, HunterId + Hex("80 96 98 00"),
         [&] { return !muscleBot->muscleScript->skill1->isRidiLM; }},
        {"the muscle chicken's taunt", MinceChickenTaunRes, MuscleBot + Hex("80 96 98 00"),
         [&] { return muscleBot->muscleScript->skill1->isRidiLM; }},
        {"the muscle chicken's run at no health", MinceChickenStruggleRes, MuscleBot + Hex("80 96 98 00"),
         [&] { return muscleBot->muscleScript->skill3->runByHP0State == Char_Skill40::MuRunHP0Type::run; }},
    };
    ExpectAnswersAfter(1, cases);
}

}  // namespace
