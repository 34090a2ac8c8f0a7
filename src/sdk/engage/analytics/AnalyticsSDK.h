/*
 * Declares what the analytics side shares: the service ids, the special events, the provider
 * interface and one settings record per service. A record ties its class to a GASDKEnum value in
 * its constructor and sets there the platforms it is available on; its described members are the
 * settings themselves. Providers receive settings and events as Table values, so they need not
 * know the record types. EmptyAnalyticsProvider is the base for a provider that supports only some
 * of the operations.
 */
#pragma once

// The analytics services the framework can report to, their settings records and the contract every provider
// fulfils. A record's member name is also the name callers use to address that one service.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/BaseSDKInfo.h"
#include "sdk/core/JsonHelper.h"

namespace Zuv {

// A new service needs more than a value here: its name in the ENUM_NAMES list below, a record
// class built with that value, and a ZUV_SDK_INFO line in AnalyticsManager.cpp. The values are
// written out, so inserting a name does not shift the others.
enum class GASDKEnum {
    DummyGASDKInfo = 0,
    GoogleGASDKInfo = 1,
    UMengGASDKInfo = 2,
    FirebaseGASDKInfo = 3,
    AdjustGASDKInfo = 4,
    GameGASDKInfo = 5,
    TembrelGASDKInfo = 6,
    FacebookGASDKInfo = 7,
    TDMGASDKInfo = 8,
    ToutiaoGASDKInfo = 9,
    RangersAppLogGASDKInfo = 10,
};
ENUM_NAMES(GASDKEnum, DummyGASDKInfo, GoogleGASDKInfo, UMengGASDKInfo, FirebaseGASDKInfo, AdjustGASDKInfo,
           GameGASDKInfo, TembrelGASDKInfo, FacebookGASDKInfo, TDMGASDKInfo, ToutiaoGASDKInfo, RangersAppLogGASDKInfo)

// Events that a service may map to one of its own predefined events.
enum class AnalyticsSpecialEvent {
    // The values count up from 0, so UnlockedAchievement is 5. They are sent to native modules as
    // numbers, so add new events at the end.
    None = 0,
    AchieveLevel,
    AdClick,
    AdImpression,
    CompletedTutorial,
    UnlockedAchievement
};
// Repeats the enumerators by name and has to be extended together with the enum.
ENUM_NAMES(AnalyticsSpecialEvent, None, AchieveLevel, AdClick, AdImpression, CompletedTutorial, UnlockedAchievement)

using ZuvAnalyticsInitCallback = std::function<void(GASDKEnum sdk, bool success, const Table* extra)>;
using TextList = std::vector<std::string>;

class IAnalyticsSDKProvider {
public:
    virtual ~IAnalyticsSDKProvider() = default;
    // The outcome is reported through the callback, not by a return value. Its extra argument is a
    // pointer, so a callback should be ready for null.
    virtual void InitSDK(const Table& data, ZuvAnalyticsInitCallback callback) = 0;
    virtual void LogEvent(const std::string& name, const Table& data) = 0;
    virtual void LogTransaction(const std::string& itemName, const std::string& transId, const std::string& sku,
                                double price, const std::string& currencyCode, const Table& data) = 0;
    // exceptType is a plain string and is always given, while stackTrace may be absent.
    // Send_LogException takes both as optional.
    virtual void LogException(const std::string& desc, bool isFatal, const std::string& exceptType,
                              const std::optional<std::string>& stackTrace, const Table& data) = 0;
    virtual void LogSpecialEvent(AnalyticsSpecialEvent eventType, const Table& data) = 0;
    // gender, userId and version are all strings, so swapping them still compiles.
    // Send_LogUserData uses another order, with userId first and age third.
    virtual void LogUserData(int age, const std::string& gender, const std::string& userId,
                             const std::string& version) = 0;
    virtual void RegistSuperProperty(const Table& data) = 0;
    // Takes the names of the properties to drop, whereas RegistSuperProperty takes names with
    // their values.
    virtual void UnregisterSuperProperty(const TextList& keys) = 0;
    virtual void StartSession(const std::string& userId) = 0;
    virtual void EndSession(const std::string& userId) = 0;
};

// A provider whose operations do nothing unless it overrides them.
class EmptyAnalyticsProvider : public IAnalyticsSDKProvider {
public:
    // InitSDK is not overridden in this class, so it stays abstract and a concrete provider must
    // at least supply InitSDK.
    void LogEvent(const std::string&, const Table&) override {}
    void LogTransaction(const std::string&, const std::string&, const std::string&, double, const std::string&,
                        const Table&) override {}
    void LogException(const std::string&, bool, const std::string&, const std::optional<std::string>&,
                      const Table&) override {}
    void LogSpecialEvent(AnalyticsSpecialEvent, const Table&) override {}
    void LogUserData(int, const std::string&, const std::string&, const std::string&) override {}
    void RegistSuperProperty(const Table&) override {}
    void UnregisterSuperProperty(const TextList&) override {}
    void StartSession(const std::string&) override {}
    void EndSession(const std::string&) override {}
};

// The common base of the records below, through which AnalyticsManager handles them without
// knowing the concrete type. It adds nothing of its own except the inherited constructors.
class GASDKInfo : public BaseSDKInfo<GASDKEnum> {
public:
    using BaseSDKInfo::BaseSDKInfo;
};

// Platform masks: iOS 1, Android 2, Windows 4, macOS 8.
#define ZUV_GA_RECORD(Name, Mask, ...)               \
    Name() : SDKInfoRecord(GASDKEnum::Name, false) { \
        AvailablePlatform = Mask;                    \
        AvailableType = 1;                           \
    }

class DummyGASDKInfo : public SDKInfoRecord<DummyGASDKInfo, GASDKInfo> {
public:
    // Mask 3 is iOS 1 plus Android 2, so the record is not available on Windows or macOS.
    ZUV_GA_RECORD(DummyGASDKInfo, 3)
    BOOST_DESCRIBE_CLASS(DummyGASDKInfo, (), (), (), ())
};

// Tracking codes are kept apart for Android, iOS and other platforms. In this and the other
// records only members named in the BOOST_DESCRIBE_CLASS list are visible to Boost.Describe, so a
// new setting must be added there as well as declared.
class GoogleGASDKInfo : public SDKInfoRecord<GoogleGASDKInfo, GASDKInfo> {
public:
    std::string androidTrackingCode, IOSTrackingCode, otherTrackingCode, productName, bundleIdentifier, bundleVersion;
    int32_t dispatchPeriod = 5;
    float sampleFrequency = 100;
    std::string logLevel = "warning";
    bool anonymizeIP = false, UncaughtExceptionReporting = false, sendLaunchEvent = false, dryRun = false;
    int32_t sessionTimeout = 1800;
    bool enableAdId = false;
    ZUV_GA_RECORD(GoogleGASDKInfo, 3)
    BOOST_DESCRIBE_CLASS(GoogleGASDKInfo, (),
                         (androidTrackingCode, IOSTrackingCode, otherTrackingCode, productName, bundleIdentifier,
                          bundleVersion, dispatchPeriod, sampleFrequency, logLevel, anonymizeIP,
                          UncaughtExceptionReporting, sendLaunchEvent, dryRun, sessionTimeout, enableAdId),
                         (), ())
};

// Has a constructor of its own instead of ZUV_GA_RECORD because it also fills channelid from
// ServiceHelper::GetChannelName(). Mask and type are therefore set in AnalyticsManager.cpp and
// must be changed there.
class UMengGASDKInfo : public SDKInfoRecord<UMengGASDKInfo, GASDKInfo> {
public:
    std::string appid_iOS, appid_Android, channelid;
    bool enableLog = false;
    std::string specialVersion;
    bool enableDPlus = false;
    // The member names as text. The compiler does not compare them with the members, so a renamed
    // or added field has to be changed here and in the describe list by hand.
    static constexpr std::array SDKInfoFields{std::string_view{"appid_iOS"},      std::string_view{"appid_Android"},
                                              std::string_view{"channelid"},      std::string_view{"enableLog"},
                                              std::string_view{"specialVersion"}, std::string_view{"enableDPlus"}};
    UMengGASDKInfo();
    BOOST_DESCRIBE_CLASS(UMengGASDKInfo, (),
                         (appid_iOS, appid_Android, channelid, enableLog, specialVersion, enableDPlus), (), ())
};

class FirebaseGASDKInfo : public SDKInfoRecord<FirebaseGASDKInfo, GASDKInfo> {
public:
    std::string googleServicesJsonFile;
    ZUV_GA_RECORD(FirebaseGASDKInfo, 3)
    BOOST_DESCRIBE_CLASS(FirebaseGASDKInfo, (), (googleServicesJsonFile), (), ())
};

class AdjustGASDKInfo : public SDKInfoRecord<AdjustGASDKInfo, GASDKInfo> {
public:
    // The describe list takes the member names literally, so the spelling of execptionEventToken
    // is also the name under which the setting is described. Renaming it changes that name too.
    std::string appToken, eventToken, transEventToken, execptionEventToken;
    bool testMode = false;
    ZUV_GA_RECORD(AdjustGASDKInfo, 3)
    BOOST_DESCRIBE_CLASS(AdjustGASDKInfo, (), (appToken, eventToken, transEventToken, execptionEventToken, testMode),
                         (), ())
};

// The game key and its secret; both empty unless a keyed build supplies them.
class GameGASDKInfo : public SDKInfoRecord<GameGASDKInfo, GASDKInfo> {
public:
    std::string app_id, app_secret;
    static constexpr std::array SDKInfoFields{std::string_view{"app_id"}, std::string_view{"app_secret"}};
    // Mask 15 is 1 + 2 + 4 + 8, which covers iOS, Android, Windows and macOS.
    ZUV_GA_RECORD(GameGASDKInfo, 15)
    BOOST_DESCRIBE_CLASS(GameGASDKInfo, (), (app_id, app_secret), (), ())
};

class TembrelGASDKInfo : public SDKInfoRecord<TembrelGASDKInfo, GASDKInfo> {
public:
    std::string reportURL;
    // A single-entry list: std::array deduces its size from the initializer, so adding a name
    // needs no count to be changed.
    static constexpr std::array SDKInfoFields{std::string_view{"reportURL"}};
    ZUV_GA_RECORD(TembrelGASDKInfo, 15)
    BOOST_DESCRIBE_CLASS(TembrelGASDKInfo, (), (reportURL), (), ())
};

class FacebookGASDKInfo : public SDKInfoRecord<FacebookGASDKInfo, GASDKInfo> {
public:
    std::string ApplicationId;
    ZUV_GA_RECORD(FacebookGASDKInfo, 3)
    BOOST_DESCRIBE_CLASS(FacebookGASDKInfo, (), (ApplicationId), (), ())
};

class TDMGASDKInfo : public SDKInfoRecord<TDMGASDKInfo, GASDKInfo> {
public:
    std::string AppId;
    // Has the same default, 0, as reportSrcId in ZuvTDMAPI, whose Init takes such an id.
    int32_t ReportSrcId = 0;
    bool TestEnvLogLevel = false;
    ZUV_GA_RECORD(TDMGASDKInfo, 3)
    BOOST_DESCRIBE_CLASS(TDMGASDKInfo, (), (AppId, ReportSrcId, TestEnvLogLevel), (), ())
};

class ToutiaoGASDKInfo : public SDKInfoRecord<ToutiaoGASDKInfo, GASDKInfo> {
public:
    std::string AppId, AppName, Channel;
    ZUV_GA_RECORD(ToutiaoGASDKInfo, 3)
    BOOST_DESCRIBE_CLASS(ToutiaoGASDKInfo, (), (AppId, AppName, Channel), (), ())
};

// Holds the same three settings as ToutiaoGASDKInfo, but mask 1 limits it to iOS. AnalyticsManager
// has its own start method for this service, which answers the callback with Failed.
class RangersAppLogGASDKInfo : public SDKInfoRecord<RangersAppLogGASDKInfo, GASDKInfo> {
public:
    std::string AppId, AppName, Channel;
    ZUV_GA_RECORD(RangersAppLogGASDKInfo, 1)
    BOOST_DESCRIBE_CLASS(RangersAppLogGASDKInfo, (), (AppId, AppName, Channel), (), ())
};

#undef ZUV_GA_RECORD

}  // namespace Zuv
