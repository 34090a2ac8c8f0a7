/*
 * Checks two login calendars, one for a player's first days and one for a dated event. The shared
 * LoginRewardBook holds the rewards of both, while each player's record counts login dates and
 * marks the days already paid. OnCheckState counts a date, and OnGotReward then looks up the book
 * and pays a day that has been reached. Both depend on the clock, so it is set before they are
 * called.
 */
#include "data/books/login/LoginReward.h"

#include "support/AppTest.h"

using namespace UserLoginReward;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The first line holds the version and an on flag; each entry after it is day, label and value.
// Day 0 appears twice and so pays two goods.
constexpr const char* FirstDays = "3,1\r\n0,coin,100;0,ruby,5;1,Skin,3:12:0;2,coin,300;";
// Version and flag are followed by the start, the end, the number of login days and the name.
constexpr const char* DatedEvent = "4,1,2030:4:2:0:0:0,2030:4:9:0:0:0,2,Spring\r\n0,coin,10;1,CharPeace,2:20;";

class LoginRewardTest : public AppTest {
protected:
    // The book is a shared instance that other tests change, so both calendars are written again
    // before each test.
    LoginRewardTest() {
        Clock::SetDate({2030, 4, 1, 12});
        book.SetFFDRewardByString(FirstDays);
        book.SetTimeRewardByString(DatedEvent);
    }

    // The clock stays at noon of that April day, so later reward calls are judged by the same
    // date.
    static std::string LogInOn(int day, LoginReward& record) {
        Clock::SetDate({2030, 4, day, 12});
        return record.OnCheckState();
    }

    LoginRewardBook& book = LoginRewardBook::Instance();
    GoodsBook::GoodsList goods;
};

TEST_F(LoginRewardTest, TheBookSurvivesItsFileAndAnswersLikeTheBackend) {
    LoginRewardBook copy;
    copy.LoadXml(XmlNode::Parse(book.Convert2XML(), "saved.xml"));
    // Asking with an outdated version returns the whole calendar; asking with the current one, as
    // with 3 below, returns only the on flag.
    EXPECT_EQ(copy.CheckConfig("FFDcfg,0"), FirstDays);
    EXPECT_EQ(copy.CheckConfig("TLRcfg,0"), DatedEvent);
    EXPECT_EQ(copy.CheckConfig("FFDcfg,3"), "1");
    EXPECT_EQ(copy.CheckConfig("Allcfg,3"), "");
}

TEST_F(LoginRewardTest, MalformedOrDisabledEditionsKeepTheRewards) {
    const std::string before = book.Convert2XML();
    // The first entry is valid and the second is not; the comparison below shows that neither the
    // entry nor version 9 was kept.
    EXPECT_THROW(book.SetFFDRewardByString("9,1\r\n0,coin,1;x,coin,1;"), FormatError);
    EXPECT_THROW(book.SetTimeRewardByString("9,1,soon,later,2,Name"), FormatError);
    EXPECT_THROW(book.LoadXml(XmlNode::Parse("<Store><FFDcfg><Config/></FFDcfg></Store>", "cut.xml")), ContentError);
    EXPECT_EQ(book.Convert2XML(), before);

    // A disabled edition replaces the version and flag, but the three reward days stay.
    book.SetFFDRewardByString("9,0\r\n0,coin,1;");
    EXPECT_EQ(book.CheckConfig("FFDcfg,9"), "0");
    EXPECT_EQ(book.FFDRewardDic.size(), 3u);
}

TEST_F(LoginRewardTest, EachDateCountsOnceUpToSevenDays) {
    FFDLoginReward record;
    // The first login comes a day after the record was made, and still counts only once.
    for (int day = 2; day <= 8; ++day) {
        EXPECT_EQ(LogInOn(day, record), "ok");
        EXPECT_EQ(LogInOn(day, record), "faild");
    }
    // This is the eighth date, and the count stays at 7.
    EXPECT_EQ(LogInOn(9, record), "faild");
    EXPECT_EQ(record.loginDays, 7);
}

TEST_F(LoginRewardTest, OnlyAReachedDayWithARewardIsMarked) {
    FFDLoginReward record;
    record.loginDays = 3;
    EXPECT_EQ(record.OnGotReward(0, goods), "ok");
    EXPECT_EQ(goods.size(), 2u);
    EXPECT_EQ(record.OnGotReward(2, goods), "ok");
    EXPECT_THAT(record.mGotRewardDays(), ElementsAre(0, 2));
    // Days 0 and 2 are paid, so the focus is day 1, the one reached day still open. Once that is
    // paid too, the focus becomes -1.
    EXPECT_EQ(std::tuple(record.mFocusDay(), record.mToday(), record.mTomorrow()), std::tuple(1, 1, 3));
    EXPECT_EQ(record.OnGotReward(1, goods), "ok");
    EXPECT_EQ(std::pair(record.mFocusDay(), record.mToday()), std::pair(-1, 2));

    record.loginDays = 4;
    // Day 0 is already paid, day 3 is reached but has no reward, and the others are not reached or
    // lie outside the calendar. Each refusal also empties the goods list.
    for (const int day : {0, 3, 4, 40, -1}) {
        EXPECT_EQ(record.OnGotReward(day, goods), "faild") << day;
        EXPECT_THAT(goods, IsEmpty());
    }
    // One bit for each paid day: days 0, 1 and 2 give 1 + 2 + 4 = 7, and the refused day 3 leaves
    // no mark.
    EXPECT_EQ(record.rewardDays, 0b111);
}

TEST_F(LoginRewardTest, TheEventKeepsToItsWindowAndRestartsWithANewVersion) {
    TimeLoginReward record;
    EXPECT_EQ(LogInOn(1, record), "unopened");
    EXPECT_EQ(LogInOn(2, record), "ok");
    EXPECT_EQ(record.OnGotReward(1, goods), "faild");
    EXPECT_EQ(record.OnGotReward(0, goods), "ok");
    EXPECT_EQ(LogInOn(3, record), "ok");
    // The event allows two login days, so a third date inside the window is refused.
    EXPECT_EQ(LogInOn(4, record), "faild");
    EXPECT_THAT(record.GetGotedDays(), ElementsAre(0));

    Clock::SetDate({2030, 4, 10});
    // Day 1 was reached in time, but the window closed on 9 April and the reward can no longer be
    // taken.
    EXPECT_EQ(record.OnGotReward(1, goods), "overdue");
    book.timeLrConfig.version = 5;
    EXPECT_EQ(LogInOn(5, record), "ok");
    // The new version restarts the record: one login, no paid days, version 5.
    EXPECT_EQ(record.Serializa(), "2030-04-05 12:00:00,1,0,5,2");
}

TEST_F(LoginRewardTest, RecordsAreReadWholeOrReportedAsMalformed) {
    const auto read = [](const auto& form) { return LoginReward::Deserialize<TimeLoginReward>(form); };
    const auto record = read("2030-04-05 06:07:08,2,1,9,3").value();
    const Bytes bytes = record.GetBytes();
    EXPECT_EQ(bytes.size(), 17u);
    // The text form kept version 9, but a record read from bytes takes version 4, that of the
    // book's current event.
    EXPECT_EQ(read(bytes)->Serializa(), "2030-04-05 06:07:08,2,1,4,3");

    // One byte short of the full 17 gives no record at all, not a partly filled one.
    EXPECT_FALSE(read(ByteView{bytes}.first(16)));
    for (const char* text : {"", "2030-04-05 06:07:08,2,1", "never,2,1,9,3", "2030-04-05 06:07:08,-2,1,9,3"}) {
        EXPECT_FALSE(read(text)) << text;
    }
}

}  // namespace
