#include <fmt/format.h>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "sdk/engage/share/SocialManager.h"

namespace Zuv::SDK {

namespace {
AppStatic<ZuvShareSocialMessenger> messenger;
AppStatic<ZuvInstagramSocial> instagram;
}  // namespace

ZuvShareSocialMessenger& ZuvShareSocialMessenger::instance() {
    return *messenger;
}

void ZuvShareSocialMessenger::Register() {
    if (registered) return;
    API::APIDispatcher::instance()->registReceiver(*this, PROTOCOL);
    registered = true;
}

void ZuvShareSocialMessenger::InitShare(const ShareSocialSDKInfo& info) {
    Register();
    auto message = API::APIMessage::Create(PROTOCOL, "initShare");
    if (info.QQEnabled) message.property("QQAppId", info.QQAppId).property("QQAppKey", info.QQAppKey);
    if (info.SinaWeiboEnabled) {
        message.property("WeiBoAppKey", info.WeiBoAppKey)
            .property("WeiBoAppSecret", info.WeiBoAppSecret)
            .property("WeiBoURL", info.WeiBoURL);
    }
    if (info.TwitterEnabled) {
        message.property("TwitterKey", info.TwitterKey)
            .property("TwitterSecret", info.TwitterSecret)
            .property("TwitterURL", info.TwitterURL);
    }
    API::APIDispatcher::instance()->send(message);
}

void ZuvShareSocialMessenger::Share(const char* method,
                                    const std::vector<std::pair<const char*, const std::string*>>& parameters) {
    Register();
    auto message = API::APIMessage::Create(PROTOCOL, method);
    for (const auto& [key, value] : parameters) message.property(key, *value);
    API::APIDispatcher::instance()->send(message);
}

void ZuvShareSocialMessenger::ShareToQQ(const std::string& title, const std::string& text, const std::string& imagePath,
                                        const std::string& site, const std::string& titleUrl) {
    Share("shareToQQ",
          {{"title", &title}, {"text", &text}, {"imagePath", &imagePath}, {"site", &site}, {"titleUrl", &titleUrl}});
}

void ZuvShareSocialMessenger::ShareToQZone(const std::string& title, const std::string& text,
                                           const std::string& imagePath, const std::string& site,
                                           const std::string& titleUrl, const std::string& siteUrl) {
    Share("shareToQZone", {{"title", &title},
                           {"text", &text},
                           {"imagePath", &imagePath},
                           {"site", &site},
                           {"titleUrl", &titleUrl},
                           {"siteUrl", &siteUrl}});
}

void ZuvShareSocialMessenger::ShareToSinaWeibo(const std::string& title, const std::string& text,
                                               const std::string& imagePath, const std::string& site,
                                               const std::string& titleUrl) {
    Share("shareToSinaWeibo",
          {{"title", &title}, {"text", &text}, {"imagePath", &imagePath}, {"site", &site}, {"titleUrl", &titleUrl}});
}

void ZuvShareSocialMessenger::ShareToTwitter(const std::string& title, const std::string& text,
                                             const std::string& imagePath, const std::string& site,
                                             const std::string& titleUrl) {
    Share("shareToTwitter",
          {{"title", &title}, {"text", &text}, {"imagePath", &imagePath}, {"site", &site}, {"titleUrl", &titleUrl}});
}

void ZuvShareSocialMessenger::Answer(const std::optional<std::string>& platformName, SocialResponseState state,
                                     const std::string& result) {
    const std::string name = platformName.value_or("");
    const std::pair<const char*, std::pair<SocialType, ShareResultDelegate*>> targets[] = {
        {"QQ", {SocialType::QQ, &ShareQQCallback}},
        {"QZone", {SocialType::QZone, &ShareQZoneCallback}},
        {"SinaWeibo", {SocialType::SinaWeibo, &ShareSinaWeiboCallback}},
        {"Twitter", {SocialType::Twitter, &ShareTwitterCallback}},
    };
    for (const auto& [platform, target] : targets) {
        if (name != platform) continue;
        // A copy: the callback may set a new one.
        if (const ShareResultDelegate callback = *target.second)
            callback(state, target.first, Table{{"result", result}});
        return;
    }
}

void ZuvShareSocialMessenger::Receive_OnShareComplete(std::optional<std::string> platformName) {
    Log::Info("OnShareComplete: platformName = {}", platformName.value_or(""));
    Answer(platformName, SocialResponseState::Success, "Success");
}

void ZuvShareSocialMessenger::Receive_OnShareError(std::optional<std::string> platformName, int32_t action,
                                                   std::optional<std::string> errorMessage) {
    Log::Info("OnShareError: platformName = {}, action = {}, errorMessage = {}", platformName.value_or(""), action,
              errorMessage.value_or(""));
    Answer(platformName, SocialResponseState::Fail, errorMessage.value_or(""));
}

void ZuvShareSocialMessenger::Receive_OnShareCancel(std::optional<std::string> platformName, int32_t action) {
    Log::Info("OnShareCancel: platformName = {}, action = {}", platformName.value_or(""), action);
    Answer(platformName, SocialResponseState::Cancel, "Cancel");
}

ZuvInstagramSocial& ZuvInstagramSocial::instance() {
    return *instagram;
}

void ZuvInstagramSocial::SharePhoto(const std::string& imagePath) {
    if (!registered) {
        API::APIDispatcher::instance()->registReceiver(*this, PROTOCOL);
        registered = true;
    }
    auto message = API::APIMessage::Create(PROTOCOL, "sharePhoto");
    message.property("imagePath", imagePath);
    API::APIDispatcher::instance()->send(message);
}

void ZuvInstagramSocial::Receive_OnShareSuccess(std::optional<std::string> platformName) {
    const std::string name = platformName.value_or("");
    Log::Info("OnShareSuccess: platformName = {}", name);
    const ShareResultDelegate callback = std::exchange(SharePictureCallback, nullptr);
    if (callback && name == EnumName(SocialType::Instagram)) {
        callback(SocialResponseState::Success, SocialType::Instagram, Table{{"result", "Success"}});
    }
}

void ZuvInstagramSocial::Receive_OnShareFail(std::optional<std::string> platformName,
                                             std::optional<std::string> errorMessage) {
    Log::Info("OnShareFail: platformName = {}, errorMessage = {}", platformName.value_or(""),
              errorMessage.value_or(""));
    const ShareResultDelegate callback = std::exchange(SharePictureCallback, nullptr);
    if (callback)
        callback(SocialResponseState::Fail, SocialType::Instagram, Table{{"result", errorMessage.value_or("")}});
}

}  // namespace Zuv::SDK
