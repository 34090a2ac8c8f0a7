#pragma once

#include <algorithm>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"

class CharacterCtrl;
class G_Dog;

namespace ControlDebuff {

// A timed hold that an actor puts on a target. It only counts and shows; whoever put it on decides when to take it
// off.
class ControlDebuff {
public:
    ControlDebuff(Ref<SceneObject> actor, Ref<SceneObject> target, float seconds)
        : actor(actor), target(target), nTime(seconds) {}
    virtual ~ControlDebuff() = default;

    // Both write a line to the log, naming the debuff, its actor and its target.
    virtual void Excute();
    virtual void Undo();
    // Counts whether or not it runs.
    virtual void OnTick(float seconds) { SetElapsedSeconds(mTime + seconds); }

    virtual std::string_view Name() const { return "ControlDebuff"; }
    const Ref<SceneObject>& Actor() const { return actor; }
    const Ref<SceneObject>& Target() const { return target; }
    bool IsRunning() const { return isRunning; }

    float ElapsedSeconds() const { return mTime; }
    void SetElapsedSeconds(float seconds) { mTime = std::min(nTime, seconds); }
    float ElapsedPercent() const { return nTime <= 0 ? 1 : mTime / nTime; }
    float RemaindSeconds() const { return nTime - mTime; }
    float RemaindPercent() const { return 1 - ElapsedPercent(); }

protected:
    Ref<SceneObject> actor;
    Ref<SceneObject> target;
    bool isRunning = false;

private:
    float nTime;
    float mTime = 0;
};

// A debuff that holds its target where it stood when it started.
class RootDebuff : public ControlDebuff {
public:
    using ControlDebuff::ControlDebuff;
    std::string_view Name() const override { return "RootDebuff"; }
    Vec3 Place() const { return pt; }

protected:
    Vec3 pt;
};

// The dog's hold on a chicken: the actor is the dog's object, the target the chicken's.
class SniperDogCapture : public RootDebuff {
public:
    SniperDogCapture(Ref<SceneObject> dogObject, Ref<SceneObject> chickenObject, float seconds);

    void Excute() override;
    void Undo() override;
    void OnTick(float seconds) override;
    std::string_view Name() const override { return "SniperDogCapture"; }

private:
    Ref<G_Dog> dog;
    Ref<CharacterCtrl> ck;
    Ref<SceneObject> captureFXClone;
};

}  // namespace ControlDebuff
