/*
 * Flies a burst of particles to the currency bar and tells UICoin when its counter may roll.
 * ShowCoinAdd sets up one random Steering for each particle and emits them; OnFixedStep then
 * steers them until none is left. The first arrival releases the counter, or the end of the flight
 * does if nothing arrived, and the object then destroys itself.
 */
#include "ui/framework/Effect_CoinAdd.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Random.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/ParticleImage.h"
#include "ui/framework/UICoin.h"

DEFINE_COMPONENT(Effect_CoinAdd)

namespace {

constexpr int FewestParticles = 5;
constexpr int MostParticles = 30;
constexpr float CanvasUnits = 130;  // To a unit of the flight, which lets the slowest particle cross a long screen.
constexpr float PushSpeed = 10;
constexpr float PushDecay = 0.2f;
constexpr float PullSpeed = 50;
constexpr float LingerSeconds = 1;
constexpr Vec3 FlashOffset{0, 0, -0.2f};

}  // namespace

void Effect_CoinAdd::ShowCoinAdd(int childNum, AddType aType) {
    if (isShow) return;
    ui_coin = UICoin::Instance();
    if (!ui_coin) return Destroy(object);

    type = aType;
    JoinCanvas();
    target->SetPosition(ui_coin->GetEndPoint(type));
    end_effect->object->SetLocalPosition(target->LocalPosition() + FlashOffset);
    end_effect->Stop();
    Require<ParticleImage>()->sprite = type == AddType::gold ? spr_gold : spr_coin;

    // A count of 2 becomes 5 and one of 100 becomes 30. The number that flies is for show and does
    // not change the amount credited.
    steering.resize(Clamp(childNum, FewestParticles, MostParticles));
    for (Steering& particle : steering) {
        particle.push.x = Random::Range(-1.0f, 1.0f);
        particle.push.y = Random::Range(-1.0f, 1.0f);
        particle.push.z = Random::Range(-2.0f, -1.0f);
        particle.pull = Random::Range(0.5f, 1.0f);
    }
    ps = Require<ParticleSystem>();
    ps->OnParticlesEntered.Set(this, [this](int) { OnArrival(); });
    ps->Emit(Count(steering));
    isShow = true;
}

// On the bar's own canvas the flight is drawn above every screen.
void Effect_CoinAdd::JoinCanvas() {
    object->SetParent(Widgets::RootCanvas(ui_coin->object)->object);
    // Keeps x and y but flattens the depth to the canvas plane.
    object->SetLocalPosition({Vec2{object->LocalPosition()}, 0});
    object->SetLocalRotation({});
    object->SetLocalScale(CanvasUnits);
}

void Effect_CoinAdd::OnFixedStep() {
    if (!isShow) return;
    std::vector<Particle>& particles = ps->Particles();
    for (size_t i = 0; i < std::min(particles.size(), steering.size()); ++i) {
        Particle& particle = particles[i];
        const float age = 1 - particle.remainingLifetime / particle.startLifetime;
        const Vec3 toTarget = Normalized(target->LocalPosition() - particle.position);
        // The pull grows with the square of the age: with a full pull of 1 it is 12.5 at half the
        // lifetime and 50 at the end. The push shrinks to 0.8 of itself each step, so the burst
        // gives way to the curve inwards.
        particle.velocity = steering[i].push * PushSpeed + toTarget * (age * age * PullSpeed * steering[i].pull);
        steering[i].push *= 1 - PushDecay;
    }
    if (!particles.empty()) return;

    isShow = false;
    // The counter must catch up even when nothing has reached it.
    if (!isShowAdd && ui_coin) ui_coin->SetShowAdd(type);
    end_effect->Stop();
    // The delay leaves the landing effect time to fade after it has stopped emitting.
    DestroyAfter(object, LingerSeconds);
}

void Effect_CoinAdd::OnArrival() {
    // Only the first arrival starts the counter and the effect; later ones just add a spark.
    if (!std::exchange(isShowAdd, true)) {
        if (ui_coin) ui_coin->SetShowAdd(type);
        end_effect->Play();
    }
    end_effect->Emit(1);
}
