/*
 * Follows a player's daily quests from the draw to the reward, using a small book held in memory
 * and a clock set by hand. RefreshQuestList draws the day's list from the book, the user record is
 * built from that list, and UpdateQuestProcess and RewardQuest then work on the record. CheckState
 * compares the record with the list, the book and the date, and resets what has run out. The clock
 * must be set before a draw, because the date decides its result.
 */
#include "data/books/quests/UserDailiQuest.h"
#include "data/books/quests/WeekTaskManager.h"
#include "support/AppTest.h"

using namespace DailiQuest;
using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Progress = UserDailiQuest::QuestProcessInfo;

// Group 2 asks for five quests but has two, so both are drawn; group 1 draws two of three. Quest
// 30 names a group without an entry and stays out, while the quests of group -1 are in every list.
// The entries are out of order so that the sorting shows.
constexpr const char* Book = R"(<Store>
  <GroupSet><Group groupID="2" questCnt="5"/><Group groupID="1" questCnt="2"/></GroupSet>
  <QuestSet id="7">
    <Quest questID="24" groupID="2" targetNum="3"><Goods label="coin" value="50"/></Quest>
    <Quest questID="23" groupID="2" targetNum="1"/>
    <Quest questID="18" groupID="1" targetNum="1"/> <Quest questID="19" groupID="1" targetNum="1"/>
    <Quest questID="20" groupID="1" targetNum="1"/> <Quest questID="30" groupID="9" targetNum="1"/>
    <Quest questID="0" groupID="-1" targetNum="1"/> <Quest questID="1" groupID="-1" targetNum="7"/>
  </QuestSet>
</Store>)";

class DailiQuestTest : public AppTest {
protected:
    DailiQuestTest() {
        Clock::SetDate({2030, 4, 6, 10});  // A Saturday.
        list.RefreshQuestList(book);
        // The record takes its quests from the list, so the draw has to come first.
        user = UserDailiQuest{list};
    }

    // Returns the quests whose progress moved, with their new totals rather than the amounts
    // added.
    std::vector<Progress> Report(const std::vector<Progress>& events) {
        std::vector<Progress> changed;
        EXPECT_EQ(user.UpdateQuestProcess(book, events, changed), "ok");
        return changed;
    }

    DailiQuestBook book{XmlNode::Parse(Book, "quests.xml")};
    DailiQuestList list;
    UserDailiQuest user;
};

TEST_F(DailiQuestTest, TheDrawIsSortedAndDependsOnlyOnTheDay) {
    // The two AnyOf places cover the pairs 18 and 19, 18 and 20, and 19 and 20.
    EXPECT_THAT(list.questList, ElementsAre(0, 1, AnyOf(18, 19), AnyOf(19, 20), 23, 24));
    std::set<std::vector<int16_t>> seen;
    for (int day = 1; day <= 30; ++day) {
        Clock::SetDate({2030, 5, day, 1});
        list.RefreshQuestList(book);
        const auto morning = list.questList;
        Clock::SetDate({2030, 5, day, 23});
        list.RefreshQuestList(book);
        EXPECT_EQ(list.questList, morning);
        seen.insert(morning);
    }
    // Two out of three quests can be chosen in three ways, and the thirty days must produce all of
    // them.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DailiQuestTest, CompletedQuestsAdvanceTheWeeklyOnes) {
    // Quest 99 is not on the user's list, so its event is passed over without an error.
    EXPECT_THAT(Report({{24, 1}, {99, 1}}), ElementsAre(Progress{24, 1}));
    // Progress stops at the target: 1 plus INT32_MAX becomes 3 without overflowing. Two quests are
    // completed here, so quest 1 rises by 2, while quest 0 stops at its target of 1.
    EXPECT_THAT(Report({{24, INT32_MAX}, {23, 1}}),
                ElementsAre(Progress{24, 3}, Progress{23, 1}, Progress{0, 1}, Progress{1, 2}));
    EXPECT_THAT(Report({{24, 1}}), IsEmpty());

    // Now the user has quest 99 but the book does not. The whole report is refused, and even the
    // valid event before it yields no change.
    user.questProcess[99] = 0;
    std::vector<Progress> changed;
    EXPECT_EQ(user.UpdateQuestProcess(book, {{1, 1}, {99, 1}}, changed), "illegal");
    EXPECT_THAT(changed, IsEmpty());
}

TEST_F(DailiQuestTest, ARewardIsPaidOnce) {
    UserDailiQuest::QuestRewardInfo claim{24};
    EXPECT_EQ(user.RewardQuest(claim, book), "faild");
    Report({{24, 3}});
    EXPECT_EQ(user.RewardQuest(claim, book), "ok");
    EXPECT_EQ(claim.rewards.at(0)->value, 50);
    // A quest that has been paid takes no more progress, so it cannot be filled and claimed again.
    EXPECT_THAT(Report({{24, 3}}), IsEmpty());
    EXPECT_EQ(user.RewardQuest(claim, book), "faild");
}

TEST_F(DailiQuestTest, DaysWeeksAndEditionsStartAfresh) {
    const auto dailyAndWeekly = [&] { return std::pair{user.questProcess.At(24), user.questProcess.At(1)}; };
    Report({{24, 3}});
    EXPECT_FALSE(user.CheckState(list, book));

    Clock::SetDate({2030, 4, 7, 23});
    EXPECT_TRUE(user.CheckState(list, book));
    // On Sunday the daily quest is cleared, but the weekly one keeps its 1.
    EXPECT_EQ(dailyAndWeekly(), std::pair(0, 1));
    EXPECT_EQ(user.questProcess.size(), 6u);

    // Two hours later it is Monday.
    user.lastWeekDT = DateTime::Now();
    // The week turns with the calendar and not after seven days, so two hours are enough to clear
    // the weekly quest too.
    Clock::SetDate({2030, 4, 8, 1});
    EXPECT_TRUE(user.CheckState(list, book));
    EXPECT_EQ(dailyAndWeekly(), std::pair(0, 0));

    Report({{24, 3}});
    // The day and week are unchanged here; the new book id alone must clear both kinds.
    book.id = 8;
    list.RefreshQuestList(book);
    EXPECT_TRUE(user.CheckState(list, book));
    EXPECT_EQ(dailyAndWeekly(), std::pair(0, 0));
}

TEST_F(DailiQuestTest, TheLastEntryOfAWeeklyTaskWins) {
    WriteAsset("WeekTask.xml", "<Task><T ID='1' Name='a' Descript='b'/><T ID='1' Name='c' Descript='d'/></Task>");
    const TaskItem task = WeekTaskManager::GetTaskInfo(1);
    EXPECT_EQ(task.name + task.des, "cd");
    // An unknown id gives an empty task rather than an error.
    EXPECT_EQ(WeekTaskManager::GetTaskInfo(2).name, "");
}

}  // namespace
