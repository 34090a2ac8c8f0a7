#include "OperationCases.h"
#include "engine/core/Random.h"
#include "support/BackendTest.h"

using testing::ElementsAre;
using testing::IsEmpty;
using enum DBMsgType;

namespace {

class EveryOperationTest : public BackendTest, public testing::WithParamInterface<size_t> {
protected:
    const OperationCase& entry = OperationCases()[GetParam()];
    Transcript done;
};

TEST_P(EveryOperationTest, CrossesTheSocketAndAnswersOnce) {
    peer.When(entry.requestType).Answer(entry.answerType, entry.answer);
    entry.ask(*db, done);
    EXPECT_THAT(done.lines, IsEmpty());
    RoundTrip();
    EXPECT_THAT(peer.Payloads(entry.requestType), ElementsAre(entry.request));
    EXPECT_THAT(done.lines, ElementsAre(entry.result));

    WaitForTimeout();
    EXPECT_THAT(done.lines, ElementsAre(entry.result));
}

TEST_P(EveryOperationTest, FailsAfterSilenceAndMayStillTakeALateAnswer) {
    peer.When(entry.requestType).Answer(entry.answerType, entry.answer).After(16);
    entry.ask(*db, done);
    Wait(entry.name == "CheckFriOL" ? 2.9f : 14.9f);
    EXPECT_THAT(done.lines, IsEmpty());

    std::vector<std::string> expected;
    if (entry.onSilence) expected.push_back(*entry.onSilence);
    Wait(0.2f);
    EXPECT_EQ(done.lines, expected);

    if (entry.takesLateAnswer) expected.push_back(entry.result);
    Wait(14);
    EXPECT_EQ(done.lines, expected);
}

// Every cut of a good answer, then random damage to it, the same for every run. A fault shows as an error line, a
// sanitizer report, an allocation that fails, or a client that no longer works.
TEST_P(EveryOperationTest, SurvivesDamagedAnswers) {
    // Counts that the rest cannot hold, separators of the text records, and floats that are no number in reason, in
    // bytes and in text.
    const std::array extremes{Hex("FFFFFF7F"), Hex("00000080"), Hex("FFFFFFFF"), Hex("00000000"), Utf8("\n=_:"),
                              Hex("0000C07F"), Hex("0000807F"), Hex("000080FF"), Hex("FFFF7F7F"), Utf8("nan"),
                              Utf8("-inf"),    Utf8("3.4e38"),  Utf8("1e39")};
    SeededRandom random{static_cast<int32_t>(GetParam())};
    std::vector<Bytes> answers;
    for (auto end = entry.answer.begin(); end != entry.answer.end(); ++end)
        answers.emplace_back(entry.answer.begin(), end);
    for (int round = 0; round < 150; ++round) {
        Bytes& answer = answers.emplace_back(entry.answer + Bytes(random.Next(3) * 4));
        for (int blows = random.Next(1, 4); blows > 0; --blows) {
            const Bytes noise = random.Next(2) ? extremes.at(random.Next(Count(extremes))) : Bytes(1, random.Next(256));
            const size_t at = random.Next(Count(answer));
            std::copy_n(noise.begin(), std::min(noise.size(), answer.size() - at), answer.begin() + at);
        }
    }
    // One request at a time, as its callers ask: one that waits for more parts takes the next answers too.
    for (const Bytes& answer : answers) {
        if (!db->IsAwaiting()) entry.ask(*db, done);
        peer.Send(entry.answerType, answer);
        Step();
    }
    WaitForTimeout();

    Transcript afterwards;
    peer.When(entry.requestType).Answer(entry.answerType, entry.answer);
    entry.ask(*db, afterwards);
    RoundTrip();
    EXPECT_THAT(afterwards.lines, ElementsAre(entry.result));
}

INSTANTIATE_TEST_SUITE_P(Backend, EveryOperationTest, testing::Range(size_t{0}, OperationCases().size()),
                         [](const auto& info) { return OperationCases()[info.param].name + ToText(info.param); });

class OperationsTest : public BackendTest {
protected:
    Transcript done;
};

TEST_F(OperationsTest, SomeMessagesExpectNoAnswer) {
    Step();
    peer.ForgetReceived();
    db->SetOnline();
    db->SendExceptionData("x");
    db->ReportPlayerAction(5, 6);
    RoundTrip();
    EXPECT_EQ(peer.Stream(), Hex("09000000 7C000000 01  09000000 83000000 78  10000000 90000000 05000000 06000000"));
}

TEST_F(OperationsTest, AnUnreadableAnswerEndsInTheFailureResult) {
    const std::pair<std::string, Bytes> damaged[] = {
        {"AddCoin", Hex("010000")},
        {"GetPlayerData", Utf8("Coin=lots\n")},
        {"GetSkinList", Bytes(10)},
        {"ReadAnn", Hex("FFFFFF7F")},
        {"GetCharAdvData", Hex("01000000 FFFFFFFF")},
        {"GetTime", Hex("01 FFFFFFFFFFFFFF7F")},
        {"ReadFirstPage", Hex("09000000 01000000 01000000 0A")},
        {"TruboBox", Hex("00000000 09 0000000000000000 0000")},
        {"CheckDailiBox", Hex("01000000 03 02 0000000000000000")},
        {"Lot", {}},
        {"ConvertItemToRuby", Hex("01")},
        {"GetGameRecord", {}},
        {"GetGameRecord", Utf8("R:2\n1005:0_4_1\n")},
    };
    // Dropped as it comes, the answer fails its request at once, and says so.
    for (const auto& [name, answer] : damaged) {
        const OperationCase& entry = *std::ranges::find(OperationCases(), name, &OperationCase::name);
        peer.When(entry.requestType).Answer(entry.answerType, answer);
        entry.ask(*db, done);
        RoundTrip();
        EXPECT_THAT(done.lines, ElementsAre(entry.onSilence.value())) << name;
        EXPECT_TRUE(db->IsLastFailureDamage()) << name;
        WaitForTimeout();
        EXPECT_THAT(std::exchange(done.lines, {}), ElementsAre(entry.onSilence.value())) << name;
    }
    // Silence is no damage.
    peer.When(AddCoinReq);
    db->AddCoin(1, done);
    WaitForTimeout();
    EXPECT_THAT(done.lines, ElementsAre("-1"));
    EXPECT_FALSE(db->IsLastFailureDamage());
}

TEST_F(OperationsTest, ATextThatWouldBreakItsPayloadIsNeverSent) {
    db->ChangeName({.PName = "hen\nCoin=999"}, done);
    db->SignUp({.Password = "a\rb"}, done);
    db->WechatSignUp("a", "b", std::string(256, 's'), false, done);
    WaitForTimeout();
    EXPECT_THAT(done.lines, ElementsAre("timeout", "timeout", "timeout"));
    for (const DBMsgType type : {ChangeNameReq, SignUpReq, WeixinLoginReq}) EXPECT_THAT(peer.Payloads(type), IsEmpty());
}

// Answers carry no request number, so a request of an operation that is already waiting goes out once the first has
// its answer or its failure: every caller hears one answer, its own, and a later request still goes out. Two requests
// that share their answer's type are one operation.
TEST_F(OperationsTest, TwoRequestsOfOneOperationEachHearTheirOwnAnswerOnce) {
    Transcript first, second, third;
    peer.When(LotteryReq).AnswerWith(LotteryRes, [](const Bytes& request) {
        return request.at(0) == 7 ? Hex("00") : Hex("FD");
    });
    db->Lot(7, first);
    db->Lot(8, second);
    Wait(1);
    EXPECT_THAT(first.lines, ElementsAre("none|error 0"));
    EXPECT_THAT(second.lines, ElementsAre("none|pool"));

    // Silent from now on: the one held behind the silent one fails with it, unsent, so that neither caller waits
    // longer than one time-out, and the first one's late answer cannot be taken for the second one's.
    peer.When(LotteryReq);
    peer.ForgetReceived();
    db->Lot(7, first);
    Wait(5);
    db->Lot(8, second);
    RoundTrip();
    EXPECT_THAT(peer.Payloads(LotteryReq), ElementsAre(Hex("07 0000")));
    WaitForTimeout();
    EXPECT_THAT(first.lines, ElementsAre("none|error 0", "none|timeout"));
    EXPECT_THAT(second.lines, ElementsAre("none|pool", "none|timeout"));
    EXPECT_FALSE(db->IsLastFailureDamage());
    peer.Send(LotteryRes, Hex("00"));  // The silent one's answer, late: it is its own caller's.
    Step();
    EXPECT_THAT(first.lines, ElementsAre("none|error 0", "none|timeout", "none|error 0"));
    EXPECT_THAT(second.lines, ElementsAre("none|pool", "none|timeout"));
    EXPECT_THAT(peer.Payloads(LotteryReq), ElementsAre(Hex("07 0000")));
    db->Lot(9, third);
    RoundTrip();
    EXPECT_THAT(peer.Payloads(LotteryReq), ElementsAre(Hex("07 0000"), Hex("09 0000")));

    Transcript request, byName;
    peer.When(FriendRequestReq).Answer(FriendRequestRes, "ok");
    peer.When(FriendRequestByNameReq).Answer(FriendRequestRes, "none");
    db->FriendRequest(1, request);
    db->FriendRequestByName("hen", byName);
    Wait(1);
    EXPECT_THAT(request.lines, ElementsAre("ok"));
    EXPECT_THAT(byName.lines, ElementsAre("none"));

    Transcript record, again;
    peer.When(GetPlayerDataReq).AnswerWith(GetPlayerDataRes, [](const Bytes& account) {
        return Utf8("Account=" + std::string{AsText(account)} + "\n");
    });
    db->GetPlayerData("a", record);
    db->GetPlayerData("b", again);
    Wait(1);
    ASSERT_EQ(record.lines.size(), 1u);
    ASSERT_EQ(again.lines.size(), 1u);
    EXPECT_NE(record.lines[0].find(",a,"), std::string::npos) << record.lines[0];
    EXPECT_NE(again.lines[0].find(",b,"), std::string::npos) << again.lines[0];
}

// An answer that comes after its request failed reaches that request's caller, who was owed one, and not the caller
// whose request went next and has heard its own.
TEST_F(OperationsTest, ALateAnswerReachesTheCallerThatFailedNotTheNextOne) {
    Transcript first, second;
    peer.When(LotteryReq);
    db->Lot(7, first);
    WaitForTimeout();
    EXPECT_THAT(first.lines, ElementsAre("none|timeout"));
    // Asked once the first has heard its time-out, so that it goes out rather than failing with it.
    db->Lot(8, second);
    RoundTrip();
    EXPECT_THAT(peer.Payloads(LotteryReq), ElementsAre(Hex("07 0000"), Hex("08 0000")));
    peer.Send(LotteryRes, Hex("FD"));
    RoundTrip();
    peer.Send(LotteryRes, Hex("00"));
    RoundTrip();
    EXPECT_THAT(second.lines, ElementsAre("none|pool"));
    EXPECT_THAT(first.lines, ElementsAre("none|timeout", "none|error 0"));

    // One that nobody is owed goes to the last caller, as an answer that the server sends unasked does.
    peer.Send(LotteryRes, Hex("FE"));
    RoundTrip();
    EXPECT_THAT(second.lines, ElementsAre("none|pool", "none|error 254"));
}

TEST_F(OperationsTest, ACallbackMayAskAgainOrThrow) {
    ExpectError("broken screen");
    peer.When(ReadEmailListReq).Answer(ReadEmailListRes, "mail").Answer(AddCoinRes, Hex("05000000"));
    db->AddCoin(1, done);
    db->ReadEmaillist({Unowned, [&](const std::string&) {
                           peer.When(ReadEmailListReq);
                           db->ReadEmaillist(done);
                           throw std::runtime_error{"broken screen"};
                       }});
    Wait(16);
    EXPECT_THAT(done.lines, ElementsAre("5", "timeout"));
}

TEST_F(OperationsTest, PicturePartsAreJoinedInOrderAndStrangersIgnored) {
    db->ReadFirstPage({9}, done);
    peer.Send(ReadFirstPageRes, Hex("09000000 03000000 02000000 03"));
    peer.Send(ReadFirstPageRes, Hex("08000000 03000000 01000000 63"));
    peer.Send(ReadFirstPageRes, Hex("09000000 03000000 00000000 01"));
    peer.Send(ReadFirstPageRes, Hex("09000000 03000000 00000000 01"));
    RoundTrip();
    EXPECT_THAT(done.lines, IsEmpty());
    peer.Send(ReadFirstPageRes, Hex("09000000 03000000 01000000 02"));
    RoundTrip();
    EXPECT_THAT(done.lines, ElementsAre("{9,[1,2,3]}"));
}

TEST_F(OperationsTest, BulletinsOutliveSilenceButFriendsOnlineDoNot) {
    peer.When(ReadAnnouncementReq).Answer(ReadAnnouncementRes, Hex("01000000 01000000 61") + Bytes(12));
    peer.When(FriendOnlineListReq).Answer(FriendOnlineListRes, Hex("05000000"));
    for (int round = 0; round < 2; ++round) {
        db->CheckFriOL(done);
        db->ReadAnn(done);
        WaitForTimeout();
        peer.When(ReadAnnouncementReq);
        peer.When(FriendOnlineListReq);
    }
    EXPECT_THAT(done.lines, ElementsAre("[5]", "[{a,0s,0}]", "[]", "[{a,0s,0}]"));
}

TEST_F(OperationsTest, TheServersTimeIsShiftedByTheWholeOffset) {
    Clock::SetDate({2026, 1, 1}, TimeSpan::FromMinutes(330));
    db->GetTime(0, done);
    peer.Send(GetUTCRes, Hex("00") + Bytes(8));
    peer.Send(GetUTCRes, Hex("01") + Bytes(8));
    RoundTrip();
    EXPECT_THAT(done.lines, ElementsAre("19800s", "0s"));
}

TEST_F(OperationsTest, AnOutsideSignInIsAcceptedOnceInFiveSeconds) {
    EXPECT_TRUE(db->WechatSignUp("a", "b", "c", false, {}));
    Clock::Advance(TimeSpan::FromMilliseconds(4900));
    EXPECT_FALSE(db->WechatSignUp("a", "b", "c", false, {}));
    Clock::Advance(TimeSpan::FromMilliseconds(100));
    EXPECT_TRUE(db->WechatSignUp("a", "b", "c", false, {}));
    RoundTrip();
    // The second goes once the first has its answer.
    EXPECT_EQ(peer.Payloads(WeixinLoginReq).size(), 1u);
    peer.Send(WeixinLoginRes, "ok");
    Wait(0.2f);
    EXPECT_EQ(peer.Payloads(WeixinLoginReq).size(), 2u);
}

// Some requests count their time on the date. One that was waiting when the date went back still fails 15 s on, and
// the next of its kind goes out then.
TEST_F(OperationsTest, ADateSetBackHoldsNoRequestBeyondItsTime) {
    Clock::SetDate({2026, 1, 2}, {});
    db->UpdatePortrait(3, done);
    RoundTrip();
    Clock::SetDate({2026, 1, 1}, {});
    WaitForTimeout();
    EXPECT_THAT(done.lines, ElementsAre("timeout"));

    peer.When(UpdatePortraitReq).Answer(UpdatePortraitRes, "ok");
    db->UpdatePortrait(4, done);
    RoundTrip();
    EXPECT_THAT(peer.Payloads(UpdatePortraitReq), ElementsAre(Hex("03000000"), Hex("04000000")));
    EXPECT_THAT(done.lines, ElementsAre("timeout", "ok"));
}

TEST_F(OperationsTest, NoCredentialReachesTheLog) {
    std::string log;
    Log::OnLine().Add(db, [&](LogLevel, std::string_view line) { log += line; });
    peer.When(CheckAccountActivatedReq).Answer(CheckAccountActivatedRes, "secret");
    db->CheckActivated("dj1", done);
    db->SignUp({.Password = "secret\n"}, done);
    db->WechatSignUp("a", "b", "secret" + std::string(300, '.'), false, done);
    WaitForTimeout();
    Log::OnLine().Remove(db);
    EXPECT_THAT(log, testing::AllOf(testing::HasSubstr("not sent"), testing::Not(testing::HasSubstr("secret"))));
}

}  // namespace
