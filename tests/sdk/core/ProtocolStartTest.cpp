/*
 * Starts a small manager from a written config and checks which messages it exchanges with the
 * native side. The manager gets a list of protocols for a service name, asks each one which SDK it
 * serves, and sends the start message to the first protocol that names a known SDK. The SDK
 * records supply the values that travel in that message.
 */
#include "sdk/core/BaseManager.h"
#include "sdk/core/BridgeTest.h"

namespace Zuv {

// The enumerators are spelled like the record classes and like the "sdkId" replies in the test,
// and that text is what ties a protocol to its record.
enum class NativeSDKEnum { NativeOneSDKInfo, NativeTwoSDKInfo };
ENUM_NAMES(NativeSDKEnum, NativeOneSDKInfo, NativeTwoSDKInfo)

class NativeSDKInfo : public BaseSDKInfo<NativeSDKEnum> {
public:
    using BaseSDKInfo::BaseSDKInfo;
};

class NativeOneSDKInfo : public SDKInfoRecord<NativeOneSDKInfo, NativeSDKInfo> {
public:
    std::string appId = "one";
    int32_t level = 3;
    // The fields named here go into the start message in this order, with their values as text:
    // level 3 is sent as "3".
    static constexpr std::array SDKInfoFields{std::string_view{"appId"}, std::string_view{"level"}};
    NativeOneSDKInfo() : SDKInfoRecord(NativeSDKEnum::NativeOneSDKInfo, false) { AvailablePlatform = 2; }
    BOOST_DESCRIBE_CLASS(NativeOneSDKInfo, (), (appId, level), (), ())
};

class NativeTwoSDKInfo : public SDKInfoRecord<NativeTwoSDKInfo, NativeSDKInfo> {
public:
    NativeTwoSDKInfo() : SDKInfoRecord(NativeSDKEnum::NativeTwoSDKInfo, false) { AvailablePlatform = 2; }
    BOOST_DESCRIBE_CLASS(NativeTwoSDKInfo, (), (), (), ())
};

class NativeManager : public BaseManager<NativeManager, NativeSDKInfo, NativeSDKEnum>, public IProtocolManager {
public:
    // These two names become the "@MET" values of the messages that the manager sends.
    std::string Protocol_Method_GetSDKId() const override { return "GetSDKId"; }
    std::string Protocol_Method_SDKInit() const override { return "SDKInit"; }
    using BaseManager::ProtocolSDKInit;
    COMPONENT(NativeManager, BaseManager)
};

}  // namespace Zuv

DEFINE_ZUV_MANAGER(Zuv::NativeManager)
ZUV_SDK_INFO(Zuv::NativeOneSDKInfo)
ZUV_SDK_INFO(Zuv::NativeTwoSDKInfo)

namespace {

using namespace Zuv;
using ProtocolStart = BridgeTest;

TEST_F(ProtocolStart, EachKnownSDKStartsOnTheFirstProtocolThatServesIt) {
    // The first record leaves out "level", so the default 3 from its class must show up in the
    // start message. Platform 2 matches the AvailablePlatform set by both records.
    WriteAsset("Zuv/NativeManagerConfig.txt", R"({"platform": 2, "sdks": {"Android": [
        {"$type": "Zuv.NativeOneSDKInfo", "IsActive": true, "appId": "app-1"},
        {"$type": "Zuv.NativeTwoSDKInfo", "IsActive": true}]}})");
    // The second protocol names an SDK that the first already serves, and the third names one that
    // no record has, so neither gets a start message. NativeTwoSDKInfo is active, but no protocol
    // reports it, so it is not started either.
    side->protocols["ads"] = R"(["com.zuv.one","com.zuv.again","com.zuv.unknown"])";
    // The message with no protocol took id 1; each protocol gets its own.
    side->ExpectCall(R"({"@PRTO":"com.zuv.one","@MET":"GetSDKId","@MID":2})", R"({"sdkId":"NativeOneSDKInfo"})")
        .ExpectCall(R"({"@PRTO":"com.zuv.again","@MET":"GetSDKId","@MID":3})", R"({"sdkId":"NativeOneSDKInfo"})")
        .ExpectCall(R"({"@PRTO":"com.zuv.unknown","@MET":"GetSDKId","@MID":4})", R"({"sdkId":"Elsewhere"})")
        .ExpectSend(R"({"@PRTO":"com.zuv.one","@MET":"SDKInit","@MID":5,"appId":"app-1","level":"3"})");
    const auto manager = NativeManager::instance();
    manager->ProtocolSDKInit("com.zuv.manager", "ads");
    // Repeating the call must change nothing: the protocol is registered once, and no second round
    // of messages is scripted.
    manager->ProtocolSDKInit("com.zuv.manager", "ads");
    EXPECT_TRUE(manager->IsInited());
    EXPECT_EQ(CountLines("regist  protocol:com.zuv.manager"), 1);
}

}  // namespace
