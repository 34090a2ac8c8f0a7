#include "sdk/engage/AdRequestProxy.h"

#include "sdk/core/SdkTest.h"

namespace {

using Zuv::AdRequestProxy;
using AdThrottle = SdkTest;

TEST_F(AdThrottle, RaisesTheLowerBounds) {
    const AdRequestProxy proxy{"t", {}, AdRequestProxy::ProxyInitParams{1, 1, 20, 10, true}};
    EXPECT_EQ(proxy.maxretry, 3);
    EXPECT_EQ(proxy.retryInterval, 3);
    EXPECT_EQ(proxy.loadTimeout, 20);
    EXPECT_EQ(proxy.resetRetryTimeout, 300);
}

// With (1, 1, 20, 10): a failure is retried after 3 s, a load that never answers counts as failed after 20 s, and
// after three failures the proxy freezes for 300 s.
TEST_F(AdThrottle, RetriesThreeTimesThenFreezes) {
    int loads = 0;
    AdRequestProxy proxy{"t", [&] { ++loads; }, AdRequestProxy::ProxyInitParams{1, 1, 20, 10, true}};
    proxy.emitRequest();
    proxy.emitRequest();  // the same frame: one load
    EXPECT_EQ(loads, 1);
    proxy.onReqFailure();
    Wait(2.5f);
    proxy.emitRequest();
    EXPECT_EQ(loads, 1) << "the wait after a failure is 3 s";
    Wait(0.6f);
    proxy.emitRequest();
    EXPECT_EQ(loads, 2);
    Wait(19.5f);
    proxy.emitRequest();
    EXPECT_EQ(loads, 2) << "still in flight";
    Wait(0.6f);
    proxy.emitRequest();  // the time-out is noticed now and counts as the second failure
    EXPECT_EQ(loads, 2);
    Wait(3.1f);
    proxy.emitRequest();
    EXPECT_EQ(loads, 3);
    proxy.onReqFailure();
    Wait(3.1f);
    proxy.emitRequest();
    proxy.emitRequest();
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(CountLines("enterRetryFreeze:300"), 1);
    Wait(297);
    proxy.emitRequest();
    EXPECT_EQ(CountLines("exitRetryFreeze"), 1);
    EXPECT_EQ(loads, 3) << "leaving the freeze sends nothing";
    proxy.emitRequest();
    EXPECT_EQ(loads, 4);
}

// A load that timed out has counted as failed: the network's own word of that failure, coming later, is not a
// second failure, nor does it end the next load's wait.
TEST_F(AdThrottle, ALateFailureOfATimedOutLoadCountsOnce) {
    int loads = 0;
    AdRequestProxy proxy{"Video-AdMob", [&] { ++loads; }, AdRequestProxy::ProxyInitParams{3, 15, 20, 600, false}};
    for (int load = 1; load <= 2; ++load) {
        proxy.emitRequest();
        EXPECT_EQ(loads, load);
        Wait(20.1f);
        proxy.emitRequest();   // the time-out is noticed: one failure
        proxy.onReqFailure();  // the network gives up on that load only now
        Wait(15.1f);
    }
    proxy.emitRequest();
    EXPECT_EQ(CountLines("enterRetryFreeze"), 0) << "two loads failed, not four";
    EXPECT_EQ(loads, 3);
    proxy.onReqFailure();
    proxy.onReqFailure();  // said twice
    Wait(15.1f);
    proxy.emitRequest();
    EXPECT_EQ(CountLines("enterRetryFreeze"), 1) << "the third failed load freezes";
    EXPECT_EQ(loads, 3);
}

TEST_F(AdThrottle, SuccessKeepsTheFreezeMarkAndPlayingCanBlock) {
    int loads = 0;
    AdRequestProxy proxy{"Video-AdMob", [&] { ++loads; }, AdRequestProxy::ProxyInitParams{3, 15, 20, 600, false}};
    for (int i = 0; i < 3; ++i) {
        proxy.emitRequest();
        proxy.onReqFailure();
        Wait(15.1f);
    }
    proxy.emitRequest();
    EXPECT_EQ(CountLines("enterRetryFreeze"), 1);
    proxy.onReqSuccess();
    for (int i = 0; i < 3; ++i) {
        proxy.emitRequest();
        proxy.onReqFailure();
        Wait(15.1f);
    }
    proxy.emitRequest();
    EXPECT_EQ(CountLines("enterRetryFreeze"), 1) << "the mark stays after a success";
    proxy.resetRetryStatus();
    proxy.onPlayStart();
    const int before = loads;
    proxy.emitRequest();
    EXPECT_EQ(loads, before) << "no load while a video plays";
    proxy.onPlayFinished();
    proxy.emitRequest();
    EXPECT_EQ(loads, before + 1);
}

}  // namespace
