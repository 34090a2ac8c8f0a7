#include "sdk/engage/share/SocialManager.h"

#include "engine/core/AppStatic.h"
#include "sdk/core/Helper.h"

namespace Zuv {

bool ShareSocialSDKInfo::IsSocialTypeEnabled(SocialType type) const {
    if (!IsActive) return false;
    switch (type) {
        case SocialType::SinaWeibo: return SinaWeiboEnabled;
        case SocialType::QZone: return QZoneEnabled;
        case SocialType::Facebook: return FacebookEnabled;
        case SocialType::Twitter: return TwitterEnabled;
        case SocialType::WeChat: return WeChatEnabled;
        case SocialType::WeChatMoments: return WeChatMomentsEnabled;
        case SocialType::QQ: return QQEnabled;
        default: return false;
    }
}

void SocialManager::Init(InitCallback callback) {
    BaseManager::Init({}, std::move(callback));
}

void SocialManager::ShareImage(SocialType type, const ShareImageContent& content, ShareResultDelegate callback) {
    m_handled = false;
    DispatchCall("PostImage_", type, content, callback);
    if (!m_handled) {
        Log("no active share SDK takes " + EnumName(type));
        if (callback) callback(SocialResponseState::Fail, type, {});
    }
}

// No record in this build posts structures or links, nor opens a social app; the caller hears Fail at once.
void SocialManager::ShareStructure(SocialType type, const ShareStructureContent&, ShareResultDelegate callback) {
    if (callback) callback(SocialResponseState::Fail, type, {});
}

void SocialManager::ShareLink(SocialType type, const ShareLinkContent&, ShareResultDelegate callback) {
    if (callback) callback(SocialResponseState::Fail, type, {});
}

void SocialManager::OpenSocialMedia(SocialType /*type*/) {}

bool SocialManager::IsSocailTypeAvailable(SocialType type) {
    for (const auto& record : GetCurrentSDKInfos())
        if (record->IsSocialTypeEnabled(type)) return true;
    return false;
}

void SocialManager::Init_FacebookSocialSDKInfo(Table, InitCallback) {
    Log("init facebook share");
    SDK::ZuvFacebookAPI::instance().InitShare();
}

void SocialManager::Init_WeChatSocialSDKInfo(Table, InitCallback) {
    Log("init wechat share");
    auto& wechat = SDK::ZuvWeChat::instance();
    API::APIDispatcher::instance()->registReceiver(wechat, SDK::ZuvWeChat::PROTOCOL);
    wechat.OnShareResult = [this](const std::string& transaction, bool success, bool cancelled) {
        OnShareResult(transaction, success, cancelled);
    };
    wechat.InitSocial();
}

void SocialManager::PostImage_FacebookSocialSDKInfo(SocialType type, ShareImageContent content,
                                                    ShareResultDelegate callback) {
    if (type != SocialType::Facebook) return;
    m_handled = true;
    SDK::ZuvFacebookAPI::instance().SharePhoto(content.imagePath, std::move(callback));
}

std::string SocialManager::NewTransaction() const {
    // Seconds, with a count after them when a share of the same second still waits.
    const std::string second = std::to_string(BasisHelper::TimeStampNow());
    std::string transaction = second;
    for (int extra = 1;
         m_shareCallbackWechat.contains(transaction) || m_shareCallbackWechatMonents.contains(transaction); ++extra)
        transaction = second + "-" + std::to_string(extra);
    return transaction;
}

void SocialManager::PostImage_WeChatSocialSDKInfo(SocialType type, ShareImageContent content,
                                                  ShareResultDelegate callback) {
    if (type != SocialType::WeChat && type != SocialType::WeChatMoments) {
        Log("WechatShare not support:" + EnumName(type));
        return;
    }
    m_handled = true;
    const std::string transaction = NewTransaction();
    const bool session = type == SocialType::WeChat;
    (session ? m_shareCallbackWechat : m_shareCallbackWechatMonents)[transaction] = std::move(callback);
    SDK::ZuvWeChat::instance().SendImageToWeChat(transaction, content.imagePath, session);
}

void SocialManager::OnShareResult(const std::string& transaction, bool success, bool cancelled) {
    Log("wechat social share result:" + transaction + " suc:" + (success ? "True" : "False"));
    const SocialResponseState state = success     ? SocialResponseState::Success
                                      : cancelled ? SocialResponseState::Cancel
                                                  : SocialResponseState::Fail;
    // Each entry is answered once: a repeated answer finds nothing.
    for (auto [map, type] : {std::pair{&m_shareCallbackWechat, SocialType::WeChat},
                             std::pair{&m_shareCallbackWechatMonents, SocialType::WeChatMoments}}) {
        const auto found = map->find(transaction);
        if (found == map->end()) continue;
        ShareResultDelegate callback = std::move(found->second);
        map->erase(found);
        if (callback) callback(state, type, {});
    }
}

namespace SDK {

namespace {
AppStatic<ZuvWeChat> wechat;
AppStatic<ZuvFacebookAPI> facebook;
}  // namespace

ZuvWeChat& ZuvWeChat::instance() {
    return *wechat;
}

void ZuvWeChat::SendImageToWeChat(const std::string& transaction, const std::string& imagePath, bool session) {
    auto message = API::APIMessage::Create(PROTOCOL, "SendImageToWeChat");
    message.property("transaction", transaction).property("imagePath", imagePath).property("isSession", session);
    API::APIDispatcher::instance()->send(message);
}

void ZuvWeChat::Receive_OnShareReuslt(std::string transaction, bool success, bool cancelled) {
    if (OnShareResult) OnShareResult(transaction, success, cancelled);
}

ZuvFacebookAPI& ZuvFacebookAPI::instance() {
    return *facebook;
}

void ZuvFacebookAPI::Register() {
    if (registered) return;
    API::APIDispatcher::instance()->registReceiver(*this, PROTOCOL);
    registered = true;
}

void ZuvFacebookAPI::InitShare() {
    Register();
    auto& dispatcher = *API::APIDispatcher::instance();
    dispatcher.send(API::APIMessage::Create(PROTOCOL, "init"));
    dispatcher.send(API::APIMessage::Create(PROTOCOL, "InitShare"));
}

void ZuvFacebookAPI::InitAnalytics() {
    Register();
    auto& dispatcher = *API::APIDispatcher::instance();
    dispatcher.send(API::APIMessage::Create(PROTOCOL, "init"));
    dispatcher.send(API::APIMessage::Create(PROTOCOL, "InitAnalytics"));
}

void ZuvFacebookAPI::AnalyticsLogEvent(const std::string& event, const Table& data) {
    auto message = API::APIMessage::Create(PROTOCOL, "AnalyticsLogEvent");
    message.property("event", event);
    message.Data["data"] = data;
    API::APIDispatcher::instance()->send(message);
}

void ZuvFacebookAPI::AnalyticsLogSpecialEvent(int eventType, const Table& data) {
    auto message = API::APIMessage::Create(PROTOCOL, "AnalyticsLogSpecialEvent");
    message.Data["eventType"] = eventType;
    message.Data["data"] = data;
    API::APIDispatcher::instance()->send(message);
}

void ZuvFacebookAPI::SharePhoto(const std::string& imagePath, ShareResultDelegate callback) {
    Register();
    auto message = API::APIMessage::Create(PROTOCOL, "SharePhone");
    message.property("image", imagePath);
    const int64_t id = API::APIDispatcher::instance()->send(message);
    pending[id] = std::move(callback);
}

void ZuvFacebookAPI::Receive_ShareResult(SocialResponseState state, std::optional<std::string> error, int64_t msgId) {
    const auto found = pending.find(msgId);
    if (found == pending.end()) return;
    // A share that has only begun, or whose state this side does not know, is still under way: its end follows.
    const bool ended = state == SocialResponseState::Success || state == SocialResponseState::Fail ||
                       state == SocialResponseState::Cancel;
    ShareResultDelegate callback = ended ? std::move(found->second) : found->second;
    if (ended) pending.erase(found);
    Table extra;
    if (error && !error->empty()) extra["error"] = *error;
    if (callback) callback(state, SocialType::Facebook, extra);
}

}  // namespace SDK

}  // namespace Zuv

DEFINE_ZUV_MANAGER(Zuv::SocialManager)
ZUV_SDK_INFO(Zuv::DummySocialSDKInfo)
ZUV_SDK_INFO(Zuv::ShareSocialSDKInfo)
ZUV_SDK_INFO(Zuv::FacebookSocialSDKInfo)
ZUV_SDK_INFO(Zuv::TembrelForumSocialSDKInfo)
ZUV_SDK_INFO(Zuv::WeChatSocialSDKInfo)
ZUV_SDK_INFO(Zuv::MSDKSocialSDKInfo)
ZUV_SDK_INFO(Zuv::InstagramSocialSDKInfo)
