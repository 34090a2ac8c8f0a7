#pragma once

// Reports to the GameAnalytics REST API (version 2) without a vendor SDK: events are collected and uploaded as one
// signed batch every 10 s while the device is online; what is unsent at quit is kept for the next start. Nothing is
// sent unless a build supplies the game key, its secret and the API address (a common configuration text).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/Singleton.h"
#include "sdk/core/ZuvTimer.h"
#include "sdk/engage/analytics/AnalyticsSDK.h"

namespace Zuv::SDK {

class ZuvGameAnalyticsEventLogger : public SingletonComponentClass<ZuvGameAnalyticsEventLogger> {
public:
    static constexpr const char* KEY_SESSION_NUM = "GameGA.SessionNum";
    static constexpr const char* KEY_TRANSACTION_NUM = "GameGA.TransactionNum";
    static constexpr const char* KEY_PENDING_DATA = "GameGA.PendingData";
    // Where the API's scheme and host are configured: category "ZuvFramework", this key.
    static constexpr const char* KEY_BASE_URL = "gameanalyticsurl";
    // Between uploads, in real time.
    static constexpr int UploadIntervalMs = 10000;

    enum class GameAnalyticsErrorSeverity { debug, info, warning, error, critical };

    void Init(const std::string& gameId, const std::string& secretKey);
    bool IsInited() const { return m_inited; }
    void StartSession(const std::string& trackingId);
    void EndSession(const std::string& trackingId);
    void LogBusinessEvent(const std::string& itemType, const std::string& itemId, int amount,
                          const std::string& currency, const std::string& receipt_info);
    void LogDesignEvent(const std::string& eventId, std::optional<float> value = std::nullopt);
    void LogError(GameAnalyticsErrorSeverity severity, const std::string& msg);
    void LogEvent(const Table& event);

    Table getSharedData() const;
    std::string hmacHash(std::string_view body) const;
    const std::vector<Table>& PendingEvents() const { return m_pendingEvents; }

    // One upload of what is pending.
    void SendPendingEvents();

    COMPONENT(ZuvGameAnalyticsEventLogger, SingletonComponentClass<ZuvGameAnalyticsEventLogger>)

protected:
    void OnQuit() override;

private:
    void SendInit();
    void LoadPendingData();
    void CachePendingData();
    void CreateSharedData();

    std::string m_secret;  // Never logged.
    bool m_inited = false;
    Table m_sharedData;
    int m_transactionNum = 0;
    std::vector<Table> m_pendingEvents;
    std::string m_urlEvent, m_urlAPI;
    int64_t m_sessionStartTime = 0;
    bool m_reachable = true;
    std::unique_ptr<Core::ZuvTimer> m_sender;
};

}  // namespace Zuv::SDK

namespace Zuv {

class GameAnalyticsProvider : public IAnalyticsSDKProvider {
public:
    void InitSDK(const Table& data, ZuvAnalyticsInitCallback callback) override;
    void LogEvent(const std::string& name, const Table& data) override;
    void LogTransaction(const std::string& itemName, const std::string& transId, const std::string& sku, double price,
                        const std::string& currencyCode, const Table& data) override;
    void LogException(const std::string& desc, bool isFatal, const std::string& exceptType,
                      const std::optional<std::string>& stackTrace, const Table& data) override;
    void LogSpecialEvent(AnalyticsSpecialEvent, const Table&) override {}
    void LogUserData(int, const std::string&, const std::string&, const std::string&) override {}
    void RegistSuperProperty(const Table&) override {}
    void UnregisterSuperProperty(const TextList&) override {}
    void StartSession(const std::string& userId) override;
    void EndSession(const std::string& userId) override;
};

}  // namespace Zuv
