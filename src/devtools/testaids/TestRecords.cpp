/*
 * Keeps what tests report in one shared table, checks it by throwing, and holds the list of test
 * entries. ActionEmit with a value adds to the table, and ActionValue and ActionInvocation read it
 * back through GetActionRecord. Reset has to run between tests, or the counts of one carry over
 * into the next. TestProtocol stands apart: it sends messages over the bridge when it is created.
 */
#include "devtools/testaids/TestRecords.h"

#include <fmt/format.h>
#include <boost/json/serialize.hpp>
#include <map>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"

namespace Zuv {

namespace {

std::map<std::string, std::pair<int32_t, ZuvUnitTestRecords::Value>>& Records() {
    static AppStatic<std::map<std::string, std::pair<int32_t, ZuvUnitTestRecords::Value>>> records;
    return *records;
}

// A string is written without its quotes, so the text "5" and the number 5 read alike in a failure
// message although they compare unequal. No value gives an empty text.
std::string Text(const ZuvUnitTestRecords::Value& value) {
    if (!value) return {};
    if (value->is_string()) return std::string(value->get_string());
    return boost::json::serialize(*value);
}

}  // namespace

void ZuvUnitTestRecords::Reset() {
    Records().clear();
}

std::pair<int32_t, ZuvUnitTestRecords::Value> ZuvUnitTestRecords::GetActionRecord(const std::string& action) {
    const auto found = Records().find(action);
    return found == Records().end() ? std::pair<int32_t, Value>{0, std::nullopt} : found->second;
}

void ZuvUnitTestRecords::ActionEmit(const std::string& action, Value value) {
    auto& record = Records()[action];
    // A new action starts at a count of 0, so its first report leaves 1. A nullopt counts as well
    // and replaces the earlier value.
    ++record.first;
    record.second = std::move(value);
}

void ZuvUnitTestRecords::ActionEmit(const std::string& /*action*/) {}

void ZuvAssert::Equals(const Value& a, const Value& b, const std::optional<std::string>& msg) {
    if (a == b) return;
    const std::string head = msg ? "AssertFailed: " + *msg : std::string{"AssertFailed"};
    throw AssertFailed(fmt::format("{}\n left:{} right:{}", head, Text(a), Text(b)));
}

void ZuvAssert::ActionValue(const std::string& action, const Value& value) {
    const auto [count, last] = ZuvUnitTestRecords::GetActionRecord(action);
    // Only the count tells an action never reported from one reported with nullopt, as both have
    // an empty last value.
    if (count == 0) throw AssertFailed(action + " not invoked");
    if (last != value)
        throw AssertFailed(fmt::format("{} value not equal ({})!=({})", action, Text(last), Text(value)));
}

void ZuvAssert::ActionInvocation(const std::string& action, int32_t count) {
    const int32_t recorded = ZuvUnitTestRecords::GetActionRecord(action).first;
    if (recorded != count) {
        throw AssertFailed(fmt::format("{} invocation not match ({})!=({})", action, recorded, count));
    }
}

namespace {
// Built at the first call, so a ZuvTestEntry that is a global in another file can register
// whatever order the globals are made in.
std::vector<std::pair<std::string, std::function<void()>>>& Entries() {
    static std::vector<std::pair<std::string, std::function<void()>>> entries;
    return entries;
}
}  // namespace

ZuvTestEntry::ZuvTestEntry(std::string menuItemName, std::function<void()> run) : MenuItemName(menuItemName) {
    Entries().emplace_back(std::move(menuItemName), std::move(run));
}

const std::vector<std::pair<std::string, std::function<void()>>>& ZuvTestEntry::All() {
    return Entries();
}

namespace Test {

DEFINE_COMPONENT(TestProtocol)

void TestProtocol::OnCreate() {
    auto& dispatcher = *API::APIDispatcher::instance();
    dispatcher.registReceiver(*this, Protocol);
    const Table parameters{{"int", 10}, {"str", "Hello world"}};
    dispatcher.send(API::APIMessage::Create(Protocol, "testmsg", &parameters));
    const auto reply = dispatcher.call(API::APIMessage::Create(Protocol, "call"));
    if (!reply) return Log::Info("API ProtocolTest - callresp: no resp");
    Log::Info("API ProtocolTest - callresp: {} {}", reply->serializeToJson(), reply->Method.value_or(""));
}

void TestProtocol::onMessageNative(std::optional<std::string> valStr, int32_t valInt) {
    Log::Info("API ProtocolTest- str:{} int:{}", valStr.value_or(""), valInt);
}

}  // namespace Test

}  // namespace Zuv
