/*
 * Forwards each report to the hook of the same kind and passes the arguments on unchanged. All
 * functions go through CallHook, which either runs the hook at once on the caller's thread or
 * writes a log line; nothing is queued for later. The hooks live in one app-wide set that hooks()
 * exposes for filling and Reset empties.
 */
#include "sdk/engage/analytics/Delegater.h"

#include "engine/core/AppStatic.h"
#include "sdk/core/ZuvFramework.h"

namespace Zuv {

namespace {
AppStatic<Delegater::Hooks> filled;

// Calls the hook, or says that it is empty.
template <class Hook, class... Args>
void CallHook(const Hook& hook, const char* name, const Args&... args) {
    // An empty std::function throws std::bad_function_call when it is called, so it is tested
    // first and the caller never sees that exception.
    if (hook) {
        hook(args...);
    } else {
        // For example "Delegater==>AnalyticsDelegateLogEvent is null, abort."
        ZuvFramework::Log(std::string{"Delegater==>"} + name + " is null, abort.");
    }
}
}  // namespace

void Delegater::LogEvent(const std::string& category, const std::string& action, const Label& label, int value,
                         const Table& data, const TextList& specifiedSDKs) {
    // Uses its own hook and does not fall back to the one without a value. If this hook is empty
    // the event is dropped, even when AnalyticsDelegateLogEvent is set.
    CallHook(hooks().AnalyticsDelegateLogEventWithValue, "AnalyticsDelegateLogEventWithValue", category, action, label,
             value, data, specifiedSDKs);
}

void Delegater::LogEvent(const std::string& category, const std::string& action, const Label& label, const Table& data,
                         const TextList& specifiedSDKs) {
    CallHook(hooks().AnalyticsDelegateLogEvent, "AnalyticsDelegateLogEvent", category, action, label, data,
             specifiedSDKs);
}

void Delegater::LogTransaction(const std::string& itemName, const std::string& transId, const std::string& sku,
                               double price, const std::string& currencyCode, const Table& data,
                               const TextList& specifiedSDKs) {
    CallHook(hooks().AnalyticsDelegateLogTransaction, "AnalyticsDelegateLogTransaction", itemName, transId, sku, price,
             currencyCode, data, specifiedSDKs);
}

void Delegater::LogException(const std::string& desc, bool isFatal, const std::string& exceptType,
                             const std::optional<std::string>& stackTrace, const Table& data,
                             const TextList& specifiedSDKs) {
    CallHook(hooks().AnalyticsDelegateLogException, "AnalyticsDelegateLogException", desc, isFatal, exceptType,
             stackTrace, data, specifiedSDKs);
}

void Delegater::LogSpecialEventLogSpecialEvent(int eventType, const Table& data, const TextList& specifiedSDKs) {
    CallHook(hooks().AnalyticsDelegateLogSpecialEvent, "AnalyticsDelegateLogSpecialEvent", eventType, data,
             specifiedSDKs);
}

void Delegater::LogUserData(int age, const std::string& gender, const std::string& userId, const std::string& version,
                            const TextList& specifiedSDKs) {
    CallHook(hooks().AnalyticsDelegateLogUserData, "AnalyticsDelegateLogUserData", age, gender, userId, version,
             specifiedSDKs);
}

void Delegater::ABTestingReport(const std::string& groupname) {
    // The logged name is "ABTestingReport", without the prefix of the hook's member name.
    CallHook(hooks().AnalyticsABTestingReport, "ABTestingReport", groupname);
}

void Delegater::StartSession(const std::string& userId) {
    CallHook(hooks().AnalyticsDelegateStartSession, "AnalyticsDelegateStartSession", userId);
}

void Delegater::EndSession(const std::string& userId) {
    CallHook(hooks().AnalyticsDelegateEndSession, "AnalyticsDelegateEndSession", userId);
}

void Delegater::RegisterSuperProperty(const Table& data) {
    // An empty hook is logged as "RegisterSuperProperty" here, although the member is called
    // AnalyticsSetSuperProperty.
    CallHook(hooks().AnalyticsSetSuperProperty, "RegisterSuperProperty", data);
}

void Delegater::ClearSuperProperty(const TextList& keys) {
    CallHook(hooks().AnalyticsRemoveSuperProperty, "AnalyticsRemoveSuperProperty", keys);
}

Delegater::Hooks& Delegater::hooks() {
    return *filled;
}

// Replaces the whole set, so hooks added to the struct later are cleared too.
// AnalyticsManager::Init does not fill them again on a manager that is already started.
void Delegater::Reset() {
    *filled = {};
}

}  // namespace Zuv
