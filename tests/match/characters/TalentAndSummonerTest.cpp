/*
 * Checks talents, learned skill objects, skill components and the speed table by attaching them to
 * characters of a running match and reading speed, cool-down, HP and state. Train and Learn do the
 * attaching and then step the match, so that the new values have taken hold before a test reads
 * them. Tests of the byte record and the speed table work on the object itself, with little help
 * from the match around it.
 */
#include "data/tables/DataSkill.h"
#include "engine/scene/ComponentType.h"
#include "match/characters/G_CharSpeed.h"
#include "match/characters/skills/Char_Skill0.h"
#include "match/characters/summoner/G_SumSkillObj.h"
#include "match/characters/talents/G_CharTalent.h"
#include "match/world/objects/G_SceneGear.h"
#include "support/MatchTest.h"

namespace {

using SummonerSkill::InGame::SumSkillObj;

class SkillObjectTest : public MatchTest {
protected:
    // Matches give every talent level 0, so the test trains one by hand. Answers its value.
    float Train(Character character, int talent) {
        // The single pair holds the talent's index and level 1. TalentLateInit has to follow Init,
        // and the value is read after two steps.
        character->charTalent->Init(character, character->charType, std::array<std::array<int, 2>, 1>{{{talent, 1}}});
        character->charTalent->TalentLateInit();
        Step(2);
        return character->charTalent->list_talentUse[talent];
    }

    // Builds the skill from a record that holds nothing but its id and makes it the player's skill
    // in place of the former one.
    Ref<G_SumSkillObj> Learn(int skillId) {
        me->playerSkill = G_SumSkillObj::CreatSkillObj(me, SumSkillObj{skillId}, true);
        Step(2);
        return me->playerSkill;
    }
};

TEST_F(SkillObjectTest, TalentsFollowTheCourseOfTheMatch) {
    StartMatch({{CharType::scout}, {CharType::hen}, {CharType::time}});
    // Taken before training, as the talent will shorten this very value.
    const float coolDown = me->skill1Cd;
    const float perOpenGear = Train(me, 4), perLiveChicken = Train(chickens[1], 3), perWound = Train(chickens[2], 5);
    // A talent worth 0 would let the comparisons below pass without showing an effect.
    ASSERT_GT(perOpenGear * perLiveChicken * perWound, 0);

    level->Net_UpdateGearHp(0, 0);
    level->Net_UpdateGearHp(1, 0);
    chickens[3]->Net_SetMyDead();
    // Seven wounds are reported but the talent counts five, so the last check also proves its cap.
    for (int wound = 0; wound < 7; ++wound) chickens[2]->OnHpDown();
    Step(2);
    // Values are percentages per counted thing. With a value of 3, two open gears would give a
    // factor of 1 - 6 / 100 = 0.94. The speed below grows likewise with the three chickens left
    // after one death.
    EXPECT_FLOAT_EQ(me->skill1Cd, coolDown * (1 - 2 * perOpenGear / 100));
    EXPECT_FLOAT_EQ(chickens[1]->GetSpeed(), chickens[1]->speed * (1 + 3 * perLiveChicken / 100));
    EXPECT_FLOAT_EQ(chickens[2]->Talent(5), 5 * perWound);
}

TEST_F(SkillObjectTest, HealingCastIsBrokenByAHitAndHealsOtherwise) {
    StartMatch({{CharType::hen}});
    const Ref<G_SumSkillObj> heal = Learn(0);
    EXPECT_FALSE(heal->UseCondition()) << "not wounded";
    me->Net_SetCkHP(1, false);
    heal->StartSpell();
    Wait(1);
    EXPECT_EQ(me->GetSpeed(), 0);
    // The hit comes in the middle of the cast, which until then holds the chicken still. It must
    // give back the movement and leave the skill ready, which the UseCondition check below
    // confirms.
    me->BeHit_LmSkill(false);
    Step(2);
    EXPECT_GT(me->GetSpeed(), 0);

    ASSERT_TRUE(heal->UseCondition());
    heal->StartSpell();
    EXPECT_TRUE(WaitUntil([&] { return me->HP() == 2; }, 10));
    EXPECT_TRUE(heal->IsInCD());
}

TEST_F(SkillObjectTest, ScoutAndSpeedSkillsLastTheirDuration) {
    // A gain of 0 marks the skills that must leave the speed alone. All four are active right
    // after the cast and cooling 6 seconds later, with the base speed restored.
    for (const auto& [type, skillId, gain] : {std::tuple{CharType::hen, 3, 0.0f},
                                              {CharType::hen, 6, 2.0f},
                                              {CharType::person, 9, 0.0f},
                                              {CharType::person, 12, 1.8f}}) {
        StartMatch({{type}});
        const Ref<G_SumSkillObj> skill = Learn(skillId);
        skill->StartSpell();
        Step(2);
        EXPECT_EQ(skill->mData.mState, SumSkillObj::Active) << skillId;
        EXPECT_FLOAT_EQ(me->GetSpeed(), me->speed + gain) << skillId;
        Wait(6);
        EXPECT_EQ(skill->mData.mState, SumSkillObj::Cooling) << skillId;
        EXPECT_FLOAT_EQ(me->GetSpeed(), me->speed) << skillId;
    }
}

TEST_F(SkillObjectTest, GearRepairNeedsADamagedGearInReach) {
    StartMatch({{CharType::person}});
    const Ref<G_SumSkillObj> repair = Learn(15);
    PlaceBefore(me, level->list_gear[2].gear->object, 3);
    repair->StartSpell();
    // A cast without a damaged gear must not start the cool-down, or the second cast would be
    // refused.
    EXPECT_FALSE(repair->IsInCD());
    level->Net_UpdateGearHp(2, 90);
    repair->StartSpell();
    EXPECT_EQ(level->list_gear[2].hp, 100);
}

TEST_F(SkillObjectTest, AnnouncementsReachOnlyKnownPlayersAndSkills) {
    StartMatch({{CharType::person}});
    SumSkillObj sprint{6};
    sprint.BeginSpell({});
    // Neither the unknown player 99 nor the unknown skill 999 may disturb anything. The valid
    // announcement comes last, so its gain of 2 also shows that the earlier two did no harm.
    G_SumSkillObj::StartTiggerSkill(99, sprint);
    G_SumSkillObj::StartTiggerSkill(chickens[0]->NetID, SumSkillObj{999});
    G_SumSkillObj::StartTiggerSkill(chickens[0]->NetID, sprint);
    Step(4);
    EXPECT_FLOAT_EQ(chickens[0]->GetSpeed(), chickens[0]->speed + 2);
}

TEST_F(SkillObjectTest, RecordHasItsByteFormAndRefusesABrokenOne) {
    const Bytes bytes = FromHex("05000000 02 00000000 00006040 00002041 01000000 0C000000");
    SumSkillObj record{bytes};
    EXPECT_EQ(record.mDur, 3.5f);
    EXPECT_EQ(record.mCD, 10);
    EXPECT_THAT(record.addtion, testing::ElementsAre(12));

    EXPECT_THROW(record.CopyData(FromHex("06000000 00 00000000 00000000 00000000 FFFFFF7F")), FormatError);
    // A refused record must leave the old contents whole. Had CopyData stored fields before it
    // found the fault, these bytes would differ.
    EXPECT_EQ(record.GetBytes(), bytes);
}

TEST_F(SkillObjectTest, AttackSkillAsksForItsTargetAndRunsItsSequence) {
    StartMatch({{CharType::person}});
    const Ref<Char_Skill0> attack = me->object->Add<Char_Skill0>();
    const Char_Skill0::InitInfo tuning;
    attack->Skill_Init(me, 0, &tuning);
    FaceOff(me, chickens[0], 2.5f);
    attack->Skill_Start(nullptr);
    EXPECT_EQ(chickens[0]->HP(), 1);

    // A default UseInfo names no target, so the sequence runs as a miss. It still sets the
    // cool-down.
    const Char_Skill0::UseInfo miss;
    attack->Skill_Use(&miss);
    EXPECT_FLOAT_EQ(me->skill0Cd, 1.15f);
    // The updates are called by hand, and 80 of them must bring the sequence back to its resting
    // step.
    for (int frame = 0; frame < 80; ++frame) attack->Skill_Update();
    EXPECT_EQ(attack->hitStep, Char_Skill0::HitStep::no);
}

TEST_F(SkillObjectTest, EverySkillOfTheTableHasItsClass) {
    StartMatch({{CharType::hen}});
    for (int id = 0; id <= 40; ++id) {
        // The class is looked up by its name at run time, so a skill that was not registered shows
        // up here and not at the compiler.
        const ComponentType* type = ComponentType::Find("Char_Skill" + std::to_string(id));
        ASSERT_TRUE(type) << id;
        auto* skill = dynamic_cast<Char_SkillBase*>(me->object->AddComponent(*type));
        ASSERT_TRUE(skill) << id;
        EXPECT_EQ(skill->GetID(), id);
        if (id < 6 || id > 37) continue;  // These bind with records of their own.
        skill->Skill_Init(me, Char_SkillBase::NoSlot, nullptr);
        EXPECT_EQ(skill->dataSkillInfo.name, DataSkill::Instance().GetSkillInfoByIndex(id).name) << id;
        skill->Skill_Start(nullptr);
        skill->Skill_Update();
        EXPECT_EQ(skill->Skill_Info(), nullptr) << id;
    }
}

TEST_F(SkillObjectTest, SlotSpeedKeepsOneChangeASlotAndLastingChangesStay) {
    StartMatch({{CharType::hen}});
    using enum G_CharSpeed::CKSpeedType;
    const Ref<G_CharSpeed> speeds = me->object->Add<G_CharSpeed>();
    speeds->speed = 10;
    // SetSpeedAdd returns the id of the change, and SetCkSpeedId files that id under a slot. The
    // slot is what later lets one change take the place of another.
    speeds->SetCkSpeedId(hp1Up, G_CharSpeed::SpeedType::add, speeds->SetSpeedAdd(2, G_CharSpeed::Forever));
    const int slow = speeds->SetSpeedMul(0.5f, 0.5f);
    speeds->SetCkSpeedId(cure, G_CharSpeed::SpeedType::mul, slow);
    Step();
    // Additions come before factors: (10 + 2) * 0.5 = 6, where the other order would give 7.
    EXPECT_FLOAT_EQ(speeds->UsingSpeed(), 6);
    Wait(0.5f);
    EXPECT_FALSE(speeds->CheakSpeedMul(slow));
    Step();
    EXPECT_FLOAT_EQ(speeds->UsingSpeed(), 12) << "a lasting change outlives the timed one";
    // The change under cure has run out by now, so one live slot among those asked is enough.
    EXPECT_TRUE(speeds->CheakCkSpeedId(std::array{cure, hp1Up}));

    speeds->SetCkSpeedId(hp1Up, G_CharSpeed::SpeedType::add, speeds->SetSpeedAdd(-3, G_CharSpeed::Forever));
    // A factor of 0 for 1 second holds the speed at 0. The factor set after it would last 0.05
    // seconds by itself, yet must still be there after 0.5.
    speeds->SetSpeedMul(0, 1);
    const int waiting = speeds->SetSpeedMul(0.5f, 0.05f);
    Wait(0.5f);
    EXPECT_EQ(speeds->UsingSpeed(), 0);
    EXPECT_TRUE(speeds->CheakSpeedMul(waiting)) << "held still, the later factors keep their time";
    // A slot that was not filled answers with id -1.
    EXPECT_EQ(speeds->GetCkSpeedId(dead).id, -1);
}

}  // namespace
