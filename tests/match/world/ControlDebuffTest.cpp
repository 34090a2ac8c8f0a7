/*
 * Checks the timing of control effects, by the dog's hold on a real match character and by the
 * base type alone. The hold has to be started before ticks count, and undoing it stops the count
 * and frees the chicken. The base type needs no start. A log listener gathers the lines about
 * debuffs, so the hold's messages can be compared as a whole.
 */
#include "match/world/summons/ControlDebuff.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "match/characters/CharacterCtrl.h"
#include "support/MatchTest.h"

namespace {

class ControlDebuffs : public MatchTest {
protected:
    void SetUp() override {
        StartMatch({{CharType::person}});
        chicken = chickens[0];
        // The listener holds its own copy of the shared pointer, so the list stays alive for it
        // even if a line arrives after the fixture is gone.
        Log::OnLine().Add(Unowned, [lines = lines](LogLevel, std::string_view line) {
            if (Contains(line, "Debuff")) lines->emplace_back(line);
        });
    }

    Character chicken;
    std::shared_ptr<std::vector<std::string>> lines = std::make_shared<std::vector<std::string>>();
};

// The dog's hold keeps who holds whom and where, says so in the log at its start and its end, and counts only while
// it runs.
TEST_F(ControlDebuffs, TheDogsHoldKeepsItsActorTargetAndPlace) {
    const Ref<SceneObject> dog = SceneObject::Create("Dog");
    ControlDebuff::SniperDogCapture hold{dog, chicken->object, 3};
    EXPECT_TRUE(hold.Actor() == dog);
    EXPECT_TRUE(hold.Target() == chicken->object);
    hold.OnTick(0.5f);
    EXPECT_EQ(hold.ElapsedSeconds(), 0) << "not started";

    hold.Excute();
    EXPECT_TRUE(hold.IsRunning());
    EXPECT_TRUE(chicken->beHitByDog);
    EXPECT_EQ(hold.Place(), chicken->Position());
    hold.OnTick(0.5f);
    // A struggle is time added to the elapsed count: 3 - 0.5 - 0.33 leaves 2.17.
    hold.SetElapsedSeconds(hold.ElapsedSeconds() + 0.33f);  // A struggle.
    EXPECT_NEAR(hold.RemaindSeconds(), 2.17f, 1e-5);
    hold.Undo();
    EXPECT_FALSE(hold.IsRunning());
    EXPECT_FALSE(chicken->beHitByDog);
    // A tick after Undo changes nothing, so the remaining time below is the same as before.
    hold.OnTick(1);
    EXPECT_NEAR(hold.RemaindSeconds(), 2.17f, 1e-5);

    const std::string names = Format("SniperDogCapture  Actor:Dog  target:{0}", chicken->object->name);
    // The whole list is compared, so ticks and the struggle must not log a debuff line of their
    // own.
    EXPECT_EQ(*lines, (std::vector<std::string>{"Debuff Excute [" + names, "Debuff Undo [" + names}));
}

TEST_F(ControlDebuffs, TheBaseCountsWhetherOrNotItRunsAndStopsAtItsDuration) {
    ControlDebuff::ControlDebuff debuff{nullptr, nullptr, 2};
    // A tick of 5 runs past the duration of 2, so the elapsed time stops at 2 and the remainder
    // does not go negative.
    debuff.OnTick(5);
    EXPECT_EQ(debuff.ElapsedSeconds(), 2);
    EXPECT_EQ(debuff.RemaindSeconds(), 0);
    // With a duration of zero the share cannot come from a division, so the effect has to count as
    // complete from the start.
    const ControlDebuff::ControlDebuff instant{nullptr, nullptr, 0};
    EXPECT_EQ(instant.ElapsedPercent(), 1);
    EXPECT_EQ(instant.RemaindPercent(), 0);
}

}  // namespace
