#pragma once

// The one road of analytics: each call is named and fanned out to every started provider, or only to the services
// the caller names (by GASDKEnum member name or number; a list in which no name is known reaches every provider).
// The providers are started once per app, by the first InitSDKs; what is reported before then reaches nobody.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/engage/analytics/AnalyticsSDK.h"

namespace Zuv {

class ZuvAnalytics {
public:
    static constexpr const char* KEY_CATEGORY = "category";
    static constexpr const char* KEY_ACTION = "action";
    static constexpr const char* KEY_LABEL = "label";
    static constexpr const char* KEY_VALUE = "value";
    static constexpr const char* KEY_TRANSID = "transID";
    static constexpr const char* KEY_SKU = "sku";
    static constexpr const char* KEY_PRICE = "price";
    static constexpr const char* KEY_CURRENCYCODE = "currencycode";
    static constexpr const char* KEY_ERR_MSG = "errormessage";
    static constexpr const char* KEY_IS_FATAL = "isFatal";
    static constexpr const char* KEY_EXCEPTION_TYPE = "exceptiontype";
    static constexpr const char* KEY_EXCEPTION_STACKTRACE = "stacktrace";
    static constexpr const char* KEY_USER_GENDER = "gender";
    static constexpr const char* KEY_USER_ID = "userId";
    static constexpr const char* KEY_USER_VERSION = "version";
    static constexpr const char* KEY_USER_AGE = "age";
    static constexpr const char* KEY_ZUVHTTPREQ = "ZuvHttpReq";
    static constexpr const char* KEY_ITEMNAME = "itemName";
    static constexpr const char* PARAM_CHANNEL = "channel";
    static constexpr const char* PARAM_USERID = "userid";
    static constexpr const char* PARAM_ABTEST_GAME = "abtestingname";
    static constexpr const char* KEY_LEVEL = "level";
    static constexpr const char* KEY_ADTYPE = "adType";
    static constexpr const char* KEY_CONTENT_DATA = "contentData";
    static constexpr const char* KEY_CONTENT_ID = "contentId";
    static constexpr const char* KEY_SUCCESS = "success";
    static constexpr const char* KEY_DESCRIPTION = "description";

    // Names that address one service.
    struct ExceptSDK {
        static constexpr const char* GoogleGA = "GoogleGASDKInfo";
        static constexpr const char* UMengGA = "UMengGASDKInfo";
        static constexpr const char* GameGA = "GameGASDKInfo";
        static constexpr const char* TembrelGA = "TembrelGASDKInfo";
        static constexpr const char* AdjustGA = "AdjustGASDKInfo";
        static constexpr const char* FirebaseGA = "FirebaseGASDKInfo";
    };

    using SDKSet = std::set<GASDKEnum>;
    using Label = std::optional<std::string>;

    // Every record of the current platform, active or not.
    static SDKSet GetAllIntegratedSDKs();
    // Null for a null or empty list; otherwise the names that parse (the set may be empty).
    static std::optional<SDKSet> GetGAEnumFromStringList(const TextList& names);

    static void InitSDKs(ZuvAnalyticsInitCallback callback);
    static void InitSDKs(const SDKSet& sdks, ZuvAnalyticsInitCallback callback);
    static bool IsInited();

    static void LogEvent(const std::string& category, const std::string& action, const Label& label, int value,
                         const Table& data = {}, const TextList& specifiedSDKs = {});
    static void LogEvent(const std::string& category, const std::string& action, const Label& label,
                         const Table& data = {}, const TextList& specifiedSDKs = {});
    static void LogTransaction(const std::string& itemName, const std::string& transId, const std::string& sku,
                               double price, const std::string& currencyCode, const Table& data = {},
                               const TextList& specifiedSDKs = {});
    static void LogException(const std::string& desc, bool isFatal, const std::string& exceptType,
                             const std::optional<std::string>& stackTrace, const Table& data = {},
                             const TextList& specifiedSDKs = {});
    static void LogSpecialEvent(AnalyticsSpecialEvent eventType, const Table& data = {},
                                const TextList& specifiedSDKs = {});
    static void LogUserData(int age, const std::string& gender, const std::string& userId, const std::string& version,
                            const TextList& specifiedSDKs = {});
    static void StartSession(const std::string& userId);
    static void EndSession(const std::string& userId);
    static void RegistSuperProperty(const Table& data);
    static void UnregisterSuperProperty(const TextList& keys);

    // The provider of a service, once InitSDKs made it.
    static IAnalyticsSDKProvider* Provider(GASDKEnum sdk);
    // Takes a provider made elsewhere for a service, which InitSDKs then leaves alone: one that records what it hears.
    static void UseProvider(GASDKEnum sdk, std::unique_ptr<IAnalyticsSDKProvider> provider);

    // Has the framework's own requests and cloud saves report here.
    static void FillHooks();

private:
    static void ForAllProvider(const std::function<void(IAnalyticsSDKProvider&)>& action,
                               const std::optional<SDKSet>& specified);
    static void InitSDK(IAnalyticsSDKProvider& provider, GASDKEnum sdk, const ZuvAnalyticsInitCallback& callback);
};

// Makes the provider of a service; null for a service that has none.
std::unique_ptr<IAnalyticsSDKProvider> CreateAnalyticsProvider(GASDKEnum sdk);

}  // namespace Zuv
