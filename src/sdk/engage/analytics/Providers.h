#pragma once

// The providers of the services reached over the native bridge, and those whose native part this build lacks.

#include <memory>
#include <string>

#include "sdk/core/bridge/APIDispatcher.h"
#include "sdk/engage/analytics/AnalyticsSDK.h"

namespace Zuv {

// A service that only reports how its start went.
class ReportingProvider : public EmptyAnalyticsProvider {
public:
    ReportingProvider(GASDKEnum sdk, bool success) : sdk(sdk), success(success) {}
    void InitSDK(const Table&, ZuvAnalyticsInitCallback callback) override {
        if (callback) callback(sdk, success, nullptr);
    }

private:
    GASDKEnum sdk;
    bool success;
};

// Speaks the common analytics messages to a native module: UMeng and Firebase.
class BridgeAnalyticsProvider : public EmptyAnalyticsProvider {
public:
    BridgeAnalyticsProvider(GASDKEnum sdk, std::string protocol) : sdk(sdk), protocol(std::move(protocol)) {}
    bool IsInited() const { return m_inited; }

    void InitSDK(const Table& data, ZuvAnalyticsInitCallback callback) override;
    void LogEvent(const std::string& name, const Table& data) override;
    void LogException(const std::string& desc, bool isFatal, const std::string& exceptType,
                      const std::optional<std::string>& stackTrace, const Table& data) override;
    void StartSession(const std::string& userId) override;
    void EndSession(const std::string& userId) override;

protected:
    GASDKEnum sdk;
    std::string protocol;
    bool m_inited = false;
};

class UMengAnalyticsProvider : public BridgeAnalyticsProvider {
public:
    static constexpr const char* PROTOCOL = "com.zuv.umeng";
    UMengAnalyticsProvider() : BridgeAnalyticsProvider(GASDKEnum::UMengGASDKInfo, PROTOCOL) {}

    void InitSDK(const Table& data, ZuvAnalyticsInitCallback callback) override;
    void LogTransaction(const std::string& itemName, const std::string& transId, const std::string& sku, double price,
                        const std::string& currencyCode, const Table& data) override;
    void RegistSuperProperty(const Table& data) override;
    void UnregisterSuperProperty(const TextList& keys) override;

private:
    bool m_enableDplus = false;
};

// Forwards events to the Facebook module whether or not it started.
class FacebookAnalyticsProvider : public EmptyAnalyticsProvider {
public:
    void InitSDK(const Table& data, ZuvAnalyticsInitCallback callback) override;
    void LogEvent(const std::string& name, const Table& data) override;
    void LogSpecialEvent(AnalyticsSpecialEvent eventType, const Table& data) override;
};

// The attribution service's client on the native side: it starts with the app token and tracks events, exceptions
// and user data under the record's tokens; each of the client's log messages comes back as a log line.
class AdjustAnalyticsProvider : public EmptyAnalyticsProvider, public API::IAPIReceiver {
public:
    static constexpr const char* PROTOCOL = "com.zuv.adjust";

    void InitSDK(const Table& data, ZuvAnalyticsInitCallback callback) override;
    void LogEvent(const std::string& name, const Table& data) override;
    void LogException(const std::string& desc, bool isFatal, const std::string& exceptType,
                      const std::optional<std::string>& stackTrace, const Table& data) override;
    void LogUserData(int age, const std::string& gender, const std::string& userId,
                     const std::string& version) override;

    void Receive_OnLog(std::optional<std::string> message);
    static void ListAPIMethods(API::APIMethodTable<AdjustAnalyticsProvider>& table) {
        table.Method("OnLog", &AdjustAnalyticsProvider::Receive_OnLog, {"message"});
    }

private:
    void Track(const std::string& token, const Table& parameters);
    std::shared_ptr<AdjustGASDKInfo> m_info;
    bool registered = false;
};

class FirebaseAnalyticsProvider : public BridgeAnalyticsProvider {
public:
    static constexpr const char* PROTOCOL = "com.zuv.firebase";
    FirebaseAnalyticsProvider() : BridgeAnalyticsProvider(GASDKEnum::FirebaseGASDKInfo, PROTOCOL) {}
};

}  // namespace Zuv
