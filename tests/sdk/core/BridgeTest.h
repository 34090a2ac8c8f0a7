#pragma once

#include "sdk/core/SdkTest.h"
#include "sdk/core/bridge/APIDispatcher.h"
#include "support/ScriptedNativeSide.h"

// A fresh app whose native side is scripted; every expected message must have come by the end.
class BridgeTest : public SdkTest {
protected:
    BridgeTest() {
        auto scripted = std::make_unique<ScriptedNativeSide>();
        side = scripted.get();
        Zuv::NativeBridge::Install(std::move(scripted));
    }
    ~BridgeTest() override { side->ExpectAllSent(); }

    static Zuv::API::APIDispatcher& Dispatcher() { return *Zuv::API::APIDispatcher::instance(); }

    ScriptedNativeSide* side;
};
