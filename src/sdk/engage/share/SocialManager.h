#pragma once

// The framework's social sharing: a manager over one settings record per share SDK. A share is dispatched by name to
// every active record ("PostImage_" + the record's name); WeChat and Facebook speak over the native bridge. A share
// that no active record takes is answered Fail at once, so no caller waits for an answer that cannot come.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "sdk/core/BaseManager.h"

namespace Zuv {

enum class SocialType {
    SinaWeibo = 1,
    QZone = 6,
    Facebook = 10,
    Twitter = 11,
    WeChat = 22,
    WeChatMoments = 23,
    QQ = 24,
    Instagram = 30,
    TembrelForum = 1000,
    WeChatGames = 1100,
};
ENUM_NAMES(SocialType, SinaWeibo, QZone, Facebook, Twitter, WeChat, WeChatMoments, QQ, Instagram, TembrelForum,
           WeChatGames)

enum class SocialResponseState { Begin = 0, Success = 1, Fail = 2, Cancel = 3 };
ENUM_NAMES(SocialResponseState, Begin, Success, Fail, Cancel)

enum class SocialSDKEnum {
    DummySocialSDKInfo = 0,
    ShareSocialSDKInfo = 1,
    FacebookSocialSDKInfo = 2,
    TembrelForumSocialSDKInfo = 3,
    WeChatSocialSDKInfo = 4,
    MSDKSocialSDKInfo = 5,
    InstagramSocialSDKInfo = 6,
};
ENUM_NAMES(SocialSDKEnum, DummySocialSDKInfo, ShareSocialSDKInfo, FacebookSocialSDKInfo, TembrelForumSocialSDKInfo,
           WeChatSocialSDKInfo, MSDKSocialSDKInfo, InstagramSocialSDKInfo)

using ShareResultDelegate = std::function<void(SocialResponseState state, SocialType type, const Table& extraData)>;

struct BaseShareContent {
    std::string text, site, imagePath, url;
    std::optional<SocialSDKEnum> sdk;
    Table extra;
};
struct ShareImageContent : BaseShareContent {};
struct ShareLinkContent : BaseShareContent {
    std::string Title;
};
struct ShareStructureContent : BaseShareContent {
    std::string Title;
};

class SocialSDKInfo : public BaseSDKInfo<SocialSDKEnum> {
public:
    using BaseSDKInfo::BaseSDKInfo;
    virtual bool IsSocialTypeEnabled(SocialType /*type*/) const { return false; }
};

#define ZUV_SOCIAL_RECORD(Name)                          \
    Name() : SDKInfoRecord(SocialSDKEnum::Name, false) { \
        AvailablePlatform = 3;                           \
        AvailableType = 1;                               \
    }

class DummySocialSDKInfo : public SDKInfoRecord<DummySocialSDKInfo, SocialSDKInfo> {
public:
    ZUV_SOCIAL_RECORD(DummySocialSDKInfo)
    BOOST_DESCRIBE_CLASS(DummySocialSDKInfo, (), (), (), ())
};

// The share kit's records: its keys and which targets it serves.
class ShareSocialSDKInfo : public SDKInfoRecord<ShareSocialSDKInfo, SocialSDKInfo> {
public:
    std::string appkey, appsecret;
    bool SinaWeiboEnabled = false, QZoneEnabled = false, FacebookEnabled = false, TwitterEnabled = false,
         WeChatEnabled = false, WeChatMomentsEnabled = false, QQEnabled = false;
    // Each target's own app credentials, handed to the native kit when it starts.
    std::string QQAppId, QQAppKey, WeiBoAppKey, WeiBoAppSecret, WeiBoURL, TwitterKey, TwitterSecret, TwitterURL;
    ZUV_SOCIAL_RECORD(ShareSocialSDKInfo)
    bool IsSocialTypeEnabled(SocialType type) const override;
    BOOST_DESCRIBE_CLASS(ShareSocialSDKInfo, (),
                         (appkey, appsecret, SinaWeiboEnabled, QZoneEnabled, FacebookEnabled, TwitterEnabled,
                          WeChatEnabled, WeChatMomentsEnabled, QQEnabled, QQAppId, QQAppKey, WeiBoAppKey,
                          WeiBoAppSecret, WeiBoURL, TwitterKey, TwitterSecret, TwitterURL),
                         (), ())
};

class FacebookSocialSDKInfo : public SDKInfoRecord<FacebookSocialSDKInfo, SocialSDKInfo> {
public:
    ZUV_SOCIAL_RECORD(FacebookSocialSDKInfo)
    BOOST_DESCRIBE_CLASS(FacebookSocialSDKInfo, (), (), (), ())
};

class TembrelForumSocialSDKInfo : public SDKInfoRecord<TembrelForumSocialSDKInfo, SocialSDKInfo> {
public:
    ZUV_SOCIAL_RECORD(TembrelForumSocialSDKInfo)
    bool IsSocialTypeEnabled(SocialType type) const override { return type == SocialType::TembrelForum && IsActive; }
    BOOST_DESCRIBE_CLASS(TembrelForumSocialSDKInfo, (), (), (), ())
};

class WeChatSocialSDKInfo : public SDKInfoRecord<WeChatSocialSDKInfo, SocialSDKInfo> {
public:
    ZUV_SOCIAL_RECORD(WeChatSocialSDKInfo)
    BOOST_DESCRIBE_CLASS(WeChatSocialSDKInfo, (), (), (), ())
};

class MSDKSocialSDKInfo : public SDKInfoRecord<MSDKSocialSDKInfo, SocialSDKInfo> {
public:
    ZUV_SOCIAL_RECORD(MSDKSocialSDKInfo)
    bool IsSocialTypeEnabled(SocialType type) const override {
        return type == SocialType::QQ || type == SocialType::QZone || type == SocialType::WeChat ||
               type == SocialType::WeChatMoments;
    }
    BOOST_DESCRIBE_CLASS(MSDKSocialSDKInfo, (), (), (), ())
};

class InstagramSocialSDKInfo : public SDKInfoRecord<InstagramSocialSDKInfo, SocialSDKInfo> {
public:
    ZUV_SOCIAL_RECORD(InstagramSocialSDKInfo)
    bool IsSocialTypeEnabled(SocialType type) const override { return type == SocialType::Instagram && IsActive; }
    BOOST_DESCRIBE_CLASS(InstagramSocialSDKInfo, (), (), (), ())
};

#undef ZUV_SOCIAL_RECORD

class SocialManager : public BaseManager<SocialManager, SocialSDKInfo, SocialSDKEnum> {
public:
    void Init(InitCallback callback);
    void ShareImage(SocialType type, const ShareImageContent& content, ShareResultDelegate callback);
    void ShareStructure(SocialType type, const ShareStructureContent& content, ShareResultDelegate callback);
    void ShareLink(SocialType type, const ShareLinkContent& content, ShareResultDelegate callback);
    void OpenSocialMedia(SocialType type);
    // Whether any record of this platform, active or not, serves the target.
    bool IsSocailTypeAvailable(SocialType type);
    // The WeChat answer: each pending share of that transaction hears it once.
    void OnShareResult(const std::string& transaction, bool success, bool cancelled);
    // Shares waiting for WeChat's answer.
    size_t PendingWeChatShares() const { return m_shareCallbackWechat.size() + m_shareCallbackWechatMonents.size(); }

    template <class Info>
    static void Log(const Info& info) {
        BaseManagerLogger<SocialManager>::Log(info);
    }

    COMPONENT(SocialManager, BaseManager)

private:
    friend BaseManager;
    static void ListSDKMethods(SDKMethodTable<SocialManager>& table) {
        ZUV_SDK_METHOD(table, Init_FacebookSocialSDKInfo);
        ZUV_SDK_METHOD(table, Init_WeChatSocialSDKInfo);
        ZUV_SDK_METHOD(table, PostImage_FacebookSocialSDKInfo);
        ZUV_SDK_METHOD(table, PostImage_WeChatSocialSDKInfo);
    }
    void Init_FacebookSocialSDKInfo(Table args, InitCallback callback);
    void Init_WeChatSocialSDKInfo(Table args, InitCallback callback);
    void PostImage_FacebookSocialSDKInfo(SocialType type, ShareImageContent content, ShareResultDelegate callback);
    void PostImage_WeChatSocialSDKInfo(SocialType type, ShareImageContent content, ShareResultDelegate callback);
    std::string NewTransaction() const;

    std::map<std::string, ShareResultDelegate> m_shareCallbackWechat, m_shareCallbackWechatMonents;
    bool m_handled = false;  // Whether a record took the share being dispatched.
};

namespace SDK {

// The native WeChat module's sharing.
class ZuvWeChat : public API::IAPIReceiver {
public:
    static constexpr const char* PROTOCOL = "com.zuv.wechat";
    static ZuvWeChat& instance();
    void InitSocial() {}
    void SendImageToWeChat(const std::string& transaction, const std::string& imagePath, bool session);
    std::function<void(const std::string&, bool, bool)> OnShareResult;
    void Receive_OnShareReuslt(std::string transaction, bool success, bool cancelled);
    static void ListAPIMethods(API::APIMethodTable<ZuvWeChat>& table) {
        table.Method("OnShareReuslt", &ZuvWeChat::Receive_OnShareReuslt, {"transaction", "success", "cancelled"});
    }
};

// The native Facebook module's sharing: each photo share is answered once, by its message id.
class ZuvFacebookAPI : public API::IAPIReceiver {
public:
    static constexpr const char* PROTOCOL = "com.zuv.facebook";
    static ZuvFacebookAPI& instance();
    void InitShare();
    void InitAnalytics();
    void AnalyticsLogEvent(const std::string& event, const Table& data);
    void AnalyticsLogSpecialEvent(int eventType, const Table& data);
    void SharePhoto(const std::string& imagePath, ShareResultDelegate callback);
    void Receive_ShareResult(SocialResponseState state, std::optional<std::string> error, int64_t msgId);
    static void ListAPIMethods(API::APIMethodTable<ZuvFacebookAPI>& table) {
        table.Method("ShareResult", &ZuvFacebookAPI::Receive_ShareResult, {"state", "error", "msgId"});
    }

private:
    void Register();
    bool registered = false;
    std::map<int64_t, ShareResultDelegate> pending;
};

// The native share kit's module, for QQ, QZone, Sina Weibo and Twitter. Each target has one result callback, which
// stays set; an answer for another platform is ignored.
class ZuvShareSocialMessenger : public API::IAPIReceiver {
public:
    static constexpr const char* PROTOCOL = "com.zuv.mob.share";
    static ZuvShareSocialMessenger& instance();

    // Hands the kit the credentials of each enabled target.
    void InitShare(const ShareSocialSDKInfo& info);
    void ShareToQQ(const std::string& title, const std::string& text, const std::string& imagePath,
                   const std::string& site, const std::string& titleUrl);
    void ShareToQZone(const std::string& title, const std::string& text, const std::string& imagePath,
                      const std::string& site, const std::string& titleUrl, const std::string& siteUrl);
    void ShareToSinaWeibo(const std::string& title, const std::string& text, const std::string& imagePath,
                          const std::string& site, const std::string& titleUrl);
    void ShareToTwitter(const std::string& title, const std::string& text, const std::string& imagePath,
                        const std::string& site, const std::string& titleUrl);

    ShareResultDelegate ShareQQCallback, ShareQZoneCallback, ShareSinaWeiboCallback, ShareTwitterCallback;

    void Receive_OnShareComplete(std::optional<std::string> platformName);
    void Receive_OnShareError(std::optional<std::string> platformName, int32_t action,
                              std::optional<std::string> errorMessage);
    void Receive_OnShareCancel(std::optional<std::string> platformName, int32_t action);
    static void ListAPIMethods(API::APIMethodTable<ZuvShareSocialMessenger>& table) {
        table.Method("OnShareComplete", &ZuvShareSocialMessenger::Receive_OnShareComplete, {"platformName"});
        table.Method("OnShareError", &ZuvShareSocialMessenger::Receive_OnShareError,
                     {"platformName", "action", "errorMessage"});
        table.Method("OnShareCancel", &ZuvShareSocialMessenger::Receive_OnShareCancel, {"platformName", "action"});
    }

private:
    void Register();
    void Share(const char* method, const std::vector<std::pair<const char*, const std::string*>>& parameters);
    void Answer(const std::optional<std::string>& platformName, SocialResponseState state, const std::string& result);
    bool registered = false;
};

// The native photo app's sharing: one picture at a time, whose callback is dropped by its answer.
class ZuvInstagramSocial : public API::IAPIReceiver {
public:
    static constexpr const char* PROTOCOL = "com.zuv.instagram";
    static ZuvInstagramSocial& instance();

    void SharePhoto(const std::string& imagePath);
    ShareResultDelegate SharePictureCallback;

    void Receive_OnShareSuccess(std::optional<std::string> platformName);
    void Receive_OnShareFail(std::optional<std::string> platformName, std::optional<std::string> errorMessage);
    static void ListAPIMethods(API::APIMethodTable<ZuvInstagramSocial>& table) {
        table.Method("OnShareSuccess", &ZuvInstagramSocial::Receive_OnShareSuccess, {"platformName"});
        table.Method("OnShareFail", &ZuvInstagramSocial::Receive_OnShareFail, {"platformName", "errorMessage"});
    }

private:
    bool registered = false;
};

}  // namespace SDK

}  // namespace Zuv
