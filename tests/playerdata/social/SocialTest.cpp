#include "playerdata/social/MadeUpPlayers.h"
#include "playerdata/social/PD_FriendInfo.h"
#include "playerdata/social/PD_FriendReq.h"
#include "playerdata/social/PD_LeaderBoard.h"
#include "playerdata/social/PD_Mail.h"
#include "playerdata/social/PD_PubRoomList.h"
#include "playerdata/system/PD_Net.h"
#include "support/PlayerDataTest.h"

using namespace PlayerData;
using testing::ElementsAre, testing::Field, testing::FieldsAre, testing::IsEmpty, testing::SizeIs;

namespace {

using SocialTest = PlayerDataTest;

using Players = Answers<std::vector<FriendInfo>, std::string>;

// Answers nothing by itself: it keeps the callback of the latest request, and a test plays the
// server by calling `list` or `search` when it wants the answer to arrive.
class MatchClient : public Component, public MatchLink {
public:
    int64_t KeepAliveSentAt() const override { return 0; }
    int64_t KeepAliveAnsweredAt() const override { return 0; }
    // A second request overwrites the callback of the first, so the holder has to share one answer
    // among all who wait.
    void ViewCusRoomList(Callback<std::vector<FCustomRoomInfo>> done) override { list = done; }
    void SearchCusRoom(int32_t, int32_t, Callback<FCustomRoomInfo> done) override { search = done; }
    COMPONENT(MatchClient, Component)

    Callback<std::vector<FCustomRoomInfo>> list;
    Callback<FCustomRoomInfo> search;
};
DEFINE_COMPONENT(MatchClient)

TEST_F(SocialTest, AClaimedMailIsGrantedOnceAndComesBackWhateverItsTextHolds) {
    GoOnline();
    // Backticks part id, date and title. Neither "bad" nor the last line, which has no line break
    // at its end, shows up in the mailbox checked below.
    Serve(ReadEmailListReq, "5`today`A|B&C\nbad\n6`today`Unended");
    Wait(6);
    // The body holds characters that a saved text might use as separators or escapes. "%7C" must
    // come back as these three characters and not as a bar.
    Serve(ReadEmailBodyReq, T_MailBox{5, 7, "", "100% & %7C|", {{0, 0, 20}}, {}}.Serialize());
    Player()->Mail()->Net_GetMailInfo(5, {});
    Settle();
    EXPECT_FALSE(Player()->Mail()->DeleteMailOne(0));
    // A claim sends the same request as reading the body but is answered by another message, so
    // the script has to change before the claims.
    peer.When(ReadEmailBodyReq).Answer(CollectingAttachments, "ok");
    for (int claim = 0; claim < 2; ++claim) {
        Player()->Mail()->Net_GetMailReward(5, {});
        Settle();
    }
    // The attachment brings 20 coins. Had the second claim been granted too, the sum would be 540.
    EXPECT_EQ(Player()->GetCoin(), 520);

    Restart();
    Player();  // Quits before the mailbox has been built.
    Restart();
    Player();
    // Gives the mailbox time to be built from what was saved; this time the app does not go
    // online.
    Wait(6);
    Answers<std::vector<PD_Mail::MailInfo>> mailbox;
    Player()->Mail()->Net_GetMailList(mailbox);
    EXPECT_THAT(mailbox.Only(),
                ElementsAre(FieldsAre(true, true, 5, "today", "A|B&C", FieldsAre(5, 0, "100% & %7C|", SizeIs(1)))));
}

TEST_F(SocialTest, AMatchLeftEarlyIsKeptUntilItsResultHasCome) {
    // The same room is noted twice but kept as one record, and it outlives the restart.
    for (int i = 0; i < 2; ++i) Player()->Mail()->AddGameRecord("ip", 5, 1, GameRoomType::match);
    Restart();
    GoOnline();
    Answers<PD_Mail::GameRecordInfo, std::string> result;
    for (const bool hasEnded : {false, true}) {
        // Checked at the start of each round, so the second round proves that "NotFinish" left the
        // record in place.
        EXPECT_THAT(Player()->Mail()->GetNeedShowGR(), SizeIs(1));
        Serve(GetRoomStateReq, hasEnded ? "R:2\n1:0_0_0_2.5_p1_120_30\n7:1_2_0_0.5_me_40_10\n" : "NotFinish");
        Player()->Mail()->Net_GetGameRecordInfo("ip", 5, 0, result);
        Settle();
        EXPECT_EQ(result.Only<1>(), hasEnded ? "ok" : "no");
        EXPECT_EQ(result.Take().isWin, int{hasEnded});
    }
    // With its result delivered the record also leaves the saved settings, so a restart would not
    // bring it back.
    EXPECT_EQ(Prefs::GetString("GAMERECORD"), "");
}

// The question about a room written into a link that lies dead goes again once the player is signed in anew, also when
// the fresh link is lost before it carries the question, and the record leaves the mail. One that a live server leaves
// unanswered is asked once, and the record stays.
TEST_F(SocialTest, AQuestionAboutARoomLostWithADeadLinkGoesAgainOnceItIsRelinked) {
    GoOnline();
    Serve(SignUpReq, "ok");
    Serve(GetRoomStateReq, "R:2\n1:0_0_0_2.5_p1_120_30\n7:1_2_0_0.5_me_40_10\n");
    Player()->Mail()->AddGameRecord("ip", 5, 1, GameRoomType::match);
    Answers<PD_Mail::GameRecordInfo, std::string> result;
    // Taken before the silence, so that the wait below can tell the first relink from later ones.
    const int relinks = PD_Net::Relinks();
    peer.GoSilent();
    Wait(8);  // Before the watchdog notices.
    Player()->Mail()->Net_GetGameRecordInfo("ip", 5, 0, result);
    ASSERT_TRUE(WaitUntil([&] { return PD_Net::Relinks() == relinks + 1; }, 20));
    peer.GoSilent();  // Before the question's time-out sends it again.
    Wait(40);
    // One sign-in for each of the two relinks, but a single question: those written into the dead
    // links never arrived.
    EXPECT_THAT(peer.Payloads(SignUpReq), SizeIs(2));
    EXPECT_THAT(peer.Payloads(GetRoomStateReq), SizeIs(1));
    EXPECT_EQ(result.Only<1>(), "ok");
    EXPECT_EQ(result.Take().isWin, 1);
    EXPECT_THAT(Player()->Mail()->GetNeedShowGR(), IsEmpty());

    Ignore(GetRoomStateReq);
    Player()->Mail()->AddGameRecord("ip", 6, 1, GameRoomType::match);
    Player()->Mail()->Net_GetGameRecordInfo("ip", 6, 0, result);
    Wait(40);
    EXPECT_EQ(result.Only<1>(), "no");
    // The payloads add up over the whole test: one for room 5 and one for room 6, which was not
    // asked again after its time-out.
    EXPECT_THAT(peer.Payloads(GetRoomStateReq), SizeIs(2));
    EXPECT_THAT(Player()->Mail()->GetNeedShowGR(), SizeIs(1));
}

TEST_F(SocialTest, AFriendLoadIsSharedAnnouncesChangesAndCompletesWithoutDivisions) {
    GoOnline();
    const Ref<PD_FriendInfo> holder = PD_FriendInfo::Instance();
    const auto list = FriListReq, divisions = FriBattleLvReq;
    // The unreadable row is skipped, while a row may end after the third field, which says whether
    // the friend is online.
    Serve(list, "1,Al,0\r\nbad\r\n2,Bo,1,10.0.0.1,3\r\n");
    Serve(divisions, "1,2,1,5\r\n");
    Players first, second;
    holder->LoadUserFriendList(0, 99, first);
    holder->LoadUserFriendList(0, 99, second);
    Settle();
    // The second load joined the first, which was still under way, so one request serves both
    // callers.
    EXPECT_THAT(peer.Payloads(list), SizeIs(1));
    EXPECT_THAT(second.Only(), ElementsAre(Field(&FriendInfo::online, false), Field(&FriendInfo::online, true)));
    first.Take();

    Answers<FriendInfo> added, dropped;
    // Added after the first load, so the events tell only of what the second list changes. Bo, who
    // is in both lists, is not announced.
    holder->addFriendEvent.Add(added);
    holder->delFriendEvent.Add(dropped);
    Serve(list, "2,Bo,1\r\n3,Cy,0\r\n");
    Ignore(divisions);
    holder->LoadUserFriendList(0, 99, first);
    // Outlasts the unanswered question about the divisions, which delays the friend list but does
    // not fail it.
    Wait(16);
    EXPECT_EQ(added.Only().name, "Cy");
    EXPECT_EQ(dropped.Only().name, "Al");
    // The star comes from the first load; the silence about divisions in the second did not wipe
    // it.
    EXPECT_EQ(first.Only().at(0).rankStar(), 5);
}

// Made up only where a developer asks for them: a player offline is shown nobody.
TEST_F(SocialTest, OfflineTheListsAndBoardsHoldNobody) {
    Players list, recommended;
    Answers<PD_FriendReq::Requests, std::string> requests;
    Answers<LeaderBoard, std::string> board;
    PD_FriendInfo::Instance()->LoadUserFriendList(0, 99, list);
    PD_FriendInfo::Instance()->GetRecommandFrd(recommended);
    PD_FriendReq::Instance()->LoadFrdReqList(requests);
    PD_LeaderBoard::Instance()->GetLeaderBoardKer(0, board);
    Settle();
    EXPECT_THAT(list.Only<0>(), IsEmpty());
    EXPECT_THAT(recommended.Only<0>(), IsEmpty());
    EXPECT_THAT(requests.Only<0>(), IsEmpty());
    EXPECT_EQ(board.Only<0>().Count(), 0);
    // An empty board offline is a success, not a failure.
    EXPECT_EQ(board.Only<1>(), Result::Ok);
}

TEST_F(SocialTest, OfflineEveryFriendOperationAnswers) {
    // Without this call the lists would be empty, as in the test above.
    ListMadeUpPlayers(true);
    Players list, found, recommended;
    Answers<std::string> asked, deleted;
    const Ref<PD_FriendInfo> holder = PD_FriendInfo::Instance();
    holder->LoadUserFriendList(0, 99, list);
    holder->SearchUser("Al", found);
    holder->GetRecommandFrd(recommended);
    holder->FriendRequest(1, asked);
    holder->DeleteFriend("1", deleted);
    Settle();
    EXPECT_THAT(list.Only(), SizeIs(10));
    // The made-up players can be listed but not found by a search, and requests to them fail. Each
    // operation still calls back.
    EXPECT_EQ(found.Only<1>(), "empty");
    EXPECT_EQ(recommended.Only().at(3).name, "test_name03");
    EXPECT_EQ(asked.Only(), "faild");
    EXPECT_EQ(deleted.Only(), "faild");
}

TEST_F(SocialTest, ARequestMakesAFriendOnlyOnceTheServerAgrees) {
    GoOnline();
    const Ref<PD_FriendInfo> friends = PD_FriendInfo::Instance();
    const Ref<PD_FriendReq> requests = PD_FriendReq::Instance();
    Answers<PD_FriendReq::Requests, std::string> list;
    requests->LoadFrdReqList(list);
    Wait(16);
    EXPECT_EQ(list.Take<1>(), "timeout");
    // The second row has too few fields and is dropped, so one request remains.
    Serve(GetFriendRequestListReq, "4,Di,1,2\r\n5,short\r\n");
    requests->LoadFrdReqList(list);
    Settle();
    EXPECT_EQ(list.Only().size(), 1);

    Answers<std::string> accepted, result;
    PD_FriendReq::OnApplyFrdReqEvent().Add(accepted);
    for (const char* answer : {"full", "ok"}) {
        Serve(AcceptFriendRequestReq, answer);
        requests->ApplyFrdReq("4", result);
        Settle();
        EXPECT_EQ(result.Take(), answer);
    }
    // The event fired once, for "ok". The refusal "full" reached the caller but announced nothing
    // and left the request open for the second try.
    EXPECT_EQ(accepted.Only(), "4");
    // Di joins the friends without a new friend list from the server.
    EXPECT_TRUE(friends->UserFrdList().Contains("Di"));
    EXPECT_TRUE(requests->FrdReqDic().empty());
}

TEST_F(SocialTest, ABoardIsCachedForAWhileAndASlowReplyStillArrives) {
    GoOnline();
    Answers<LeaderBoard, std::string> board;
    const auto ask = [&](float seconds) {
        PD_LeaderBoard::Instance()->GetLeaderBoardKer(1, board);
        Wait(seconds);
    };
    peer.When(GetRankingReq).Answer(GetRankingRes, "1,9,Al,2\r\n\r\n2,5,Bo\r\n3,0,Cy\r\n4,4,Di").After(8);
    // The reply takes 8 s, so the caller first hears of a time-out. The 3 s waited next bring the
    // board itself, as a second call to the same callback.
    ask(6);
    EXPECT_EQ(board.Take<1>(), "timeout");
    Wait(3);
    // Ranks start at 0 and may have gaps: the two entries kept here have ranks 0 and 2.
    EXPECT_THAT(board.Take().itemList, ElementsAre(Field(&LeaderBoardItem::rank, 0), Field(&LeaderBoardItem::rank, 2)));
    // The board is about 1 s old now and comes from the cache. At the next call it is more than 30
    // s old, so a second request goes out.
    ask(31);
    EXPECT_EQ(board.Take<1>(), "cache");
    ask(1);
    EXPECT_THAT(peer.Payloads(GetRankingReq), SizeIs(2));
}

TEST_F(SocialTest, ABoardKeepsItsFirstFiveHundredPlayersOfAnyNumberThatTheServerSends) {
    GoOnline();
    std::string text;
    // Scores fall from 29999 to 10000, so the players already come in the order of their rank.
    for (int player = 1; player <= 20000; ++player) text += Format("{0},{1},p{0}\r\n", player, 30000 - player);
    Serve(GetRankingReq, text);
    Answers<LeaderBoard, std::string> board;
    PD_LeaderBoard::Instance()->GetLeaderBoardKer(2, board);
    Wait(1);
    const LeaderBoard got = board.Take<0>();
    ASSERT_EQ(got.Count(), LeaderBoard::MaxEntries);
    EXPECT_EQ(got.itemList.back().name, "p500");
    // Player 500 has rank 499, as ranks count from 0.
    EXPECT_EQ(got.itemList.back().rank, 499);
}

// A board asked for over a link that lies dead comes once the watchdog has signed the player in again.
TEST_F(SocialTest, ABoardAskedOverADeadLinkComesAfterTheRelink) {
    GoOnline();
    Serve(SignUpReq, "ok");
    Serve(GetRankingReq, "1,9,Al");
    Answers<LeaderBoard, std::string> board;
    peer.GoSilent();
    PD_LeaderBoard::Instance()->GetLeaderBoardKer(1, board);
    Wait(35);
    // The caller is told twice: of the time-out while the link is dead, then of the board once it
    // has come over the new link.
    ASSERT_EQ(board.all.size(), 2);
    EXPECT_EQ(std::get<1>(board.all[0]), "timeout");
    EXPECT_EQ(std::get<0>(board.all[1]).itemList.at(0).name, "Al");
    // The request written into the dead link never arrived, so this is the one sent after the
    // relink.
    EXPECT_THAT(peer.Payloads(GetRankingReq), SizeIs(1));
}

// A reply does not name its board, so a slow one must not be taken for the reply to the next request; the next request
// still hears within 5 s of its turn, which comes with the slow one's time-out.
TEST_F(SocialTest, ASlowBoardKeepsTheNextOneWaitingButNotItsCaller) {
    GoOnline();
    peer.When(GetRankingReq)
        .AnswerWith(GetRankingRes, [](const Bytes& board) { return Utf8(Format("1,9,Board{0}", int{board.at(0)})); })
        .After(8);
    Answers<LeaderBoard, std::string> second, third;
    PD_LeaderBoard::Instance()->GetLeaderBoardKer(2, second);
    PD_LeaderBoard::Instance()->GetLeaderBoardKer(3, third);
    // Board 3 gets its turn when board 2 times out at 5 s, and has its own 5 s from there, so it
    // has heard by 10 s. With both requests sent at once, the slow reply for board 2 could pass
    // for board 3.
    Wait(10.5f);
    ASSERT_THAT(third.all, SizeIs(1));
    EXPECT_EQ(std::get<1>(third.all[0]), "timeout");
    EXPECT_THAT(peer.Payloads(GetRankingReq), ElementsAre(Bytes{2}, Bytes{3}));
    Wait(10);
    for (auto* board : {&second, &third}) {
        ASSERT_EQ(board->all.size(), 2);
        EXPECT_EQ(std::get<1>(board->all[0]), "timeout");
    }
    // Each late reply carries the number of the board it was asked for, which proves that neither
    // was mixed up with the other.
    EXPECT_EQ(std::get<0>(second.all[1]).itemList.at(0).name, "Board2");
    EXPECT_EQ(std::get<0>(third.all[1]).itemList.at(0).name, "Board3");
}

// The match client keeps one callback for the list, so a list asked for again before it came answers both requests,
// and the first one's time-out then changes nothing. A list that never comes is a time-out, not an empty list.
TEST_F(SocialTest, AListAskedForAgainAnswersBothAndSilenceIsATimeOut) {
    const Ref<MatchClient> server = SceneObject::Create()->Add<MatchClient>();
    MatchLink::Install(server);
    const Ref<PD_PubRoomList> rooms = PD_PubRoomList::Instance();
    Answers<std::vector<FCustomRoomInfo>, std::string> first, second;
    rooms->ViewCusRoomList(first);
    Wait(3);
    rooms->ViewCusRoomList(second);
    server->list({{1, 1, "", "", 0, 4}});
    // Runs past the time-outs of both requests, so a second answer to either would show up in the
    // count.
    Wait(12);
    for (auto* list : {&first, &second}) {
        ASSERT_THAT(list->all, SizeIs(1));
        EXPECT_THAT(list->all[0], FieldsAre(SizeIs(1), "ok"));
    }
    EXPECT_THAT(rooms->FilterRoomInfo(PD_PubRoomList::RoomFilter::pursue), SizeIs(1));

    first.all.clear();
    rooms->ViewCusRoomList(first);
    // The list's time-out lies at about 10 s: nothing has come after 9.5 s, and the answer is
    // there 1 s later.
    Wait(9.5f);
    EXPECT_THAT(first.all, IsEmpty());
    Wait(1);
    EXPECT_THAT(first.all, ElementsAre(FieldsAre(IsEmpty(), "timeout")));
    // The time-out also clears the rooms kept from the earlier list.
    EXPECT_THAT(rooms->FilterRoomInfo(PD_PubRoomList::RoomFilter::pursue), IsEmpty());
    server->list({});
    Wait(1);
    EXPECT_THAT(first.all, SizeIs(1)) << "a list after the time-out is not handed on";
}

// The match client keeps one callback for a search, so the answer to an earlier search that comes while a later one
// waits goes to the search of the room that it names.
TEST_F(SocialTest, ASearchAnswerGoesToTheSearchOfItsRoom) {
    const Ref<MatchClient> server = SceneObject::Create()->Add<MatchClient>();
    MatchLink::Install(server);
    const Ref<PD_PubRoomList> rooms = PD_PubRoomList::Instance();
    Answers<std::optional<FCustomRoomInfo>, std::string> nine, eight;
    rooms->SearchPubRoom(9, 9, nine);
    rooms->SearchPubRoom(8, 8, eight);
    server->search({9, 1, "", "", 0, 4});
    Wait(1);
    ASSERT_THAT(nine.all, SizeIs(1));
    EXPECT_EQ(std::get<0>(nine.all[0])->RoomID, 9);
    EXPECT_THAT(eight.all, IsEmpty());
    server->search({8, 1, "", "", 0, 4});
    Wait(1);
    ASSERT_THAT(eight.all, SizeIs(1));
    EXPECT_EQ(std::get<0>(eight.all[0])->RoomID, 8);
    // Longer than a search may wait, so a time-out left running after its answer would add a
    // second entry.
    Wait(12);
    EXPECT_THAT(nine.all, SizeIs(1));
    EXPECT_THAT(eight.all, SizeIs(1));
}

TEST_F(SocialTest, EachRoomRequestHasItsOwnTimeOutAndOneAnswer) {
    const Ref<MatchClient> server = SceneObject::Create()->Add<MatchClient>();
    MatchLink::Install(server);
    const Ref<PD_PubRoomList> rooms = PD_PubRoomList::Instance();
    Answers<std::optional<FCustomRoomInfo>, std::string> found;
    rooms->SearchPubRoom(9, 9, found);
    Wait(3);
    // An empty room, which names no id, also settles the waiting search, with "ok".
    server->search({});
    Wait(7);
    EXPECT_EQ(found.Take<1>(), "ok");

    Answers<std::vector<FCustomRoomInfo>, std::string> list;
    // Starts 10 s after the first search, whose time-out would have struck about 2 s from here. It
    // must not hit this one.
    rooms->SearchPubRoom(9, 9, found);
    rooms->ViewCusRoomList(list);
    server->list({{1, 1, "", "", 0, 4}, {2, 2, "", "", 1, 3}});
    // The list's time-out would be over by now, while the search, which may wait between 11 and 13
    // s, is still open. An answer to the list does not settle the search.
    Wait(11);
    EXPECT_THAT(found.all, IsEmpty());
    Wait(2);
    EXPECT_EQ(found.Only<1>(), "timeout");
    EXPECT_EQ(list.Only<1>(), "ok");
    // Of the two rooms, the chicken filter picks the one whose fifth value is 1.
    EXPECT_THAT(rooms->FilterRoomInfo(PD_PubRoomList::RoomFilter::chicken),
                ElementsAre(Field(&FCustomRoomInfo::RoomID, 2)));
}

}  // namespace
