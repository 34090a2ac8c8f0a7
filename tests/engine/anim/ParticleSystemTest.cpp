/*
 * Runs particle systems frame by frame and counts their particles: over a cycle with a child
 * system, along a moving object, and towards a trigger. The random numbers of the game must come
 * out the same whether or not an effect has played.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/Random.h"
#include "support/AppTest.h"

namespace {

using ParticleSystemTest = AppTest;

TEST_F(ParticleSystemTest, PlaysItsCycleWithItsChildrenAndLeavesTheGamesRandomNumbersAlone) {
    Random::Seed(5);
    const float expected = Random::Value();
    Random::Seed(5);
    const auto effect = Spawn(R"(<Object>
      <ParticleSystem playOnCreate="false" duration="0.5" burst="10" startLifetime="0.8 1" maxParticles="8"/>
      <ParticleSystem name="Smoke" playOnCreate="false" loop="true" rate="30" startLifetime="1"/>
    </Object>)");
    const auto root = effect->Get<ParticleSystem>(), smoke = effect->Child<ParticleSystem>("Smoke");
    Step();
    EXPECT_FALSE(root->IsAlive());

    // The burst of 10 is cut to the 8 allowed, and these live at least 0.8 seconds, so all are
    // there after 0.7. Smoke levels off at 30 a second times one second of life.
    root->Play();
    Wait(0.7f);
    EXPECT_EQ(root->Particles().size(), 8);
    EXPECT_TRUE(root->IsPlaying());
    Wait(1);
    EXPECT_FALSE(root->IsPlaying());
    EXPECT_NEAR(smoke->Particles().size(), 30, 1);

    // Stopping ends the emission of the children too, but particles already out live on for up to
    // a second.
    root->Stop();
    EXPECT_FALSE(smoke->IsPlaying());
    EXPECT_TRUE(root->IsAlive());
    Wait(1.1f);
    EXPECT_FALSE(root->IsAlive());
    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(ParticleSystemTest, LeavesATrailByDistanceButNoneForATeleport) {
    const auto feet = Spawn(R"(<Object><ParticleSystem loop="true" ratePerMetre="2" startLifetime="9"/></Object>)");
    // The feet walk 5 metres, which at 2 per metre leaves 10 particles. Counting the jump of 95
    // metres would add 190 more.
    for (int step = 0; step <= 40; ++step) {
        feet->SetPosition({step * 0.125f, 0, 0});
        Step();
    }
    feet->SetPosition({100, 0, 0});
    Step();
    EXPECT_EQ(feet->Get<ParticleSystem>()->Particles().size(), 10);
}

TEST_F(ParticleSystemTest, SteeredParticlesCannotJumpAcrossTheTrigger) {
    const auto coins = Spawn(R"(<Object pos="5 0 0">
      <ParticleSystem playOnCreate="false" worldSpace="false" emitter="point" trigger="Target" triggerRadius="0.1"/>
      <Object name="Target" pos="0 3.5 0"/>
    </Object>)")
                           ->Get<ParticleSystem>();
    int entered = 0;
    coins->OnParticlesEntered.Add(Unowned, [&](int count) { entered += count; });
    coins->Emit(3);
    // At 60 metres a second a particle moves a whole metre each frame, from 3 to 4 past a target
    // at 3.5 with a radius of 0.1. Only a test of the path between frames finds it. The third
    // particle is not steered and remains.
    coins->Particles()[0].velocity = coins->Particles()[1].velocity = {0, 60, 0};
    Step(10);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(coins->Particles().size(), 1);
}

}  // namespace
