/*
 * Turns each analytics call into an APIMessage and passes it to the APIDispatcher. The static
 * senders take the protocol name from the caller, so the same set of messages serves several
 * modules, while ZuvToutiaoGA and ZuvTDMAPI use their own fixed names. Most calls are sent without
 * waiting for an answer; Send_GetSDKId alone uses call and hands back a reply for Parse_GetSDKId
 * to read. Method and property names are plain text that the receiving side has to match exactly.
 */
#include "sdk/engage/analytics/AnalyticsProtocol.h"

#include "engine/core/AppStatic.h"
#include "sdk/core/bridge/APIDispatcher.h"

namespace Zuv {

namespace {
API::APIMessage Message(const std::string& protocol, const char* method) {
    return API::APIMessage::Create(protocol, method);
}

// A null table leaves the key out of the message, while an empty table is still written under it,
// so the receiver can tell the two apart.
void Put(API::APIMessage& message, std::string_view key, const Table* data) {
    if (data) message.Data[key] = *data;
}

void Send(const API::APIMessage& message) {
    API::APIDispatcher::instance()->send(message);
}
}  // namespace

void ZuvAnalyticsManagerProtocol::Send_SDKInit(const std::string& protocol, const Table* data) {
    auto message = Message(protocol, "SDKInit");
    Put(message, "data", data);
    Send(message);
}

void ZuvAnalyticsManagerProtocol::Send_LogEvent(const std::string& protocol, const std::string& name,
                                                const Table* data) {
    auto message = Message(protocol, "LogEvent");
    message.property("name", name);
    Put(message, "data", data);
    Send(message);
}

void ZuvAnalyticsManagerProtocol::Send_LogTransection(const std::string& protocol, const std::string& item,
                                                      const std::string& transId, const std::string& sku, double price,
                                                      const std::string& currencyCode, const Table* data) {
    auto message = Message(protocol, "LogTransection");
    message.property("item", item).property("transId", transId).property("sku", sku).property("price", price);
    message.property("currencyCode", currencyCode);
    Put(message, "data", data);
    Send(message);
}

// Exception type and stack trace are added only when they hold a value. An empty string counts as
// a value and is sent as an empty property.
void ZuvAnalyticsManagerProtocol::Send_LogException(const std::string& protocol, const std::string& desc, bool isFatal,
                                                    const std::optional<std::string>& exceptType,
                                                    const std::optional<std::string>& stackTrace, const Table* data) {
    auto message = Message(protocol, "LogException");
    message.property("desc", desc).property("isFatal", isFatal);
    if (exceptType) message.property("exceptType", *exceptType);
    if (stackTrace) message.property("stackTrace", *stackTrace);
    Put(message, "data", data);
    Send(message);
}

void ZuvAnalyticsManagerProtocol::Send_LogSpecialEvent(const std::string& protocol, AnalyticsSpecialEvent eventType,
                                                       const Table* data) {
    auto message = Message(protocol, "LogSpecialEvent");
    // The event goes out as its number, so AdClick is sent as 2. Reordering AnalyticsSpecialEvent
    // would change what the receiving module is told.
    message.Data["eventType"] = static_cast<int64_t>(eventType);
    Put(message, "data", data);
    Send(message);
}

void ZuvAnalyticsManagerProtocol::Send_LogUserData(const std::string& protocol, const std::string& userId,
                                                   const std::string& gender, int age, const std::string& version) {
    auto message = Message(protocol, "LogUserData");
    message.property("userId", userId).property("gender", gender).property("age", age).property("version", version);
    Send(message);
}

void ZuvAnalyticsManagerProtocol::Send_StartSession(const std::string& protocol, const std::string& userId) {
    Send(Message(protocol, "StartSession").property("userId", userId));
}

void ZuvAnalyticsManagerProtocol::Send_EndSession(const std::string& protocol, const std::string& userId) {
    Send(Message(protocol, "EndSession").property("userId", userId));
}

void ZuvAnalyticsManagerProtocol::Send_RegistSuperProperty(const std::string& protocol, const Table* data) {
    auto message = Message(protocol, "RegistSuperProperty");
    Put(message, "data", data);
    Send(message);
}

void ZuvAnalyticsManagerProtocol::Send_UnregisterSuperProperty(const std::string& protocol, const TextList* keys) {
    auto message = Message(protocol, "UnregisterSuperProperty");
    // With a null list the message still goes out, only without "keys".
    if (keys) message.propertyOf("keys", *keys);
    Send(message);
}

std::optional<API::APIMessage> ZuvAnalyticsManagerProtocol::Send_GetSDKId(const std::string& protocol) {
    // This message needs an answer, so it goes through call instead of Send. The optional result
    // can be passed to Parse_GetSDKId as it is, because that checks for a missing reply.
    return API::APIDispatcher::instance()->call(Message(protocol, "GetSDKId"));
}

bool ZuvAnalyticsManagerProtocol::Parse_GetSDKId(const std::optional<API::APIMessage>& reply, std::string& id) {
    if (!reply) return false;
    // The caller's id is overwritten only when the reply carries one. A reply without "id" leaves
    // the old value and still returns true, so true means answered, not that an id was found.
    if (const auto found = reply->getProperty<std::optional<std::string>>("id")) id = *found;
    return true;
}

namespace SDK {

namespace {
// One instance of each wrapper, reached through instance(), so the init flags below hold for every
// user of that instance.
AppStatic<ZuvToutiaoGA> toutiao;
AppStatic<ZuvTDMAPI> tdm;
}  // namespace

ZuvToutiaoGA& ZuvToutiaoGA::instance() {
    return *toutiao;
}

void ZuvToutiaoGA::Init() {
    // The flag keeps a repeated Init from registering the same receiver twice. It is set after
    // registReceiver, so an exception from there leaves the wrapper able to try again.
    if (_isInit) return;
    API::APIDispatcher::instance()->registReceiver(*this, PROTOCOL);
    _isInit = true;
}

void ZuvToutiaoGA::RecordEvent(const std::string& eventName, const Table& data) {
    auto message = API::APIMessage::Create(PROTOCOL, "RecordEvent");
    message.property("event", eventName);
    message.Data["data"] = data;
    Send(message);
}

ZuvTDMAPI& ZuvTDMAPI::instance() {
    return *tdm;
}

void ZuvTDMAPI::Init(int srcId, bool /*testEnv*/) {
    // The first call decides the source id: Init(7, false) followed by Init(9, false) keeps 7.
    if (isInit) return;
    reportSrcId = srcId;
    API::APIDispatcher::instance()->registReceiver(*this, PROTOCOL);
    isInit = true;
}

void ZuvTDMAPI::ReportEvent(const std::string& eventName, const Table& data) {
    auto message = API::APIMessage::Create(PROTOCOL, "ReportEvent");
    // Each event carries the id stored by Init; before that it is the member's default, 0.
    message.property("srcId", reportSrcId).property("event", eventName);
    message.Data["data"] = data;
    Send(message);
}

}  // namespace SDK

}  // namespace Zuv
