#include "sdk/engage/analytics/Providers.h"

#include "sdk/core/web/ServiceHelper.h"
#include "sdk/engage/analytics/AnalyticsManager.h"
#include "sdk/engage/analytics/AnalyticsProtocol.h"
#include "sdk/engage/analytics/GameAnalytics.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"

namespace Zuv {

using Protocol = ZuvAnalyticsManagerProtocol;

void BridgeAnalyticsProvider::InitSDK(const Table& /*data*/, ZuvAnalyticsInitCallback callback) {
    if (m_inited) return;
    m_inited = true;
    Protocol::Send_SDKInit(protocol, nullptr);
    if (callback) callback(sdk, true, nullptr);
}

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
    if (!record || !record->IsActive) {
        AnalyticsManager::Log("Umeng: Umeng not active");
        return;
    }
    Protocol::Send_SDKInit(protocol, nullptr);
    m_enableDplus = record->enableDPlus;
    AnalyticsManager::Log("Umeng: UmengConfigure.Init");
    Table base;
    const auto& header = ServiceHelper::GetHeaderInfo();
    if (!record->channelid.empty()) base[ZuvAnalytics::PARAM_CHANNEL] = record->channelid;
    if (!header.abtestingname.empty()) base[ZuvAnalytics::PARAM_ABTEST_GAME] = header.abtestingname;
    if (const auto tracking = TrackingID::GetTrackingID(); !tracking.empty())
        base[ZuvAnalytics::PARAM_USERID] = tracking;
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

void UMengAnalyticsProvider::UnregisterSuperProperty(const TextList& keys) {
    if (!m_inited) return;
    AnalyticsManager::Log("Umeng: Umeng unreg superProperty");
    Protocol::Send_UnregisterSuperProperty(protocol, &keys);
}

std::unique_ptr<IAnalyticsSDKProvider> CreateAnalyticsProvider(GASDKEnum sdk) {
    switch (sdk) {
        case GASDKEnum::DummyGASDKInfo: return std::make_unique<ReportingProvider>(sdk, true);
        case GASDKEnum::UMengGASDKInfo: return std::make_unique<UMengAnalyticsProvider>();
        case GASDKEnum::FirebaseGASDKInfo: return std::make_unique<FirebaseAnalyticsProvider>();
        case GASDKEnum::GameGASDKInfo: return std::make_unique<GameAnalyticsProvider>();
        // This build has no native part for these; their records stay available and their starts report failure.
        case GASDKEnum::GoogleGASDKInfo:
        case GASDKEnum::AdjustGASDKInfo:
        case GASDKEnum::TembrelGASDKInfo:
        case GASDKEnum::FacebookGASDKInfo:
        case GASDKEnum::TDMGASDKInfo:
        case GASDKEnum::ToutiaoGASDKInfo: return std::make_unique<ReportingProvider>(sdk, false);
        case GASDKEnum::RangersAppLogGASDKInfo: return nullptr;
    }
    return nullptr;
}

}  // namespace Zuv
