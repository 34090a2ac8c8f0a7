/*
 * Checks what becomes of refs, callbacks, listeners and static values once the object behind them
 * is destroyed or reset. Thing serves both as the target of refs and as the owner of callbacks,
 * and resetting its unique_ptr is the event that the first tests turn on. A further test pins the
 * order in which OrderedMap hands out its pairs.
 */
#include <gmock/gmock.h>

#include "engine/core/AppStatic.h"
#include "engine/core/Containers.h"
#include "engine/core/Event.h"

using testing::ElementsAre;

namespace {

struct Thing : Object {
    int value = 0;
    void Add(int amount) { value += amount; }
};

TEST(Ref, StaysEmptyWhenItsSlotIsUsedAgain) {
    auto first = std::make_unique<Thing>();
    const Ref<Thing> ref = first.get();
    const uint32_t slot = first->ObjectId().slot;
    first.reset();

    Thing second;
    // Without the reused slot the ref would be empty merely for want of an occupant, and the
    // checks below would prove nothing.
    ASSERT_EQ(second.ObjectId().slot, slot);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref, Ref<Thing>{});
    EXPECT_NE(ref, Ref<Thing>{&second});
    EXPECT_THAT([&] { ref->Add(1); }, testing::ThrowsMessage<EmptyRefError>(testing::HasSubstr("Thing")));
}

TEST(Ref, SurvivesTheGrowthOfTheTable) {
    Thing first;
    const Ref<Thing> ref = &first;
    const std::vector<Thing> crowd(100'000);
    EXPECT_EQ(ref.Get(), &first);
}

TEST(Callback, LapsesWithItsOwner) {
    auto owner = std::make_unique<Thing>();
    const Callback<int> callback{owner.get(), &Thing::Add};
    callback(2);
    EXPECT_EQ(owner->value, 2);
    owner.reset();
    EXPECT_FALSE(callback);
    // A lapsed callback does nothing when called, whereas a call through an empty Ref throws
    // EmptyRefError.
    callback(2);
}

TEST(Event, RunsInOrderAndMayBeRaisedAndChangedFromInside) {
    Event<int> event;
    std::vector<std::string> calls;
    auto doomed = std::make_unique<Thing>();
    event.Add(Unowned, [&](int depth) {
        calls.push_back("first" + std::to_string(depth));
        // Ends the recursion, since the inner raise passes 1.
        if (depth > 0) return;
        event.Add(Unowned, [&](int inner) { calls.push_back("late" + std::to_string(inner)); });
        event(1);
        doomed.reset();
    });
    event.Add(doomed.get(), [&](int depth) { calls.push_back("doomed" + std::to_string(depth)); });

    event(0);
    // The inner raise reaches the new listener, giving late1. The outer one does not, so there is
    // no late0, and it skips doomed, which died before its turn.
    EXPECT_THAT(calls, ElementsAre("first0", "first1", "doomed1", "late1"));
}

TEST(Event, KnowsWhetherAnyoneListens) {
    Event<int> event;
    event(1);
    Thing replaced, kept;
    event.Add(&replaced, &Thing::Add);
    event.Set(&kept, &Thing::Add);
    event(1);
    EXPECT_EQ(replaced.value, 0);
    EXPECT_EQ(kept.value, 1);
    EXPECT_TRUE(event.HasListeners());
    event.Remove(&kept);
    EXPECT_FALSE(event.HasListeners());
}

AppStatic<int> counter;

TEST(AppStatic, IsResetEvenWhenAnotherResetRevivesIt) {
    struct Reviver {
        ~Reviver() { *counter = 9; }
    };
    static AppStatic<Reviver> reviver;
    *reviver;
    *counter = 5;
    // If counter is reset before reviver, ~Reviver brings it back with 9, so a single pass would
    // leave that value behind.
    Detail::ResetAppStatics();
    EXPECT_EQ(*counter, 0);
}

TEST(OrderedMap, KeepsTheOrderOfInsertion) {
    OrderedMap<int, char> map;
    for (const int key : {3, 1, 2}) map[key] = 'a';
    // Writing to a present key keeps its place, while removing and adding it again moves it to the
    // end: 3, 1, 2 becomes 3, 2, 1.
    map[3] = 'b';
    map.Remove(1);
    map[1] = 'c';
    EXPECT_THAT(std::vector(map.begin(), map.end()),
                ElementsAre(std::pair{3, 'b'}, std::pair{2, 'a'}, std::pair{1, 'c'}));
    EXPECT_THROW(map.At(7), std::out_of_range);
}

}  // namespace
