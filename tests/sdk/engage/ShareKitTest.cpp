#include "sdk/core/BridgeTest.h"
#include "sdk/engage/share/SocialManager.h"

namespace {

using namespace Zuv;
using SDK::ZuvInstagramSocial;
using SDK::ZuvShareSocialMessenger;

class ShareKitTest : public BridgeTest {
protected:
    ShareKitTest() { side->silent = true; }

    // What went to the native side, without the message ids; the order of keys aside.
    std::vector<boost::json::object> Sent() const {
        std::vector<boost::json::object> out;
        for (const std::string& text : side->sent) {
            auto object = JsonHelper::Parse(text).as_object();
            object.erase("@MID");
            out.push_back(std::move(object));
        }
        return out;
    }
    static std::vector<boost::json::object> Objects(const std::vector<std::string>& texts) {
        std::vector<boost::json::object> out;
        for (const auto& text : texts) out.push_back(JsonHelper::Parse(text).as_object());
        return out;
    }
    static ShareResultDelegate Into(std::vector<std::string>& answers) {
        return [&answers](SocialResponseState state, SocialType type, const Table& data) {
            answers.push_back(EnumName(type) + " " + std::to_string(static_cast<int>(state)) + " " +
                              JsonHelper::Compact(data));
        };
    }
    static void Say(const std::string& protocol, const std::string& rest) {
        Dispatcher().OnReceiveMsg(R"({"@PRTO":")" + protocol + R"(",)" + rest + "}");
    }
};

TEST_F(ShareKitTest, TheKitGetsTheEnabledTargetsCredentialsAndEachShare) {
    ShareSocialSDKInfo info;
    info.QQEnabled = true;
    info.QQAppId = "qq-id";
    info.QQAppKey = "qq-key";
    info.TwitterKey = "left out: Twitter is not enabled";
    auto& kit = ZuvShareSocialMessenger::instance();
    kit.InitShare(info);
    kit.ShareToQZone("T", "x", "/a.png", "S", "https://t", "https://s");
    EXPECT_EQ(Sent(),
              Objects({R"({"@PRTO":"com.zuv.mob.share","@MET":"initShare","QQAppId":"qq-id","QQAppKey":"qq-key"})",
                       R"({"@PRTO":"com.zuv.mob.share","@MET":"shareToQZone","title":"T","text":"x",)"
                       R"("imagePath":"/a.png","site":"S","titleUrl":"https://t","siteUrl":"https://s"})"}));
}

TEST_F(ShareKitTest, EachPlatformsAnswerReachesItsOwnCallbackWhichStays) {
    auto& kit = ZuvShareSocialMessenger::instance();
    std::vector<std::string> qq, twitter;
    kit.ShareQQCallback = Into(qq);
    kit.ShareTwitterCallback = Into(twitter);
    kit.ShareToQQ("T", "x", "/a.png", "S", "https://t");  // registers for the answers
    Say(ZuvShareSocialMessenger::PROTOCOL, R"("@MET":"OnShareComplete","platformName":"QQ")");
    Say(ZuvShareSocialMessenger::PROTOCOL,
        R"("@MET":"OnShareError","platformName":"Twitter","action":"9","errorMessage":"no network")");
    Say(ZuvShareSocialMessenger::PROTOCOL, R"("@MET":"OnShareCancel","platformName":"QQ","action":"1")");
    Say(ZuvShareSocialMessenger::PROTOCOL, R"("@MET":"OnShareComplete","platformName":"Line")");  // ignored
    EXPECT_EQ(qq, (std::vector<std::string>{R"(QQ 1 {"result":"Success"})", R"(QQ 3 {"result":"Cancel"})"}));
    EXPECT_EQ(twitter, (std::vector<std::string>{R"(Twitter 2 {"result":"no network"})"}));
}

TEST_F(ShareKitTest, APhotoAppAnswerIsHeardOnce) {
    auto& photos = ZuvInstagramSocial::instance();
    std::vector<std::string> answers;
    photos.SharePictureCallback = Into(answers);
    photos.SharePhoto("/pic.png");
    EXPECT_EQ(Sent(), Objects({R"({"@PRTO":"com.zuv.instagram","@MET":"sharePhoto","imagePath":"/pic.png"})"}));
    Say(ZuvInstagramSocial::PROTOCOL, R"("@MET":"OnShareSuccess","platformName":"Other")");
    EXPECT_TRUE(answers.empty()) << "another platform's success";
    photos.SharePictureCallback = Into(answers);
    Say(ZuvInstagramSocial::PROTOCOL, R"("@MET":"OnShareFail","platformName":"Instagram","errorMessage":"gone")");
    Say(ZuvInstagramSocial::PROTOCOL, R"("@MET":"OnShareSuccess","platformName":"Instagram")");
    EXPECT_EQ(answers, std::vector<std::string>{R"(Instagram 2 {"result":"gone"})"});
}

}  // namespace
