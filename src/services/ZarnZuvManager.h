#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "sdk/engage/AdFinishResult.h"
#include "services/ZarnADType.h"

// The game's road to rewarded videos. This device has no ad provider, so none is ever ready.
class ZarnZuvManager {
public:
    // The outcome, if a video was shown, and whether one was ready.
    using AdCallback = Callback<std::optional<Zuv::AdFinishResult>, bool>;

    static ZarnZuvManager& Instance();
    // After every attempt, following the caller's own callback.
    static Event<std::optional<Zuv::AdFinishResult>, bool>& OnVideoADFinishEvent();

    bool isVideoReady() const { return false; }
    bool CanPresentThreeBoxAD() const { return isVideoReady(); }
    void WatchAD(AdCallback done, ZarnADType placement);
};
