/*
 * Checks the holder of two login calendars, the first days' and the timed event's, through
 * sign-in, load and claim. Offline, the records live in files and the test clock decides which day
 * it is; online, a scripted peer plays the backend. Callbacks turn each answer into a short line
 * in one shared list, so a test can check the content, the number and the order of answers
 * together. The later cases hold back, lose or repeat answers to show that a claim is settled once
 * and on its own calendar.
 */
#include "playerdata/progress/PD_LoginReward.h"

#include "data/config/InGameConfig.h"
#include "playerdata/progress/ProgressTest.h"
#include "support/DeadLink.h"

using namespace PlayerData;
using namespace UserLoginReward;
using enum DBMsgType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

namespace {

class LoginHolderTest : public WithDeadLink<ProgressTest> {
protected:
    static Ref<PD_LoginReward> Logins() { return PD_LoginReward::Instance(); }

    // The wire form of a calendar's record: today by the test clock, the days counted, then the
    // days claimed as one bit for each day. Day 0 is 1 and day 1 is 2, so Days(3, 1) means three
    // days counted with day 0 claimed, and a claim of day 1 turns that 1 into 3. The event's
    // answers carry one byte more after it.
    static Bytes Days(int counted, int claimed) {
        return ByteWriter{}.Date(DateTime::Now()).Int32(counted).Int32(claimed).Data();
    }

    // Reset comes first, so that the check starts from a holder with nothing loaded; its result is
    // noted as "book ok".
    void SignIn() {
        Logins()->Reset(db);
        Logins()->CheckUpdate({Unowned, [this](std::string result) { heard.push_back("book " + result); }}, false);
    }

    void Note(const std::string& what, const LoginReward& record) {
        heard.push_back(Format("{0} {1} {2}", what, record.loginDays, record.rewardDays));
    }

    void LoadFirstDays() {
        Logins()->LoadFFDloginReward({Unowned, [this](const FFDLoginReward& record) { Note("days", record); }}, false);
    }

    void LoadEvent() {
        // The flag only picks the label. The record is noted either way, so "no event 1 1" shows
        // that an event switched off still hands over what was counted.
        const auto note = [this](const TimeLoginReward& record, const auto&, bool isCurrent) {
            Note(isCurrent ? "event" : "no event", record);
        };
        Logins()->LoadTimeLoginReward({Unowned, note}, false);
    }

    // The label is put straight before the status, so a caller that passes one ends it with a
    // space: "days " gives "days timeout 3 1".
    template <class Record>
    PD_LoginReward::ClaimCallback<Record> NoteClaim(std::string label = {}) {
        return {Unowned,
                [this, label](int, const Record& record, std::string status) { Note(label + status, record); }};
    }
};

TEST_F(LoginHolderTest, OfflineEachDateCountsOnceAcrossRestarts) {
    for (const bool isFirstRun : {true, false}) {
        Restart();
        SignIn();
        LoadFirstDays();
        LoadEvent();
        Logins()->GotFFDLoginReward(0, NoteClaim<FFDLoginReward>());
        Logins()->GotTimeLoginReward(0, NoteClaim<TimeLoginReward>());
        const char* claim = isFirstRun ? "ok 1 1" : "faild 1 1";
        // Even in the first run the loads show day 0 claimed, though they were asked before the
        // claims. Offline answers wait in the holder's queue, and by the time they are delivered
        // the claims have already marked the record. The second run, on the same date, counts no
        // new day and refuses both claims.
        EXPECT_THAT(Heard(), ElementsAre("book ok", "days 1 1", "event 1 1", claim, claim));
    }

    Clock::Advance(TimeSpan::FromDays(1));
    // The new date alone makes the loaded record stale; the next load counts day 2 and keeps the
    // claim of day 0.
    EXPECT_FALSE(Logins()->IsLoadedFFD());
    LoadFirstDays();
    EXPECT_THAT(Heard(), ElementsAre("days 2 1"));
    // With the event off its record is still 1 1 on the second date: no day is counted while it is
    // disabled.
    LoginRewardBook::Instance().timeLrConfig.enable = 0;
    LoadEvent();
    EXPECT_THAT(Heard(), ElementsAre("no event 1 1"));
}

TEST_F(LoginHolderTest, DamagedFilesAreSetAside) {
    SignIn();
    const auto files = {"LoginRewardBook.xml", "FFDLoginReward.txt", "TimeLoginReward.txt"};
    // Neither well-formed XML nor valid UTF-8, since the byte FF never occurs there, so each of
    // the three readers has to reject it. The write comes before Restart, so that the new start is
    // the one that reads it.
    for (const char* file : files) DataFolder::Write(file, "<\xFF");
    Restart();
    SignIn();
    LoadFirstDays();
    LoadEvent();
    // The first "book ok" belongs to the sign-in before the restart. The records begin anew, with
    // today counted and nothing claimed.
    EXPECT_THAT(Heard(), ElementsAre("book ok", "book ok", "days 1 0", "event 1 0"));
    for (const char* file : files) EXPECT_TRUE(WasSetAside(file, "<\xFF")) << file;
}

TEST_F(LoginHolderTest, TheBackendsEditionIsAppliedAndStored) {
    StartClient();
    // Makes the sign-in ask for the event's edition as well as the first days'.
    InGameConfig::Config().tlRewardEnable = true;
    LoginRewardBook server;
    server.SetFFDRewardByString("5,1\r\n0,ruby,77;");
    server.timeLrConfig.version = 1;
    // The lambda takes a copy of the book, so the edition and the version have to be set before
    // this line. The game's own CheckConfig then plays the backend: it returns the whole text for
    // an edition that differs from the one asked about, and "0" when there is nothing new.
    peer.When(GetLoginAwardConfigReq).AnswerWith(GetLoginAwardConfigRes, [server](const Bytes& request) {
        return Utf8(server.CheckConfig(AsText(request)));
    });
    SignIn();
    EXPECT_THAT(Heard(), ElementsAre("book ok"));
    EXPECT_THAT(peer.Texts(GetLoginAwardConfigReq), ElementsAre("FFDcfg,1", "TLRcfg,1"));

    LoginRewardBook stored;
    stored.LoadXmlFile("LoginRewardBook.xml");
    // Asking the saved book as if from version 0 makes it give its full text, which shows that the
    // edition reached the file and not just memory.
    EXPECT_EQ(stored.CheckConfig("FFDcfg,0"), "5,1\r\n0,ruby,77;");
    EXPECT_EQ(stored.CheckConfig("TLRcfg,1"), "0");
    EXPECT_THAT(File("LrLogin.cfg.txt"), HasSubstr("] LoadCFG:FFD 1 1\r\n"));
}

TEST_F(LoginHolderTest, OnlineEveryRequestIsAnsweredAndFailuresKeepTheRecord) {
    InGameConfig::Config().tlRewardEnable = false;  // Only the first days' edition is asked for at the sign-in.
    StartClient();
    SignIn();
    LoadFirstDays();
    // Nothing is scripted yet, so both the edition's question and the first days' load run out;
    // two waits leave room for one after the other. Both callers are still answered.
    WaitForTimeout();
    WaitForTimeout();
    EXPECT_THAT(Heard(), ElementsAre("book ok", "days 0 0"));
    EXPECT_EQ(LoginRewardBook::Instance().ffdRConfig.enable, 0);

    LoginRewardBook::Instance().timeLrConfig.enable = 1;
    // The request's first byte names the calendar, 0 for the first days, and the answer has to
    // repeat it ahead of the record.
    peer.When(LoginAwardOnCheckStateReq).AnswerWith(LoginAwardOnCheckStateRes, [](const Bytes& kind) {
        return kind + (kind[0] == 0 ? Days(3, 1) : Days(2, 0) + Hex("07"));
    });
    LoadFirstDays();
    LoadEvent();
    EXPECT_THAT(Heard(), ElementsAre("days 3 1", "event 2 0"));

    Logins()->GotFFDLoginReward(1, NoteClaim<FFDLoginReward>());
    WaitForTimeout();
    // A claim's answer is the calendar's byte, the length of the status as a 32-bit integer, the
    // status text and then the record. The unanswered claim before it left the record at 3 1.
    peer.When(GetLoginAwardReq).Answer(GetLoginAwardRes, Hex("00 02000000") + Utf8("ok") + Days(3, 3));
    Logins()->GotFFDLoginReward(1, NoteClaim<FFDLoginReward>());
    EXPECT_THAT(Heard(), ElementsAre("timeout 3 1", "ok 3 3"));

    // The event is raised before the claim's own callback runs, and both see the updated record.
    Logins()->onGotTLREvent.Add(Unowned, [this](int, const TimeLoginReward& record) { Note("raised", record); });
    peer.When(GetLoginAwardReq).Answer(GetLoginAwardRes, Hex("01 02000000") + Utf8("ok") + Days(2, 2) + Hex("07"));
    Logins()->GotTimeLoginReward(1, NoteClaim<TimeLoginReward>());
    EXPECT_THAT(Heard(), ElementsAre("raised 2 2", "ok 2 2"));
    // The calendar's byte, 1 for the event, followed by the day claimed as a 32-bit integer.
    EXPECT_EQ(peer.Payloads(GetLoginAwardReq).back(), Hex("01 01000000"));
}

// Each of the holder's answers that waits for the backend, or for the holder's queue offline, comes on a later frame
// than its question, and finds the calendar of its own kind.
TEST_F(LoginHolderTest, EveryLoadAndClaimIsAnsweredOnALaterFrameWithItsOwnCalendar) {
    InGameConfig::Config().tlRewardEnable = false;
    SignInOnline();
    peer.When(GetLoginAwardConfigReq).Answer(GetLoginAwardConfigRes, Utf8("ok"));
    SignIn();
    EXPECT_THAT(Heard(), ElementsAre("book ok"));
    LoginRewardBook::Instance().timeLrConfig.enable = 1;
    peer.When(LoginAwardOnCheckStateReq).AnswerWith(LoginAwardOnCheckStateRes, [](const Bytes& kind) {
        return kind + (kind[0] == 0 ? Days(3, 1) : Days(2, 0) + Hex("07"));
    });
    peer.When(GetLoginAwardReq).AnswerWith(GetLoginAwardRes, [](const Bytes& request) {
        return request[0] == 0 ? Hex("00 02000000") + Utf8("ok") + Days(3, 3)
                               : Hex("01 02000000") + Utf8("ok") + Days(2, 2) + Hex("07");
    });
    const struct {
        const char* name;
        std::function<void()> ask;
        const char* answer;
    } cases[] = {
        {"the first days' load", [this] { LoadFirstDays(); }, "days 3 1"},
        {"the event's load", [this] { LoadEvent(); }, "event 2 0"},
        {"the first days' claim", [this] { Logins()->GotFFDLoginReward(1, NoteClaim<FFDLoginReward>()); }, "ok 3 3"},
        {"the event's claim", [this] { Logins()->GotTimeLoginReward(1, NoteClaim<TimeLoginReward>()); }, "ok 2 2"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        each.ask();
        // Reads the list itself, right after the call. Heard() would let frames run first and hide
        // an answer given too early.
        EXPECT_THAT(heard, testing::IsEmpty()) << "answered inside the call";
        EXPECT_THAT(Heard(), ElementsAre(each.answer));
    }
    // Day 0 and day 1 are claimed here. Had the event's claim been written to this record, it
    // would hold the event's 2.
    EXPECT_EQ(Logins()->FFDData().rewardDays, 3);
}

// The client hands every claim's answer to the last claim sent, so the late answer to a first days' claim that timed
// out reaches the event's claim sent after it: it belongs to the first days all the same, and the event's claim still
// hears its own answer or its own time-out.
TEST_F(LoginHolderTest, ALateAnswerToOneCalendarsClaimIsNotTakenForTheOthers) {
    InGameConfig::Config().tlRewardEnable = false;
    SignInOnline();
    peer.When(GetLoginAwardConfigReq).Answer(GetLoginAwardConfigRes, Utf8("ok"));
    SignIn();
    LoginRewardBook::Instance().timeLrConfig.enable = 1;
    peer.When(LoginAwardOnCheckStateReq).AnswerWith(LoginAwardOnCheckStateRes, [](const Bytes& kind) {
        return kind + (kind[0] == 0 ? Days(3, 1) : Days(2, 0) + Hex("07"));
    });
    LoadFirstDays();
    LoadEvent();
    EXPECT_THAT(Heard(), ElementsAre("book ok", "days 3 1", "event 2 0"));

    // Only the first days' claim is answered, and late.
    peer.When(GetLoginAwardReq)
        .AnswerFrame([](const Bytes& request) {
            // The event's claim must get no answer at all, not even a refusal, so whole frames are
            // scripted and NoFrame stands for silence.
            return request[0] == 0 ? ScriptedPeer::Frame{static_cast<int32_t>(GetLoginAwardRes),
                                                         Hex("00 02000000") + Utf8("ok") + Days(3, 3)}
                                   : ScriptedPeer::Frame{ScriptedPeer::NoFrame, {}};
        })
        .After(16);
    // The second claim goes out only when the first is over. The first runs out at about 15
    // seconds and the event's is sent then; the late answer comes at 16, while the event's claim
    // waits. That claim runs out at about 30, inside the 15.5 + 1 + 14 = 30.5 seconds waited.
    Logins()->GotFFDLoginReward(1, NoteClaim<FFDLoginReward>("days "));
    Logins()->GotTimeLoginReward(1, NoteClaim<TimeLoginReward>("event "));
    Wait(15.5f);
    EXPECT_THAT(Heard(), ElementsAre("days timeout 3 1"));
    EXPECT_THAT(peer.Payloads(GetLoginAwardReq), ElementsAre(Hex("00 01000000"), Hex("01 01000000")));
    Wait(1);
    // The first days' caller is heard a second time, with the late grant, and the event's caller
    // hears nothing yet.
    EXPECT_THAT(Heard(), ElementsAre("days ok 3 3"));
    EXPECT_EQ(Logins()->FFDData().rewardDays, 3);
    Wait(14);
    EXPECT_THAT(Heard(), ElementsAre("event timeout 2 0"));
}

// A day claimed over a link that lies dead, its loss not noticed yet, is claimed again once the player is signed in
// anew, and once.
TEST_F(LoginHolderTest, AClaimOverADeadLinkGoesAgainOnceItIsRelinked) {
    InGameConfig::Config().tlRewardEnable = false;
    SignInOnline();
    peer.When(GetLoginAwardConfigReq).Answer(GetLoginAwardConfigRes, Utf8("ok"));
    SignIn();
    EXPECT_THAT(Heard(), ElementsAre("book ok"));
    peer.When(GetLoginAwardReq).Answer(GetLoginAwardRes, Hex("00 02000000") + Utf8("ok") + Days(3, 3));
    ASSERT_TRUE(AskOverADeadLink([&] { Logins()->GotFFDLoginReward(1, NoteClaim<FFDLoginReward>()); }));
    // Just one claim reached the peer: the one sent over the dead link never arrived.
    EXPECT_THAT(peer.Payloads(GetLoginAwardReq), SizeIs(1));
    EXPECT_THAT(Heard(), ElementsAre("ok 3 3"));
}

// A claim that the backend granted, its answer lost with the link, is refused when it goes again: the day claimed in
// the record read back shows it granted, once.
TEST_F(LoginHolderTest, AResendRefusedAsClaimedShowsTheDayGranted) {
    InGameConfig::Config().tlRewardEnable = false;
    SignInOnline();
    peer.When(GetLoginAwardConfigReq).Answer(GetLoginAwardConfigRes, Utf8("ok"));
    SignIn();
    // The record read back after the refusal: 3 has the bits of days 0 and 1 set, so the refused
    // claim of day 1 counts as granted.
    peer.When(LoginAwardOnCheckStateReq).Answer(LoginAwardOnCheckStateRes, Hex("00") + Days(3, 3));
    ASSERT_TRUE(LoseTheAnswer(GetLoginAwardReq, GetLoginAwardRes, Hex("00 05000000") + Utf8("faild"),
                              [&] { Logins()->GotFFDLoginReward(1, NoteClaim<FFDLoginReward>()); }));
    // Two this time, since the first claim did arrive and only its answer was lost.
    EXPECT_THAT(peer.Payloads(GetLoginAwardReq), SizeIs(2));
    EXPECT_THAT(Heard(), ElementsAre("book ok", "ok 3 3"));

    // A refusal for a day that the record does not hold claimed stays a refusal.
    ASSERT_TRUE(LoseTheAnswer(GetLoginAwardReq, GetLoginAwardRes, Hex("00 05000000") + Utf8("faild"),
                              [&] { Logins()->GotFFDLoginReward(2, NoteClaim<FFDLoginReward>()); }));
    EXPECT_THAT(Heard(), ElementsAre("faild 3 3"));
}

}  // namespace
