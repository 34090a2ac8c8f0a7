/*
 * Tests the daily quests and the weekly milestone they feed, from progress reported by play
 * through to the claimed reward. Offline, the holder keeps progress in a text file and resets it
 * by date; online, it sends progress up in batches and takes its figures from the backend's
 * answers. One case runs against a loopback backend to carry a whole week through. The last two
 * check how the week's points are read from a record, complete or not.
 */
#include "playerdata/progress/PD_UserDailiQuest.h"

#include "peers/BackendPeer.h"
#include "playerdata/LastData.h"
#include "playerdata/progress/ProgressTest.h"

using namespace PlayerData;
using DailiQuest::QuestEnum;
using enum DBMsgType;
using testing::ElementsAre;
using testing::EndsWith;

namespace {

constexpr const char* FileName = "UserDailiQuest.txt";
constexpr QuestEnum SpendCoins = QuestEnum::消耗1000金币;
constexpr QuestEnum Rescue = QuestEnum::小鸡_救援队友两次;

class QuestHolderTest : public ProgressTest {
protected:
    using Record = PD_UserDailiQuest::Record;

    // A small book put in place before a holder can read one. Quest 0 is the weekly milestone and
    // counts completed daily quests up to 3; 16 wants 1000 coins spent and pays 15 rubies; 20
    // wants two rescues and has no goods.
    QuestHolderTest() {
        WriteAsset("dailiquestbook.xml", R"(<Store><GroupSet><Group groupID="1" questCnt="2"/></GroupSet>
            <QuestSet id="3">
              <Quest questID="0" groupID="-1" targetNum="3"/>
              <Quest questID="16" groupID="1" targetNum="1000"><Goods label="ruby" value="15"/></Quest>
              <Quest questID="20" groupID="1" targetNum="2"/>
            </QuestSet></Store>)");
    }

    static Ref<PD_UserDailiQuest> Quests() { return PD_UserDailiQuest::Instance(); }

    static std::string Progress() { return Progress(Quests()->UserData()); }
    // Writes the pairs in the order the record holds them, with a space after each one, the last
    // included. A value of -1 is a claimed quest.
    static std::string Progress(const Record& record) {
        std::string text;
        for (const auto& [id, progress] : record.questProcess) text += Format("{0}={1} ", id, progress);
        return text;
    }

    void Load(bool again = false) {
        Quests()->LoadUserData({Unowned, [this](std::string result, const Record&) { heard.push_back(result); }},
                               again);
    }

    void Claim(int16_t questID) {
        Quests()->RewardQuest({questID}, {Unowned, [this](std::string result, const Record::QuestRewardInfo& claim) {
                                              // The number is how many rewards the claim lists:
                                              // "ok 1" for quest 16, and "ok 0" for quest 0, which
                                              // has no goods.
                                              heard.push_back(Format("{0} {1}", result, claim.rewards.size()));
                                          }});
    }
};

TEST_F(QuestHolderTest, OfflineProgressIsKeptUntilMidnight) {
    StartOffline();
    Manager::Instance()->SetCoin(2000, false);
    Manager::Instance()->SetCoinAdd(-600, false);
    // The second quest is not in this book, and its progress leaves no trace in the file.
    LastData::Instance()->Week_OnGameEnd({{Rescue, 1}, {QuestEnum::猎方_一局游戏, 1}});
    // Only 600 of the 1000 coins are spent so far. The 600 spent after the restart complete the
    // quest, which also moves quest 0 to 1.
    Claim(16);
    EXPECT_THAT(Heard(), ElementsAre("faild 0"));

    // No screen loads the quests after this start, and still the spending counts.
    RestartOffline();
    Manager::Instance()->SetCoinAdd(-600, false);
    Settle();
    Claim(16);
    EXPECT_THAT(Heard(), ElementsAre("ok 1"));
    EXPECT_THAT(File(FileName), EndsWith("\n0,1\n16,-1\n20,1\n"));
    // The record now holds -1 for quest 16, yet the screen's details show a claimed quest at its
    // full target, 1000.
    const auto shown = QuestDetailInfo::GetAllDetailInfo(Quests()->UserData()).at(1);
    EXPECT_EQ(std::tuple(shown.isGotReward, shown.process, shown.rewards.at(0)),
              std::tuple(true, 1000, BoxClipInfo{0, 1, 15}));

    Clock::Advance(TimeSpan::FromDays(1));
    // The new day is noticed by the progress itself, with no load before it: the old -1 is cleared
    // before the 5 is added, while the weekly quest keeps its 1.
    Quests()->EnqueueProcessInfo(SpendCoins, 5);
    Settle();
    EXPECT_EQ(Progress(), "0=1 16=5 20=0 ");
}

TEST_F(QuestHolderTest, ADamagedFileIsSetAsideAndADamagedLineSkipped) {
    StartOffline();
    // Quest 20 is given a 1 so that a file read in part can be told from one thrown away: the
    // first would show 20=1, the second 20=0.
    const std::string whole = Replace(File(FileName), "20,0", "20,1");
    // An empty file, one cut off after 30 characters and one that is not valid UTF-8 each cost the
    // whole record, and the damaged text is set aside unchanged.
    for (const std::string& damaged : {std::string{}, whole.substr(0, 30), Replace(whole, "2026", "\xFF")}) {
        DataFolder::Write(FileName, damaged);
        RestartOffline();
        Load();
        EXPECT_THAT(Heard(), ElementsAre("ok"));
        EXPECT_EQ(Progress(), "0=0 16=0 20=0 ");
        EXPECT_TRUE(WasSetAside(FileName, damaged));
    }
    // A single bad line costs only its own quest: 16 falls back to 0 and quest 20 keeps its 1.
    DataFolder::Write(FileName, Replace(whole, "16,0", "16;?"));
    RestartOffline();
    Load();
    EXPECT_EQ(Progress(), "0=0 16=0 20=1 ");
}

TEST_F(QuestHolderTest, OnlineBatchesGoUpOneAtATime) {
    StartOnline();
    Load();
    WaitForTimeout();
    // Ends with quest 16 at 0 and quest 20 at -1, already claimed.
    peer.When(DailyQuestCheckStateReq).Answer(DailyQuestCheckStateRes, Hex("00000000 1000 00000000 1400 FFFFFFFF"));
    Load();
    EXPECT_THAT(Heard(), ElementsAre("timeout", "ok"));

    Quests()->EnqueueProcessInfo(SpendCoins, 1);
    Quests()->EnqueueProcessInfo(Rescue, 1);
    // The rescue is for a claimed quest and sends nothing. These 2 coins wait until the batch with
    // 1 has been answered or has run out, so only that one is seen at first.
    Quests()->EnqueueProcessInfo(SpendCoins, 2);
    Settle();
    EXPECT_THAT(peer.Payloads(UpdateDailyQuestProcessReq), ElementsAre(Hex("1000 01000000")));
    // Pairs of quest and new progress: 16 at 1000 and 0 at 1. These are totals that replace the
    // holder's own, whatever amounts were sent. Quest 0 was not in the record before, so it comes
    // last in the texts below.
    peer.When(UpdateDailyQuestProcessReq).Answer(UpdateDailyQuestProcessRes, Hex("1000 E8030000 0000 01000000"));
    WaitForTimeout();
    Settle();
    EXPECT_THAT(peer.Payloads(UpdateDailyQuestProcessReq), ElementsAre(Hex("1000 01000000"), Hex("1000 02000000")));

    // A refusal leaves the quest at 1000, ready to be claimed again; only "ok" turns it into -1.
    for (const auto& [answer, progress] : {std::pair{"faild", "16=1000 20=-1 0=1 "}, {"ok", "16=-1 20=-1 0=1 "}}) {
        peer.When(CollectDailyQuestRewardReq).Answer(CollectDailyQuestRewardRes, answer);
        Claim(16);
        EXPECT_THAT(Heard(), ElementsAre(Format("{0} 1", answer)));
        EXPECT_EQ(Progress(), progress);
    }
}

// The loopback backend keeps the quests by the game's own rules and its own clock, which starts on a Wednesday: a
// completed daily quest advances the weekly one, whose progress outlasts the day and whose claim outlasts the days
// that follow, until the Monday starts a new week.
TEST_F(QuestHolderTest, TheLoopbackBackendCarriesTheWeeklyQuestThroughItsWeek) {
    Net_PlayerData player;
    player.PID = 7;
    BackendPeer backend{peer, player};
    // The date alone moves on, which leaves the link to the backend as it was.
    const auto laterDays = [](int days) {
        Clock::SetDate(DateTime::Now() + TimeSpan::FromDays(days), Clock::UtcOffset());
    };
    StartOnline();
    Load();
    EXPECT_THAT(Heard(), ElementsAre("ok"));
    EXPECT_EQ(Progress(), "0=0 16=0 20=0 ");

    // Five rescues are held down to the target of 2. With the coins, that completes both daily
    // quests, so quest 0 stands at 2.
    Quests()->EnqueueProcessInfo(Rescue, 5);
    Quests()->EnqueueProcessInfo(SpendCoins, 1000);
    Settle();
    EXPECT_EQ(Progress(), "0=2 16=1000 20=2 ");
    Claim(16);
    Claim(16);
    EXPECT_THAT(Heard(), ElementsAre("ok 1", "faild 1"));
    // The second claim was refused, so the rubies are paid once: 15, not 30.
    EXPECT_EQ(backend.Record().Ruby, 15);

    laterDays(1);
    Load(true);
    EXPECT_THAT(Heard(), ElementsAre("ok"));
    EXPECT_EQ(Progress(), "0=2 16=0 20=0 ");
    // The week's third completed quest brings the milestone to its target of 3, which makes it
    // claimable on the second day.
    Quests()->EnqueueProcessInfo(Rescue, 2);
    Settle();
    Claim(0);
    EXPECT_THAT(Heard(), ElementsAre("ok 0"));
    EXPECT_EQ(Progress(), "0=-1 16=0 20=2 ");

    laterDays(3);  // Sunday.
    Load(true);
    Settle();
    EXPECT_EQ(Progress(), "0=-1 16=0 20=0 ");
    laterDays(1);
    Load(true);
    // The first "ok" is left from Sunday's load, which nobody had read yet.
    EXPECT_THAT(Heard(), ElementsAre("ok", "ok"));
    EXPECT_EQ(Progress(), "0=0 16=0 20=0 ");
    EXPECT_EQ(Progress(backend.Quests()), Progress());
}

TEST_F(QuestHolderTest, TheWeeksPointsComeFromTheFirstUnclaimedMilestone) {
    Record record;
    EXPECT_EQ(PD_UserDailiQuest::GetDoneQuestInWeek(record), 0);
    for (int16_t id = 0; id < 4; ++id) record.questProcess[id] = Record::Claimed;
    // With all four milestones claimed, the points are the last one's full 25. Once quest 2 is
    // open again its 9 decides, even though quest 3 after it is still claimed.
    EXPECT_EQ(PD_UserDailiQuest::GetDoneQuestInWeek(record), 25);
    record.questProcess[2] = 9;
    EXPECT_EQ(PD_UserDailiQuest::GetDoneQuestInWeek(record), 9);
}

// A damaged or partial record that lacks a milestone still reads the points that the others tell: the first unclaimed
// one's, or at least the target of the last claimed one (the book here has quest 0's, 3).
TEST_F(QuestHolderTest, TheWeeksPointsSurviveAMissingMilestone) {
    constexpr int32_t claimed = Record::Claimed;
    // Daily quests never count as points: in the fourth case the answer is 3, quest 0's target in
    // the book, and not the 4 held by quest 16.
    const std::vector<std::pair<std::vector<std::pair<int16_t, int32_t>>, int>> cases{
        {{{1, 5}, {2, 5}, {3, 5}}, 5},                // quest 0 missing
        {{{0, claimed}, {2, 9}, {3, 9}}, 9},          // quest 1 missing
        {{{0, claimed}, {1, claimed}, {3, 12}}, 12},  // quest 2 missing
        {{{0, claimed}, {16, 4}}, 3},                 // only the first, claimed
        {{{16, 4}, {20, 1}}, 0},                      // no milestone at all
    };
    for (const auto& [progress, points] : cases) {
        Record record;
        for (const auto& [id, value] : progress) record.questProcess[id] = value;
        EXPECT_EQ(PD_UserDailiQuest::GetDoneQuestInWeek(record), points) << Progress(record);
    }
}

}  // namespace
