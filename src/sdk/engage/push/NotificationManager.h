#pragma once

// The framework's push module: it keeps the device's push token and registers it with the push service; and the
// client of the message inbox. The token is a device secret: it is never logged in full.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/core/BaseManager.h"

namespace Zuv {

enum class NotificationSDKEnum { DummyNotificationSDKInfo = 0, UMengNotificationSDKInfo = 1 };
ENUM_NAMES(NotificationSDKEnum, DummyNotificationSDKInfo, UMengNotificationSDKInfo)

class NotificationSDKInfo : public BaseSDKInfo<NotificationSDKEnum> {
public:
    using BaseSDKInfo::BaseSDKInfo;
};

class DummyNotificationSDKInfo : public SDKInfoRecord<DummyNotificationSDKInfo, NotificationSDKInfo> {
public:
    DummyNotificationSDKInfo() : SDKInfoRecord(NotificationSDKEnum::DummyNotificationSDKInfo, false) {
        AvailablePlatform = 3;
        AvailableType = 1;
    }
    BOOST_DESCRIBE_CLASS(DummyNotificationSDKInfo, (), (), (), ())
};

class UMengNotificationSDKInfo : public SDKInfoRecord<UMengNotificationSDKInfo, NotificationSDKInfo> {
public:
    std::string AppKey, Secret, Channel;
    UMengNotificationSDKInfo() : SDKInfoRecord(NotificationSDKEnum::UMengNotificationSDKInfo, false) {
        AvailablePlatform = 3;
        AvailableType = 1;
    }
    BOOST_DESCRIBE_CLASS(UMengNotificationSDKInfo, (), (AppKey, Secret, Channel), (), ())
};

class NotificationManager : public BaseManager<NotificationManager, NotificationSDKInfo, NotificationSDKEnum> {
public:
    // Where the push service's two endpoints are configured: category "ZuvFramework", these keys.
    static constexpr const char* KEY_PUSH_GLOBAL = "pushurl_global";
    static constexpr const char* KEY_PUSH_CHINA = "pushurl_china";

    Event<NotificationSDKEnum, std::string> ReceivedRemoteNotificationInApp;

    void Init(InitCallback callback);
    // From the native side when the push SDK delivers a token. One that comes before Init waits for it.
    void ReceivePushToken(const std::string& token);
    void Unregister();
    // The push service's address: the configured one, or the global endpoint; the China endpoint in China.
    std::string pushurl();
    void pushurl(const std::string& url);
    static std::string UnpackPushMessage(const std::string& payload);

    COMPONENT(NotificationManager, BaseManager)

private:
    friend BaseManager;
    static void ListSDKMethods(SDKMethodTable<NotificationManager>& table) {
        ZUV_SDK_METHOD(table, Init_DummyNotificationSDKInfo);
    }
    void Init_DummyNotificationSDKInfo(Table args, InitCallback callback);
    void RegToServer();
    void UnRegFromServer();
    void Report(ResultEnum result);

    std::string _pushtoken;
    InitCallback _callback;
    bool _inited = false;
};

// The player's server messages.
class SNS {
public:
    struct Message {
        std::string msgID, sender, to, body, subject;
        int32_t isRead = 0, sentDate = 0, readDate = 0;
    };
    struct Messages {
        std::vector<Message> messages;
    };

    static void Init(const std::string& url, const std::string& userid, const std::string& token);
    static void GetSNSMessages(std::function<void(std::optional<Messages>)> callback);
    static void ACKSNSMessages(const std::vector<Message>& messages);
};
BOOST_DESCRIBE_STRUCT(SNS::Message, (), (msgID, sender, to, body, subject, isRead, sentDate, readDate))
BOOST_DESCRIBE_STRUCT(SNS::Messages, (), (messages))

}  // namespace Zuv
