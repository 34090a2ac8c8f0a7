// The game's own bodies, controllers and effects, against what the code expects of them.

#include "data/tables/DataChar.h"
#include "data/tables/DataEffect.h"
#include "data/tables/DataSkin.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Strings.h"
#include "engine/render/world/Shapes.h"
#include "engine/scene/Content.h"
#include "match/world/body/CharRenderer.h"
#include "support/AppTest.h"

// Stands in the place of a body or a dog, and notes what its clips call.
class ClipEventLog : public Component {
public:
    // A step is logged by its own number and the end of a bite as 0, so one list records how many
    // calls came and in what order.
    void AniCookStep(int step) { calls.push_back(step); }
    void OnDogAtkClipEnd() { calls.push_back(0); }

    std::vector<int> calls;

    COMPONENT(ClipEventLog, Component)
};
DEFINE_COMPONENT(ClipEventLog, AniCookStep, OnDogAtkClipEnd)

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Cast : public AppTest {
protected:
    // The log sits on the same object as the Animator. Calls relies on this when it looks for the
    // log beside the animator.
    Ref<Animator> Animate(std::string_view controller) {
        const auto xml =
            fmt::format(R"(<Object Animator.controller="Animations/{}"><ClipEventLog/></Object>)", controller);
        return Spawn(xml)->Require<Animator>();
    }

    // Returns a reference into the component, so it shows later calls too but must not be used
    // after the object is gone.
    static const std::vector<int>& Calls(Ref<Animator> animator) { return animator->Require<ClipEventLog>()->calls; }
};

int TrianglesOf(const Mesh& mesh) {
    int triangles = 0;
    // A face with n corners splits into n - 2 triangles, so a box with six faces of four corners
    // counts as 12.
    for (const auto& face : Drawing::Polyhedron::Of(mesh.shape, mesh.sides).faces) triangles += Count(face) - 2;
    return triangles;
}

float LastsFor(const ParticleSystem& system) {
    // A system without a rate does not emit over its duration, so only the longest lifetime
    // counts. With a rate of 10, a duration of 2 and a longest lifetime of 1 the result is 3; with
    // a rate of 0 it is 1.
    return (system.rate > 0 ? system.duration : 0) + system.startLifetime.max;
}

TEST_F(Cast, EveryFileLoads) {
    for (const auto folder : {"Prefabs/Bodies", "Prefabs/Weapons", "Prefabs/Summons", "Prefabs/Footprints",
                              "Prefabs/Effect", "Prefabs/Match", "Portraits", "Scenes/Cast"}) {
        // Matching the returned list against IsEmpty prints its entries when the check fails,
        // which names what is wrong in the folder.
        EXPECT_THAT(Content::CheckAll(folder), IsEmpty());
    }
}

TEST_F(Cast, EveryBodyIsPaintedAndCheapToDraw) {
    constexpr int MostTriangles = 1350;
    for (const DataSkin::SkinInfo& skin : DataSkin::Instance().list_body) {
        // A skin entry may have no prefab, and then there is nothing to instantiate.
        if (!skin.obj) continue;
        SCOPED_TRACE(skin.obj.Path());
        const Ref<SceneObject> body = Instantiate(skin.obj);
        // Takes the first character type that can wear the skin. A skin that nobody can wear makes
        // at(0) throw, which fails the test.
        const CharType wearer = DataSkin::Instance().CheakSkinCType(SkinType::body, skin.id).at(0);
        EXPECT_EQ(body->Require<CharRenderer>()->groupType, DataChar::Instance().GetGroup(wearer));

        int triangles = 0;
        for (const Ref<Mesh> mesh : body->GetAllInChildren<Mesh>()) {
            // Parts under a disabled Model do not count towards the triangle budget, but their
            // paint is still checked below. Each mesh needs a Model above it, as the result is
            // used without a check for null.
            if (mesh->object->GetInParents<Model>()->Enabled()) triangles += TrianglesOf(*mesh);
            // A mesh passes if it names no slot, has a colour of its own, or names a slot that the
            // body's palette holds. What fails is a slot without any colour behind it.
            const bool isPainted = mesh->slot.empty() || mesh->color != Color{} ||
                                   body->Require<Model>()->palette.colors.contains(mesh->slot);
            EXPECT_TRUE(isPainted) << mesh->slot;
        }
        EXPECT_LE(triangles, MostTriangles);
    }
}

// Triggers are listed bare and flags with a "+".
void Signal(Animator& animator, std::string_view signals) {
    // All signals are given before time moves on, so the animator meets them together. "+AttackEnd
    // +AttackNo +ShootNo" sets three flags, while "BeBeat ToMove" sets two triggers.
    for (const std::string_view signal : SplitWords(signals))
        signal.starts_with('+') ? animator.SetBool(signal.substr(1), true) : animator.SetTrigger(signal);
}

TEST_F(Cast, EachSignalLeadsToItsState) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Chicken", "+ToOpen", "Open"},
        {"Chicken", "+ToOpen +ToSuperOpen", "SuperOpen"},
        {"Chicken", "+ToCure", "Cure"},
        {"Chicken", "+BeHitByDog +OutDog", "Kick"},
        {"Chicken", "+IsSpellSumSkill", "Spell"},
        {"Chicken", "ToSpy", "Spy"},
        {"Chicken", "ToEgg", "Lay"},
        {"Chicken", "ToTaunt", "Taunt"},
        {"Chicken", "BeBeatSkill", "Rally"},
        {"Chicken", "BeBeatLand", "Trodden"},
        {"Chicken", "BeBeat ToMove", "be_beaten"},  // A hit also ends whatever it was doing.
        {"Chicken", "BeBeat ToDead", "creep"},
        {"Chicken", "ToDead ToFire", "Roast"},
        {"Chicken", "Win ToMove", "win"},
        {"Chicken", "ToSele", "Greet"},
        {"Chicken", "ToMatch", "Match"},
        {"Hunter", "+Attack", "Attack"},
        {"Hunter", "+AttackSome", "Recover"},
        {"Hunter", "+AttackEnd +AttackNo +ShootNo", "Move"},
        {"Hunter", "+ShootAim", "Aim"},
        {"Hunter", "+IsSpellSumSkill", "Spell"},
        {"Hunter", "IsCastSumSkill", "Cast"},
        {"Hunter", "RushSome", "Crash"},
        {"Hunter", "Trap", "SetTrap"},
        {"Hunter", "Tracker", "Release"},
        {"Hunter", "ToEgg", "Tumble"},
        {"Hunter", "Win", "Win"},
        {"Hunter", "Lose", "Lost"},
        {"Hunter", "ToSele", "Greet"},
    };
    for (const auto& [controller, signals, state] : cases) {
        // A new animator for every case keeps flags and unused triggers of one case from steering
        // the next.
        const Ref<Animator> animator = Animate(controller);
        Signal(*animator, signals);
        // A few frames leave room for more than one transition in a row, as when "ToDead ToFire"
        // has to end in Roast.
        Step(4);
        EXPECT_EQ(animator->CurrentState(), state) << controller << ": " << signals;
    }
}

TEST_F(Cast, TheShowroomsPosesHoldWithoutAnySignal) {
    for (const auto& [controller, states] : {std::pair{"Chicken", "be_beaten creep attack win"},
                                             std::pair{"Hunter", "Attack AttackEnd Tumble Win Lost"}}) {
        for (const std::string_view state : SplitWords(states)) {
            const Ref<Animator> animator = Animate(controller);
            animator->CrossFade(state, 0.2f);
            // Waits past the 0.2 seconds of the blend, so the state must have held by itself once
            // it was reached.
            Wait(0.3f);
            EXPECT_EQ(animator->CurrentState(), state);
        }
    }
}

TEST_F(Cast, NothingCutsTheCatchShort) {
    const Ref<Animator> hunter = Animate("Hunter");
    // The catch is started out of a tumble that is still running, and not from rest.
    Signal(*hunter, "ToEgg");
    Step(10);
    Signal(*hunter, "Catch");
    Step();
    // Sends nearly everything that could interrupt, one frame into the catch. Both cook steps must
    // still be called once and in order.
    Signal(*hunter, "ToEgg RushSome Trap Tracker Win IsCastSumSkill +Attack +AttackSome +ShootAim +IsSpellSumSkill");
    Wait(1.8f);
    EXPECT_THAT(Calls(hunter), ElementsAre(1, 2));
    Wait(0.3f);
    // The Win sent during the catch is not lost: it takes effect once the catch is over.
    EXPECT_EQ(hunter->CurrentState(), "Win");
}

TEST_F(Cast, TheDogsBiteEndsOnceEvenAtARun) {
    const Ref<Animator> dog = Animate("Dog");
    dog->SetFloat("Spd", 24);
    dog->SetInt("DogState", 1);
    Signal(*dog, "BeginAtk");
    Wait(1);
    // One single 0 is expected: an empty list would mean that the end was not reported, and a
    // second 0 that it came twice.
    EXPECT_THAT(Calls(dog), ElementsAre(0));
}

// An effect is removed when its root is done, and a lasting one is asked whether its root still plays.
TEST_F(Cast, NoPartOfAnEffectOutlastsItsRoot) {
    const DataEffect& effects = DataEffect::Instance();
    const auto sceneEffect = [&](DataEffect::EffectScene type) { return effects.list_effectScene.at(int(type)); };
    for (const auto& list : {effects.list_effectScene, effects.list_effectLM, effects.list_effectCK}) {
        for (const Prefab& effect : list) {
            // These two effects are left out by comparing prefabs, so they are skipped in
            // whichever of the three lists they appear.
            if (effect == sceneEffect(DataEffect::EffectScene::coinAdd)) continue;
            if (effect == sceneEffect(DataEffect::EffectScene::shooter)) continue;
            const ParticleSystem& root = *effect.Template()->Require<ParticleSystem>();
            // A looping root has no end to measure the parts against.
            if (root.loop) continue;
            for (const auto part : Instantiate(effect)->GetAllInChildren<ParticleSystem>()) {
                EXPECT_FALSE(part->loop) << part->object->Path();
                // With a root duration of 1 and a longest lifetime of 0.5 the limit is 1.5. A part
                // that emits for 1 second with particles living up to 0.8 lasts 1.8 and fails.
                EXPECT_LE(LastsFor(*part), root.duration + root.startLifetime.max) << part->object->Path();
            }
        }
    }
}

}  // namespace
