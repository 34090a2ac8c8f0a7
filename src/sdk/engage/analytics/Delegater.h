/*
 * Lets framework code report events, transactions, exceptions, user data and sessions by calling
 * static functions, each backed by a std::function that other code supplies. The signatures use
 * only standard types and Table, which keeps AnalyticsSDK.h out of this header. For that reason
 * TextList is declared here a second time; both aliases must name the same type, or a source that
 * includes both headers will not compile.
 */
#pragma once

// The hooks through which the framework's own parts report analytics without depending on the hub. The hub fills
// them when it starts; a report made while its hook is empty leaves one log line and is lost.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/JsonHelper.h"

namespace Zuv {

using TextList = std::vector<std::string>;

class Delegater {
public:
    // Names that address one service.
    struct ExceptSDK {
        // These strings equal the GASDKEnum names and must follow them if one is renamed, since
        // nothing checks the match at compile time. They are meant as entries of specifiedSDKs.
        static constexpr const char* GoogleGA = "GoogleGASDKInfo";
        static constexpr const char* UMengGA = "UMengGASDKInfo";
        static constexpr const char* GameGA = "GameGASDKInfo";
        static constexpr const char* TembrelGA = "TembrelGASDKInfo";
        static constexpr const char* AdjustGA = "AdjustGASDKInfo";
        static constexpr const char* FirebaseGA = "FirebaseGASDKInfo";
    };

    using Label = std::optional<std::string>;

    // The hooks; a later fill replaces an earlier one.
    struct Hooks {
        // A hook is called synchronously with references to the caller's arguments, so one that
        // keeps data for later has to copy it.
        std::function<void(const std::string&)> AnalyticsABTestingReport;
        // Label is optional, so a hook can tell an event with no label from one whose label is an
        // empty string.
        std::function<void(const std::string&, const std::string&, const Label&, int, const Table&, const TextList&)>
            AnalyticsDelegateLogEventWithValue;
        std::function<void(const std::string&, const std::string&, const Label&, const Table&, const TextList&)>
            AnalyticsDelegateLogEvent;
        std::function<void(const std::string&, const std::string&, const std::string&, double, const std::string&,
                           const Table&, const TextList&)>
            AnalyticsDelegateLogTransaction;
        std::function<void(const std::string&, bool, const std::string&, const std::optional<std::string>&,
                           const Table&, const TextList&)>
            AnalyticsDelegateLogException;
        // The event type is a plain int because this header does not know AnalyticsSpecialEvent. A
        // caller converts the enum value, for instance 3 for AdImpression.
        std::function<void(int, const Table&, const TextList&)> AnalyticsDelegateLogSpecialEvent;
        // The order is age, gender, userId, version. The last three have the same type, so a
        // lambda that mixes them up still compiles.
        std::function<void(int, const std::string&, const std::string&, const std::string&, const TextList&)>
            AnalyticsDelegateLogUserData;
        std::function<void(const std::string&)> AnalyticsDelegateStartSession;
        std::function<void(const std::string&)> AnalyticsDelegateEndSession;
        std::function<void(const Table&)> AnalyticsSetSuperProperty;
        std::function<void(const TextList&)> AnalyticsRemoveSuperProperty;
    };
    // Returns the live set, not a copy, so assigning to a member takes effect from the next report
    // on.
    static Hooks& hooks();

    // value has no default, so a call that ends after the label picks the overload below.
    // LogEvent("shop", "open", label, 3) comes here, LogEvent("shop", "open", label) goes there,
    // and each uses a different hook.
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
    // The doubled name is what callers have to write; the hook behind it is
    // AnalyticsDelegateLogSpecialEvent.
    static void LogSpecialEventLogSpecialEvent(int eventType, const Table& data = {},
                                               const TextList& specifiedSDKs = {});
    static void LogUserData(int age, const std::string& gender, const std::string& userId, const std::string& version,
                            const TextList& specifiedSDKs = {});
    static void ABTestingReport(const std::string& groupname);
    static void StartSession(const std::string& userId);
    static void EndSession(const std::string& userId);
    static void RegisterSuperProperty(const Table& data);
    // Removes properties by name; the list is passed to the hook as it is, even when it is empty.
    static void ClearSuperProperty(const TextList& keys);

    // Empties every hook, as at the start of the app.
    static void Reset();
};

}  // namespace Zuv
