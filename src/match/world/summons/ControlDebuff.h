#pragma once

#include <algorithm>

#include "engine/scene/SceneObject.h"

class CharacterCtrl;

namespace ControlDebuff {

// A timed hold on a target. It only counts and shows; whoever put it on decides when to take it off.
class ControlDebuff {
public:
    explicit ControlDebuff(float seconds) : nTime(seconds) {}
    virtual ~ControlDebuff() = default;

    virtual void Excute() { isRunning = true; }
    virtual void Undo() { isRunning = false; }
    virtual void OnTick(float seconds) { SetElapsedSeconds(mTime + seconds); }

    float ElapsedSeconds() const { return mTime; }
    void SetElapsedSeconds(float seconds) { mTime = std::min(nTime, seconds); }
    float ElapsedPercent() const { return nTime <= 0 ? 1 : mTime / nTime; }
    float RemaindSeconds() const { return nTime - mTime; }
    float RemaindPercent() const { return 1 - ElapsedPercent(); }

protected:
    bool isRunning = false;

private:
    float nTime;
    float mTime = 0;
};

// The dog's hold on a chicken.
class SniperDogCapture : public ControlDebuff {
public:
    SniperDogCapture(Ref<CharacterCtrl> chicken, float seconds) : ControlDebuff(seconds), ck(chicken) {}

    void Excute() override;
    void Undo() override;
    void OnTick(float seconds) override;

private:
    Ref<CharacterCtrl> ck;
    Ref<SceneObject> captureFXClone;
};

}  // namespace ControlDebuff
