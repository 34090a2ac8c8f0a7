/*
 * Keeps the app's list of analytics providers and passes each report to them in order of
 * registration. InitSDKs makes and starts the providers once, then fills the hooks through which
 * the framework's own requests and cloud saves report, and opens the session. Each event is given
 * one name and one table that all receiving providers share. The names a caller lists become a set
 * of services that ForAllProvider filters by, and having no set or an empty one means no filter.
 */
#include "sdk/engage/analytics/ZuvAnalytics.h"

#include "engine/core/AppStatic.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/core/web/PersistentService.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvHttpRequest.h"
#include "sdk/engage/analytics/AnalyticsManager.h"

namespace Zuv {

namespace {
// Owns the providers. They sit behind unique_ptr, so a provider's address stays valid when the
// vector grows.
struct HubState {
    bool inited = false;
    // In the order of registration.
    std::vector<std::pair<GASDKEnum, std::unique_ptr<IAnalyticsSDKProvider>>> providers;
};
AppStatic<HubState> hub;

// A key already there is overwritten, even with null; a new key is added only with a value.
void Put(Table& table, std::string_view key, const boost::json::value& value) {
    if (auto* found = table.if_contains(key)) {
        *found = value;
    } else if (!value.is_null()) {
        table[key] = value;
    }
}

// The caller's data goes in last and therefore wins: a "value" of 7 in the data replaces the value
// argument. A missing label or value adds no key, and a null in the data blanks a key already set
// but adds no new one.
Table EventTable(const std::string& category, const std::string& action, const ZuvAnalytics::Label& label,
                 const std::optional<int>& value, const Table& data) {
    Table table;
    if (value) Put(table, ZuvAnalytics::KEY_VALUE, *value);
    Put(table, ZuvAnalytics::KEY_CATEGORY, boost::json::string{category});
    Put(table, ZuvAnalytics::KEY_ACTION, boost::json::string{action});
    Put(table, ZuvAnalytics::KEY_LABEL, label ? boost::json::value(boost::json::string{*label}) : nullptr);
    for (const auto& [key, entry] : data) Put(table, key, entry);
    return table;
}

// Brings a report of the framework's HTTP requests onto the ordinary event path, keeping its own
// choice of providers; its value is narrowed to int.
void ReportHttp(const HttpAnalyticsEvent& event) {
    Table data;
    for (const auto& [key, value] : event.data) data[key] = value;
    ZuvAnalytics::LogEvent(event.category, event.action, event.label, static_cast<int>(event.value), data,
                           event.providers);
}
}  // namespace

// InitManager comes first so that the records are there to read. Inactive services are included on
// purpose: InitSDK later answers for them with a failure, so the caller hears about them too.
ZuvAnalytics::SDKSet ZuvAnalytics::GetAllIntegratedSDKs() {
    auto manager = AnalyticsManager::instance();
    manager->InitManager();
    SDKSet all;
    for (const auto& record : manager->GetCurrentSDKInfos()) all.insert(record->GetSdkEnum());
    return all;
}

// Accepts member names and decimal numbers, and skips entries that match neither. An unknown name
// on its own therefore gives an empty set, which ForAllProvider treats like no set at all.
std::optional<ZuvAnalytics::SDKSet> ZuvAnalytics::GetGAEnumFromStringList(const TextList& names) {
    if (names.empty()) return std::nullopt;
    SDKSet set;
    for (const auto& name : names) {
        if (const auto member = ParseEnum<GASDKEnum>(name)) {
            set.insert(*member);
            continue;
        }
        // Digits only and at most four of them, so stoi gets at most 9999 and can neither throw
        // nor overflow. "-1" and "00012" are skipped, while "0007" is read as 7.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos || name.size() > 4) continue;
        const int number = std::stoi(name);
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<GASDKEnum>>([&](auto entry) {
            // The number counts only if an enumerator has that value, so the set never holds a
            // GASDKEnum without a name.
            if (static_cast<int>(entry.value) == number) set.insert(entry.value);
        });
    }
    return set;
}

void ZuvAnalytics::InitSDKs(ZuvAnalyticsInitCallback callback) {
    InitSDKs(GetAllIntegratedSDKs(), std::move(callback));
}

// Runs once per app; a later call returns without using its callback. On the first call the
// callback is handed to each provider made here, so it may be called once per service rather than
// once for the whole start.
void ZuvAnalytics::InitSDKs(const SDKSet& sdks, ZuvAnalyticsInitCallback callback) {
    if (hub->inited) return;
    // Set before the loop, so a callback that calls InitSDKs again returns at once instead of
    // walking the services a second time.
    hub->inited = true;
    for (const GASDKEnum sdk : sdks) {
        // A provider put in place by UseProvider is kept as it is: it is not initialised here and
        // the callback is not called for it.
        if (Provider(sdk)) continue;
        auto provider = CreateAnalyticsProvider(sdk);
        if (!provider) continue;
        // The provider joins the list before it starts and stays there if its record is inactive
        // or its start fails, so later reports still reach it. Each provider has to cope with
        // calls after a failed start.
        auto& made = *hub->providers.emplace_back(sdk, std::move(provider)).second;
        InitSDK(made, sdk, callback);
    }
    FillHooks();
    // The session opens after the loop because ForAllProvider reaches only providers already in
    // the list.
    StartSession(TrackingID::GetTrackingID());
    ZuvHttpRequest::SendMissedLogInfo();
}

bool ZuvAnalytics::IsInited() {
    return hub->inited;
}

// Without an active record the provider's own InitSDK is not called and the callback gets a
// failure at once. Otherwise the lambda holds a copy of the callback, so a provider may answer
// after this call has returned.
void ZuvAnalytics::InitSDK(IAnalyticsSDKProvider& provider, GASDKEnum sdk, const ZuvAnalyticsInitCallback& callback) {
    auto manager = AnalyticsManager::instance();
    const auto record = manager->GetSDKInfo(sdk);
    if (record && record->IsActive) {
        provider.InitSDK(AnalyticsManager::GetSDKInfoFields(*record),
                         [callback](GASDKEnum which, bool success, const Table* extra) {
                             if (callback) callback(which, success, extra);
                         });
    } else if (callback) {
        callback(sdk, false, nullptr);
    }
}

// The hub keeps ownership of what is returned; null means that nothing is registered for the
// service.
IAnalyticsSDKProvider* ZuvAnalytics::Provider(GASDKEnum sdk) {
    for (auto& [member, provider] : hub->providers)
        if (member == sdk) return provider.get();
    return nullptr;
}

// Has to come before InitSDKs to take the place of the provider that would be made there; a second
// provider for the same service throws.
void ZuvAnalytics::UseProvider(GASDKEnum sdk, std::unique_ptr<IAnalyticsSDKProvider> provider) {
    if (Provider(sdk)) throw std::logic_error{EnumName(sdk) + " has a provider already"};
    hub->providers.emplace_back(sdk, std::move(provider));
}

// Calls in order of registration. A set that names only services without a provider reaches
// nobody, unlike an empty set, which reaches everyone.
void ZuvAnalytics::ForAllProvider(const std::function<void(IAnalyticsSDKProvider&)>& action,
                                  const std::optional<SDKSet>& specified) {
    if (!action) return;
    // A provider may log while it is called; the list does not change after start-up.
    for (auto& [member, provider] : hub->providers) {
        if (!specified || specified->empty() || specified->contains(member)) action(*provider);
    }
}

// The table carries "value" even when it is 0, which lets a provider tell a zero from the overload
// without a value.
void ZuvAnalytics::LogEvent(const std::string& category, const std::string& action, const Label& label, int value,
                            const Table& data, const TextList& specifiedSDKs) {
    const std::string name = AnalyticsManager::FmtEventName(category, action);
    const Table table = EventTable(category, action, label, value, data);
    // The lambda borrows name and table by reference; this holds because ForAllProvider finishes
    // calling it before it returns.
    ForAllProvider([&](IAnalyticsSDKProvider& provider) { provider.LogEvent(name, table); },
                   GetGAEnumFromStringList(specifiedSDKs));
}

void ZuvAnalytics::LogEvent(const std::string& category, const std::string& action, const Label& label,
                            const Table& data, const TextList& specifiedSDKs) {
    const std::string name = AnalyticsManager::FmtEventName(category, action);
    const Table table = EventTable(category, action, label, std::nullopt, data);
    ForAllProvider([&](IAnalyticsSDKProvider& provider) { provider.LogEvent(name, table); },
                   GetGAEnumFromStringList(specifiedSDKs));
}

// Transactions, like exceptions, special events and user data, are passed on as given: no event
// name is formed and no category or label is added. Each provider decides how to record them.
void ZuvAnalytics::LogTransaction(const std::string& itemName, const std::string& transId, const std::string& sku,
                                  double price, const std::string& currencyCode, const Table& data,
                                  const TextList& specifiedSDKs) {
    ForAllProvider(
        [&](IAnalyticsSDKProvider& provider) {
            provider.LogTransaction(itemName, transId, sku, price, currencyCode, data);
        },
        GetGAEnumFromStringList(specifiedSDKs));
}

void ZuvAnalytics::LogException(const std::string& desc, bool isFatal, const std::string& exceptType,
                                const std::optional<std::string>& stackTrace, const Table& data,
                                const TextList& specifiedSDKs) {
    ForAllProvider(
        [&](IAnalyticsSDKProvider& provider) { provider.LogException(desc, isFatal, exceptType, stackTrace, data); },
        GetGAEnumFromStringList(specifiedSDKs));
}

void ZuvAnalytics::LogSpecialEvent(AnalyticsSpecialEvent eventType, const Table& data, const TextList& specifiedSDKs) {
    ForAllProvider([&](IAnalyticsSDKProvider& provider) { provider.LogSpecialEvent(eventType, data); },
                   GetGAEnumFromStringList(specifiedSDKs));
}

void ZuvAnalytics::LogUserData(int age, const std::string& gender, const std::string& userId,
                               const std::string& version, const TextList& specifiedSDKs) {
    ForAllProvider([&](IAnalyticsSDKProvider& provider) { provider.LogUserData(age, gender, userId, version); },
                   GetGAEnumFromStringList(specifiedSDKs));
}

// Sessions and super properties take no list of services, so they go to every registered provider.
void ZuvAnalytics::StartSession(const std::string& userId) {
    ForAllProvider([&](IAnalyticsSDKProvider& provider) { provider.StartSession(userId); }, std::nullopt);
}

void ZuvAnalytics::EndSession(const std::string& userId) {
    ForAllProvider([&](IAnalyticsSDKProvider& provider) { provider.EndSession(userId); }, std::nullopt);
}

void ZuvAnalytics::RegistSuperProperty(const Table& data) {
    ForAllProvider([&](IAnalyticsSDKProvider& provider) { provider.RegistSuperProperty(data); }, std::nullopt);
}

void ZuvAnalytics::UnregisterSuperProperty(const TextList& keys) {
    ForAllProvider([&](IAnalyticsSDKProvider& provider) { provider.UnregisterSuperProperty(keys); }, std::nullopt);
}

// Filling again simply overwrites the hooks. The switches are copied from the settings at this
// moment, so a later change to the settings has no effect on requests until this runs again.
void ZuvAnalytics::FillHooks() {
    // Every hook of the framework's own reports (ZuvFramework.h lists them) is filled here.
    ZuvFramework::EventReporter() = [](std::string_view category, std::string_view action, std::string_view label,
                                       int64_t value) {
        // The views are copied into strings, a label is always present on this path, and the
        // 64-bit value is narrowed to int.
        LogEvent(std::string{category}, std::string{action}, Label{std::string{label}}, static_cast<int>(value));
    };
    // The framework's own requests report, as far as the switches allow.
    const auto& config = ZuvAnalyticsConfig::config();
    auto& switches = ZuvHttpRequest::ReportSwitches();
    switches.ReportZuvHttpReqSuccess = config.ReportZuvHttpReqSuccess;
    switches.ReportZuvHttpReqFailed = config.ReportZuvHttpReqFailed;
    switches.ReportZuvHttpReqTimeout = config.ReportZuvHttpReqTimeout;
    switches.ReportZuvHttpReqLost = config.ReportZuvHttpReqLost;
    ZuvHttpRequest::SetAnalytics(&ReportHttp);
    // The version is an integer, so it selects the LogEvent overload with a value and reaches the
    // providers under the "value" key.
    PersistentService::analytics() = [](const std::string& action, const std::string& label, int32_t version) {
        LogEvent("PersistentServiceLog", action, label, version);
    };
}

}  // namespace Zuv
