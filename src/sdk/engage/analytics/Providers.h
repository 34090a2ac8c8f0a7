#pragma once

// The providers of the services reached over the native bridge, and those whose native part this build lacks.

#include <memory>
#include <string>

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

class FirebaseAnalyticsProvider : public BridgeAnalyticsProvider {
public:
    static constexpr const char* PROTOCOL = "com.zuv.firebase";
    FirebaseAnalyticsProvider() : BridgeAnalyticsProvider(GASDKEnum::FirebaseGASDKInfo, PROTOCOL) {}
};

}  // namespace Zuv
