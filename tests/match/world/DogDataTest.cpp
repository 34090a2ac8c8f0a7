/*
 * Drives the dog's record by hand through pursuit, capture and return, without a dog in the scene.
 * The fixture provides a real chicken as the target and collects the events that the record
 * raises. Results are read from those events together with the record's stamina, state and
 * remaining hold time. A bite has to go through its calls in order: pursuit, lunge, then hold.
 */
#include "match/world/summons/DogData.h"
#include "support/MatchTest.h"

namespace {

// The dog's record alone, ticked by hand, beside a chicken of a real match that it can bite.
class DogRecord : public MatchTest {
protected:
    void SetUp() override {
        StartMatch({{CharType::person}});
        chicken = chickens[0];
    }

    std::shared_ptr<DogData> Dog(uint8_t abilities = DogData::ability_None) {
        // With processd set the record keeps the given netID instead of drawing a local one.
        DogCreatInfo created{.processd = true, .netID = 4, .ownerPlayer = hunter->NetID, .abilityFlag = abilities};
        auto dog = std::make_shared<DogData>(created);
        dog->beginBackingEvent.Add(Unowned, [this](DogBackInfo info) { backs.push_back(info.reason); });
        dog->beginCaptureEvent.Add(Unowned, [this](DogCaptureInfo) { ++captures; });
        return dog;
    }

    // Sends it after the chicken with that much stamina and lets it close its jaws.
    void Bite(DogData& dog, float stamina) {
        // Stamina is set before the chase starts, since whether it was full decides later how the
        // hold ends.
        dog.hp = stamina;
        dog.OnBeginPursuit({.targetPlayer = chicken->NetID});
        dog.OnBeginCapture({.targetPlayer = chicken->NetID, .atkState = DogCaptureInfo::Lunge}, chicken);
        // The hold names no target, so the record has to go on with the one from the lunge.
        dog.OnBeginCapture({.atkState = DogCaptureInfo::Hold});
    }

    Character chicken;
    std::vector<DogBackInfo::Reason> backs;
    int captures = 0;
};

TEST_F(DogRecord, NumbersItselfAndRestsUpToFullStamina) {
    DogCreatInfo first{}, second{}, given{.processd = true, .netID = 77};
    const int firstId = DogData(first).netID;
    EXPECT_EQ(DogData(second).netID, firstId + 1);
    EXPECT_TRUE(second.processd);
    EXPECT_EQ(DogData(given).netID, 77);
    // The constructor writes to the struct passed in, as the check on second shows, so first is
    // emptied before it is used again. Otherwise it would count as already numbered.
    EXPECT_EQ(DogData(first = {}).netID, firstId + 2) << "a given id takes none of the local ones";

    const auto dog = Dog(DogData::ability_SpdUp);
    EXPECT_EQ(dog->spd, DogData::TrainedSpeed);
    dog->hp = 99.5f;
    dog->OnTick(0);
    EXPECT_EQ(dog->hp, 99.5f);
    // The missing 0.5 is filled and the rest of the gain is cut off at 100.
    dog->OnTick(1000);
    EXPECT_EQ(dog->hp, 100);
}

TEST_F(DogRecord, RunsItselfOutOnceAndComesBack) {
    const auto dog = Dog();
    dog->OnBeginPursuit({.targetPlayer = chicken->NetID});
    dog->OnTick(19'000);
    EXPECT_EQ(dog->state, DogData::Pursuing);
    dog->OnTick(5000);
    EXPECT_EQ(dog->hp, 0);
    EXPECT_EQ(dog->state, DogData::Following);
    // One more tick after the return must not raise a second Exhausted event.
    dog->OnTick(100);
    EXPECT_THAT(backs, testing::ElementsAre(DogBackInfo::Exhausted));
}

TEST_F(DogRecord, AHoldWoundsOnlyAfterAFreshChaseAtAWholeChicken) {
    struct Case {
        float stamina;
        uint8_t abilities;
        int captures;
        DogBackInfo::Reason back;
    };
    // Full stamina matters exactly: 100 ends in NoStruggle, or in DirectBite with ability_Rdamage,
    // while 99.9 ends in HoldOver either way. A direct bite raises one capture event instead of
    // two.
    for (const Case c : {Case{100, DogData::ability_None, 2, DogBackInfo::NoStruggle},
                         Case{99.9f, DogData::ability_None, 2, DogBackInfo::HoldOver},
                         Case{100, DogData::ability_Rdamage, 1, DogBackInfo::DirectBite},
                         Case{99.9f, DogData::ability_Rdamage, 2, DogBackInfo::HoldOver}}) {
        SCOPED_TRACE(testing::Message() << c.stamina << " " << int{c.abilities});
        // The events of all cases land in the same members, so they are cleared before each new
        // dog.
        backs.clear();
        captures = 0;
        const auto dog = Dog(c.abilities);
        Bite(*dog, c.stamina);
        EXPECT_EQ(dog->hp, 0);
        dog->OnTick(5000);
        EXPECT_EQ(captures, c.captures);
        EXPECT_THAT(backs, testing::ElementsAre(c.back));
        EXPECT_EQ(dog->state, DogData::Following);
    }
}

TEST_F(DogRecord, StrugglesShortenTheHoldAndAStrangeBiteChangesNothing) {
    const auto dog = Dog();
    Bite(*dog, 100);
    dog->OnBeAtk({.damage = 2.8f});
    // The hold starts at 3, so a struggle of 2.8 leaves 0.2. The next one of 0.33 is more than
    // what is left, so the time stops at 0 and the dog turns back at once.
    EXPECT_NEAR(dog->captrueDt, 0.2f, 1e-5f);
    EXPECT_TRUE(backs.empty());
    dog->OnBeAtk({.damage = 0.33f});
    EXPECT_EQ(dog->captrueDt, 0);
    EXPECT_THAT(backs, testing::ElementsAre(DogBackInfo::HoldOver)) << "it struggled, so it is not wounded";

    const int before = captures;
    // The dog is already following again, so this capture must neither raise an event nor change
    // its state.
    dog->OnBeginCapture({.targetPlayer = chicken->NetID, .atkState = 2});
    EXPECT_EQ(captures, before);
    EXPECT_EQ(dog->state, DogData::Following);
}

}  // namespace
