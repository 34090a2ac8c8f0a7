/*
 * Gives the samples one way to list, draw and press their buttons, then puts a set of services
 * through it. The base hooks Draw to the overlay on the first frame; Draw asks the virtual Buttons
 * for a fresh list each time, so a label shows the state of that moment, and Press runs the same
 * actions by label. A sample sets its service up in OnCreate or from a button, and answers go to
 * the log or into fields that a later list can read.
 */
#include "devtools/samples/EngageSamples.h"

#include <fmt/format.h>

#include <filesystem>

#include "devtools/samples/SampleSettings.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Bitmaps.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "sdk/core/AppIdentity.h"
#include "sdk/core/JsonHelper.h"
#include "sdk/core/config/ConfigureService.h"
#include "sdk/core/web/ServiceClients.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"
#include "sdk/engage/push/NotificationManager.h"

DEFINE_COMPONENT(EngageSample)
DEFINE_COMPONENT(GATest, GALogEventWithData, GALogUserData, AutoLog, GATransactionLog, GAExceptionLog, StartSession,
                 EndSession, GARegisterSuperProperty, GAUnregisterSuperProperty)
DEFINE_COMPONENT(GATestSpecialEvent)
DEFINE_COMPONENT(NotificationTest)
DEFINE_COMPONENT(socialShareTest)
DEFINE_COMPONENT(RedeemSample)
DEFINE_COMPONENT(WeChatRedeem, OpenLoginScene, OpenWeChat, GetReward)
DEFINE_COMPONENT(ConfigureServiceSample)

using namespace Zuv;

// The list is a fresh copy, so the action may change the state it was built from. The first entry
// with an equal label runs and the search stops there; a label must match in full, state included,
// as in "Auto log: off".
bool EngageSample::Press(const std::string& label) {
    for (auto& [text, action] : Buttons()) {
        if (text != label) continue;
        action();
        return true;
    }
    return false;
}

void EngageSample::OnFirstFrame() {
    // Draw is virtual, so the pointer reaches a sample's own Draw, such as AdSample's. A sample
    // that overrides this method must call it, or its buttons are not hooked to the overlay.
    Graphics::OnOverlay().Add(this, &EngageSample::Draw);
}

void EngageSample::Draw() {
    const Vec2 size = ButtonSize();
    // Each button starts 8 below the end of the one before: with a height of 75 they begin at 8,
    // 91 and 174, with a height of 100 at 8, 116 and 224.
    float y = 8;
    for (auto& [label, action] : Buttons()) {
        IMGUIHelper::DrawButton(label, action, size.x, size.y, {8, y});
        y += size.y + 8;
    }
}

void GATest::OnCreate() {
    ServiceHelper::Init(SampleSettings::Get().testUserId, "", "", "", "");
    ZuvAnalytics::InitSDKs({});
}

void GATest::OnStep() {
    // Counts only while switched on. The count restarts at 0 and drops the excess: with steps of
    // 0.3 and a limit of 2, the seventh step reaches 2.1 and logs, so the events come 2.1 apart. A
    // limit of 0 logs on every step.
    if (autofirelogTime < 0) return;
    autofirelogTime += Time::DeltaTime;
    if (autofirelogTime < fireescapetime) return;
    GALogEventWithData();
    autofirelogTime = 0;
}

void GATest::GALogEventWithData() {
    Log::Info("GALOG 'Fire a log'");
    ZuvAnalytics::LogEvent("Ad", "UseConfig", "China", 0, Table{{"ConfigVer", "3.2.1"}});
}

void GATest::GALogUserData() {
    ZuvAnalytics::LogUserData(20, "Male", SampleSettings::Get().testUserId, "1.1");
}

void GATest::AutoLog() {
    // Switching on starts at 0, so the first event comes after a full wait; switching off goes
    // back to -1 and loses what had been counted.
    autofirelogTime = autofirelogTime < 0 ? 0 : -1;
}

void GATest::GATransactionLog() {
    ZuvAnalytics::LogTransaction("testItem", "transIDTest", "com.zuv.test.item.01", 10, "CNY");
}

void GATest::GAExceptionLog() {
    ZuvAnalytics::LogException("ExceptionTest-" + DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss"), true, "Test",
                               std::nullopt);
}

void GATest::StartSession() {
    ZuvAnalytics::StartSession("testuser");
}

void GATest::EndSession() {
    ZuvAnalytics::EndSession("testuser");
}

std::vector<EngageSample::Entry> GATest::Buttons() {
    return {{"Log event", [this] { GALogEventWithData(); }},
            {"Log user data", [this] { GALogUserData(); }},
            {autofirelogTime < 0 ? "Auto log: off" : "Auto log: on", [this] { AutoLog(); }},
            {"Log transaction", [this] { GATransactionLog(); }},
            {"Log exception", [this] { GAExceptionLog(); }},
            {"Start session", [this] { StartSession(); }},
            {"End session", [this] { EndSession(); }}};
}

std::vector<EngageSample::Entry> GATestSpecialEvent::Buttons() {
    // Wraps an event and its data in an action. Both are captured by value, because the entries
    // outlive this call and its arguments.
    const auto special = [](AnalyticsSpecialEvent event, Table data) {
        return [event, data] { ZuvAnalytics::LogSpecialEvent(event, data); };
    };
    return {
        {"Init", [] { ZuvAnalytics::InitSDKs({}); }},
        {"AchieveLevel", special(AnalyticsSpecialEvent::AchieveLevel, {{"level", "testLevel"}})},
        {"Ad Click", special(AnalyticsSpecialEvent::AdClick, {{"adType", "testAdType"}})},
        {"Ad Impression", special(AnalyticsSpecialEvent::AdImpression, {{"adType", "testAdType"}})},
        {"Complete Tutorial", special(AnalyticsSpecialEvent::CompletedTutorial,
                                      {{"contentData", "testData"}, {"contentId", "testId"}, {"success", true}})},
        {"Unlock Achievement", special(AnalyticsSpecialEvent::UnlockedAchievement, {{"description", "test"}})},
        {"RegisterSuperProperty",
         [] {
             ZuvAnalytics::RegistSuperProperty({{"devtest", true}});
         }},
        {"UnRegisterSuperProperty", [] { ZuvAnalytics::UnregisterSuperProperty({"devtest"}); }},
        {"LogTestEvent", [] { ZuvAnalytics::LogEvent("TestCategory", "SuperPrpertyTest", "test", 0); }},
    };
}

void NotificationTest::OnCreate() {
    const SampleSettings settings = SampleSettings::Get();
    ServiceHelper::Init(settings.pushUserId, settings.pushUserToken, "", "", "");
    NotificationManager::instance()->Init(
        [](auto, ResultEnum result, const Table&) { Log::Info("{}", EnumName(result)); });
}

void socialShareTest::OnCreate() {
    // With a side of 256 both coordinates run from 0 to 255 and fit a byte; a larger picture would
    // wrap and repeat the gradient. The pixel at 255, 0 gets 255 in byte 0 and 0 in byte 2; byte 1
    // keeps what Blank put there, and byte 3 is 255 throughout.
    constexpr int Side = 256;
    Bitmap picture = Bitmaps::Blank({Side, Side});
    for (int j = 0; j < Side; ++j) {
        for (int i = 0; i < Side; ++i) {
            uint8_t* pixel = &picture.pixels[Bitmaps::Offset(picture, i, j)];
            pixel[0] = static_cast<uint8_t>(i);
            pixel[2] = static_cast<uint8_t>(j);
            pixel[3] = 255;
        }
    }
    const std::filesystem::path folder = DataFolder::Path() / "Cache";
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error. A folder that could
    // not be made shows up below, when the picture cannot be written.
    std::filesystem::create_directories(folder, ignored);
    imagePath = (folder / "TestShareImage.png").string();
    if (!Bitmaps::SavePng(picture, imagePath)) Log::Warning("The test picture could not be written");
}

void socialShareTest::Share(Kind kind, SocialType type, const Table& extra) {
    const SampleSettings settings = SampleSettings::Get();
    // A share answers after the sample's scene may have gone: the answer lapses with the sample.
    const Callback<SocialResponseState, SocialType, const Table&> answer{
        this, [this](SocialResponseState state, SocialType target, const Table& data) {
            const std::string text = JsonHelper::Compact(data);
            SocialManager::Log("Share Result" + EnumName(state) + ", " + EnumName(target) + ", " + text);
            m_shareResult = EnumName(target) + " -> " + EnumName(state) + ", \ndata -> " + text;
        }};
    SocialManager& social = *SocialManager::instance();
    // The three contents differ in a few fields: the image sends the settings' title as its site
    // and has no Title, the structure has both a Title and a site, the link a Title alone. The
    // picture, the address and extra go into each of them.
    switch (kind) {
        case Kind::Image: {
            m_shareResult = "none";
            ShareImageContent content;
            content.text = fmt::format("这是一条分享到{}的测试内容", EnumName(type));
            content.imagePath = imagePath;
            content.site = settings.shareTitle;
            content.url = settings.shareLink;
            content.extra = extra;
            return social.ShareImage(type, content, answer);
        }
        case Kind::Structure: {
            ShareStructureContent content;
            content.Title = "游戏名称";
            content.site = "游戏站点";
            content.text = fmt::format("这是一条分享到{}的结构化测试内容", EnumName(type));
            content.imagePath = imagePath;
            content.extra = extra;
            content.url = settings.shareLink;
            return social.ShareStructure(type, content, answer);
        }
        case Kind::Link: {
            ShareLinkContent content;
            content.Title = "游戏名称";
            content.text = fmt::format("这是一条分享到{}的测试链接", EnumName(type));
            content.imagePath = imagePath;
            content.extra = extra;
            content.url = settings.shareLink;
            return social.ShareLink(type, content, answer);
        }
    }
}

std::vector<EngageSample::Entry> socialShareTest::Buttons() {
    std::vector<Entry> entries{
        {"初始化SocialManager", [this] {
             // The answer may come without a record, hence the empty name in the log. Each answer
             // fetches the list anew, and the share buttons appear once it is no longer empty.
             const auto done = [this](auto record, ResultEnum result, const Table& extra) {
                 SocialManager::Log("Init result " + (record ? record->GetName() : "") + " " + EnumName(result) + " " +
                                    JsonHelper::Compact(extra));
                 m_sdkinfoes = SocialManager::instance()->GetCurrentSDKInfos();
             };
             SocialManager::instance()->Init(Callback<SocialManager::InfoPtr, ResultEnum, const Table&>{this, done});
         }}};
    // Returning here keeps the remainder below from dividing by zero. The index may stem from a
    // longer list: 4 with three records becomes 1.
    if (m_sdkinfoes.empty()) return entries;
    m_index %= static_cast<int32_t>(m_sdkinfoes.size());
    entries.emplace_back("切换SDK： " + m_sdkinfoes[m_index]->GetName(),
                         [this] { m_index = (m_index + 1) % static_cast<int32_t>(m_sdkinfoes.size()); });
    // extra is copied into the action, as the tables below are locals that end with this call.
    const auto image = [this](SocialType type, Table extra = {}) {
        return [this, type, extra] { Share(Kind::Image, type, extra); };
    };
    // Both tables serve the WeChat and Moments targets of the MSDK record; the BigPhoto shares
    // take the one with the added mediaAction.
    const Table invite{{"mediaTagName", "MSG_INVITE"}, {"messageExt", ""}};
    Table inviteJump = invite;
    inviteJump["mediaAction"] = "WECHAT_SNS_JUMP_URL";
    // The record's name picks the share buttons by exact match. A record with another name leaves
    // just the two entries above, start and switch.
    const std::string name = m_sdkinfoes[m_index]->GetName();
    if (name == "ShareSocialSDKInfo") {
        entries.emplace_back("Share QQ", image(SocialType::QQ));
        entries.emplace_back("Share QQ zone", image(SocialType::QZone));
        entries.emplace_back("Share weibo", image(SocialType::SinaWeibo));
        entries.emplace_back("Share Twitter", image(SocialType::Twitter));
    } else if (name == "FacebookSocialSDKInfo") {
        entries.emplace_back("Share facebook", image(SocialType::Facebook));
    } else if (name == "WeChatSocialSDKInfo") {
        entries.emplace_back("Share Wechat", image(SocialType::WeChat));
        entries.emplace_back("Share wechat moment", image(SocialType::WeChatMoments));
    } else if (name == "MSDKSocialSDKInfo") {
        const auto as = [this](Kind kind, SocialType type, Table extra = {}) {
            return [this, kind, type, extra] { Share(kind, type, extra); };
        };
        entries.emplace_back("Share to QQ by BigPhoto", image(SocialType::QQ));
        entries.emplace_back("Share to QZone by BigPhoto", image(SocialType::QZone));
        entries.emplace_back("Share to WeChat by BigPhoto", image(SocialType::WeChat, inviteJump));
        entries.emplace_back("Share to WeChat Moments by BigPhoto", image(SocialType::WeChatMoments, inviteJump));
        entries.emplace_back("Share to QQ by Structure", as(Kind::Structure, SocialType::QQ));
        entries.emplace_back("Share to QZone by Structure", as(Kind::Structure, SocialType::QZone));
        entries.emplace_back("Share to WeChat by Structure", as(Kind::Structure, SocialType::WeChat, invite));
        entries.emplace_back("Share to WeChat by Link", as(Kind::Link, SocialType::WeChat, invite));
        entries.emplace_back("Share to WeChat Moments by Link", as(Kind::Link, SocialType::WeChatMoments, invite));
    } else if (name == "InstagramSocialSDKInfo") {
        entries.emplace_back("Share to Instagram", image(SocialType::Instagram));
    }
    return entries;
}

void RedeemSample::OnCreate() {
    ServiceHelper::Init(SampleSettings::Get().testUserId, "", "", "", "");
    RedeemService::Init();
    RedeemService::DoRedeemToInfo(SampleSettings::Get().redeemCode,
                                  [](const std::string& result, const std::optional<RedeemService::RedeemInfo>& info) {
                                      // Both conditions are needed: info is dereferenced here, and
                                      // an "OK" without one is logged as a failure.
                                      if (result == "OK" && info) return Log::Info("redeem suc:{}", info->code.content);
                                      Log::Info("redeem failed:");
                                  });
}

void WeChatRedeem::OpenLoginScene() {
    // The check comes first, so that without such a scene the sample logs a warning and stays
    // where it is.
    if (Scene::Exists("LoginSampleV2")) return Scene::Load("LoginSampleV2");
    Log::Warning("There is no sign-in sample scene");
}

void WeChatRedeem::OpenWeChat() {
    // The desktop has no messenger app to hand the scanner link to.
    Log::Info("Open weixin://scanqrcode");
}

void WeChatRedeem::GetReward() {
    // A set assignmentUrl is used as it stands and leaves the redeem service alone. Otherwise that
    // service is started first, as its address is read next; one closing slash is dropped, so
    // "host/" and "host" both give "host/redeem/assignment".
    std::string url = assignmentUrl;
    if (url.empty()) {
        RedeemService::Init();
        url = RedeemService::finalurl();
        if (url.ends_with('/')) url.pop_back();
        url += "/redeem/assignment";
    }
    AssignmentService::Init(url);
    AssignmentService::GetAssignment([](const std::string& result, const auto& assignments) {
        Log::Info("GetAssignment result:{}", result);
        if (result != "OK" || !assignments) return;
        std::vector<std::string> ids;
        for (const AssignmentService::AssignmentInfo& assignment : *assignments) {
            Log::Info("{}", assignment.Content);
            ids.push_back(assignment.AssignmentID);
            AssignmentService::MarkAssignments(ids, {});
        }
    });
}

std::vector<EngageSample::Entry> WeChatRedeem::Buttons() {
    return {{"Sign-in sample", [this] { OpenLoginScene(); }},
            {"Open WeChat", [this] { OpenWeChat(); }},
            {"Get reward", [this] { GetReward(); }}};
}

void ConfigureServiceSample::OnCreate() {
    ConfigureService::Init();
    // The text is optional: when none comes, the line reads "config:" with nothing after it.
    ConfigureService::GetConfigDataAsync(ConfigureEnum::AdMediationConfig, "xxx")
        .Then([](const ConfigureService::Text& text) { Log::Info("config:{}", text.value_or("")); });
}
