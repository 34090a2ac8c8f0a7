/*
 * Passes analytics calls on to the individual SDKs and picks the provider that serves a given SDK.
 * The bridge and UMeng providers send protocol messages and drop their calls until InitSDK has set
 * m_inited. The Adjust provider builds its own API messages and uses m_info as the gate instead,
 * while the Facebook one keeps no state here and forwards straight to its API object.
 * CreateAnalyticsProvider at the end maps an SDK id to one of these, to a reporting provider or to
 * nothing.
 */
#include "sdk/engage/analytics/Providers.h"

#include "engine/core/Log.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/engage/analytics/AnalyticsManager.h"
#include "sdk/engage/analytics/AnalyticsProtocol.h"
#include "sdk/engage/analytics/GameAnalytics.h"
#include "sdk/engage/analytics/Tembrel.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"
#include "sdk/engage/share/SocialManager.h"

namespace Zuv {

using Protocol = ZuvAnalyticsManagerProtocol;

// A repeated call returns at once, without a second start message or callback. The callback's true
// means that the start was sent; no answer from the other side is awaited.
void BridgeAnalyticsProvider::InitSDK(const Table& /*data*/, ZuvAnalyticsInitCallback callback) {
    if (m_inited) return;
    m_inited = true;
    Protocol::Send_SDKInit(protocol, nullptr);
    if (callback) callback(sdk, true, nullptr);
}

// Events that arrive before InitSDK are dropped, not queued.
void BridgeAnalyticsProvider::LogEvent(const std::string& name, const Table& data) {
    if (m_inited) Protocol::Send_LogEvent(protocol, name, &data);
}

void BridgeAnalyticsProvider::LogException(const std::string& desc, bool isFatal, const std::string& exceptType,
                                           const std::optional<std::string>& stackTrace, const Table& data) {
    // The Android analytics modules other than UMeng take no exceptions.
    if (!m_inited || (sdk == GASDKEnum::FirebaseGASDKInfo && RuntimePlatform() != PlatformEnum::iOS)) return;
    Protocol::Send_LogException(protocol, desc, isFatal, exceptType, stackTrace, &data);
}

void BridgeAnalyticsProvider::StartSession(const std::string& userId) {
    if (m_inited) Protocol::Send_StartSession(protocol, userId);
}

void BridgeAnalyticsProvider::EndSession(const std::string& userId) {
    if (m_inited) Protocol::Send_EndSession(protocol, userId);
}

void UMengAnalyticsProvider::InitSDK(const Table& /*data*/, ZuvAnalyticsInitCallback callback) {
    if (m_inited) return;
    const auto record =
        std::dynamic_pointer_cast<UMengGASDKInfo>(AnalyticsManager::instance()->GetSDKInfo(GASDKEnum::UMengGASDKInfo));
    // m_inited is still false here, so the other methods keep dropping calls and a later InitSDK
    // can try again once the record is active.
    if (!record || !record->IsActive) {
        AnalyticsManager::Log("Umeng: Umeng not active");
        return;
    }
    Protocol::Send_SDKInit(protocol, nullptr);
    m_enableDplus = record->enableDPlus;
    AnalyticsManager::Log("Umeng: UmengConfigure.Init");
    Table base;
    const auto& header = ServiceHelper::GetHeaderInfo();
    // Empty values are left out, so a property is registered only when there is something to
    // report.
    if (!record->channelid.empty()) base[ZuvAnalytics::PARAM_CHANNEL] = record->channelid;
    if (!header.abtestingname.empty()) base[ZuvAnalytics::PARAM_ABTEST_GAME] = header.abtestingname;
    if (const auto tracking = TrackingID::GetTrackingID(); !tracking.empty())
        base[ZuvAnalytics::PARAM_USERID] = tracking;
    // Must come before RegistSuperProperty, which returns without sending while the flag is false;
    // the base properties would otherwise be lost.
    m_inited = true;
    RegistSuperProperty(base);
    if (callback) callback(sdk, true, nullptr);
}

void UMengAnalyticsProvider::LogTransaction(const std::string& itemName, const std::string& transId,
                                            const std::string& sku, double price, const std::string& currencyCode,
                                            const Table& data) {
    if (m_inited) Protocol::Send_LogTransection(protocol, itemName, transId, sku, price, currencyCode, &data);
}

void UMengAnalyticsProvider::RegistSuperProperty(const Table& data) {
    if (!m_inited) return;
    AnalyticsManager::Log("Umeng: Umeng reg superProperty");
    Protocol::Send_RegistSuperProperty(protocol, &data);
}

// Takes just the keys to remove, and like registration does nothing before InitSDK has succeeded.
void UMengAnalyticsProvider::UnregisterSuperProperty(const TextList& keys) {
    if (!m_inited) return;
    AnalyticsManager::Log("Umeng: Umeng unreg superProperty");
    Protocol::Send_UnregisterSuperProperty(protocol, &keys);
}

// Success is reported as soon as the call returns, and the events below are forwarded whether or
// not this has run.
void FacebookAnalyticsProvider::InitSDK(const Table&, ZuvAnalyticsInitCallback callback) {
    SDK::ZuvFacebookAPI::instance().InitAnalytics();
    if (callback) callback(GASDKEnum::FacebookGASDKInfo, true, nullptr);
}

void FacebookAnalyticsProvider::LogEvent(const std::string& name, const Table& data) {
    SDK::ZuvFacebookAPI::instance().AnalyticsLogEvent(name, data);
}

void FacebookAnalyticsProvider::LogSpecialEvent(AnalyticsSpecialEvent eventType, const Table& data) {
    // The event type crosses as its plain number, so reordering AnalyticsSpecialEvent would change
    // what the receiver gets.
    SDK::ZuvFacebookAPI::instance().AnalyticsLogSpecialEvent(static_cast<int>(eventType), data);
}

void AdjustAnalyticsProvider::InitSDK(const Table& /*data*/, ZuvAnalyticsInitCallback callback) {
    auto info = std::dynamic_pointer_cast<AdjustGASDKInfo>(
        AnalyticsManager::instance()->GetSDKInfo(GASDKEnum::AdjustGASDKInfo));
    // Worked out before the record is moved away below, so the callback at the end still gets the
    // right answer. A record of another type counts as missing.
    const bool started = info && !info->appToken.empty();
    if (!started) {
        // The record is kept only once the client started, so that events never go to a client that is not running.
        AnalyticsManager::Log("Init AdjustGA, but sdk info 'appToken' is null!");
    } else {
        // After the move info is null, so the message below has to read from m_info. Setting
        // m_info also opens the gate for the event methods.
        m_info = std::move(info);
        // The receiver is registered before "start" is sent, so that it is in place for the
        // client's first log messages. The flag keeps a repeated InitSDK from registering it
        // twice.
        if (!registered) API::APIDispatcher::instance()->registReceiver(*this, PROTOCOL);
        registered = true;
        auto message = API::APIMessage::Create(PROTOCOL, "start");
        message.property("appToken", m_info->appToken)
            .property("environment", m_info->testMode ? "sandbox" : "production")
            .property("logLevel", "verbose")
            .property("sendInBackground", true)
            .property("launchDeferredDeeplink", true);
        API::APIDispatcher::instance()->send(message);
    }
    if (callback) callback(GASDKEnum::AdjustGASDKInfo, started, nullptr);
}

// Wraps one event: the token says which event it is, and the parameters travel together as one
// nested object. Callers check that m_info is set and the token is not empty.
void AdjustAnalyticsProvider::Track(const std::string& token, const Table& parameters) {
    auto message = API::APIMessage::Create(PROTOCOL, "trackEvent");
    message.property("eventToken", token);
    message.Data["callbackParameters"] = parameters;
    API::APIDispatcher::instance()->send(message);
}

void AdjustAnalyticsProvider::LogEvent(const std::string& name, const Table& data) {
    if (!m_info) return;
    // Ordinary events share one token, so without it there is nothing to send them under. The name
    // is passed as a parameter to tell them apart.
    if (m_info->eventToken.empty()) return AnalyticsManager::Log("sdk info 'eventToken' is null");
    Table parameters{{"name", name}};
    // The name is put in first, so an entry in data that is also called "name" replaces it.
    for (const auto& entry : data) {
        const auto& value = entry.value();
        if (value.is_null()) {
            parameters[entry.key()] = nullptr;
        } else {
            // Strings are kept as they are and other values become compact JSON text, so the
            // parameters hold just text or null: 3 becomes "3", and a list of 1 and 2 becomes
            // "[1,2]".
            parameters[entry.key()] = value.is_string() ? value : boost::json::value(JsonHelper::Compact(value));
        }
    }
    Track(m_info->eventToken, parameters);
}

void AdjustAnalyticsProvider::LogException(const std::string& desc, bool isFatal, const std::string& /*exceptType*/,
                                           const std::optional<std::string>& /*stackTrace*/, const Table& /*data*/) {
    if (!m_info) return;
    // Exceptions have a token of their own, so they can be switched off by leaving it empty while
    // ordinary events still go out.
    if (m_info->execptionEventToken.empty()) return AnalyticsManager::Log("sdk info 'execptionEventToken' is null");
    Track(m_info->execptionEventToken, {{"name", "exception"}, {"isFatal", isFatal ? "y" : "n"}, {"desc", desc}});
}

void AdjustAnalyticsProvider::LogUserData(int age, const std::string& gender, const std::string& userId,
                                          const std::string& version) {
    if (!m_info) return;
    if (m_info->eventToken.empty()) return AnalyticsManager::Log("sdk info 'eventToken' is null");
    // Goes out under the same token as ordinary events and is told apart by the name "userdata".
    // The age is turned into text like the other parameters.
    Track(m_info->eventToken, {{"name", "userdata"},
                               {"age", std::to_string(age)},
                               {"gender", gender},
                               {"userId", userId},
                               {"version", version}});
}

void AdjustAnalyticsProvider::Receive_OnLog(std::optional<std::string> message) {
    // The message is passed as an argument and not as the format, so braces in it are printed as
    // they are. A missing message logs an empty text.
    Log::Info("{}", message.value_or(""));
}

// The caller owns the result and must be ready for null, which means that no provider exists for
// this SDK.
std::unique_ptr<IAnalyticsSDKProvider> CreateAnalyticsProvider(GASDKEnum sdk) {
    switch (sdk) {
        case GASDKEnum::DummyGASDKInfo: return std::make_unique<ReportingProvider>(sdk, true);
        case GASDKEnum::UMengGASDKInfo: return std::make_unique<UMengAnalyticsProvider>();
        case GASDKEnum::FirebaseGASDKInfo: return std::make_unique<FirebaseAnalyticsProvider>();
        case GASDKEnum::GameGASDKInfo: return std::make_unique<GameAnalyticsProvider>();
        case GASDKEnum::TembrelGASDKInfo: return std::make_unique<TembrelAnalyticsProvider>();
        case GASDKEnum::FacebookGASDKInfo: return std::make_unique<FacebookAnalyticsProvider>();
        case GASDKEnum::AdjustGASDKInfo: return std::make_unique<AdjustAnalyticsProvider>();
        // This build has no native part for these; their records stay available and their starts report failure.
        case GASDKEnum::GoogleGASDKInfo:
        case GASDKEnum::TDMGASDKInfo:
        case GASDKEnum::ToutiaoGASDKInfo: return std::make_unique<ReportingProvider>(sdk, false);
        // Unlike the SDKs above, this one gets no provider object at all, so nothing reports a
        // failed start for it.
        case GASDKEnum::RangersAppLogGASDKInfo: return nullptr;
    }
    // Reached only by a value that matches no case. Without a default label, compilers can warn
    // when a new SDK is added to the enum but not here.
    return nullptr;
}

}  // namespace Zuv
