/*
 * Builds small trees of probes, drives frames by hand and compares the journal the probes write,
 * in entries such as a:step, with the expected order. Take empties the journal, so each one covers
 * what has happened since the last. Actions planted with Probe::On run inside a callback, which
 * lets a test destroy, create or throw in the middle of a frame. The later tests load scene files,
 * directly or in the background.
 */
#include "engine/core/Containers.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Probes.h"
#include "engine/storage/Prefs.h"

using testing::ElementsAre;

namespace {

// A FirstFrameOrder of -1 puts its first frame before that of plain probes, even of those created
// earlier.
class EarlyProbe : public Probe {
public:
    static constexpr int FirstFrameOrder = -1;
    COMPONENT(EarlyProbe, Probe)
};
DEFINE_COMPONENT(EarlyProbe)

class FixedCounter : public Component {
public:
    int count = 0;
    COMPONENT(FixedCounter, Component)

protected:
    void OnFixedStep() override { ++count; }
};
DEFINE_COMPONENT(FixedCounter)

using LifeCycleTest = SceneTest;

TEST_F(LifeCycleTest, AFrameRunsFirstFramesThenStepsThenLateStepsThenDestruction) {
    const Ref<Probe> a = AddProbe("a");
    AddProbe("b");
    EXPECT_EQ(Take(), "a:create a:enable b:create b:enable");

    // Destroy only marks the object: a still has its whole frame, and its reference turns false
    // after disable and destroy at the end.
    Destroy(a->object);
    Step();
    EXPECT_EQ(Take(), "a:first b:first a:step b:step a:late b:late a:disable a:destroy");
    EXPECT_FALSE(a);
}

TEST_F(LifeCycleTest, OnlyOverriddenStepsAreScheduledAndFixedOnesComeFiftyASecond) {
    EXPECT_FALSE(FixedCounter::StaticType().HasStep(Detail::Step));
    EXPECT_FALSE(EarlyProbe::StaticType().HasStep(Detail::FixedStep));
    EXPECT_TRUE(EarlyProbe::StaticType().HasStep(Detail::Step)) << "inherited, and private there";

    const auto counter = SceneObject::Create()->Add<FixedCounter>();
    Wait(3);
    EXPECT_EQ(counter->count, 150);
}

TEST_F(LifeCycleTest, AnInactiveObjectIsCreatedAtItsFirstActivationAndNeverDestroyedWithout) {
    // A disabled component on an active object is still created, so b gets create without enable.
    // The third object is inactive itself, so the activation of its parent does not reach it.
    const auto root = Spawn(R"(<Probe name="a" active="false"><Probe name="b" enabled="false"/>
                                 <Probe name="never" active="false"/></Probe>)");
    Step();
    EXPECT_EQ(Take(), "");

    root->SetActive(true);
    root->SetActive(false);
    // No first frame runs while the object is inactive; it comes with the first step after the
    // second activation, and create is not repeated.
    Step();
    root->SetActive(true);
    EXPECT_EQ(Take(), "a:create a:enable b:create a:disable a:enable");
    Step();
    EXPECT_EQ(Take(), "a:first a:step a:late");

    root->Child<Probe>("b")->SetEnabled(true);
    Step();
    EXPECT_EQ(Take("b:"), "b:enable b:first b:step b:late");
    DestroyNow(root);
    EXPECT_EQ(Take(), "a:disable b:disable a:destroy b:destroy");
}

TEST_F(LifeCycleTest, CreationIsReentrantAndWhatAStepMakesIsSetUpInTheSameFrame) {
    Probe::On("a:create", [](Probe&) { AddProbe("inner"); });
    Probe::On("inner:step", [](Probe&) { AddProbe("new"); });
    AddProbe("a");
    EXPECT_EQ(Take(), "a:create inner:create inner:enable a:enable");
    // The new probe appears during the steps of the first frame. It still gets its first frame and
    // late step there, but its ordinary step only in the second.
    Step(2);
    EXPECT_EQ(Take("new:"), "new:create new:enable new:first new:late new:step new:late");
}

TEST_F(LifeCycleTest, AnObjectMayDestroyItselfAndItsNeighboursFromAnyCallback) {
    for (const std::string callback : {"create", "enable", "first", "step", "late", "disable", "destroy"}) {
        SCOPED_TRACE(callback);
        Probe::On("a:" + callback, [](Probe& probe) { DestroyNow(probe.object->Parent()); });
        const auto root = Spawn(R"(<Object><Probe name="a"/><Probe name="b"/></Object>)");
        Step();
        // No frame brings disable or destroy about, so for these two the root is still alive here,
        // and destroying a sets the planted action off.
        if (root) DestroyNow(root->Child("a"));
        Step();
        EXPECT_FALSE(root);
        EXPECT_THAT(Probe::Journal().back(), testing::EndsWith(":destroy"));
        EXPECT_EQ(Take("a:destroy"), "a:destroy");
    }
}

TEST_F(LifeCycleTest, AChildMovedAwayInADestroyedCallbackSurvives) {
    const Ref<Probe> parent = AddProbe("parent");
    const Ref<Probe> child = AddProbe("child", parent->object);
    // The child leaves the tree while its parent is being destroyed, and what has moved out by
    // then is spared.
    Probe::On("parent:destroy", [=](Probe&) { child->object->SetParent(nullptr); });
    DestroyNow(parent->object);
    ASSERT_TRUE(child);
    EXPECT_TRUE(child->IsActiveAndEnabled());
    EXPECT_EQ(Take("destroy"), "parent:destroy");
}

TEST_F(LifeCycleTest, ADestroyedComponentIsAbsentEverywhere) {
    const Ref<Probe> probe = AddProbe("a");
    const Ref<SceneObject> host = probe->object;
    // Fills the cache first, so that the later lookup shows that it does not hand out a destroyed
    // component.
    EXPECT_EQ(Scene::FindCached<Probe>(), probe);
    DestroyComponent(probe);
    DestroyComponent(probe);
    Step();
    EXPECT_EQ(Take("destroy"), "a:destroy");
    EXPECT_FALSE(host->Get<Probe>());
    EXPECT_FALSE(Scene::FindCached<Probe>());
    Step();
    EXPECT_EQ(Take(), "");
}

TEST_F(LifeCycleTest, ADestroyedObjectLeavesEverySearchAndNoKeyFindsItsSuccessor) {
    const auto yard = Spawn(R"(<Object><Probe name="a" tag="Hen"/><Probe name="b" tag="Hen"/></Object>)");
    const auto a = yard->Child<Probe>("a"), b = yard->Child<Probe>("b");
    OrderedMap<Ref<Probe>, int> eggs;
    eggs[a] = 1;
    eggs[b] = 2;
    const uint32_t slotOfA = a->ObjectId().slot;

    DestroyNow(a->object);
    EXPECT_THAT(Scene::FindAll<Probe>(), ElementsAre(b));
    EXPECT_THAT(Scene::FindAllWithTag("Hen"), ElementsAre(b->object));
    EXPECT_THAT(yard->GetAllInChildren<Probe>(true), ElementsAre(b));
    EXPECT_EQ(yard->ChildCount(), 1);

    // The new one takes the slot of the old, and the old key must not lead to it.
    const Ref<Probe> successor = AddProbe("c", yard);
    ASSERT_EQ(successor->ObjectId().slot, slotOfA) << "a freed slot is taken again first";
    EXPECT_FALSE(eggs.Contains(successor));
    EXPECT_EQ(eggs.At(b), 2);
    // A key whose object is gone counts as null, so this takes out the entry of a: two entries
    // become one.
    eggs.Remove(nullptr);
    EXPECT_EQ(eggs.size(), 1u);
}

TEST_F(LifeCycleTest, AFaultIsLoggedWithThePathAndTheFrameGoesOn) {
    ExpectError("Farm/a: Probe in OnStep: boom");
    AddProbe("a", SceneObject::Create("Farm"));
    AddProbe("b");
    // The entry is written before the action throws, and the action runs only once. So a:step
    // stands in both frames, and b is stepped in the first in spite of the fault.
    Probe::On("a:step", [](Probe&) { throw std::runtime_error{"boom"}; });
    Step(2);
    EXPECT_EQ(Take("step"), "a:step b:step a:step b:step");
}

TEST_F(LifeCycleTest, APauseStopsFramesButLosingTheFocusDoesNot) {
    AddProbe("a");
    Step();
    Take();
    engine->SetFocused(false);
    Step();
    engine->SetPaused(true);
    // The repeated call writes no second a:pause. The step that follows runs no frame, so two of
    // the three steps are counted.
    engine->SetPaused(true);
    Step();
    engine->SetPaused(false);
    EXPECT_EQ(Take(), "a:blur a:step a:late a:pause a:resume");
    EXPECT_EQ(Time::FrameCount(), 2);
}

TEST_F(LifeCycleTest, AtQuitDestroyedCallbacksCanStillUseOthersAndSavePreferences) {
    const Ref<Probe> a = AddProbe("a");
    a->number = 7;
    AddProbe("b")->object->KeepAcrossScenes();
    // By now a has had its own destroy, yet its number can still be read. A probe made this late
    // is still taken through create, enable, disable and destroy.
    Probe::On("b:destroy", [=](Probe&) {
        Prefs::SetInt("saved", a->number);
        AddProbe("straggler");
    });
    Take();
    Restart();
    EXPECT_EQ(Take(),
              "a:quit b:quit a:disable b:disable a:destroy b:destroy "
              "straggler:create straggler:enable straggler:disable straggler:destroy");
    EXPECT_EQ(Prefs::GetInt("saved"), 7);
    EXPECT_FALSE(a);
}

TEST_F(LifeCycleTest, SystemsReachHandlersAndTriggerCallbacks) {
    const Ref<SceneObject> a = AddProbe("a")->object;
    const Ref<SceneObject> b = SceneObject::Create("b");
    Take();
    EXPECT_TRUE(CallHandler(a, "Btn_Number", "4"));
    // Called this way, a handler without parameters accepts the call and ignores the argument.
    EXPECT_TRUE(CallHandler(a, "Btn_Plain", "0"));
    EXPECT_FALSE(CallHandler(a, "Btn_Missing"));
    RaiseTriggerEnter(a, b);
    RaiseTriggerExit(a, b);
    EXPECT_EQ(Take(), "a:number 4 a:plain a:enter b a:exit b");

    a->SetActive(false);
    RaiseTriggerEnter(a, b);
    EXPECT_EQ(Take(), "a:disable");
}

using SceneLoadTest = SceneTest;

TEST_F(SceneLoadTest, EverythingExistsBeforeAnyCreatedCallbackAndThoseComeBeforeFirstFrames) {
    WriteAsset("Scenes/yard.xml", R"(<Scene><Probe name="a" partner="../b"/>
        <EarlyProbe name="b" number="3"><Object name="c" tag="Gate"><Object name="d"/></Object></EarlyProbe></Scene>)");
    Probe::On("a:create", [](Probe& probe) {
        EXPECT_EQ(probe.partner->number, 3);
        EXPECT_EQ(Scene::Find<EarlyProbe>()->object, probe.partner->object);
        EXPECT_EQ(Scene::FindWithTag("Gate")->Path(), "b/c");
        EXPECT_EQ(Scene::Find("c/d")->Path(), "b/c/d");
    });
    // Puts the scene's name into the journal, to show that loading is announced after the enables
    // and before the first frames, where b leads by its order of -1.
    Scene::OnLoaded().Add(Unowned, [](const std::string& name) { Probe::Journal().push_back(name); });
    LoadScene("yard");
    EXPECT_THAT(Take(), testing::StartsWith("a:create a:enable b:create b:enable yard b:first a:first "));
}

TEST_F(SceneLoadTest, ALoadReplacesAllButKeptObjectsOnceAndABrokenFileNothing) {
    WriteAsset("Scenes/good.xml", R"(<Scene><Probe name="new"/></Scene>)");
    // The fault is in the second line, after x. Nothing of x may remain, so the two earlier roots
    // are all there is.
    WriteAsset("Scenes/bad.xml", "<Scene><Probe name='x'/>\n<Probe name='y' partner='nobody'/></Scene>");
    const Ref<Probe> old = AddProbe("old");
    const Ref<Probe> kept = AddProbe("kept");
    kept->object->KeepAcrossScenes();

    ExpectError("Scenes/bad.xml:2: ");
    LoadScene("bad");
    EXPECT_TRUE(old);
    EXPECT_EQ(Scene::Roots().size(), 2u);
    Take();

    // Two requests before the next frame end in a single load.
    Scene::Load("good");
    Scene::Load("good");
    Step(3);
    EXPECT_EQ(Take("create"), "new:create");
    EXPECT_FALSE(old);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Scene::Name(), "good");
}

TEST_F(SceneLoadTest, ABackgroundLoadWaitsForItsActivation) {
    WriteAsset("Scenes/good.xml", R"(<Scene><Probe name="new"/></Scene>)");
    const auto load = Scene::LoadInBackground("good");
    load->allowActivation = false;
    Step(3);
    // A second request for a scene that is already loading returns the same load.
    EXPECT_EQ(Scene::LoadInBackground("good"), load);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_EQ(Take(), "");

    load->allowActivation = true;
    Step(3);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(Take("create"), "new:create");

    ExpectError("Scenes/missing");
    const auto missing = Scene::LoadInBackground("missing");
    Step();
    // A failed load does not count as done, so whoever waits for the end must look at both flags.
    EXPECT_TRUE(missing->failed);
    EXPECT_FALSE(missing->isDone);
}

}  // namespace
