/*
 * Drives the native wrappers against a scripted phone: a test states the exact message it expects
 * and the reply to give, then calls the wrapper and checks what comes back. Message ids count up
 * within a test, so a query that should stay silent is caught when a later id no longer matches.
 * The permission tests follow requests whose answers arrive through callbacks matched by request
 * code.
 */
#include "sdk/core/bridge/ZuvNative.h"

#include "sdk/core/BridgeTest.h"
#include "sdk/core/Helper.h"

namespace {

using namespace Zuv;
using NativeInterface = BridgeTest;

constexpr std::string_view Supported = R"({"@PRTO":"com.zuv.native.android","@MET":"NativeIsSupport","@MID":1})";

TEST_F(NativeInterface, QueriesFallBackToTheirDefaultsWithoutAUsableAnswer) {
    // One reply serves both Android queries: the next scripted message has id 2, so neither the
    // iOS query nor the repeated Android one may send anything.
    side->ExpectCall(std::string{Supported}, R"({"supported":true})");
    EXPECT_TRUE(ZuvNative::NativeSupportedAndroid());
    EXPECT_FALSE(ZuvNative::NativeSupportedIOS());
    EXPECT_TRUE(ZuvNative::NativeSupportedAndroid());  // decided once

    const std::string a = R"({"@PRTO":"com.zuv.native.android","@MET":)";
    // An empty path counts as no answer and gives the default folder. A missing reply gives -1 for
    // the SDK number and an empty optional for the release.
    side->ExpectCall(a + R"("GetPrimaryStorageVolumePath","@MID":2})", R"({"path":""})")
        .ExpectCall(a + R"("GetOSVersionSDK","@MID":3})", std::nullopt)
        .ExpectCall(a + R"("GetAppTargetSDKVersion","@MID":4})", R"({"version":31})")
        .ExpectCall(a + R"("GetOSVersionRelease","@MID":5})", std::nullopt)
        .ExpectCall(a + R"("GetExternalStorageDirectory","@MID":6})", R"({"path":"/sd"})");
    EXPECT_EQ(ZuvNative::Android_GetPrimaryStorageVolumePath(), "/storage/emulated/0");
    EXPECT_EQ(ZuvNative::Android_GetOSVersionSDK(), -1);
    EXPECT_EQ(ZuvNative::Android_GetAppTargetSDKVersion(), 31);
    EXPECT_FALSE(ZuvNative::Android_GetOSVersionRelease());
    EXPECT_EQ(ZuvNative::Android_GetExternalStorageDirectory(), "/sd");

    // This build speaks the phone's Android layer, so iOS is never supported: its safe area is zero and asks nothing.
    EXPECT_EQ(ZuvNative::IOS_GetWindowSafeArea(), SafeAreaOffset{});
    ZuvNative::IOS_SetStatusBarHidden(true);
    // Id 7 follows directly on 6, which shows that the two iOS calls above sent nothing. This
    // query is sent even though iOS is unsupported, and no reply reads as false.
    side->ExpectCall(R"({"@PRTO":"com.zuv.native.ios","@MET":"GetIsSandboxReceipt","@MID":7})", std::nullopt);
    EXPECT_FALSE(ZuvNative::IOS_GetIsSandbox());
}

class Permissions : public BridgeTest {
protected:
    using Statuses = std::vector<ZuvNativeAndroid::AndroidPermissionStatus>;
    // The callback holds a reference, so the vector must outlive the request. Each delivery adds
    // one entry, which makes the vector's size the number of deliveries.
    ZuvNativeAndroid::PermissionCallback Into(std::vector<Statuses>& got) {
        return [&got](const std::vector<std::string>&, const Statuses& statuses) { got.push_back(statuses); };
    }
};

TEST_F(Permissions, ResultsReachOnlyTheirOwnRequestAndOnlyOnce) {
    ZuvNativeAndroid::init();
    EXPECT_TRUE(ZuvNativeAndroid::isSupport());
    side->answerOnOtherThread = true;
    // The first request is left unanswered and the second gets the codes 0 and -1, which arrive as
    // Granted and Denied.
    side->permissionAnswers = {std::nullopt, std::vector{0, -1}};
    std::vector<Statuses> first, second;
    ZuvNativeAndroid::requestPermission({"a"}, Into(first));
    ZuvNativeAndroid::requestPermissionRational("b", "why", Into(second));
    EXPECT_EQ(side->permissions, (std::vector<std::string>{"request a", "rationale b: why"}));
    EXPECT_TRUE(first.empty());
    // Nothing waits here, so the answer from the other thread must have been delivered before the
    // request returned.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], (Statuses{ZuvNativeAndroid::AndroidPermissionStatus::Granted,
                                   ZuvNativeAndroid::AndroidPermissionStatus::Denied}));
    EXPECT_EQ(ZuvNativeAndroid::PendingRequestCount(), 1u);

    // The first request's code is one below the second's.
    const int firstCode = BasisHelper::NewOnceToken() - 2;
    // A null result still completes the request, with an empty list. The two later results name
    // codes that are already finished, so they must reach no callback.
    ZuvNativeAndroid::ZuvNativeProxy::onPermissionResult(firstCode, R"({"permission":["a"],"result":null})");
    ZuvNativeAndroid::ZuvNativeProxy::onPermissionResult(firstCode, R"({"permission":["a"],"result":[0]})");
    ZuvNativeAndroid::ZuvNativeProxy::onPermissionResult(firstCode + 1, R"({"result":[0]})");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0].empty());
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(ZuvNativeAndroid::PendingRequestCount(), 0u);
}

TEST_F(Permissions, AMissingActivityLeavesTheLinkUnsupported) {
    side->hasActivity = false;
    ZuvNativeAndroid::init();
    EXPECT_FALSE(ZuvNativeAndroid::isSupport());
    // The failure is caught and logged inside init, so a caller learns of it from isSupport and
    // not from an exception.
    EXPECT_EQ(CountLines("[Zuv]ZuvNativeAndroid init exception: "), 1);
}

}  // namespace
