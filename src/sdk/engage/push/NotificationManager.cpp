#include "sdk/engage/push/NotificationManager.h"

#include <utility>

#include <boost/json/serialize.hpp>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "sdk/core/CommonConfig.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvHttpRequest.h"

namespace Zuv {

namespace {
constexpr double RequestTimeout = 30;
constexpr const char* Category = "ZuvFramework";

std::string Endpoint(const char* key) {
    return ZuvCommonConfigDatabaseRuntime::GetText(Category, key).value_or("");
}

std::string TokenBody(const std::string& token) {
    return boost::json::serialize(boost::json::object{{"DeviceToken", token}});
}
}  // namespace

void NotificationManager::Init(InitCallback callback) {
    _callback = std::move(callback);
    _inited = true;
    BaseManager::Init({}, nullptr);
    if (!_pushtoken.empty()) {
        RegToServer();
    } else {
        Report(ResultEnum::Ok);
    }
}

void NotificationManager::Report(ResultEnum result) {
    if (_callback) _callback(GetSDKInfo(NotificationSDKEnum::UMengNotificationSDKInfo), result, {});
}

void NotificationManager::ReceivePushToken(const std::string& token) {
    _pushtoken = token;
    Log::Info("push token received: {}", token.empty() ? std::string{"(empty)"} : Masked(token));
    if (!token.empty() && _inited) RegToServer();
}

std::string NotificationManager::pushurl() {
    std::string global = Endpoint(KEY_PUSH_GLOBAL), china = Endpoint(KEY_PUSH_CHINA);
    const std::string configured = std::optional<std::string>{std::as_const(config)["pushurl"]}.value_or("");
    std::string effective = configured.empty() ? global : configured;
    // The region as far as a probe has found it; asking starts none.
    const Ref<DnsChecker> probe = Scene::Find<DnsChecker>();
    const DnsResult region = probe ? probe->result : DnsResult::Faild;
    if (region == DnsResult::China && effective == global) return china;
    if (region == DnsResult::Global && (configured.empty() || configured == china)) return global;
    return effective;
}

void NotificationManager::pushurl(const std::string& url) {
    config["pushurl"] = url;
}

void NotificationManager::RegToServer() {
    const std::string body = TokenBody(_pushtoken);
    const std::string address = pushurl();
    Log::Info("RegToServer:{}", TokenBody(Masked(_pushtoken)));
    Log::Info("RegToServer:{}", address);
    if (address.empty()) {
        Log::Info("PushNotification Manager->Register: no push service is configured");
        Report(ResultEnum::Failed);
        return;
    }
    ZuvHttpRequest::MakeZuvRequest("PushRegToServer", "POST", address + "/pushmessage/register", body, std::nullopt,
                                   RequestTimeout, [this](const std::string&, const HttpResponse* response) {
                                       const std::string text = response ? response->Text() : "";
                                       Log::Info("PushNotification Manager->Register:{}", text);
                                       const bool ok =
                                           response && response->status == 200 && text == R"({"result":true})";
                                       Report(ok ? ResultEnum::Ok : ResultEnum::Failed);
                                   });
}

void NotificationManager::Unregister() {
    UnRegFromServer();
}

void NotificationManager::UnRegFromServer() {
    const std::string address = pushurl();
    if (address.empty() || _pushtoken.empty()) return;
    ZuvHttpRequest::MakeZuvRequest("PushUnRegFromServer", "POST", address + "/pushmessage/remove",
                                   TokenBody(_pushtoken), std::nullopt, RequestTimeout,
                                   [](const std::string&, const HttpResponse* response) {
                                       if (response)
                                           Log::Info("PushNotification Manager->Register:{}", response->Text());
                                   });
}

std::string NotificationManager::UnpackPushMessage(const std::string& payload) {
    try {
        const auto parsed = JsonHelper::Parse(payload);
        const auto& alert = parsed.at("aps").at("alert");
        return alert.is_string() ? std::string{alert.as_string()} : boost::json::serialize(alert);
    } catch (const std::exception&) {
        return "";
    }
}

void NotificationManager::Init_DummyNotificationSDKInfo(Table, InitCallback callback) {
    if (callback) callback(GetSDKInfo(NotificationSDKEnum::DummyNotificationSDKInfo), ResultEnum::Ok, {});
}

namespace {
struct Inbox {
    std::string url, userid, token;
};
AppStatic<Inbox> inbox;

std::map<std::string, std::string> InboxHeaders() {
    return {{"Accept", "application/json"},
            {"Content-Type", "application/json"},
            {"Authorization", inbox->token},
            {"UserID", inbox->userid}};
}
}  // namespace

void SNS::Init(const std::string& url, const std::string& userid, const std::string& token) {
    *inbox = {url, userid, token};
}

void SNS::GetSNSMessages(std::function<void(std::optional<Messages>)> callback) {
    auto headers = InboxHeaders();
    headers["returnread"] = "false";
    ZuvHttpRequest::MakeNormalRequest("GetSNSMessages", "GET", inbox->url, std::string{}, headers, RequestTimeout,
                                      [callback](const std::string&, const HttpResponse* response) {
                                          if (!callback) return;
                                          if (!response || response->status == 0) return callback(std::nullopt);
                                          if (response->status != 200) {
                                              Log::Info("GetSNSMessages: {}", response->status);
                                              return callback(std::nullopt);
                                          }
                                          // Only the reading is guarded: a caller that fails is not called again.
                                          std::optional<Messages> messages;
                                          try {
                                              Log::Info("GetSNSMessages: {}", response->Text());
                                              messages = FromJson<Messages>(JsonHelper::Parse(response->Text()));
                                          } catch (const std::exception& error) {
                                              Log::Info("GetSNSMessages with exception:{}", error.what());
                                          }
                                          callback(std::move(messages));
                                      });
}

void SNS::ACKSNSMessages(const std::vector<Message>& messages) {
    boost::json::array ids;
    for (const auto& message : messages) ids.emplace_back(message.msgID);
    ZuvHttpRequest::MakeZuvRequest("ACKSNSMessages", "POST", inbox->url + "/ack",
                                   boost::json::serialize(boost::json::object{{"messageids", ids}}), InboxHeaders(),
                                   RequestTimeout, [](const std::string&, const HttpResponse*) {});
}

}  // namespace Zuv

DEFINE_ZUV_MANAGER(Zuv::NotificationManager)
ZUV_SDK_INFO(Zuv::DummyNotificationSDKInfo)
ZUV_SDK_INFO(Zuv::UMengNotificationSDKInfo)
