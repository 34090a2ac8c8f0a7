/*
 * Checks the Animator's states, blends and events, the simpler Animation component and the parsing
 * of controllers. The fixture writes a set of clips and a controller as assets, then spawns one
 * body that uses both. A test sets parameters or plays a clip, lets frames pass with Step or Wait
 * at 60 a second, and reads the state, the parts or the notes that ClipListener took. The
 * Animator's blended positions show on the objects only while a ShownPoses exists, which is why
 * ShownLeg makes one before it looks.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/ShownPoses.h"
#include "engine/widgets/Canvas.h"
#include "support/AppTest.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Receives the events that the clips name as handlers. Note keeps its values in order of arrival,
// and Vanish destroys its own object while an event is being delivered.
class ClipListener : public Component {
public:
    void Note(int value) { notes.push_back(value); }
    void Vanish() { DestroyNow(object); }
    std::vector<int> notes;
    COMPONENT(ClipListener, Component)
};
DEFINE_COMPONENT(ClipListener, Note, Vanish)

namespace {

class AnimationTest : public AppTest {
protected:
    AnimationTest() {
        // Crouch also moves a part that the body does not have, so the tests that play it show
        // that such a track does no harm.
        WriteAsset("Clips.xml", R"(<Clips>
          <Clip name="Idle" loop="true"><Track part="Leg" pos="0 0 0"/></Clip>
          <Clip name="Run" loop="true" length="0.5"><Track part="Leg" pos="4 0 0"/></Clip>
          <Clip name="Crouch" loop="true"><Track part="Leg" pos="0 -1 0"/><Track part="Missing" pos="1 1 1"/></Clip>
          <Clip name="Hit" length="0.5">
            <Track part="Star" active="true"/>
            <Event time="0" handler="Note" value="1"/><Event time="0.5" handler="Note" value="2"/>
          </Clip>
          <Clip name="Open" ease="linear"><Track part="." scale="0: 0.5; 1: 1" alpha="0: 0; 1: 1"/></Clip>
          <Clip name="Spin" loop="true">
            <Track part="Leg" mirror="Star" mirrorDelay="0.125" rot="0: 0 0 0; 1: 0 360 0"/>
            <Event time="0" handler="Note" value="3"/><Event time="1" handler="Note" value="4"/>
          </Clip>
          <Clip name="Die"><Event time="0.1" handler="Vanish"/><Event time="0.1" handler="Note"/></Clip>
        </Clips>)");
        // Smoothing is 0 so that a new X or Y counts in full on the next frame. The conditions in
        // one "when" must all hold: Move goes to Die only with Mode at 2 and X not above 0.5.
        WriteAsset("Body.xml", R"(<Controller clips="Clips" floats="X Y" ints="Mode" bools="Low" triggers="Hit Back">
          <State name="Move" blend="X Y" smoothing="0">
            <Point clip="Idle" at="0 0"/><Point clip="Run" at="1 0"/><Point clip="Crouch" at="0 1"/>
            <To state="Die" when="Mode=2 !X>0.5"/>
          </State>
          <State name="Hit" next="Move"/>
          <State name="Crouch"><To state="Move" when="!Low"/></State>
          <State name="Die"/>
          <Any state="Hit" when="Hit"/><Any state="Crouch" when="Low" fade="1"/><Any state="Move" when="Back"/>
        </Controller>)");
        // The scale of 2 and the leg's place at 1 1 0 are the rest pose. Clips work relative to
        // it: Run's 4 puts the leg at x = 5, and Open's 0.5 gives the body a scale of 1.
        body = Spawn(R"(<Object name="Body" scale="2">
          <Animator controller="Body"/><ClipListener/><CanvasGroup/>
          <Animation clips="Clips:Open, Clips:Spin, Clips:Die" playOnEnable="false"/>
          <Object name="Hip"><Object name="Leg" pos="1 1 0"/></Object><Object name="Star" active="false"/>
        </Object>)");
        animator = body->Get<Animator>();
        leg = body->FindDeep("Leg");
    }

    // The second ShownPoses checks that nesting them does not apply the pose twice.
    Vec3 ShownLeg() const {
        const ShownPoses poses;
        const ShownPoses nested;
        return leg->LocalPosition();
    }

    Ref<SceneObject> body, leg;
    Ref<Animator> animator;
};

TEST_F(AnimationTest, BlendsAlongAndBetweenRowsAndOnlyForThePicture) {
    // X of 0.25 takes a quarter of Run's 4, so the leg is at 1 + 1 = 2. The input 9, -3 is held to
    // the nearest point, Run. Y of 0.5 lies halfway between Run's 4 0 and Crouch's 0 -1, which
    // adds 2 and -0.5 to the rest.
    const std::pair<Vec2, Vec3> cases[] = {
        {{0, 0}, {1, 1, 0}}, {{0.25f, 0}, {2, 1, 0}}, {{9, -3}, {5, 1, 0}}, {{1, 0.5f}, {3, 0.5f, 0}}};
    for (const auto& [input, shown] : cases) {
        animator->SetFloat("X", input.x);
        animator->SetFloat("Y", input.y);
        Step();
        EXPECT_EQ(ShownLeg(), shown);
        // PosedPosition includes the body's scale of 2 and needs no ShownPoses, while the object
        // itself stays at rest.
        EXPECT_EQ(animator->PosedPosition(leg), shown * 2.0f);
        EXPECT_EQ(leg->LocalPosition(), Vec3(1, 1, 0));
    }
}

TEST_F(AnimationTest, TriggerPlaysAStateWithItsEventsAndSwitchesThenReturns) {
    animator->SetTrigger("Hit");
    Step(2);
    EXPECT_EQ(animator->CurrentClip().Name(), "Hit");
    EXPECT_TRUE(body->Child("Star")->ActiveSelf());
    // Hit lasts half a second and then returns to Move. Its second event lies exactly on its end
    // and must still fire, and the star must go back to inactive once the state is left.
    Wait(1);
    EXPECT_EQ(animator->CurrentState(), "Move");
    EXPECT_FALSE(body->Child("Star")->ActiveSelf());
    EXPECT_THAT(body->Get<ClipListener>()->notes, ElementsAre(1, 2));

    const float time = animator->NormalizedTime();
    animator->SetTrigger("Back");
    Step();
    EXPECT_GT(animator->NormalizedTime(), time) << "a running loop is not restarted";
}

TEST_F(AnimationTest, FadesWhileAFlagHoldsAndFreezesWhenDisabled) {
    animator->SetBool("Low", true);
    // The first frame takes the transition and the other 30 are half of the one-second fade, so y
    // is halfway from the rest at 1 to Crouch's 0.
    Step(31);
    EXPECT_NEAR(ShownLeg().y, 0.5f, 0.01f);
    animator->SetEnabled(false);
    Wait(1);
    EXPECT_NEAR(ShownLeg().y, 0.5f, 0.01f);

    animator->SetEnabled(true);
    // Disabling the animator only freezes it, but deactivating its object puts it back to the
    // first state and clears its parameters.
    body->SetActive(false);
    body->SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "Move");
    EXPECT_FALSE(animator->GetBool("Low"));
}

TEST_F(AnimationTest, OverridesReplaceAClipAndItsLength) {
    animator->OverrideClip("Idle", AnimationClip::Parse("Clips:Run"));
    // Run lasts 0.5 seconds, so one second is two cycles. With Idle's own length the time would
    // differ.
    Step(60);
    EXPECT_NEAR(animator->NormalizedTime(), 2, 0.001f);
    EXPECT_EQ(ShownLeg().x, 5);
    // An empty clip takes the override away again.
    animator->OverrideClip("Idle", {});
    EXPECT_EQ(animator->CurrentClip().Name(), "Idle");
}

TEST_F(AnimationTest, AllConditionsMustHoldAndAnEventMayDestroyTheObject) {
    animator->SetInt("Mode", 2);
    // Mode alone is not enough while X is above 0.5. Once X is 0, Die starts, and its Vanish
    // destroys the body with a second event due at the same moment.
    animator->SetFloat("X", 1);
    Wait(1);
    ASSERT_EQ(animator->CurrentState(), "Move");
    animator->SetFloat("X", 0);
    Wait(1);
    EXPECT_FALSE(body);
}

TEST_F(AnimationTest, AClipThatEndsMovesItsPartsFromTheirRestEveryTime) {
    const auto animation = body->Get<Animation>();
    // Without a name the first clip of the list plays, here Open. Its first key applies at once:
    // 0.5 of the rest scale 2 is 1.
    animation->Play();
    EXPECT_EQ(body->LocalScale().x, 1);
    Step(30);
    EXPECT_NEAR(body->Get<CanvasGroup>()->alpha, 0.5f, 0.001f);
    // Halfway through, the scale is 1.5. Were that taken as the new rest, the clip would end at
    // 1.5 instead of 2.
    animation->Play("Open");
    Wait(1.1f);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(body->LocalScale().x, 2);

    animation->Play("Die");
    Wait(0.5f);
    EXPECT_FALSE(body);
}

TEST_F(AnimationTest, ALoopTurnsEvenlyIsMirroredAndFiresEachEventOnceACycle) {
    body->Get<Animation>()->Play("Spin");
    // 135 frames are two and a quarter cycles of one second, so the event at 0 fires three times
    // and the one at 1 twice. The leg has turned 90 degrees; the star runs an eighth of a cycle
    // behind at 45, mirrored to -45, which reads as 315.
    Step(135);
    EXPECT_THAT(body->Get<ClipListener>()->notes, ElementsAre(3, 4, 3, 4, 3));
    const ShownPoses poses;
    EXPECT_NEAR(EulerAngles(leg->LocalRotation()).y, 90, 0.1f);
    EXPECT_NEAR(EulerAngles(body->Child("Star")->LocalRotation()).y, 315, 0.1f);
}

TEST_F(AnimationTest, MistakesAreReported) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"(<State name="Nope"/>)", "unknown clip"},
        {R"(<State name="Idle" next="Nope"/>)", "unknown state"},
        {R"(<State name="Idle"/><Any state="Idle" when="Nope"/>)", "unknown parameter"},
        {R"(<State name="Idle" sped="2"/>)", "no attribute \"sped\""},
        {R"(<State name="A"/><Clip name="A"><Track part="." pos="1: 0 0 0; 0: 1 1 1"/></Clip>)", "out of order"}};
    int number = 0;
    for (const auto& [content, complaint] : cases) {
        const std::string name = fmt::format("Broken{}", ++number);
        WriteAsset(name + ".xml", fmt::format(R"(<Controller clips="Clips">{}</Controller>)", content));
        EXPECT_THAT([&] { AnimatorController::Parse(name); }, ThrowsMessage<ContentError>(HasSubstr(complaint)));
    }
    // Low does exist, but as a bool, so a parameter is found only by the right kind. The mistake
    // is logged rather than thrown, and the expectation has to be set before the call.
    ExpectError("no parameter \"Low\"");
    animator->SetFloat("Low", 1);
}

}  // namespace
