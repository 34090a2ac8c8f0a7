/*
 * Follows the lab, where one chosen character makes talent clips with the passing of time, through
 * production, payment and turbo. Offline, the stock is worked out from the clock and a saved file,
 * so the cases move the clock forwards, backwards and across restarts. Online, the server's record
 * is the one that counts, and a refusal or silence must leave it alone. Callbacks and events write
 * to one list as label, worker and stock.
 */
#include "playerdata/progress/PD_MinerData.h"

#include "playerdata/inventory/PD_Char.h"
#include "playerdata/progress/ProgressTest.h"

using namespace PlayerData;
using enum DBMsgType;
using testing::ElementsAre;

namespace {

class LabHolderTest : public ProgressTest {
protected:
    using Record = PD_MinerData::Record;

    static Ref<PD_MinerData> Lab() { return PD_MinerData::Instance(); }
    static int TalentClips(CharType type) {
        return Manager::Instance()->CharLevel()->GetTalentClipByCharType(type).num;
    }

    // A leading 1 marks success, where a lone 0 is a refusal. Then come the worker, two dates,
    // both set to now so that no time has passed to add stock, and the stock itself.
    static Bytes ServerLab(CharType worker, int stock) {
        const DateTime now = DateTime::Now();
        return ByteWriter{}.UInt8(1).UInt8(static_cast<uint8_t>(worker)).Date(now).Date(now).Int32(stock).Data();
    }

    Callback<const Record&> Note(std::string what) {
        return {Unowned, [this, what](const Record& lab) {
                    heard.push_back(Format("{0} {1} {2}", what, MinerDataExterion::GetCharType(lab), lab.mCollectCnt));
                }};
    }

    // Notes the reward and the record after the change in one line: "paid 20, hen 0" is 20 clips
    // paid, with hen now at work on an empty stock.
    void Select(CharType worker, bool watchAD) {
        Lab()->SelectCharType(worker, watchAD, {Unowned, [this](const Record& lab, BoxClipInfo reward) {
                                                    Note(Format("paid {0},", reward.num))(lab);
                                                }});
    }
};

TEST_F(LabHolderTest, OfflineTheLabProducesAcrossARestartAndPaysTalentClips) {
    StartOffline();
    const DateTime start = DateTime::Now();
    Select(CharType::hen, false);
    // A fresh lab has person at work with one clip in stock. The payment goes to the worker who
    // made it, not to the one selected, as the counts at the end confirm.
    EXPECT_THAT(Heard(), ElementsAre("paid 1, hen 0"));

    RestartOffline();
    // Stock grows by one for each whole minute, so 10.5 minutes give 10. The ad then doubles the
    // payment to 20.
    Clock::SetDate(start.AddMinutes(10.5));
    Lab()->LoadUserData(Note("loaded"), false);
    EXPECT_THAT(Heard(), ElementsAre("loaded hen 10"));
    Select(CharType::hen, true);
    EXPECT_THAT(Heard(), ElementsAre("paid 20, hen 0"));

    RestartOffline();
    EXPECT_EQ(std::pair(TalentClips(CharType::person), TalentClips(CharType::hen)), std::pair(1, 20));
}

TEST_F(LabHolderTest, EventsFollowLoadsTurbosAndPeriods) {
    DataFolder::Write("UserMinerData.txt", "3,2026-");
    StartOffline();
    Lab()->OnTruboEvent.Add(Note("turbo"));
    Lab()->OnCharChangeEvent.Add(Note("worker"));
    Lab()->OnCollectEvent.Add(Note("period"));
    Lab()->LoadUserData(Note("loaded"), false);
    // The damaged file gives way to a fresh lab. The load's own callback comes first and the
    // events after it.
    EXPECT_THAT(Heard(), ElementsAre("loaded person 1", "turbo person 1", "worker person 1"));
    EXPECT_TRUE(WasSetAside("UserMinerData.txt", "3,2026-"));

    Lab()->ADTrubo(Note("started"));
    EXPECT_THAT(Heard(), ElementsAre("started person 1", "turbo person 1", "turbo person 1"));
    // Long enough to end a one-minute period. The turbo makes two clips in it, taking the stock
    // from 1 to 3.
    Wait(61);
    EXPECT_THAT(Heard(), ElementsAre("period person 3", "turbo person 3"));
}

TEST_F(LabHolderTest, OfflineAClockPutRightWhileTheLabRunsGoesOnProducing) {
    StartOffline();
    const DateTime start = DateTime::Now();
    Clock::SetDate(start.AddDays(1));
    Select(CharType::hen, false);
    Lab()->OnCollectEvent.Add(Note("period"));
    // The period began on a date that now lies a day ahead. Unless it starts again from the
    // present, the lab would make nothing until the clock caught up.
    Clock::SetDate(start);
    Wait(61);
    EXPECT_THAT(Heard(), ElementsAre("paid 1, hen 0", "period hen 1"));
    // The period that started again is what the file keeps.
    RestartOffline();
    Clock::SetDate(start.AddMinutes(2.5));
    Lab()->LoadUserData(Note("loaded"), false);
    EXPECT_THAT(Heard(), ElementsAre("loaded hen 2"));
}

TEST_F(LabHolderTest, OfflineStockProducedBeforeTheClockIsPutBackIsKept) {
    StartOffline();
    const DateTime start = DateTime::Now();
    Select(CharType::hen, false);
    Lab()->OnCollectEvent.Add(Note("period"));
    Wait(61);
    EXPECT_THAT(Heard(), ElementsAre("paid 1, hen 0", "period hen 1"));
    // The next start finds the clock a minute back: the period starts again, and the clip made stays.
    RestartOffline();
    // The saved period now starts in the future. Restarting it must not clear the clip already
    // made, and the next minute adds a second one.
    Clock::SetDate(start);
    Lab()->LoadUserData(Note("loaded"), false);
    EXPECT_THAT(Heard(), ElementsAre("loaded hen 1"));
    Wait(61);
    Lab()->LoadUserData(Note("later"), false);
    EXPECT_THAT(Heard(), ElementsAre("later hen 2"));
}

TEST_F(LabHolderTest, OnlineARefusalOrSilenceKeepsTheRecord) {
    StartOnline();
    peer.When(PlacementCheckReq).Answer(PlacementCheckRes, ServerLab(CharType::cure, 7));
    Lab()->LoadUserData(Note("loaded"), false);
    EXPECT_THAT(Heard(), ElementsAre("loaded cure 7"));

    peer.When(PlacementCheckReq).Answer(PlacementCheckRes, Hex("00"));
    Lab()->ADTrubo(Note("refused"));
    // No settlement answer is scripted yet, so this runs out: nothing is paid and cure stays at
    // work with 7 in stock.
    Select(CharType::hen, false);
    Settle();
    WaitForTimeout();
    EXPECT_THAT(Heard(), ElementsAre("refused cure 7", "paid 0, cure 7"));

    // The second reward names a character that does not exist.
    for (const char* reward : {"01 0700 CB00 0E00", "01 0700 FF00 0E00"}) {
        peer.When(PlacementSettlementReq).Answer(PlacementSettlementRes, ServerLab(CharType::hen, 0) + Hex(reward));
        Select(CharType::hen, true);
        EXPECT_THAT(Heard(), ElementsAre("paid 14, hen 0"));
        // Still 14 after the second pass: the reward for an unknown character is reported to the
        // caller but adds no clips to anyone.
        EXPECT_EQ(TalentClips(CharType::cure), 14);
    }
    EXPECT_EQ(peer.Payloads(PlacementSettlementReq).back(), Hex("01 01"));
    // Online play leaves no local lab file behind, so an offline start cannot pick up the server's
    // stock.
    EXPECT_FALSE(DataFolder::Exists("UserMinerData.txt"));
}

}  // namespace
