/*
 * Checks the two kinds of singleton: a component that lives on a scene object, and a plain class
 * that is built on first use. The component tests follow one instance through creation, a
 * duplicate, release and destruction, using Ref values that turn false once their target is gone.
 * The plain test lets several threads ask at the same time and counts the constructions.
 */
#include "sdk/core/Singleton.h"

#include <thread>

#include "sdk/core/SdkTest.h"

namespace Zuv {

class Keeper : public SingletonComponentClass<Keeper> {
public:
    int awakened = 0;
    COMPONENT(Keeper, SingletonComponentClass<Keeper>)

protected:
    void onAwake() override { ++awakened; }
};

// The pause after counting keeps the constructor running for 20 ms, so threads that ask together
// overlap with it and a second construction would show in the count.
struct Counted {
    inline static std::atomic<int> made{0};
    Counted() {
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};
struct Plain : SingletonClass<Plain>, Counted {};

}  // namespace Zuv

DEFINE_COMPONENT(Zuv::Keeper)

namespace {

using namespace Zuv;
using Singletons = SdkTest;

TEST_F(Singletons, AComponentIsMadeOnceOnAKeptObjectNamedAfterItsClass) {
    const Ref<Keeper> first = Keeper::instance();
    EXPECT_EQ(Keeper::instance(), first);
    EXPECT_EQ(first->object->name, "Zuv.Keeper");
    EXPECT_EQ(Scene::FindAll<Keeper>().size(), 1u);
    EXPECT_EQ(first->awakened, 1);

    const Ref<SceneObject> second = SceneObject::Create("second");
    const Ref<Keeper> duplicate = second->Add<Keeper>();
    // The duplicate does wake up, and it is still there right after Add. A frame later its whole
    // object is gone, not just the component.
    EXPECT_EQ(duplicate->awakened, 1);
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(Keeper::instance(), first);

    Keeper::Release();
    Step();
    EXPECT_FALSE(first);
    const Ref<Keeper> fresh = Keeper::instance();
    EXPECT_TRUE(fresh);
    // Destroying the object directly, without Release, must not leave a dead instance behind: the
    // next request makes another.
    DestroyNow(fresh->object);
    EXPECT_TRUE(Keeper::instance());
}

TEST_F(Singletons, AComponentAlreadyInTheSceneIsTheInstance) {
    const Ref<Keeper> placed = SceneObject::Create("placed")->Add<Keeper>();
    EXPECT_EQ(Keeper::instance(), placed);
    EXPECT_EQ(Scene::FindAll<Keeper>().size(), 1u);
}

TEST_F(Singletons, APlainOneIsMadeOnceForThreadsThatAskTogether) {
    Counted::made = 0;
    // The vector has its full size before the threads start, so each writes its own slot and
    // nothing moves under them.
    std::vector<Plain*> seen(4);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = &Plain::instance(); });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(Counted::made, 1);
    EXPECT_EQ(std::ranges::count(seen, seen.front()), 4);
}

}  // namespace
