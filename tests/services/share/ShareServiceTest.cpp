/*
 * Shares pictures through the share service while playing the native side, following a request
 * down to the JSON it sends and an answer back up to the caller. The fixture writes the share kit
 * settings, and a test that needs other kits rewrites them before it first asks for the service.
 * Outgoing messages are read from what the bridge recorded, and answers are pushed in through the
 * dispatcher, tied to their share by an id taken from the sent message. Results show in the
 * caller's callback, in the service's events and in a record file, which is read after some frames
 * have been stepped.
 */
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "data/config/InGameConfig.h"
#include "engine/core/Errors.h"
#include "engine/render/Bitmaps.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "sdk/core/BridgeTest.h"
#include "sdk/engage/share/SocialManager.h"
#include "services/share/ShareService.h"

namespace {

using namespace ZarnService::Social;

// The records are spliced in as the elements of a JSON array, so several need commas between them
// and none may end with one. They sit under the Android list, beside the platform number the rest
// of the text gives.
std::string SocialSettings(const std::string& records) {
    return R"({"$type": "Zuv.BaseManager.SaveHelper", "platform": 2, "region": 0,
  "sdks": {"$type": "Zuv.BaseManager.PlatformSDKs",
    "Android": {"$type": "Zuv.BaseManager.SDKInfoList", "$values": [)" +
           records + R"(]}}, "customDic": {"$type": "Zuv.ConfigDic"}})";
}

class Sharing : public BridgeTest {
protected:
    Sharing() {
        side->silent = true;
        // One kit is switched on and one is listed but off, so tests can tell an active record
        // from an inactive one. Facebook has no record here, so a test that needs it to be served
        // writes its own settings.
        WriteAsset("Zuv/SocialManagerConfig.txt",
                   SocialSettings(R"({"$type": "Zuv.WeChatSocialSDKInfo", "IsActive": true},
                                     {"$type": "Zuv.MSDKSocialSDKInfo", "IsActive": false})"));
    }

    // Safe to call repeatedly within a test: asking for the kind already in use keeps the same
    // object, so references from earlier calls stay valid. After a switch to another kind it
    // brings the ZUV service back.
    ShareService& Service() {
        ShareServiceMgr::Instance().InitService(ServiceEnum::ZUV);
        return *ShareServiceMgr::Instance().Service();
    }

    static ZarnShareContent Content(ZarnSocialType target, ShareLocaltion place = ShareLocaltion::ShareBox) {
        ZarnShareContent content;
        // One byte differs from the blank rest, and width and height differ too, so a picture
        // written with its sides swapped would fail the size check after decoding.
        content.shareImg = Bitmaps::Blank({4, 3});
        content.shareImg.pixels[0] = 200;
        content.title = "Come and hunt";
        content.localtion = place;
        content.socialType = target;
        return content;
    }

    // The messages of that method sent since the start.
    std::vector<boost::json::object> SentOf(std::string_view method) {
        // The messages are parsed into copies, kept in the order they were sent, so a result stays
        // usable after further sends. Every message must have an "@MET" string, or the parse
        // helper throws and the test fails.
        std::vector<boost::json::object> found;
        for (const auto& text : side->sent) {
            auto object = boost::json::parse(text).as_object();
            if (object.at("@MET").as_string() == method) found.push_back(object);
        }
        return found;
    }

    // The transaction is copied from the sent message because that is what ties an answer to its
    // share. "cancelled" stays false, so a failure here is a plain failure and not the player
    // backing out.
    void AnswerWeChat(const boost::json::object& sent, bool success) {
        Dispatcher().OnReceiveMsg(R"({"@PRTO":"com.zuv.wechat","@MET":"OnShareReuslt","@MID":90,"transaction":")" +
                                  std::string{sent.at("transaction").as_string()} + R"(","success":)" +
                                  (success ? "true" : "false") + R"(,"cancelled":false})");
    }

    // Reads the file anew at each call, so lines booked since the last call show up. The text ends
    // with a line break, which leaves an empty last element: two booked lines give a size of 3.
    std::vector<std::string> RecordLines() {
        return Split(DataFolder::Read(ShareService::RecordFile).value_or(""), '\n');
    }
};

// A record line holds the time, the place and the event. For a share box, place 0, the start ends
// in ",0,0" and the success in ",0,1", which is how the checks below tell them apart.
TEST_F(Sharing, AShareBoxShareWritesThePictureBooksItsStartAndPaysOnce) {
    int answers = 0;
    int began = 0;
    ShareService::OnBeginShareEvent().Add(Unowned, [&](const ZarnShareContent&) { ++began; });
    std::optional<ShareResponse> response;
    Service().ShareContent(Content(ZarnSocialType::WeChat), {Unowned, [&](ShareResponse answer) {
                                                                 ++answers;
                                                                 response = answer;
                                                             }});
    EXPECT_EQ(began, 1);
    // Nothing has been stepped yet: the begin event, the picture file and the message must all be
    // there when ShareContent returns.
    const auto sends = SentOf("SendImageToWeChat");
    ASSERT_EQ(sends.size(), 1u);
    const std::string path{sends[0].at("imagePath").as_string()};
    EXPECT_TRUE(path.ends_with("ShareImg_ShareBox.png"));
    const auto png = Files::Read(path);
    ASSERT_TRUE(png);
    const auto picture = Bitmaps::Decode(AsBytes(*png));
    ASSERT_TRUE(picture) << "a real PNG";
    EXPECT_EQ(picture->size, (Vec2i{4, 3}));
    EXPECT_EQ(sends[0].at("isSession"), true);

    Step();
    // The day is taken right after the share and compared as a prefix, since the time of day in
    // the line cannot be known exactly.
    const std::string today = DateTime::Now().ToString("yyyy-MM-dd");
    ASSERT_GE(RecordLines().size(), 1u);
    EXPECT_TRUE(RecordLines()[0].starts_with(today));
    EXPECT_TRUE(RecordLines()[0].ends_with(",0,0")) << RecordLines()[0];

    AnswerWeChat(sends[0], true);
    // The first answer takes the share off the waiting list, so the same transaction finds nothing
    // the second time. The count of pending shares at the end confirms that no entry is left
    // behind.
    AnswerWeChat(sends[0], true);
    EXPECT_EQ(answers, 1) << "a repeated answer pays once";
    ASSERT_TRUE(response);
    EXPECT_EQ(response->respone, SocialResponseState::Success);
    EXPECT_EQ(response->socialType, ZarnSocialType::WeChat);
    Step(3);
    ASSERT_EQ(RecordLines().size(), 3u) << "two lines and the end of the last";
    EXPECT_TRUE(RecordLines()[1].ends_with(",0,1"));
    EXPECT_EQ(Zuv::SocialManager::instance()->PendingWeChatShares(), 0u);
}

TEST_F(Sharing, TwoWeChatSharesInOneSecondWaitUnderTheirOwnIds) {
    std::vector<SocialResponseState> answers;
    // Both shares start with no frame between them, so an id drawn from the clock alone could come
    // out the same for both, and one caller would lose its answer.
    for (int at = 0; at < 2; ++at)
        Service().ShareContent(Content(ZarnSocialType::TembrelForum),
                               {Unowned, [&](ShareResponse answer) { answers.push_back(answer.respone); }});
    const auto sends = SentOf("SendImageToWeChat");
    ASSERT_EQ(sends.size(), 2u) << "a forum share goes to WeChat";
    EXPECT_NE(sends[0].at("transaction"), sends[1].at("transaction"));
    // Answered in reverse order on purpose. The failure belongs to the second share and arrives
    // first, so matching by order of sending would hand it to the wrong caller.
    AnswerWeChat(sends[1], false);
    AnswerWeChat(sends[0], true);
    EXPECT_EQ(answers, (std::vector{SocialResponseState::Fail, SocialResponseState::Success}));
}

TEST_F(Sharing, ATargetThatNoActiveRecordTakesFailsAtOnce) {
    std::optional<ShareResponse> response;
    // The fixture's settings have no Facebook record, so the failure comes back within this call
    // and no message has to be answered.
    Service().ShareContent(Content(ZarnSocialType::Facebook),
                           {Unowned, [&](ShareResponse answer) { response = answer; }});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->respone, SocialResponseState::Fail);
    Step(2);
    ASSERT_GE(RecordLines().size(), 2u);
    // The failure is the second line: a share that nobody takes is still booked as begun before it
    // is booked as failed, with event 2.
    EXPECT_TRUE(RecordLines()[1].ends_with(",0,2")) << "booked as a failure";
}

// Where the Facebook share sheet never answers, the caller hears a success at once and the late answer changes
// nothing; without a caller nothing is shared.
TEST_F(Sharing, AFacebookShareOnAnIOS13DeviceSucceedsAtOnce) {
    WriteAsset("Zuv/SocialManagerConfig.txt",
               SocialSettings(R"({"$type": "Zuv.FacebookSocialSDKInfo", "IsActive": true})"));
    // The device check is a replaceable function, which lets the test stand in for such a device
    // on any machine.
    ZuvShareService::IsIOS13Device() = [] { return true; };
    int shareEvents = 0;
    ShareService::OnShareEvent().Add(Unowned, [&](const ZarnShareContent&, const ShareResponse& answer) {
        ++shareEvents;
        EXPECT_EQ(answer.respone, SocialResponseState::Success);
    });
    // With an empty callback the service stops before sending. It raises no share event either,
    // since the count below is 1 after both calls.
    Service().ShareContent(Content(ZarnSocialType::Facebook), {});
    EXPECT_TRUE(SentOf("SharePhone").empty());

    std::vector<SocialResponseState> answers;
    Service().ShareContent(Content(ZarnSocialType::Facebook),
                           {Unowned, [&](ShareResponse answer) { answers.push_back(answer.respone); }});
    EXPECT_EQ(answers, std::vector{SocialResponseState::Success});
    EXPECT_EQ(shareEvents, 1);
    const auto sends = SentOf("SharePhone");
    // The share sheet is still opened although the caller has its success already; just the
    // sheet's own answer no longer counts.
    ASSERT_EQ(sends.size(), 1u);
    // The sheet's answer names its request by the "@MID" of the sent message, written as text in
    // "msgId". Without the right id the answer would be ignored for the wrong reason and the test
    // would prove nothing.
    Dispatcher().OnReceiveMsg(R"({"@PRTO":"com.zuv.facebook","@MET":"ShareResult","state":"2","msgId":")" +
                              boost::json::serialize(sends[0].at("@MID")) + R"("})");
    EXPECT_EQ(answers.size(), 1u);
    Step(3);
    const auto lines = RecordLines();
    EXPECT_EQ(std::ranges::count_if(lines, [](const std::string& line) { return line.ends_with(",0,2"); }), 0)
        << "the late answer is not booked";
}

// Traced through: states "0" and "9" each give the caller 0 and book event 3, then "1" gives 1 and
// books event 1. With the start in front that makes three answers and four lines, and the final
// "2" adds to neither.
TEST_F(Sharing, AFacebookShareThatHasBegunStillHearsItsEnd) {
    WriteAsset("Zuv/SocialManagerConfig.txt",
               SocialSettings(R"({"$type": "Zuv.FacebookSocialSDKInfo", "IsActive": true})"));
    std::vector<int> answers;
    Service().ShareContent(Content(ZarnSocialType::Facebook), {Unowned, [&](ShareResponse answer) {
                                                                   answers.push_back(static_cast<int>(answer.respone));
                                                               }});
    const auto sends = SentOf("SharePhone");
    ASSERT_EQ(sends.size(), 1u);
    const auto say = [&](const std::string& state) {
        Dispatcher().OnReceiveMsg(R"({"@PRTO":"com.zuv.facebook","@MET":"ShareResult","state":")" + state +
                                  R"(","msgId":")" + boost::json::serialize(sends[0].at("@MID")) + R"("})");
    };
    say("0");
    say("9");  // No state the game knows: the share is still under way.
    say("1");
    say("2");  // The share has ended: a later answer finds nothing.
    EXPECT_EQ(answers, (std::vector<int>{0, 0, 1}));
    Step(5);
    const auto lines = RecordLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_TRUE(lines[0].ends_with(",0,0"));
    EXPECT_TRUE(lines[1].ends_with(",0,3"));
    EXPECT_TRUE(lines[2].ends_with(",0,3"));
    EXPECT_TRUE(lines[3].ends_with(",0,1"));
}

TEST_F(Sharing, TheOfferFollowsTheRecentSharesAndSurvivesBadLinesAndSettings) {
    const std::string now = (DateTime::Now() - TimeSpan::FromHours(2)).ToString();
    std::string file;
    for (int at = 0; at < 5; ++at) file += now + ",0,0\n";
    // Six lines are kept: the five above and the one ending in ",1,1". The garbage is dropped, and
    // the last record lies behind the empty line made by the double line break, so it is not
    // reached.
    file += "garbage\n" + now + ",1,1\n\n" + now + ",0,0\n";
    // Written before the service is first asked for, so that the log it loads is this one.
    DataFolder::Write(ShareService::RecordFile, file);
    ShareService& service = Service();
    EXPECT_EQ(service.DoneLog().size(), 6u) << "a bad line is skipped and reading stops at the empty one";
    struct Case {
        std::string setting;
        bool shown;
    };
    // A setting is a window in hours, then the rates for none, one, two and more recent shares,
    // the last rate serving any higher count. The records are two hours old: inside 48 hours,
    // outside 1. Rates of 100 and 0 make the outcome certain whatever number is rolled.
    for (const Case& row : std::vector<Case>{{"48,100", true},     // one rate, always above the roll
                                             {"48,100,0", false},  // six shares in the window reach the 0
                                             {"48,oops", false},   // the default: six shares reach its 0
                                             {"", false},
                                             {"1,100,0", true}})  // none in the last hour: the first rate
        EXPECT_EQ(service.CanPresentShareBox(row.setting), row.shown) << row.setting;
}

// A record's numbers come from the disk: one that no share can have booked makes the line unreadable, rather than
// turning into a place beyond the enumeration or a number that does not fit.
TEST_F(Sharing, ARecordWithANumberOutOfRangeOrNotWholeIsUnreadable) {
    const std::string when = DateTime::Now().ToString();
    // The first number is the place and the second the event. A place must be 0 to 2, so 3 is
    // refused, while an event may be any whole number that fits 32 bits: 2147483648 is one too
    // many.
    for (const char* numbers :
         {"nan,0", "inf,0", "-1,0", "3,0", "1.5,0", "1e300,0", "0,nan", "0,-inf", "0,1e10", "0,2147483648", "0,0.5"}) {
        EXPECT_THROW(ShareLogInfo{when + "," + numbers}, FormatError) << numbers;
    }
    // 2 is the highest place accepted, and a negative event is fine, so the two columns are
    // checked against different ranges.
    const ShareLogInfo read{when + ",2,-7"};
    EXPECT_EQ(read.localtion, ShareLocaltion::undefine);
    EXPECT_EQ(read.eventType, -7) << "an event of another kind is kept and counts for nothing";
    EXPECT_EQ(ShareLogInfo{when + ",1.0,4e0"}.eventType, 4) << "a whole number written another way";
}

TEST_F(Sharing, ThePlainServiceAnswersSuccessAndTargetsFollowTheBuild) {
    // The plain kind reaches no share kit and reports success within the call, so callers need no
    // special case for it.
    ShareServiceMgr::Instance().InitService(ServiceEnum::NULL_);
    std::optional<ShareResponse> response;
    ShareServiceMgr::Instance().Service()->ShareContent(Content(ZarnSocialType::QQ),
                                                        {Unowned, [&](ShareResponse answer) { response = answer; }});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->respone, SocialResponseState::Success);

    ShareService& service = Service();
    // The region is looked up at each question and not when the service is made: the same object
    // answers differently after the change further down.
    InGameConfig::Config().mShareType = InGameConfig::ShareType::国内;
    EXPECT_TRUE(service.IsSocailTypeAvailable(ZarnSocialType::QQ));
    EXPECT_FALSE(service.IsSocailTypeAvailable(ZarnSocialType::Facebook)) << "a domestic build";
    EXPECT_TRUE(Zuv::SocialManager::instance()->IsSocailTypeAvailable(Zuv::SocialType::QZone))
        << "an inactive MSDK record still serves its targets";
    InGameConfig::Config().mShareType = InGameConfig::ShareType::海外;
    EXPECT_FALSE(service.IsSocailTypeAvailable(ZarnSocialType::QQ));
    // Facebook is offered although the settings hold no record for it. The service goes by region
    // and needs some kit to be active, so being offered does not promise that a share will be
    // taken.
    EXPECT_TRUE(service.IsSocailTypeAvailable(ZarnSocialType::Facebook));
    ShareService* first = &service;
    EXPECT_EQ(&Service(), first) << "the same kind keeps its service";
}

TEST_F(Sharing, WithNoShareKitSwitchedOnNoTargetIsOffered) {
    WriteAsset("Zuv/SocialManagerConfig.txt",
               SocialSettings(R"({"$type": "Zuv.MSDKSocialSDKInfo", "IsActive": false})"));
    ShareService& service = Service();
    // Both regions are tried so that neither can be the reason for a refusal; what is left is the
    // lack of an active record.
    for (const auto region : {InGameConfig::ShareType::国内, InGameConfig::ShareType::海外}) {
        InGameConfig::Config().mShareType = region;
        for (const auto target : {ZarnSocialType::QQ, ZarnSocialType::WeChat, ZarnSocialType::Facebook})
            EXPECT_FALSE(service.IsSocailTypeAvailable(target)) << EnumName(target);
    }
}

}  // namespace
