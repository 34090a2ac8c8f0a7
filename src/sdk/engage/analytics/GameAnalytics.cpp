/*
 * Turns game events into JSON objects, queues them in memory and posts them as signed batches on a
 * timer. Init has to succeed first: it restores the events kept at the last quit, prepares the
 * shared fields, addresses and counters, announces the game to the server and starts the timer. An
 * event goes from the provider in the second half to LogEvent, which merges in the shared fields
 * and queues it, and SendPendingEvents later empties the queue into one request. The session and
 * transaction counters are kept in preferences, so their numbering goes on across starts.
 */
#include "sdk/engage/analytics/GameAnalytics.h"

#include <cmath>
#include <regex>

#include <boost/json/serialize.hpp>

#include "engine/platform/Device.h"
#include "sdk/core/CommonConfig.h"
#include "sdk/core/Crypto.h"
#include "sdk/core/Helper.h"
#include "sdk/core/PrefHelper.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvHttpRequest.h"
#include "sdk/engage/analytics/AnalyticsManager.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"

namespace Zuv::SDK {

namespace {
constexpr double RequestTimeout = 30;

void GaLog(const std::string& text) {
    AnalyticsManager::Log(text);
}

// A platform other than iOS and Android, such as a desktop, is reported as "windows".
std::string PlatformWord() {
    switch (RuntimePlatform()) {
        case PlatformEnum::iOS: return "ios";
        case PlatformEnum::Android: return "android";
        default: return "windows";
    }
}

// Joins the platform word and the first run of digits in the system's description: on Android,
// "Android OS 13 / API-33" gives "android 13". A description without digits gives version "1", so
// the number is never missing.
std::string OsVersion() {
    static const std::regex digits{"[0-9]+"};
    const std::string description = Device::OperatingSystem();
    std::smatch match;
    return PlatformWord() + " " + (std::regex_search(description, match, digits) ? match.str() : "1");
}

// The signature stands bare in Authorization, with no scheme word before it. It must be computed
// from the very text that is sent as the body.
ExtraHeaders SignedHeaders(const std::string& signature) {
    return std::map<std::string, std::string>{{"Authorization", signature}, {"Content-Type", "application/json"}};
}

// The enumerator's value is the index, so the names must stay in the order of
// GameAnalyticsErrorSeverity: critical is 4 and picks the fifth name. A new severity needs its
// name here too, since the index is not checked.
const char* SeverityName(ZuvGameAnalyticsEventLogger::GameAnalyticsErrorSeverity severity) {
    static constexpr const char* names[] = {"debug", "info", "warning", "error", "critical"};
    return names[static_cast<int>(severity)];
}
}  // namespace

void ZuvGameAnalyticsEventLogger::Init(const std::string& gameId, const std::string& secretKey) {
    if (m_inited) return;
    const std::string baseUrl =
        ZuvCommonConfigDatabaseRuntime::GetText(ZuvAnalyticsConfig::KEY_CATEGORY, KEY_BASE_URL).value_or("");
    // Leaving before LoadPendingData keeps events stored by an earlier run in preferences until a
    // start that has the full configuration.
    if (gameId.empty() || secretKey.empty() || baseUrl.empty()) {
        GaLog("GameGA has no key, secret or address; nothing is sent");
        return;
    }
    LoadPendingData();
    m_sessionStartTime = BasisHelper::TimeStampNow();
    NetworkManager::instance()->evtNetworkReachabilityChanged.Add(
        this, [this](NetworkManager::NetworkReachability now) {
            // The flag starts as true and changes only on a notification, so uploads are attempted
            // until the network is first reported as gone.
            m_reachable = now != NetworkManager::NetworkReachability::NotReachable;
        });
    m_secret = secretKey;
    CreateSharedData();
    // One trailing slash is dropped so that the paths below do not get a double one: base "a/" and
    // game id "g" give "a/v2/g/init".
    const std::string base = baseUrl.ends_with('/') ? baseUrl.substr(0, baseUrl.size() - 1) : baseUrl;
    m_urlAPI = base + "/v2/" + gameId + "/init";
    m_urlEvent = base + "/v2/" + gameId + "/events";
    int session = PrefHelper::GetInt(KEY_SESSION_NUM);
    // The first run has no stored number and starts from 1. Later runs take up the stored one, and
    // StartSession raises it.
    if (session < 1) {
        session = 1;
        PrefHelper::SetInt(KEY_SESSION_NUM, session);
    }
    m_sharedData["session_num"] = session;
    m_transactionNum = PrefHelper::GetInt(KEY_TRANSACTION_NUM);
    // Set once the secret, addresses, shared fields and counters are in place, because LogEvent
    // and the session methods drop their calls until then.
    m_inited = true;
    GaLog("GameGA init");
    SendInit();
    m_sender = std::make_unique<Core::ZuvTimer>(
        UploadIntervalMs, false, [this](Core::ZuvTimer&) { SendPendingEvents(); }, -1);
    m_sender->Start();
}

// Builds the fields that go with each event. The session number is a placeholder that Init
// replaces with the stored one, so this must run before Init writes it.
void ZuvGameAnalyticsEventLogger::CreateSharedData() {
    const std::string os = OsVersion();
    m_sharedData = {};
    m_sharedData["device"] = Device::Model();
    m_sharedData["v"] = 2;
    m_sharedData["user_id"] = TrackingID::GetTrackingID();
    m_sharedData["client_ts"] = BasisHelper::TimeStampNow();
    m_sharedData["sdk_version"] = "rest api v2";
    m_sharedData["os_version"] = os;
    m_sharedData["manufacturer"] = "unknown";
    m_sharedData["platform"] = PlatformWord();
    m_sharedData["session_id"] = BasisHelper::GUID();
    m_sharedData["session_num"] = 0;
    GaLog("GameGA os_version :" + os);
}

// Works on a copy, so the timestamp is that of the call while the stored fields stay unchanged.
Table ZuvGameAnalyticsEventLogger::getSharedData() const {
    Table shared = m_sharedData;
    shared["client_ts"] = BasisHelper::TimeStampNow();
    return shared;
}

// Keyed SHA-256 of the body, as Base64 text: 32 digest bytes become 44 characters. Init sets
// m_secret before the first call that signs a request.
std::string ZuvGameAnalyticsEventLogger::hmacHash(std::string_view body) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const Crypto::Api& crypto = Crypto::Functions();
    crypto.Hmac(crypto.Sha256(), m_secret.data(), static_cast<int>(m_secret.size()),
                reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest, &length);
    // The view needs the explicit length because the digest is binary and may contain zero bytes.
    return Helper::Base64Encode(std::string_view{reinterpret_cast<const char*>(digest), length});
}

// The same string is signed and sent; serializing the table a second time for the body could break
// the match. The answer is just logged, and event uploads do not wait for it.
void ZuvGameAnalyticsEventLogger::SendInit() {
    Table body;
    body["platform"] = EnumName(RuntimePlatform());
    body["os_version"] = ApplicationHelper::OS_VERSION();
    body["sdk_version"] = "rest api v2";
    const std::string text = boost::json::serialize(body);
    ZuvHttpRequest::MakeNormalRequest(
        "GameGA", "POST", m_urlAPI, text, SignedHeaders(hmacHash(text)), RequestTimeout,
        [](const std::string& result, const HttpResponse*) { GaLog("GameGA init result: " + result); });
}

// The shared fields win: an event's own "user_id" or "client_ts" is ignored when the shared data
// has that key. The timestamp is taken here, so it tells when the event was logged, not when it
// was uploaded.
void ZuvGameAnalyticsEventLogger::LogEvent(const Table& event) {
    if (!m_inited) return;
    Table full = getSharedData();
    for (const auto& [key, value] : event)
        if (!full.contains(key)) full[key] = value;
    m_pendingEvents.push_back(std::move(full));
}

void ZuvGameAnalyticsEventLogger::StartSession(const std::string& trackingId) {
    if (!m_inited) return;
    m_sessionStartTime = BasisHelper::TimeStampNow();
    m_sharedData["user_id"] = trackingId;
    // Raised before the "user" event is logged, so that event already carries the new number: a
    // stored 4 is sent and saved as 5.
    const int session = static_cast<int>(m_sharedData["session_num"].to_number<int64_t>()) + 1;
    m_sharedData["session_num"] = session;
    PrefHelper::SetInt(KEY_SESSION_NUM, session);
    LogEvent({{"category", "user"}});
}

void ZuvGameAnalyticsEventLogger::EndSession(const std::string& /*trackingId*/) {
    if (!m_inited) return;
    // The length is the difference of two timestamps: a start at 1000 and an end at 1060 give 60.
    // Without a StartSession call it counts from Init.
    LogEvent({{"category", "session_end"}, {"length", BasisHelper::TimeStampNow() - m_sessionStartTime}});
}

void ZuvGameAnalyticsEventLogger::LogBusinessEvent(const std::string& itemType, const std::string& itemId, int amount,
                                                   const std::string& currency, const std::string& /*receipt_info*/) {
    if (!m_inited) return;
    // The raised number is stored before the event is queued, so a later run goes on from it.
    // After 7, this purchase is saved and sent as 8.
    PrefHelper::SetInt(KEY_TRANSACTION_NUM, ++m_transactionNum);
    LogEvent({{"category", "business"},
              {"event_id", itemType + ":" + itemId},
              {"amount", amount},
              {"currency", currency},
              {"transaction_num", m_transactionNum}});
}

// A missing or non-finite value leaves out just the "value" field; the event itself is still
// logged.
void ZuvGameAnalyticsEventLogger::LogDesignEvent(const std::string& eventId, std::optional<float> value) {
    Table event{{"category", "design"}, {"event_id", eventId}};
    // JSON has no infinity or NaN: such a value would make the kept events and the batch unreadable.
    if (value && std::isfinite(*value)) event["value"] = *value;
    LogEvent(event);
}

void ZuvGameAnalyticsEventLogger::LogError(GameAnalyticsErrorSeverity severity, const std::string& msg) {
    LogEvent({{"category", "error"}, {"severity", SeverityName(severity)}, {"message", msg}});
}

// While offline the queue stays as it is, and the timer's next call tries again.
void ZuvGameAnalyticsEventLogger::SendPendingEvents() {
    if (!m_reachable) {
        GaLog("GameGA network not reachable - skip upload");
        return;
    }
    if (m_pendingEvents.empty()) return;
    boost::json::array batch;
    for (auto& event : m_pendingEvents) batch.emplace_back(std::move(event));
    // The loop above moved the tables out, so the emptied elements must go before new events are
    // queued. From here on the batch exists only in this request.
    m_pendingEvents.clear();
    const size_t count = batch.size();
    const std::string text = boost::json::serialize(batch);
    ZuvHttpRequest::MakeNormalRequest("", "POST", m_urlEvent, text, SignedHeaders(hmacHash(text)), RequestTimeout,
                                      [count](const std::string&, const HttpResponse* response) {
                                          // No response at all counts as status 0 and is logged
                                          // like any other failure.
                                          const long status = response ? response->status : 0;
                                          if (status != 200)
                                              Log::Warning("GameGA event Error: {} count:{}", status, count);
                                      });
}

// An empty queue writes nothing, which is fine because LoadPendingData has already cleared the
// stored text.
void ZuvGameAnalyticsEventLogger::CachePendingData() {
    if (m_pendingEvents.empty()) return;
    GaLog("GameGA cache pending data: " + std::to_string(m_pendingEvents.size()));
    boost::json::array kept;
    for (auto& event : m_pendingEvents) kept.emplace_back(std::move(event));
    m_pendingEvents.clear();
    PrefHelper::SetString(KEY_PENDING_DATA, boost::json::serialize(kept));
}

void ZuvGameAnalyticsEventLogger::LoadPendingData() {
    const std::string text = PrefHelper::GetString(KEY_PENDING_DATA);
    if (text.empty()) return;
    try {
        // Filled apart from m_pendingEvents, so that one element that is not an object rejects the
        // whole text and no half-read list is taken over.
        std::vector<Table> loaded;
        const boost::json::value parsed = JsonHelper::Parse(text);
        for (const auto& event : parsed.as_array()) loaded.push_back(event.as_object());
        m_pendingEvents = std::move(loaded);
        GaLog("GameGA load pending data count: " + std::to_string(m_pendingEvents.size()));
    } catch (const std::exception& error) {
        Log::Warning("GameGA load data error:{}", error.what());
    }
    // Cleared after success and failure alike: loaded events are not loaded a second time, and an
    // unreadable text is not tried again at each start.
    PrefHelper::SetString(KEY_PENDING_DATA, "");
}

void ZuvGameAnalyticsEventLogger::OnQuit() {
    SingletonComponentClass::OnQuit();
    CachePendingData();
}

}  // namespace Zuv::SDK

DEFINE_COMPONENT(Zuv::SDK::ZuvGameAnalyticsEventLogger)

namespace Zuv {

namespace {
SDK::ZuvGameAnalyticsEventLogger& Sender() {
    return *SDK::ZuvGameAnalyticsEventLogger::instance();
}

// A missing key and a null both give the fallback. A string comes back without quotes, anything
// else as its JSON text: 5 becomes "5" and true becomes "true".
std::string TextOf(const Table& data, std::string_view key, std::string_view fallback) {
    const auto* value = data.if_contains(key);
    if (!value || value->is_null()) return std::string{fallback};
    if (value->is_string()) return std::string{value->as_string()};
    return boost::json::serialize(*value);
}
}  // namespace

void GameAnalyticsProvider::InitSDK(const Table& /*data*/, ZuvAnalyticsInitCallback callback) {
    const auto record =
        std::dynamic_pointer_cast<GameGASDKInfo>(AnalyticsManager::instance()->GetSDKInfo(GASDKEnum::GameGASDKInfo));
    // A missing record, one of another type or an inactive one leaves the sender uninitialised,
    // and the callback is told false.
    const bool active = record && record->IsActive;
    if (active) Sender().Init(record->app_id, record->app_secret);
    if (callback) callback(GASDKEnum::GameGASDKInfo, active, nullptr);
}

void GameAnalyticsProvider::LogEvent(const std::string& /*name*/, const Table& data) {
    // The id has three parts: category "level", action "start" and label 3 give "level:start:3". A
    // missing label leaves the third part empty.
    const std::string eventId = TextOf(data, ZuvAnalytics::KEY_CATEGORY, "category") + ":" +
                                TextOf(data, ZuvAnalytics::KEY_ACTION, "action") + ":" +
                                TextOf(data, ZuvAnalytics::KEY_LABEL, "");
    std::optional<float> value;
    if (data.contains(ZuvAnalytics::KEY_VALUE)) {
        const std::string text = TextOf(data, ZuvAnalytics::KEY_VALUE, "");
        try {
            size_t used = 0;
            const float parsed = std::stof(text, &used);
            // The whole text must be a number: for "12abc" stof reads 2 of 5 characters, so no
            // value is sent. Text that is no number or out of range throws and likewise leaves the
            // value out. "inf" and "nan" do parse, and LogDesignEvent filters them.
            if (used == text.size()) value = parsed;
        } catch (const std::exception&) {
        }
    }
    Sender().LogDesignEvent(eventId, value);
}

void GameAnalyticsProvider::LogTransaction(const std::string& itemName, const std::string& /*transId*/,
                                           const std::string& sku, double /*price*/, const std::string& currencyCode,
                                           const Table& /*data*/) {
    // The item name serves as the type and the sku as the id: "coins" and "pack1" become
    // "coins:pack1".
    Sender().LogBusinessEvent(itemName, sku, 1, currencyCode, "");
}

void GameAnalyticsProvider::LogException(const std::string& desc, bool isFatal, const std::string& /*exceptType*/,
                                         const std::optional<std::string>& /*stackTrace*/, const Table& /*data*/) {
    using Severity = SDK::ZuvGameAnalyticsEventLogger::GameAnalyticsErrorSeverity;
    Sender().LogError(isFatal ? Severity::critical : Severity::error, desc);
}

void GameAnalyticsProvider::StartSession(const std::string& /*userId*/) {
    // The sender identifies the player by the tracking id, so the caller's user id is not used.
    Sender().StartSession(TrackingID::GetTrackingID());
}

void GameAnalyticsProvider::EndSession(const std::string& /*userId*/) {
    Sender().EndSession(TrackingID::GetTrackingID());
}

}  // namespace Zuv
