/*
 * Pins down the wire format of the protocol wrappers in both directions. Outgoing messages are
 * listed in tables of cases, and one routine scripts the native side for a case and then runs its
 * action, so the text is compared exactly. For calls, the action also feeds the reply to the
 * matching parse function and checks the value. Incoming messages go through the dispatcher to
 * small receivers that record what they were given.
 */
#include "sdk/core/bridge/ProtocolWrappers.h"

#include <algorithm>
#include <iterator>

#include "sdk/core/BridgeTest.h"

namespace Zuv {

// Records the last permission result. Both fields are replaced on each message, not added to, and
// a message without a permission list leaves the names empty.
struct AndroidSide : ZuvNativeAndroidProtocol<AndroidSide> {
    std::vector<AndroidPermissionStatus> statuses;
    std::vector<std::string> names;
    void Receive_OnRequestPermission(OptionalTexts permission, std::vector<AndroidPermissionStatus> result) override {
        names = permission.value_or(std::vector<std::string>{});
        statuses = std::move(result);
    }
};
// Overrides nothing, because the iOS tests use just the static send and parse functions.
struct IOSSide : ZuvNativeIOSProtocol<IOSSide> {};
struct AdMob : ZuvAdMobProtocol<AdMob> {
    std::vector<std::string> heard;
    // Puts one message into one line, such as "AdMobSDKInfo ok {"n":1}", so a single comparison
    // covers the id, the success flag and the extra table. Lines pile up in the shared instance,
    // so a second test that sends to it would see the earlier ones.
    void Receive_SDKInitResult(OptionalText sdkId, bool success, std::optional<Table> extra) override {
        heard.push_back(sdkId.value_or("") + (success ? " ok " : " failed ") + JsonHelper::Compact(ToJson(extra)));
    }
    void Receive_OnVideoAdShow(OptionalText placement) override { heard.push_back("show " + placement.value_or("")); }
};

}  // namespace Zuv

namespace {

using namespace Zuv;
using Android = ZuvNativeAndroidProtocol<AndroidSide>;
using IOS = ZuvNativeIOSProtocol<IOSSide>;
using Ad = ZuvAdMobProtocol<AdMob>;
using ProtocolWrappers = BridgeTest;

// One row of a table. The reply is used for calls and ignored for one-way messages, where the rows
// leave it empty.
struct Case {
    std::string expected;              // the message's content, "@MID" left out
    std::optional<std::string> reply;  // for a call: the native side's reply
    std::function<void()> act;
};

// Ids are given in order, so each case's "@MID" is its place in the table, from 1.
void Play(ScriptedNativeSide& side, const std::vector<Case>& cases, bool isCall) {
    // Counting starts at 1 on each run, while the ids of the messages really sent go on within a
    // test. A test should therefore play all its cases in one go and send nothing beforehand.
    int id = 0;
    for (const auto& [expected, reply, act] : cases) {
        // The id is put in front of "@MET" because a key always follows it there, so the comma is
        // right even when the method is the last entry. The first case turns
        // {"@PRTO":"x","@MET":"y"} into {"@PRTO":"x","@MID":1,"@MET":"y"}.
        const std::string withId = Replace(expected, "\"@MET\"", "\"@MID\":" + std::to_string(++id) + ",\"@MET\"");
        // The header's order is protocol, method, id: move the id behind the method.
        auto parsed = JsonHelper::Parse(withId).as_object();
        boost::json::object ordered;
        // The object keeps the order in which keys are first inserted, so the three header keys
        // must go in before the rest.
        for (const char* key : {"@PRTO", "@MET", "@MID"}) ordered[key] = parsed.at(key);
        // Header keys met again here are set to the same value without moving, and the remaining
        // keys are appended in the order the case wrote them.
        for (const auto& [key, value] : parsed) ordered[key] = value;
        if (isCall) {
            side.ExpectCall(JsonHelper::Compact(ordered), reply);
        } else {
            side.ExpectSend(JsonHelper::Compact(ordered));
        }
        // Adds the case's message to any failure inside the action, since many rows share the same
        // checking lines.
        SCOPED_TRACE(expected);
        act();
    }
}

TEST_F(ProtocolWrappers, OneWayMessagesMatchByteForByte) {
    // The prefixes stop right before the method name, so each row supplies the name, the arguments
    // and the closing brace. An argument passed as nullopt leaves its key out altogether:
    // "RequestPermission" without a list has no "permissions". That differs from encoding a
    // described struct, which writes null.
    const std::string a = R"({"@PRTO":"com.zuv.native.android","@MET":)";
    const std::string i = R"({"@PRTO":"com.zuv.native.ios","@MET":)";
    const std::string m = R"({"@PRTO":"com.zuv.admob","@MET":)";
    Play(*side,
         {{a + R"("SharedPrefSet","key":"k","value":"v"})",
           {},
           [] { Android::Send_SharedPrefSet(Android::PROTOCOL, "k", "v"); }},
          {a + R"("RequestPermission","permissions":["a","b"]})",
           {},
           [] {
               Android::Send_RequestPermission(Android::PROTOCOL, std::vector<std::string>{"a", "b"});
           }},
          {a + R"("RequestPermission"})", {}, [] { Android::Send_RequestPermission(Android::PROTOCOL, std::nullopt); }},
          {a + R"("RequestPermissionRational","permissions":["a"],"message":"why"})",
           {},
           [] { Android::Send_RequestPermissionRational(Android::PROTOCOL, std::vector<std::string>{"a"}, "why"); }},
          {i + R"("SharedPrefSet","key":"k"})", {}, [] { IOS::Send_SharedPrefSet(IOS::PROTOCOL, "k", std::nullopt); }},
          {i + R"("ShowToast","title":"t","msg":"m"})", {}, [] { IOS::Send_ShowToast(IOS::PROTOCOL, "t", "m"); }},
          {i + R"("ShowSimpleAlert","title":"t","msg":"m","confirm":"ok"})",
           {},
           [] { IOS::Send_ShowSimpleAlert(IOS::PROTOCOL, "t", "m", "ok"); }},
          {i + R"("OpenURL","url":"https://a"})",
           {},
           [] { IOS::Send_OpenURL(IOS::PROTOCOL, "https://a", std::nullopt); }},
          {i + R"("OpenURL","url":"https://a","options":{"k":"v"}})",
           {},
           [] {
               // The map becomes a nested object under "options", whereas the row above passes
               // nullopt and has no such key.
               IOS::Send_OpenURL(IOS::PROTOCOL, "https://a", std::map<std::string, std::string>{{"k", "v"}});
           }},
          {i + R"("SetStatusBarStyle","style":1})",
           {},
           [] { IOS::Send_SetStatusBarStyle(IOS::PROTOCOL, ZUV_IOS_UIStatusBarStyle::UIStatusBarStyleLightContent); }},
          {i + R"("SetsStatusBarHidden","hide":true})", {}, [] { IOS::Send_SetsStatusBarHidden(IOS::PROTOCOL, true); }},
          {m + R"("SDKInit","data":{"appId":"x","test":true}})",
           {},
           [] {
               // The table travels whole under "data", and its values keep their JSON types: true
               // stays a boolean and is not turned into text.
               Ad::Send_SDKInit(Ad::PROTOCOL, Table{{"appId", "x"}, {"test", true}});
           }},
          {m + R"("LoadVideoAd","placement":"p"})", {}, [] { Ad::Send_LoadVideoAd(Ad::PROTOCOL, "p"); }},
          {m + R"("ShowVideoAd","placement":"p"})", {}, [] { Ad::Send_ShowVideoAd(Ad::PROTOCOL, "p"); }},
          {m + R"("InitPlacements","videoPlacements":["p","q"]})",
           {},
           [] {
               Ad::Send_InitPlacements(Ad::PROTOCOL, std::vector<std::string>{"p", "q"});
           }}},
         false);
}

// Parses a reply into a value that starts as `start`; it must then be `wanted`.
template <class Parse, class Value, class Wanted>
void ExpectParsed(Parse parse, Value start, const Wanted& wanted) {
    // The start value is a copy that the parse function changes in place. Choosing a start that
    // differs from the wanted value proves that the reply was really read.
    EXPECT_TRUE(parse(start));
    EXPECT_EQ(start, wanted);
}

// The calls that the Android side answers.
std::vector<Case> AndroidCalls() {
    // Between them the rows cover a full reply, no reply at all and a reply without the expected
    // key, because the parse functions treat these differently.
    const std::string a = R"({"@PRTO":"com.zuv.native.android","@MET":)";
    return {
        {a + R"("NativeIsSupport"})", R"({"supported":true})",
         [] {
             ExpectParsed(
                 [](bool& v) {
                     return Android::Parse_NativeIsSupport(Android::Send_NativeIsSupport(Android::PROTOCOL), v);
                 },
                 false, true);
         }},
        {a + R"("SharedPrefGet","key":"k"})", R"({"value":"v"})",
         [] {
             ExpectParsed(
                 [](auto& v) {
                     return Android::Parse_SharedPrefGet(Android::Send_SharedPrefGet(Android::PROTOCOL, "k"), v);
                 },
                 std::optional<std::string>{}, std::optional<std::string>{"v"});
         }},
        {a + R"("GetAppTargetSDKVersion"})", R"({"version":30})",
         [] {
             ExpectParsed(
                 [](int32_t& v) {
                     return Android::Parse_GetAppTargetSDKVersion(
                         Android::Send_GetAppTargetSDKVersion(Android::PROTOCOL), v);
                 },
                 0, 30);
         }},
        {a + R"("GetOSVersionRelease"})", R"({"version":"13"})",
         [] {
             ExpectParsed(
                 [](auto& v) {
                     return Android::Parse_GetOSVersionRelease(Android::Send_GetOSVersionRelease(Android::PROTOCOL), v);
                 },
                 std::optional<std::string>{}, std::optional<std::string>{"13"});
         }},
        {a + R"("GetOSVersionSDK"})", std::nullopt,
         [] {
             int32_t version = -1;
             // With no reply the parse function returns false and leaves the variable alone, so
             // the caller's default of -1 survives. The shared helper expects true and cannot be
             // used for this row.
             EXPECT_FALSE(Android::Parse_GetOSVersionSDK(Android::Send_GetOSVersionSDK(Android::PROTOCOL), version));
             EXPECT_EQ(version, -1);
         }},
        {a + R"("GetExternalStorageDirectory"})", R"({"path":"/sd"})",
         [] {
             ExpectParsed(
                 [](auto& v) {
                     return Android::Parse_GetExternalStorageDirectory(
                         Android::Send_GetExternalStorageDirectory(Android::PROTOCOL), v);
                 },
                 std::optional<std::string>{}, std::optional<std::string>{"/sd"});
         }},
        {a + R"("GetPrimaryStorageVolumePath"})", R"({"other":1})",
         [] {
             // A reply that arrives without "path" still counts as parsed. The value keeps what it
             // held before, so a true result does not prove that the variable was set.
             ExpectParsed(
                 [](auto& v) {
                     return Android::Parse_GetPrimaryStorageVolumePath(
                         Android::Send_GetPrimaryStorageVolumePath(Android::PROTOCOL), v);
                 },
                 std::optional<std::string>{"kept"}, std::optional<std::string>{"kept"});
         }},
        {a + R"("CheckPermission","permission":"p"})", R"({"status":2})", [] {
             // Status 2 reads as Denied. The start is Granted, so a parse that did nothing would
             // be noticed.
             ExpectParsed(
                 [](auto& v) {
                     return Android::Parse_CheckPermission(Android::Send_CheckPermission(Android::PROTOCOL, "p"), v);
                 },
                 AndroidPermissionStatus::Granted, AndroidPermissionStatus::Denied);
         }}};
}

// The calls that the iOS side answers.
std::vector<Case> IOSCalls() {
    const std::string i = R"({"@PRTO":"com.zuv.native.ios","@MET":)";
    return {
        {i + R"("NativeIsSupport"})", R"({"supported":false})",
         [] {
             // Starts from true because the reply says false; starting from false would pass even
             // if the reply were ignored.
             ExpectParsed(
                 [](bool& v) { return IOS::Parse_NativeIsSupport(IOS::Send_NativeIsSupport(IOS::PROTOCOL), v); }, true,
                 false);
         }},
        {i + R"("SharedPrefGet","key":"k"})", R"({"value":null})",
         [] {
             // An explicit null empties the optional, so "x" is lost. A missing key, as in the
             // storage path row of the Android calls, keeps the old value instead.
             ExpectParsed(
                 [](auto& v) { return IOS::Parse_SharedPrefGet(IOS::Send_SharedPrefGet(IOS::PROTOCOL, "k"), v); },
                 std::optional<std::string>{"x"}, std::optional<std::string>{});
         }},
        {i + R"("GetIDFA"})", R"({"value":"fa"})",
         [] {
             ExpectParsed([](auto& v) { return IOS::Parse_GetIDFA(IOS::Send_GetIDFA(IOS::PROTOCOL), v); },
                          std::optional<std::string>{}, std::optional<std::string>{"fa"});
         }},
        {i + R"("GetIDFV"})", R"({"value":"fv"})",
         [] {
             ExpectParsed([](auto& v) { return IOS::Parse_GetIDFV(IOS::Send_GetIDFV(IOS::PROTOCOL), v); },
                          std::optional<std::string>{}, std::optional<std::string>{"fv"});
         }},
        {i + R"("CanOpenURL","url":"u"})", R"({"result":true})",
         [] {
             ExpectParsed([](bool& v) { return IOS::Parse_CanOpenURL(IOS::Send_CanOpenURL(IOS::PROTOCOL, "u"), v); },
                          false, true);
         }},
        {i + R"("WindowGetSafeAreaInsert"})", R"({"top":44.7,"bottom":34.0,"left":0,"right":0.5})",
         [] {
             // Left starts at 9 because its reply is 0, and a start of 0 would hide a value that
             // was never written. The reply also gives that 0 as a whole number, which must be
             // accepted for a float.
             float top = 0, bottom = 0, left = 9, right = 0;
             EXPECT_TRUE(IOS::Parse_WindowGetSafeAreaInsert(IOS::Send_WindowGetSafeAreaInsert(IOS::PROTOCOL), top,
                                                            bottom, left, right));
             // The comparison is exact, so 44.7 from the text must become the very float that the
             // literal 44.7f denotes.
             EXPECT_EQ(std::vector({top, bottom, left, right}), std::vector({44.7f, 34.0f, 0.0f, 0.5f}));
         }},
        {i + R"("GetOperationSystemVersion"})", R"({"version":[17,2]})",
         [] {
             // A list of whole numbers fills an optional that started empty, keeping the order: 17
             // and then 2.
             ExpectParsed(
                 [](auto& v) {
                     return IOS::Parse_GetOperationSystemVersion(IOS::Send_GetOperationSystemVersion(IOS::PROTOCOL), v);
                 },
                 std::optional<std::vector<int32_t>>{}, std::optional{std::vector<int32_t>{17, 2}});
         }},
        {i + R"("GetIsSandboxReceipt"})", R"({"isSandbox":true})", [] {
             ExpectParsed(
                 [](bool& v) {
                     return IOS::Parse_GetIsSandboxReceipt(IOS::Send_GetIsSandboxReceipt(IOS::PROTOCOL), v);
                 },
                 false, true);
         }}};
}

// The calls that the advert side answers.
std::vector<Case> AdCalls() {
    const std::string m = R"({"@PRTO":"com.zuv.admob","@MET":)";
    return {{m + R"("GetSDKId"})", R"({"id":"AdMobSDKInfo"})",
             [] {
                 // The reply carries the SDK's name under "id", and the parse function hands it
                 // over as plain text without matching it to an enumerator.
                 ExpectParsed([](auto& v) { return Ad::Parse_GetSDKId(Ad::Send_GetSDKId(Ad::PROTOCOL), v); },
                              std::optional<std::string>{}, std::optional<std::string>{"AdMobSDKInfo"});
             }},
            {m + R"("IsVideoAdReady","placement":"p"})", R"({"ready":true})", [] {
                 ExpectParsed(
                     [](bool& v) { return Ad::Parse_IsVideoAdReady(Ad::Send_IsVideoAdReady(Ad::PROTOCOL, "p"), v); },
                     false, true);
             }}};
}

TEST_F(ProtocolWrappers, CallsMatchByteForByteAndTheirRepliesParse) {
    // The three tables are joined into one list so that the ids run on from 1 across all of them.
    // Playing them one by one would expect id 1 again at the start of the second table.
    std::vector<Case> cases = AndroidCalls();
    std::ranges::move(IOSCalls(), std::back_inserter(cases));
    std::ranges::move(AdCalls(), std::back_inserter(cases));
    Play(*side, cases, true);
}

TEST_F(ProtocolWrappers, IncomingMessagesReachTheOverridesWithTheirValues) {
    // Each receiver is registered under its protocol name before any message comes in, and the
    // "@PRTO" value of a message selects the receiver.
    Dispatcher().registReceiver(AndroidSide::instance(), std::string{Android::PROTOCOL});
    Dispatcher().registReceiver(AdMob::instance(), std::string{Ad::PROTOCOL});
    // The adjacent literals form one message. The codes 0 and 2 must arrive as Granted and Denied,
    // in the order of the permissions "a" and "b".
    Dispatcher().OnReceiveMsg(R"({"@PRTO":"com.zuv.native.android","@MET":"OnRequestPermission","@MID":4,)"
                              R"("permission":["a","b"],"result":[0,2]})");
    EXPECT_EQ(AndroidSide::instance().statuses,
              (std::vector{AndroidPermissionStatus::Granted, AndroidPermissionStatus::Denied}));
    EXPECT_EQ(AndroidSide::instance().names, (std::vector<std::string>{"a", "b"}));

    // The advert messages carry no "@MID" and must still be delivered.
    Dispatcher().OnReceiveMsg(
        R"({"@PRTO":"com.zuv.admob","@MET":"SDKInitResult","sdkId":"AdMobSDKInfo","success":true,)"
        R"("extra":{"n":1}})");
    Dispatcher().OnReceiveMsg(R"({"@PRTO":"com.zuv.admob","@MET":"OnVideoAdShow","placement":"p"})");
    // The receiver does not override the handler for this message, so it must pass without an
    // error and leave no line. The exact comparison below would show a third entry.
    Dispatcher().OnReceiveMsg(R"({"@PRTO":"com.zuv.admob","@MET":"OnVideoAdLoad","success":true,"placement":"p"})");
    EXPECT_EQ(AdMob::instance().heard, (std::vector<std::string>{R"(AdMobSDKInfo ok {"n":1})", "show p"}));
}

}  // namespace
