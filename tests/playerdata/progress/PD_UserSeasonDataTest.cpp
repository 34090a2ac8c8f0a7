/*
 * Drives the season holder through its public requests, offline and against a scripted peer that
 * answers, stays silent or loses the link. The fixture's callbacks turn each outcome into one line
 * of text in `heard`, and Heard() lets queued answers arrive before it hands the lines over, so
 * the tests check the order of the answers as well as their content. In the tests of a lost link,
 * lambdas play the backend and keep its state while the connection breaks and comes back.
 */
#include "playerdata/progress/PD_UserSeasonData.h"

#include "data/config/InGameConfig.h"
#include "playerdata/progress/ProgressTest.h"
#include "playerdata/system/PD_Net.h"
#include "playerdata/system/PD_System.h"
#include "support/DeadLink.h"

using namespace PlayerData;
using Season::UserDivisionInfo;
using enum DBMsgType;
using testing::ElementsAre;

namespace {

// A chicken in division 2 who has played five matches.
Bytes Standing(int season, int16_t star) {
    // The fields go out by position and without names: side, division, star and the rest, 19 bytes
    // in all. A field that changes its width or place here shifts every one after it for the
    // reader.
    return ByteWriter{}.UInt8(1).Int16(2).Int16(star).Int16(30).Int32(5).Int32(3).Int32(season).Data();
}

class SeasonHolderTest : public WithDeadLink<ProgressTest> {
protected:
    static Ref<PD_UserSeasonData> Seasons() { return PD_UserSeasonData::Instance(); }

    Callback<UserDivisionInfo> NoteStar() {
        return {Unowned, [this](UserDivisionInfo udi) { heard.push_back(Format("star {0}", udi.star)); }};
    }

    void Choose(uint8_t side) {
        Seasons()->SelectCharGourp(side, {Unowned, [this](std::string result, UserDivisionInfo udi) {
                                              // The side noted is that of the standing handed
                                              // back, not the one asked for, so a choice that
                                              // fails shows the old side.
                                              heard.push_back(Format("{0} side {1}", result, udi.group));
                                          }});
    }

    void AskScores() {
        Seasons()->GetSeasonSituation({Unowned, [this](WarSituation scores) {
                                           heard.push_back(Format("{0}:{1}", scores.HumanScore, scores.ChickenScore));
                                       }});
    }

    void Tally() {
        // The standing comes twice, before and after the tally, so a line like "0: 1 rewards, 6 to
        // 2" shows what the tally changed.
        const auto note = [this](int code, std::vector<BoxClipInfo> rewards, UserDivisionInfo before,
                                 UserDivisionInfo after) {
            heard.push_back(Format("{0}: {1} rewards, {2} to {3}", code, rewards.size(), before.star, after.star));
        };
        Seasons()->TryTallyupSeason({Unowned, note});
    }
};

TEST_F(SeasonHolderTest, OfflineEveryRequestIsAnsweredFromTheTestValues) {
    InGameConfig::Config().testSeasonInfo.divsionID = 2;
    // The test value is not taken as it stands: 99 stars in division 2 come out as 8 below.
    InGameConfig::Config().testSeasonInfo.starInDiv = 99;
    StartOffline();
    Tally();
    Seasons()->LoadWholeData(NoteStar());
    Choose(1);
    // The choice was asked for last, yet it answers before the load.
    EXPECT_THAT(Heard(), ElementsAre("-1: 0 rewards, 8 to 8", "ok side 1", "star 8"));
    EXPECT_GE(Seasons()->LMTotalScore(), 5000);
}

TEST_F(SeasonHolderTest, SilenceKeepsWhatWasLoaded) {
    StartOnline();
    // Of these lines only the first ends up in the records: the unreadable and the empty one are
    // skipped, the second row for season 0 does not replace the first, and season 3 lies beyond
    // the standing's season 1.
    peer.When(BattleRecordReq).Answer(BattleRecordRes, "0,1,2,7,9,4\r\nnonsense\r\n0,0,1,1,1,1\r\n\r\n3,0,1,1,1,1");
    peer.When(BattleGroupSelectedReq).Answer(BattleGroupSelectedRes, Standing(1, 6));
    Seasons()->LoadWholeData(NoteStar());
    EXPECT_THAT(Heard(), ElementsAre("star 6"));

    // Scripted without an answer, these two requests now run into their time-out.
    peer.When(BattleRecordReq);
    peer.When(BattleGroupSelectedReq);
    Seasons()->CheckServerDT(db);
    Seasons()->LoadWholeData(NoteStar());
    AskScores();
    Choose(0);
    for (int request = 0; request < 4; ++request) WaitForTimeout();
    // No scores were ever loaded, hence 0:0. The side stays 1 although 0 was asked for, and the
    // star stays 6.
    EXPECT_THAT(Heard(), ElementsAre("0:0", "timeout side 1", "star 6"));
    EXPECT_EQ(Seasons()->serverDT(), DateTime::Now());

    const auto noteRecords = [this](const PD_UserSeasonData::Records& records) {
        for (const auto& [season, record] : records) heard.push_back(record.ToString());
    };
    Seasons()->LoadUserSeasonRecord({Unowned, noteRecords}, false);
    // The chickens' score comes first, as a little-endian Int32: 2 for them and 1 for the humans.
    // AskScores notes the humans first, hence "1:2".
    peer.When(WarSituationReq).Answer(WarSituationRes, Hex("02000000 01000000"));
    AskScores();
    EXPECT_THAT(Heard(), ElementsAre("season=0 group=1 isWinner=0 dID=2 dName= star=7 game=9 win=4", "1:2"));
}

TEST_F(SeasonHolderTest, APastSeasonIsTalliedOnce) {
    StartOnline();
    peer.When(BattleGroupSelectedReq).Answer(BattleGroupSelectedRes, Standing(0, 6));
    Seasons()->LoadUserData({}, false);
    Settle();
    // Scores with nothing behind them grant no tally: the code is -1, the star stays 6, and a
    // later call may ask again.
    peer.When(WarSituationReq).Answer(WarSituationRes, Hex("02000000 01000000"));
    Tally();
    EXPECT_THAT(Heard(), ElementsAre("-1: 0 rewards, 6 to 6"));

    peer.When(WarSituationReq).Answer(WarSituationRes, Hex("02000000 01000000 01 0000 0000 F4010000"));
    peer.When(BattleRecordReq).Answer(BattleRecordRes, "0,1,2,6,5,3");
    // The star after the tally is read back from the backend, so the new standing must be scripted
    // before the tally is asked for.
    peer.When(BattleGroupSelectedReq).Answer(BattleGroupSelectedRes, Standing(1, 2));
    Tally();
    Settle();
    // With the standing now in season 1 there is nothing left to tally. This call sends no
    // request, which is why three tallies leave only two payloads.
    Tally();
    EXPECT_THAT(Heard(), ElementsAre("0: 1 rewards, 6 to 2", "-1: 0 rewards, 2 to 2"));
    EXPECT_THAT(peer.Payloads(WarSituationReq), ElementsAre(Bytes{1}, Bytes{1}));
}

// The tally of a past season whose answer a cut lost was made all the same: the next visit to the lobby reads the
// season's records afresh over the new link, finds the season tallied, and asks for no second tally. One that a silent
// link swallowed is tallied at the next visit.
TEST_F(SeasonHolderTest, APastSeasonsTallyWhoseAnswerIsLostIsMadeOnce) {
    for (const bool isSilent : {false, true}) {
        SCOPED_TRACE(isSilent ? "silent" : "cut");
        SignInOnline();
        int tallies = 0;
        // Records and standing both hang on `tallies`: once it is above 0, season 0 has its record
        // and the standing has moved on to season 1.
        peer.When(BattleRecordReq).AnswerWith(BattleRecordRes, [&](const Bytes&) {
            return Utf8(tallies > 0 ? "0,1,2,6,5,3" : "");
        });
        peer.When(BattleGroupSelectedReq).AnswerWith(BattleGroupSelectedRes, [&](const Bytes&) {
            return tallies > 0 ? Standing(1, 2) : Standing(0, 6);
        });
        peer.When(WarSituationReq).AnswerWith(WarSituationRes, [&](const Bytes& request) {
            // The && stops at any other payload, so just the tally requests are counted. The first
            // earns the reward; a repeat would get bare scores and raise the count to 2, which the
            // check below would catch.
            if (request == Bytes{1} && tallies++ == 0) return Hex("02000000 01000000 01 0000 0000 F4010000");
            return Hex("02000000 01000000");
        });
        Seasons()->LoadWholeData({});
        Settle();
        SignInFirst();
        // Read before the link breaks, so that the wait below sees the relink as an increase.
        const int relinks = PD_Net::Relinks();
        // Silence swallows the request, so `tallies` stays 0. The cut hits the answer, when the
        // backend has already counted the tally.
        isSilent ? peer.GoSilent() : peer.CutAt({ScriptedPeer::Way::Out, 0, 4, WarSituationRes});
        Tally();
        ASSERT_TRUE(WaitUntil([&] { return !heard.empty(); }, 40));
        EXPECT_THAT(Heard(), ElementsAre("-1: 0 rewards, 6 to 6"));
        ASSERT_TRUE(WaitUntil([&] { return PD_Net::Relinks() > relinks; }, 40));
        Settle();
        // The lobby's next visit.
        Seasons()->LoadWholeData({});
        Settle();
        Tally();
        ASSERT_TRUE(WaitUntil([&] { return !heard.empty(); }, 20));
        EXPECT_THAT(Heard(), ElementsAre(isSilent ? "0: 1 rewards, 6 to 2" : "-1: 0 rewards, 2 to 2"));
        EXPECT_EQ(tallies, 1);
        EXPECT_THAT(peer.UnsignedFrames(), testing::IsEmpty());
        peer.signInFirst.reset();
        Restart();
    }
}

// The choice of a side, its request or its answer cut at a byte: once the player is signed in anew, the standing is
// read back first. Where the request was lost it shows no side, and the choice goes again; where only the answer was
// lost it shows the side chosen, and nothing goes again. Either way the screen hears the side, not a failure.
TEST_F(SeasonHolderTest, ASideChoiceThatACutSwallowedIsMadeOnceAfterTheRelink) {
    using Way = ScriptedPeer::Way;
    // The value 2 has two roles: in a request it reads the standing without changing it, in a
    // standing it says that no side is chosen.
    constexpr uint8_t Hunters = 0, ReadOnly = 2, NoSide = 2;
    const auto standing = [](uint8_t side) {
        return ByteWriter{}.UInt8(side).Int16(1).Int16(0).Int16(0).Int32(0).Int32(0).Int32(1).Data();
    };
    const struct {
        Way way;
        int64_t byte;
        // Each request that reached the backend, by its one byte: the side chosen, or 2 for a read of the standing. A
        // request cut short never arrives.
        std::vector<Bytes> asked;
    } cases[] = {
        {Way::In, 8, {{ReadOnly}, {Hunters}}},
        {Way::Out, 0, {{Hunters}, {ReadOnly}}},
        {Way::Out, 9, {{Hunters}, {ReadOnly}}},
    };
    for (const auto& cut : cases) {
        SCOPED_TRACE(Format("{0} at {1}", cut.way == Way::In ? "request" : "answer", cut.byte));
        SignInOnline();
        uint8_t side = NoSide;
        peer.When(BattleGroupSelectedReq).AnswerWith(BattleGroupSelectedRes, [&](const Bytes& request) {
            // A read leaves `side` alone, so the standing sent back tells whether the choice had
            // arrived before the cut.
            if (request.at(0) != ReadOnly) side = request.at(0);
            return standing(side);
        });
        // Drops what the sign-in sent, so that the payloads compared below belong to this choice
        // alone.
        peer.ForgetReceived();
        peer.CutAt({cut.way, 0, cut.byte, cut.way == Way::In ? BattleGroupSelectedReq : BattleGroupSelectedRes});
        Choose(Hunters);
        ASSERT_TRUE(WaitUntil([&] { return !heard.empty(); }, 40));
        EXPECT_THAT(Heard(), ElementsAre("ok side 0"));
        EXPECT_EQ(peer.Payloads(BattleGroupSelectedReq), cut.asked);
        EXPECT_EQ(side, Hunters);
        Restart();
    }
}

TEST_F(SeasonHolderTest, RankedHoursFollowTheDate) {
    StartOnline();
    std::string tip;
    // The call returns the next opening while ranked play is closed, and nothing while it is open.
    // Before any hours are known it counts as open.
    EXPECT_FALSE(Seasons()->IsRankGameOpen(tip));

    // Minutes after midnight, in pairs of start and end: 480-600 is 08:00 to 10:00, and the 900
    // without a partner is dropped. The list after the bar serves the weekend: 4 and 5 April 2030
    // are a Thursday and a Friday, 6 April is a Saturday.
    peer.When(ReadSysConfigReq).Answer(ReadSysConfigRes, "battletime=480-600-720-840-900|0-60\n");
    Manager::Instance()->System()->Net_GetSystemInfo({});
    Settle();
    const struct {
        DateTime now;
        bool isOpen;
        const char* tip;
    } cases[] = {
        {{2030, 4, 4, 12, 30}, true, "08:00 - 10:00\r\n12:00 - 14:00\r\n"},
        {{2030, 4, 5, 10, 30}, false, "08:00 - 10:00\r\n12:00 - 14:00\r\n"},
        {{2030, 4, 5, 14, 0}, true, "08:00 - 10:00\r\n12:00 - 14:00\r\n"},
        {{2030, 4, 6, 12, 30}, false, "00:00 - 01:00\r\n"},
    };
    for (const auto& expected : cases) {
        Clock::SetDate(expected.now);
        const auto next = Seasons()->IsRankGameOpen(tip);
        // The end of a window still counts as open, as the case at 14:00 shows.
        EXPECT_EQ(!next, expected.isOpen) << expected.now.ToString();
        EXPECT_TRUE(!next || next->start.Date() == expected.now.Date());
        EXPECT_EQ(tip, expected.tip);
    }
    // One unreadable number leaves no hours at all, and no failure.
    EXPECT_TRUE(RankedHours("480-soon", DateTime::Now()).empty());

    // The backend's clock decides, not the device's.
    peer.When(GetUTCReq).Answer(GetUTCRes, ByteWriter{}.Bool(false).Date({2030, 4, 7, 0, 30}).Data());
    // The device's clock still stands at 6 April, 12:30, when ranked play is closed. The backend's
    // Sunday, 00:30, falls between 00:00 and 01:00.
    Seasons()->CheckServerDT(db);
    Settle();
    EXPECT_FALSE(Seasons()->IsRankGameOpen(tip));
}

}  // namespace
