#include <fstream>

#include "backend/DBClient.h"
#include "data/GManager.h"
#include "data/text/TextKeys.h"
#include "engine/core/Bytes.h"
#include "engine/render/Bitmaps.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/widgets/Controls.h"
#include "playerdata/LastData.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "playerdata/progress/PD_UserDailiQuest.h"
#include "playerdata/social/MadeUpPlayers.h"
#include "playerdata/social/PD_FriendInfo.h"
#include "playerdata/social/PD_FriendReq.h"
#include "playerdata/social/PD_Mail.h"
#include "playerdata/system/PD_FaceImage.h"
#include "playerdata/system/PD_System.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedPeer.Social.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/LinkDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/framework/widgets/UIDragOne.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/WalkLanguages.h"
#include "ui/lobby/home/UIHitFace.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/social/boards/Panel_LeaderBoard.h"
#include "ui/lobby/social/bulletin/Panel_Bulletin.h"
#include "ui/lobby/social/bulletin/Panel_FaceImage.h"
#include "ui/lobby/social/bulletin/TLRLoginReward.h"
#include "ui/lobby/social/friends/Panel_Social.h"
#include "ui/lobby/social/friends/SocialTabs.h"
#include "ui/lobby/social/help/Panel_Help.h"
#include "ui/lobby/social/help/Panel_NewPlay.h"
#include "ui/lobby/social/mail/Panel_Mail.h"
#include "ui/lobby/social/tasks/Panel_BWeekTask.h"

namespace {

using PlayerData::FriendInfo;
using testing::ElementsAre, testing::SizeIs;

std::vector<std::string> Accounts(const std::vector<FriendInfo>& players) {
    std::vector<std::string> accounts;
    for (const FriendInfo& player : players) accounts.push_back(player.account);
    return accounts;
}

FriendInfo Player(std::string account, bool online) {
    FriendInfo player;
    player.account = std::move(account);
    player.online = online;
    return player;
}

TEST(FriendOrder, OnlineFriendsComeFirstEachGroupByPlayerId) {
    const auto sorted = Panel_Friend::Sorted({Player("5", false), Player("9", true), Player("3", true)});
    EXPECT_THAT(Accounts(sorted), ElementsAre("3", "9", "5"));
}

// Offline, as a developer asks for it, the holders make their lists up, and every button answers.
class SocialOffline : public LobbyTest {
protected:
    SocialOffline() { PlayerData::ListMadeUpPlayers(true); }
};

// The shipped game offline invents nobody: each tab of the friends' screen and a search say that friends need the
// online game, and each leaderboard lists the player alone.
using ShippedOffline = LobbyTest;

TEST_F(ShippedOffline, FriendsSayTheyNeedTheOnlineGameAndTheBoardsShowThePlayerAlone) {
    for (const DataLang::LangType language : WalkLanguages) {
        SCOPED_TRACE(LanguageCode(language));
        DataLang::SetLanguage(language);
        EnterAsRegular();
        const std::string needsServer = Tr(Txt::string_social_needserver);
        Drive("tap Btn_FrdInfo\nwait 0.5");
        const Ref<Panel_Social> social = Screens::Get<Panel_Social>();
        ASSERT_TRUE(social->IsOpen());
        EXPECT_TRUE(social->strangerPanel->Shown().empty());
        EXPECT_TRUE(Shows("Strangers/List/Empty"));
        EXPECT_TRUE(SaysAnywhere(needsServer));
        EXPECT_TRUE(LayoutIsSound(social->object, Format("SocialOffline-{0}", LanguageCode(language))));
        for (const auto& [tab, hint] : {std::pair{"Tab0", "Friends/List/Empty"}, {"Tab1", "Requests/List/Empty"}}) {
            Drive(Format("tap {0}\nwait 0.5", tab));
            EXPECT_TRUE(Shows(hint)) << tab;
            EXPECT_TRUE(SaysAnywhere(needsServer)) << tab;
        }
        EXPECT_TRUE(social->friendPanel->Shown().empty());
        EXPECT_TRUE(social->freReqPanel->Shown().empty());
        EXPECT_FALSE(Shows("Tabs/Tab1/Tint"));
        // The search does not offer itself: a touch on the field starts no typing, and its button is not available.
        Drive("tap Tab2\ntap Search/Input\nwait 0.2");
        EXPECT_FALSE(social->inputField->IsFocused());
        EXPECT_FALSE(social->inputField->IsInteractable());
        EXPECT_FALSE(social->btn_search->IsInteractable());
        EXPECT_TRUE(SaysAnywhere(needsServer));
        EXPECT_FALSE(Shows("Strangers/List/Move/Stranger1"));
        Drive("key Escape\nwait 0.3\ntap Btn_Leader\nwait 1");
        const Ref<Panel_LeaderBoard> boards = Screens::Get<Panel_LeaderBoard>();
        ASSERT_TRUE(boards->IsOpen());
        for (int board = 0; board < 4; ++board) {
            if (!Shows(Format("PanelLeaderBoard/Show/Tabs/Tab{0}", board))) continue;
            Drive(Format("tap PanelLeaderBoard/Show/Tabs/Tab{0}\nwait 1", board));
            EXPECT_EQ(boards->Board(board).rows.Count(), 0) << board;
            EXPECT_TRUE(boards->Board(board).myRow->object->ActiveInHierarchy()) << board;
            // With the player's own picture, on the boards of either side.
            const Ref<Image> avatar = boards->Board(board).myRow->avataImg;
            EXPECT_TRUE(avatar->object->ActiveInHierarchy() && avatar->sprite) << board;
            EXPECT_TRUE(Shows("PanelLeaderBoard/Show/Offline")) << board;
        }
        EXPECT_TRUE(SaysAnywhere("Clucky"));
        EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_board_needserver)));
        EXPECT_TRUE(LayoutIsSound(boards->object, Format("BoardsOffline-{0}", LanguageCode(language))));
        Drive("key Escape\nwait 0.3");
    }
}

TEST_F(SocialOffline, TheFriendsScreenOpensOnStrangersAndEachTabShowsWhatTheHoldersGive) {
    EnterAsRegular();
    Drive("tap Btn_FrdInfo\nwait 0.5");
    const Ref<Panel_Social> social = Screens::Get<Panel_Social>();
    ASSERT_TRUE(social->IsOpen());
    EXPECT_EQ(social->Focus(), Panel_Social::strangerPanelID);
    EXPECT_THAT(social->strangerPanel->Shown(), SizeIs(10));
    EXPECT_TRUE(SaysAnywhere("test_name03"));  // The made-up names look like keys to the layout check.

    Drive("tap Tab0\nwait 0.5");
    const auto& friends = social->friendPanel->Shown();
    ASSERT_THAT(friends, SizeIs(10));
    EXPECT_TRUE(std::ranges::is_partitioned(friends, &FriendInfo::online));
    EXPECT_TRUE(LayoutIsSound(social->object, "SocialFriends"));
    // The back key answers a question no, and leaves the screen under it open.
    Drive("tap Friend1/Btn_Delete\nwait 0.3\nkey Escape\nwait 0.5");
    EXPECT_FALSE(Shows("PopWindow_Comfire/Content/SumbitBtn"));
    EXPECT_TRUE(social->IsOpen());
    EXPECT_THAT(social->friendPanel->Shown(), SizeIs(10));

    Drive("tap Tab1\nwait 0.5");
    const size_t waiting = social->freReqPanel->Shown().size();
    ASSERT_GT(waiting, 0u);
    EXPECT_TRUE(Shows("Tabs/Tab1/Tint"));
    EXPECT_TRUE(LayoutIsSound(social->object, "SocialRequests"));
    Drive("tap Request1/Btn_Apply\nwait 0.5");
    EXPECT_EQ(social->freReqPanel->Shown().size(), waiting - 1);

    // A search needs the server: offline it finds nobody and says so.
    Drive("tap Search/Input\ntype Al\nwait 2.1\ntap Btn_Search\nwait 0.5");
    EXPECT_TRUE(social->strangerPanel->Shown().empty());
    EXPECT_TRUE(SaysAnywhere("Nobody by that name"));
    EXPECT_FALSE(Shows("Strangers/List/Empty"));
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(social->IsOpen());
}

TEST_F(SocialOffline, MailAndBoardsAnswerWithoutAServer) {
    EnterAsRegular();
    Drive("tap Btn_MailInfo\nwait 0.5");
    const Ref<Panel_Mail> mail = Screens::Get<Panel_Mail>();
    ASSERT_TRUE(mail->IsOpen());
    EXPECT_TRUE(Shows("BackIn_Mail/Info/Empty"));
    EXPECT_FALSE(mail->IsBusy());
    EXPECT_TRUE(LayoutIsSound(mail->object, "MailEmpty"));
    Drive("tap Tab1\nwait 0.5");
    EXPECT_TRUE(Shows("BackIn_MR/Info/Empty"));
    Drive("key Escape\nwait 0.3\ntap Btn_Leader\nwait 1");
    const Ref<Panel_LeaderBoard> boards = Screens::Get<Panel_LeaderBoard>();
    ASSERT_TRUE(boards->IsOpen());
    EXPECT_EQ(boards->Peeked(), 0);
    EXPECT_FALSE(boards->IsBusy());
    EXPECT_GT(boards->Board(0).rows.Count(), 0);
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(boards->IsOpen());
}

TEST_F(SocialOffline, AWeeklyTaskAndAMilestoneBoxAreClaimedAndListedAsClaimed) {
    using PlayerData::QuestDetailInfo;
    EnterAsRegular();
    const auto quests = PlayerData::PD_UserDailiQuest::Instance();
    const std::vector<QuestDetailInfo> all = QuestDetailInfo::GetAllDetailInfo(quests->UserData());
    const auto task = std::ranges::find_if(all, [](const QuestDetailInfo& quest) {
        return quest.isLive && quest.questType == DailiQuest::QuestTypeEnum::DailiQuest;
    });
    ASSERT_NE(task, all.end());
    constexpr int16_t FirstBox = 0;
    quests->EnqueueProcessInfo({{task->questID, task->targetNum}, {FirstBox, all.front().targetNum}});
    Wait(2);
    // The home screen's badge tells of it as soon as the lobby has the week.
    Enter();
    Drive("wait 1");
    const Ref<SceneObject> homeTint = Lobby()->UI_PlayerMain()->bulletinTint;
    EXPECT_TRUE(homeTint->ActiveSelf());
    Drive("tap Btn_WeekTask\nwait 1");
    const Ref<Panel_Bulletin> bulletin = Screens::Get<Panel_Bulletin>();
    ASSERT_TRUE(bulletin->IsOpen());
    EXPECT_TRUE(bulletin->weekTask->AnyClaimable());
    EXPECT_EQ(bulletin->weekTask->Tasks().front().questID, task->questID);  // A claimable task comes first.
    EXPECT_TRUE(Shows("Box0/Closed/Light"));
    EXPECT_TRUE(LayoutIsSound(bulletin->object, "WeekClaimable"));

    Drive("key Enter 0.05\nwait 1\ntap Box0\nwait 1");  // The amber Claim takes Enter.
    EXPECT_FALSE(bulletin->IsBusy());
    EXPECT_TRUE(Shows("Box0/Opened"));
    EXPECT_EQ(bulletin->weekTask->Tasks().back().questID, task->questID);  // A claimed task comes last.
    EXPECT_FALSE(bulletin->weekTask->AnyClaimable());
    EXPECT_FALSE(homeTint->ActiveSelf());
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(bulletin->IsOpen());
}

TEST_F(SocialOffline, HelpOpensOnTheMainGroupsAndTheBackKeyLeavesThePageThenTheHelp) {
    EnterAsRegular();
    Drive("tap Btn_Help\nwait 0.5");
    const Ref<Panel_Help> help = Screens::Get<Panel_Help>();
    ASSERT_TRUE(help->IsOpen());
    EXPECT_EQ(help->Group(), 0);
    EXPECT_TRUE(LayoutIsSound(help->object, "HelpList"));
    Drive("tap Group2\nwait 0.3\ntap Item1\nwait 0.5");
    EXPECT_TRUE(help->PageShown());
    EXPECT_TRUE(LayoutIsSound(help->object, "HelpPage"));
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(help->PageShown());
    EXPECT_TRUE(help->IsOpen());
    // The hunter's group offers the hunter's picture guide, which gives the help back when it closes.
    EXPECT_FALSE(Shows("PanelHelp/Show/NewPlay/Btn_NewPlay"));
    Drive("tap Group3\nwait 0.3\ntap PanelHelp/Show/NewPlay/Btn_NewPlay\nwait 0.5");
    const auto guide = Screens::Get<Panel_NewPlay>();
    ASSERT_TRUE(guide->IsOpen());
    EXPECT_EQ(guide->PageCount(), 2);
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(guide->IsOpen());
    ASSERT_TRUE(help->IsOpen());
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(help->IsOpen());

    // Opened on one item of a group outside the main help, the page's own button closes it all.
    help->PanelShowItem(Panel_Help::GroupType::Battle, 26);
    Drive("wait 0.5");
    EXPECT_FALSE(Shows("ListGroup/List/Group1"));
    Drive("tap InfoBack/Btn_Back\nwait 0.3");
    EXPECT_FALSE(help->IsOpen());
}

// The standalone help browses as the panel does, but keeps its own open state and is not on the stack.
TEST_F(SocialOffline, TheStandaloneHelpOpensAndClosesByItself) {
    EnterAsRegular();
    const auto help = Instantiate(Prefab{"Prefabs/Panel/PanelHelp1"}, Lobby()->UI_Panel())->Require<Panel_Help1>();
    help->Init(Lobby()->UI_Panel());
    EXPECT_FALSE(help->IsOpen());
    const size_t stacked = UIControl::Instance()->Stack().size();
    help->PanelShow(true, Panel_Help1::GroupType::sele);
    Drive("wait 0.5");
    EXPECT_TRUE(help->IsOpen());
    EXPECT_EQ(UIControl::Instance()->Stack().size(), stacked);
    EXPECT_TRUE(LayoutIsSound(help->object, "Help1List"));
    Drive("tap PanelHelp1/Show/Body/Back/ListItem/List/Move/Item1\nwait 0.5");
    EXPECT_TRUE(help->PageShown());
    Drive("tap PanelHelp1/Show/Body/InfoBack/Btn_Back\nwait 0.3");
    EXPECT_FALSE(help->PageShown());
    EXPECT_TRUE(help->IsOpen()) << "a page opened from the list closes to the list";

    help->PanelShowItem(Panel_Help1::GroupType::Battle, 26);
    Drive("wait 0.5");
    EXPECT_TRUE(help->PageShown());
    EXPECT_FALSE(Shows("PanelHelp1/Show/Body/Back/ListGroup/List/Group1")) << "a group outside the main help, alone";
    Drive("tap PanelHelp1/Show/Body/InfoBack/Btn_Back\nwait 0.3");
    EXPECT_FALSE(help->IsOpen());
    EXPECT_FALSE(Shows("PanelHelp1/Show"));
}

TEST_F(SocialOffline, TheNewPlayPagesOfTheChickensEndWithTheCloseButtonWhichThenStays) {
    EnterAsRegular();
    const auto guide = Screens::Get<Panel_NewPlay>();
    guide->PanelShow(CharGroupType::ck);
    Drive("wait 0.5");
    EXPECT_EQ(guide->PageCount(), 3);
    EXPECT_TRUE(Shows("ListPage/Move/Dot3"));
    EXPECT_FALSE(Shows("PanelNewPlay/Show/Back/Btn_Left"));
    EXPECT_FALSE(Shows("PanelNewPlay/Show/Back/Btn_Back"));
    EXPECT_TRUE(LayoutIsSound(guide->object, "NewPlayFirst"));
    Drive("tap PanelNewPlay/Show/Back/Btn_Right\nwait 1");
    EXPECT_TRUE(LayoutIsSound(guide->object, "NewPlaySecond"));
    Drive("tap PanelNewPlay/Show/Back/Btn_Right\nwait 1");
    EXPECT_EQ(guide->Page(), 2);
    EXPECT_TRUE(Shows("Dot3/Dot/Light"));
    EXPECT_FALSE(Shows("PanelNewPlay/Show/Back/Btn_Right"));
    EXPECT_TRUE(Shows("PanelNewPlay/Show/Back/Btn_Back"));
    EXPECT_TRUE(LayoutIsSound(guide->object, "NewPlayLast"));
    Drive("tap PanelNewPlay/Show/Back/Btn_Left\nwait 1");
    EXPECT_EQ(guide->Page(), 1);
    EXPECT_TRUE(Shows("PanelNewPlay/Show/Back/Btn_Back")) << "it stays";
    Drive("tap PanelNewPlay/Show/Back/Btn_Back\nwait 0.3");
    EXPECT_FALSE(guide->IsOpen());

    guide->PanelShow(CharGroupType::lm);  // Shown again, it starts afresh.
    Drive("wait 0.5");
    EXPECT_EQ(guide->PageCount(), 2);
    EXPECT_FALSE(Shows("ListPage/Move/Dot3"));
    EXPECT_FALSE(Shows("PanelNewPlay/Show/Back/Btn_Back"));
    Drive("tap PanelNewPlay/Show/Back/Btn_Right\nwait 1");
    EXPECT_TRUE(Shows("PanelNewPlay/Show/Back/Btn_Back"));
    EXPECT_TRUE(LayoutIsSound(guide->object, "NewPlayHunter"));
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(guide->IsOpen());
}

TEST(HelpPicture, APictureTakesThePageWidthAndOverlapsTheNextBlock) {
    const auto [block, picture] = HelpBrowser::PictureSize({1000, 500}, 800);
    EXPECT_EQ(block, (Vec2{800, 350}));
    EXPECT_EQ(picture, (Vec2{800, 400}));
    // A strip lower than the overlap takes no room of its own, and does not pull the next block up over itself.
    const auto [strip, stripPicture] = HelpBrowser::PictureSize({1000, 20}, 800);
    EXPECT_EQ(strip, (Vec2{800, 0}));
    EXPECT_EQ(stripPicture, (Vec2{800, 16}));
}

TEST(WeekBoxPlace, ABoxStandsAlongTheLineByThePointsItNeeds) {
    EXPECT_FLOAT_EQ(Panel_BWeekTask::BoxPlace(1000, 10, 25), 400);
    EXPECT_FLOAT_EQ(Panel_BWeekTask::BoxPlace(1000, 25, 25), 1000);
}

// The lobby of an offline profile, then a backend that remembers what the player does.
class SocialOnline : public LobbyTest {
protected:
    static constexpr int32_t Me = 7;

    void GoOnline() {
        peer.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
        peer.When(DBMsgType::CheckVersionReq).Answer(DBMsgType::CheckVersionRes, "ok");
        peer.When(DBMsgType::ChangeNameReq).Answer(DBMsgType::ChangeNameRes, "ok");
        peer.When(DBMsgType::UpdateTutorialProgressReq).Answer(DBMsgType::UpdateTutorialProgressRes, "ok");
        peer.When(DBMsgType::GetPlayerDataReq)
            .Answer(DBMsgType::GetPlayerDataRes, "PID=7\nAccount=7\nPName=Ann\nCoin=500\n");
        peer.KeepPaceWith([this] { return db ? db->GetClient() : nullptr; });
        if (!db) {  // It outlives the lobby, as the backend client does.
            const Ref<SceneObject> host = SceneObject::Create("DBServer");
            host->tag = DBClient::Tag;
            db = host->Add<DBClient>();
            db->ServerPort = peer.Port();
            Step(2);
        }
        Player()->ResetPDManager();
        // As a sign-in does.
        PlayerData::LastData::Instance()->zuvLogin = {PlayerData::LastData::LoginState::ok, LoginType::Device, "7",
                                                      "secret"};
        PlayerData::PD_FriendInfo::Instance()->Restart();
        PlayerData::PD_FriendReq::Instance()->Restart();
        PlayerData::PD_LoginReward::Instance()->Reset(db);
        Player()->Net_GetPlayerData({});
        Wait(0.5f);
    }

    void Confirm() { Drive("wait 0.3\ntap SumbitBtn\nwait 0.5"); }

    ScriptedPeer peer;
    SocialPeer social{peer, Me};
    Ref<DBClient> db;
};

TEST_F(SocialOnline, FriendsAreAddedAcceptedRefusedAndDeleted) {
    social.friends = {{5, "Eve", 1, false}, {9, "Ivy", 0, true}, {3, "Cal", 0, true}};
    social.requests = {{4, "Di", 1}, {6, "Fay", 0}};
    social.strangers = {{11, "Cy", 0}, {12, "Cyd", 1}};
    EnterAsRegular();
    GoOnline();
    Drive("tap Btn_FrdInfo\nwait 1");
    const Ref<Panel_Social> social_ = Screens::Get<Panel_Social>();
    EXPECT_THAT(Accounts(social_->strangerPanel->Shown()), ElementsAre("11", "12"));

    Drive("tap Tab0\nwait 1");
    EXPECT_THAT(Accounts(social_->friendPanel->Shown()), ElementsAre("3", "9", "5"));

    // A refusal that the server does not take brings the request back; one that it takes removes it for good.
    Drive("tap Tab1\nwait 1");
    ASSERT_THAT(Accounts(social_->freReqPanel->Shown()), ElementsAre("4", "6"));
    social.refuses = {static_cast<int32_t>(DBMsgType::DeleteFriRequestReq)};
    Drive("tap Request2/Btn_Reject\nwait 1");
    EXPECT_TRUE(Shows("Request2"));
    social.refuses.clear();
    Drive("tap Request2/Btn_Reject\nwait 1\ntap Request1/Btn_Apply\nwait 1");
    EXPECT_TRUE(social.requests.empty());
    EXPECT_TRUE(social_->freReqPanel->Shown().empty());
    EXPECT_FALSE(Shows("Tabs/Tab1/Tint"));

    Drive("tap Tab0\nwait 6");
    EXPECT_THAT(Accounts(social_->friendPanel->Shown()), ElementsAre("3", "9", "4", "5"));
    Drive("tap Friend4/Btn_Delete");  // Eve, offline, is last.
    Confirm();
    Drive("wait 1");
    EXPECT_THAT(social.friends, SizeIs(3));
    EXPECT_THAT(Accounts(social_->friendPanel->Shown()), ElementsAre("3", "9", "4"));

    Drive("tap Search/Input\ntype Cy\nwait 2.1\ntap Btn_Search\nwait 1");
    EXPECT_EQ(social_->Focus(), Panel_Social::strangerPanelID);
    ASSERT_THAT(Accounts(social_->strangerPanel->Shown()), ElementsAre("11", "12"));
    // A second search inside the guard is dropped.
    Drive("tap Btn_Search\nwait 0.2");
    EXPECT_THAT(peer.Payloads(DBMsgType::SearchPlayersReq), SizeIs(1));
    EXPECT_TRUE(LayoutIsSound(social_->object, "SocialFound"));
    // While the tab keeps recommendations, a player who has been asked leaves the list.
    Drive("tap Stranger1/Btn_Ask");
    Confirm();
    EXPECT_THAT(social.asked, ElementsAre(11));
    EXPECT_THAT(Accounts(social_->strangerPanel->Shown()), ElementsAre("12"));
}

// The server's push of a request finds no link while the old one lies dead; once the relink has signed the player in
// again, the open requests tab and the badges show it all the same.
TEST_F(SocialOnline, ARequestSentWhileTheLinkLayDeadIsShownOnceItIsRelinked) {
    social.requests = {{4, "Di", 1}};
    EnterAsRegular();
    GoOnline();
    peer.When(DBMsgType::SignUpReq).Answer(DBMsgType::SignUpRes, "ok");
    Drive("tap Btn_FrdInfo\nwait 1\ntap Tab1\nwait 1");
    const Ref<Panel_Social> panel = Screens::Get<Panel_Social>();
    ASSERT_THAT(Accounts(panel->freReqPanel->Shown()), ElementsAre("4"));
    const size_t asked = peer.Payloads(DBMsgType::GetFriendRequestListReq).size();

    peer.GoSilent();
    social.requests.push_back({6, "Fay", 0});
    ASSERT_TRUE(WaitUntil([&] { return peer.Payloads(DBMsgType::SignUpReq).size() == 1; }, 25));
    Drive("wait 2");
    EXPECT_THAT(peer.Payloads(DBMsgType::GetFriendRequestListReq), SizeIs(asked + 1));
    EXPECT_THAT(Accounts(panel->freReqPanel->Shown()), ElementsAre("4", "6"));
    EXPECT_TRUE(Shows("Requests/List/Move/Request2"));
    EXPECT_TRUE(panel->IsOpen());
}

// A request written into a link that lies dead never reaches the server; it goes again once the link is relinked. One
// that a live server leaves unanswered is not sent twice.
TEST_F(SocialOnline, AFriendRequestLostWithADeadLinkGoesAgainOnceItIsRelinked) {
    social.strangers = {{11, "Cy", 0}, {12, "Cyd", 1}};
    EnterAsRegular();
    GoOnline();
    peer.When(DBMsgType::SignUpReq).Answer(DBMsgType::SignUpRes, "ok");
    Drive("tap Btn_FrdInfo\nwait 1");
    const Ref<Panel_Social> panel = Screens::Get<Panel_Social>();
    ASSERT_THAT(Accounts(panel->strangerPanel->Shown()), ElementsAre("11", "12"));

    peer.GoSilent();
    Drive("tap Stranger1/Btn_Ask");
    Confirm();
    EXPECT_TRUE(social.asked.empty());
    ASSERT_TRUE(WaitUntil([&] { return peer.Payloads(DBMsgType::SignUpReq).size() == 1; }, 25));
    Drive("wait 16");
    EXPECT_THAT(social.asked, ElementsAre(11));
    EXPECT_FALSE(panel->IsBusy());

    social.Silence(DBMsgType::FriendRequestReq);
    Drive("tap Stranger1/Btn_Ask");
    Confirm();
    Drive("wait 20");
    EXPECT_THAT(peer.Payloads(DBMsgType::FriendRequestReq), SizeIs(2));
    EXPECT_FALSE(panel->IsBusy());
}

// A question that is open when the backend closes the link stays open, under the wait for the relink, which follows at
// once. Its answer goes once, over the new link and after the player has been signed in anew.
TEST_F(SocialOnline, AQuestionOpenWhenTheLinkClosesIsAnsweredOnceOverTheNewLink) {
    social.strangers = {{11, "Cy", 0}, {12, "Cyd", 1}};
    EnterAsRegular();
    GoOnline();
    peer.When(DBMsgType::SignUpReq).Answer(DBMsgType::SignUpRes, "ok");
    Drive("tap Btn_FrdInfo\nwait 1\ntap Stranger1/Btn_Ask\nwait 0.3");
    const Ref<SceneObject> question = PopWindow_Comfire::GetWindow()->object;
    ASSERT_TRUE(question->ActiveInHierarchy());

    peer.ForgetReceived();
    peer.DropConnection();
    Step();
    EXPECT_TRUE(Panel_Delay::Instance()->IsOpen());
    EXPECT_TRUE(question->ActiveInHierarchy());
    Drive("tap SumbitBtn\nwait 1");
    EXPECT_THAT(social.asked, ElementsAre(11));
    std::vector<int32_t> sent;
    for (const ScriptedPeer::Frame& frame : peer.Frames()) sent.push_back(frame.type);
    const auto signIn = std::ranges::find(sent, static_cast<int32_t>(DBMsgType::SignUpReq));
    EXPECT_LT(signIn, std::ranges::find(sent, static_cast<int32_t>(DBMsgType::FriendRequestReq)));

    Drive("wait 20");
    EXPECT_THAT(peer.Payloads(DBMsgType::SignUpReq), SizeIs(1));
    EXPECT_THAT(peer.Payloads(DBMsgType::FriendRequestReq), SizeIs(1));
    EXPECT_FALSE(question->ActiveInHierarchy());
    EXPECT_FALSE(Panel_NetRelink::Instance()->IsOpen());
    EXPECT_FALSE(Screens::Get<Panel_Social>()->IsBusy());
}

// An acceptance written into a link that lies dead goes again once the link is relinked, and the friend is shown.
TEST_F(SocialOnline, AnAcceptanceLostWithADeadLinkGoesAgainOnceItIsRelinked) {
    social.requests = {{4, "Di", 1}};
    EnterAsRegular();
    GoOnline();
    peer.When(DBMsgType::SignUpReq).Answer(DBMsgType::SignUpRes, "ok");
    Drive("tap Btn_FrdInfo\nwait 1\ntap Tab1\nwait 1");
    const Ref<Panel_Social> panel = Screens::Get<Panel_Social>();
    ASSERT_THAT(Accounts(panel->freReqPanel->Shown()), ElementsAre("4"));

    peer.GoSilent();
    Drive("tap Request1/Btn_Apply");
    ASSERT_TRUE(WaitUntil([&] { return peer.Payloads(DBMsgType::SignUpReq).size() == 1; }, 25));
    Drive("wait 16");
    EXPECT_TRUE(social.requests.empty());
    EXPECT_TRUE(std::ranges::any_of(social.friends, [](const auto& friend_) { return friend_.id == 4; }));
    Drive("tap Tab0\nwait 6");
    EXPECT_THAT(Accounts(panel->friendPanel->Shown()), ElementsAre("4"));
}

// What the server names is its own to name: a portrait or a skin that this game does not have shows the first
// portrait or the entry's own look, with a warning, as a damaged answer does, and is no fault of the game's.
TEST_F(SocialOnline, APortraitOrSkinTheGameDoesNotHaveIsNoFault) {
    social.friends = {{5, "Eve", 1, true, 999}, {6, "Fay", 0, false, -3}};
    social.strangers = {{8, "Gus", 1, true, 1000}};
    social.boards[2] = {"5,90,Eve,999"};
    social.mails.push_back({T_MailBox{5, Me, "Gift", "A coat", {{1, 0, 999}, {1, 77, 0}}, {}}});
    EnterAsRegular();
    GoOnline();
    Wait(6);
    Drive("tap Btn_MailInfo\nwait 1");
    EXPECT_TRUE(SaysAnywhere("A coat"));
    Drive("key Escape\nwait 0.3");
    Drive("tap Btn_FrdInfo\nwait 1\ntap Tab0\nwait 1");
    const Ref<Panel_Social> panel = Screens::Get<Panel_Social>();
    EXPECT_THAT(Accounts(panel->friendPanel->Shown()), ElementsAre("5", "6"));
    Drive("tap Tab2\nwait 1\nkey Escape\nwait 0.3\ntap Btn_Leader\nwait 1\ntap Tab2\nwait 1");
    EXPECT_EQ(Screens::Get<Panel_LeaderBoard>()->Board(2).rows.Count(), 1);
}

TEST_F(SocialOnline, EmptyListsOfFriendsAndRequestsSaySo) {
    EnterAsRegular();
    GoOnline();
    // Nobody is suggested: the page that opens first tells how to look for a player.
    Drive("tap Btn_FrdInfo\nwait 1");
    EXPECT_TRUE(Shows("Strangers/List/Empty"));
    EXPECT_TRUE(LayoutIsSound({}, "social-strangers-empty"));
    Drive("tap Tab0\nwait 1");
    EXPECT_TRUE(Shows("Friends/List/Empty"));
    Drive("tap Tab1\nwait 1");
    EXPECT_TRUE(Shows("Requests/List/Empty"));
    EXPECT_TRUE(LayoutIsSound({}, "social-empty"));

    social.friends = {{5, "Eve", 1, false}};
    Restart();
    EnterAsRegular();
    GoOnline();
    Drive("tap Btn_FrdInfo\nwait 1\ntap Tab0\nwait 1");
    EXPECT_FALSE(Shows("Friends/List/Empty"));
}

TEST_F(SocialOnline, ASilentServerEndsTheWaitAndTheSearchSaysSo) {
    EnterAsRegular();
    GoOnline();
    social.Silence(DBMsgType::SearchPlayersReq);
    Drive("tap Btn_FrdInfo\nwait 1\ntap Search/Input\ntype Cy\nwait 2.1\nkey Enter\nwait 1");
    const Ref<Panel_Social> panel = Screens::Get<Panel_Social>();
    EXPECT_TRUE(panel->IsBusy());
    Drive("wait 15");
    EXPECT_FALSE(panel->IsBusy());
    EXPECT_TRUE(SaysAnywhere("No answer from the server"));
}

TEST_F(SocialOnline, AMailIsReadAndItsAttachmentsBookedOnceAlsoAfterARestart) {
    social.mails.push_back({T_MailBox{5, Me, "Gift", "Coins for you", {{0, 0, 20}}, {}}});
    social.mails.push_back({T_MailBox{6, Me, "News", "Nothing attached", {}, {}}});
    EnterAsRegular();
    GoOnline();
    Wait(6);  // The mailbox is asked for a while after the sign-in.
    const int coins = Player()->GetCoin();
    Drive("tap Btn_MailInfo\nwait 1");
    EXPECT_TRUE(SaysAnywhere("Coins for you"));
    EXPECT_TRUE(Shows("Btn_Get"));
    EXPECT_TRUE(LayoutIsSound(Screens::Get<Panel_Mail>()->object, "MailRead"));
    social.refuses = {static_cast<int32_t>(DBMsgType::CollectingAttachments)};
    Drive("tap Btn_Get\nwait 1");
    EXPECT_EQ(Player()->GetCoin(), coins);
    EXPECT_TRUE(Shows("Btn_Get"));
    social.refuses.clear();
    Drive("tap Btn_Get\nwait 1");
    EXPECT_EQ(Player()->GetCoin(), coins + 20);
    EXPECT_FALSE(Shows("Btn_Get"));
    EXPECT_TRUE(Shows("BackIn_Mail/Info/Show/IsGet"));

    // The mail without attachments counts as claimed once read.
    Drive("tap Mail2\nwait 1");
    EXPECT_TRUE(SaysAnywhere("Nothing attached"));
    EXPECT_TRUE(Screens::Get<Panel_Mail>()->btn_delete->interactable);
    Drive("key Escape\nwait 0.3");

    EnterAsRegular();
    GoOnline();
    Wait(6);
    Drive("tap Btn_MailInfo\nwait 1");
    EXPECT_FALSE(Shows("Mail3"));  // Listed by the server and kept as taken: one row.
    EXPECT_TRUE(SaysAnywhere("Coins for you"));
    EXPECT_FALSE(Shows("Btn_Get"));
    EXPECT_TRUE(Shows("BackIn_Mail/Info/Show/IsGet"));
    // Two claims reached the server: the refused one and the granted one.
    const auto claims = std::ranges::count_if(peer.Payloads(DBMsgType::ReadEmailBodyReq),
                                              [](const Bytes& request) { return request.back() == 1; });
    EXPECT_EQ(claims, 2);
}

// A claim answered once the list has been read again marks the mail that it claimed, not the one now chosen.
TEST_F(SocialOnline, AClaimAnsweredAfterTheListWasReadAgainMarksItsOwnMail) {
    const T_MailBox first{5, Me, "Gift", "Coins for you", {{0, 0, 20}}, {}};
    const T_MailBox second{6, Me, "More", "Rubies for you", {{0, 1, 3}}, {}};
    social.mails = {{first}, {second}};
    EnterAsRegular();
    GoOnline();
    Wait(6);
    Drive("tap Btn_MailInfo\nwait 1\ntap Mail2\nwait 1");
    ASSERT_TRUE(SaysAnywhere("Rubies for you"));
    // From here each answer about a mail comes late.
    peer.When(DBMsgType::ReadEmailBodyReq)
        .AnswerFrame([first, second](const Bytes& request) {
            ByteReader reader{request};
            const int32_t id = reader.Int32();
            if (reader.Bool())
                return ScriptedPeer::Frame{static_cast<int32_t>(DBMsgType::CollectingAttachments), Utf8("ok")};
            return ScriptedPeer::Frame{static_cast<int32_t>(DBMsgType::ReadEmailBodyRes),
                                       (id == first.ID ? first : second).Serialize()};
        })
        .After(2);
    Drive("tap Btn_Get\nwait 0.2\nkey Escape\nwait 0.3\ntap Btn_MailInfo\nwait 4");
    const Ref<Panel_Mail> panel = Screens::Get<Panel_Mail>();
    ASSERT_EQ(panel->Selected(), 0);
    EXPECT_TRUE(SaysAnywhere("Coins for you"));
    EXPECT_TRUE(Shows("Btn_Get")) << "the mail chosen now is not claimed";
    EXPECT_FALSE(Shows("BackIn_Mail/Info/Show/IsGet"));
    EXPECT_FALSE(panel->btn_delete->interactable);
    EXPECT_TRUE(Shows("Mail2/Mask")) << "the claimed one is";
    EXPECT_FALSE(Shows("Mail1/Mask"));
}

TEST_F(SocialOnline, AnUnfinishedMatchShowsItsResultOnceItHasEndedAndGivesItsChest) {
    social.matches = {{31, false}};
    EnterAsRegular();
    Player()->Mail()->AddGameRecord("10.0.0.2", 31, 100, GameRoomType::vs);
    GoOnline();
    Drive("tap Btn_MailInfo\nwait 0.5\ntap Tab1\nwait 1");
    EXPECT_TRUE(Shows("MRIsGameing"));
    EXPECT_TRUE(LayoutIsSound(Screens::Get<Panel_Mail>()->object, "MatchPlaying"));
    social.matches[0].hasEnded = true;
    Drive("tap Record1\nwait 0.5\ntap Tab0\nwait 0.5\ntap Tab1\nwait 0.5");
    EXPECT_THAT(peer.Payloads(DBMsgType::GetRoomStateReq), SizeIs(1));  // Asked again only after a while.
    Drive("wait 4\ntap Record1\nwait 1");
    EXPECT_FALSE(Shows("MRIsGameing"));
    EXPECT_TRUE(Shows("BackIn_MR/Info/Show"));
    EXPECT_EQ(social.chestsGiven, 1);
    EXPECT_TRUE(SaysAnywhere("Chest"));
    EXPECT_TRUE(LayoutIsSound(Screens::Get<Panel_Mail>()->object, "MatchResult"));
    EXPECT_TRUE(Player()->Mail()->GetNeedShowGR().empty());
}

// The mailbox is asked again every five minutes, and a new mail comes first: a mail read or deleted on a screen that
// has stood open meanwhile is the one shown, not the one at its old place in the mailbox.
TEST_F(SocialOnline, AMailReadAfterTheMailboxWasAskedAgainIsTheOneShown) {
    social.mails.push_back({T_MailBox{5, Me, "Gift", "Coins for you", {{0, 0, 20}}, {}}});
    social.mails.push_back({T_MailBox{6, Me, "News", "Nothing attached", {}, {}}});
    EnterAsRegular();
    GoOnline();
    Wait(6);
    Drive("tap Btn_MailInfo\nwait 1");
    ASSERT_TRUE(SaysAnywhere("Coins for you"));
    social.mails.insert(social.mails.begin(), {T_MailBox{7, Me, "Hello", "A new one", {{0, 0, 5}}, {}}});
    Wait(301);
    Drive("tap Mail2\nwait 1");  // Read, it counts as claimed.
    ASSERT_TRUE(SaysAnywhere("Nothing attached"));
    Drive("key Escape\nwait 0.3\ntap Btn_MailInfo\nwait 1");
    // The unclaimed ones first.
    Drive("expect-text Mail1/Title Hello\nexpect-text Mail2/Title Gift\nexpect-text Mail3/Title News");
    Drive("tap Mail2\nwait 1");
    EXPECT_TRUE(Shows("Btn_Get")) << "the gift is still to be claimed";
    Drive("tap Mail3\nwait 1\ntap Btn_Delete\nwait 1");
    EXPECT_FALSE(SaysAnywhere("Nothing attached"));
    Drive("expect-text Mail1/Title Hello\nexpect-text Mail2/Title Gift");
    EXPECT_FALSE(Shows("Mail3"));
}

// A match's result that comes once the list of matches has been read again, without an earlier one, goes to its own
// match: it gives one chest, and the match now standing in its old row is still to be asked about.
TEST_F(SocialOnline, AMatchResultAnsweredAfterTheListWasReadAgainGoesToItsOwnMatch) {
    social.matches = {{31, true}, {32, true}, {33, false}};
    EnterAsRegular();
    for (const int32_t room : {31, 32, 33}) Player()->Mail()->AddGameRecord("10.0.0.2", room, 100, GameRoomType::vs);
    GoOnline();
    Drive("tap Btn_MailInfo\nwait 0.5\ntap Tab1\nwait 1");
    ASSERT_EQ(social.chestsGiven, 1);
    ASSERT_EQ(Player()->Mail()->GetNeedShowGR().size(), 2u);
    // From here the results come late.
    peer.When(DBMsgType::GetRoomStateReq)
        .Answer(DBMsgType::GetRoomStateRes, Format("R:2\n1:0_0_0_2.5_p1_120_30\n{0}:1_2_0_0.5_me_40_10\n", Me))
        .After(2);
    Drive("tap Record2\nwait 0.2\nkey Escape\nwait 0.3\ntap Btn_MailInfo\nwait 5");
    const Ref<Panel_Mail> panel = Screens::Get<Panel_Mail>();
    ASSERT_EQ(panel->Selected(), 0);
    EXPECT_EQ(social.chestsGiven, 2) << "one for each match whose result came";
    EXPECT_TRUE(Shows("Record1/Mask"));
    EXPECT_FALSE(Shows("Record2/Mask")) << "the third match is not known yet";
    EXPECT_EQ(Player()->Mail()->GetNeedShowGR().size(), 1u);
}

TEST_F(SocialOnline, EachBoardShowsItsPlayersAndThePlayersOwnRow) {
    for (int board = 0; board < 4; ++board) social.boards[board] = {"1,90,Al", "7,50,Ann", "3,20,Cy"};
    social.boards[3] = {"1,90,Al"};
    EnterAsRegular();
    GoOnline();
    Drive("tap Btn_Leader\nwait 1");
    const Ref<Panel_LeaderBoard> panel = Screens::Get<Panel_LeaderBoard>();
    for (int board = 0; board < 4; ++board) {
        Drive(Format("tap Tab{0}\nwait 1", board));
        SCOPED_TRACE(board);
        EXPECT_EQ(panel->Peeked(), board);
        const BoardList& list = panel->Board(board);
        EXPECT_EQ(list.rows.Count(), board == 3 ? 1 : 3);
        EXPECT_TRUE(list.myRow->object->ActiveInHierarchy());
        // Listed second, the player's own row says so with its portrait, whatever side the season record names.
        const bool listed = board != 3;
        EXPECT_EQ(list.myRow->noLeaderGO->ActiveSelf(), !listed);
        if (listed) {
            EXPECT_TRUE(list.myRow->avataImg->object->ActiveSelf());
            EXPECT_TRUE(list.myRow->rankIcon->object->ActiveSelf()) << "the second place's badge";
        }
    }
    EXPECT_TRUE(LayoutIsSound(panel->object, "BoardScore"));
}

TEST_F(SocialOnline, AWeeklyTaskAndAMilestoneBoxAreClaimedOnTheServerAndARefusalLeavesThemClaimable) {
    using PlayerData::QuestDetailInfo;
    EnterAsRegular();
    const auto quests = PlayerData::PD_UserDailiQuest::Instance();
    const std::vector<QuestDetailInfo> all = QuestDetailInfo::GetAllDetailInfo(quests->UserData());
    const auto task = std::ranges::find_if(all, [](const QuestDetailInfo& quest) {
        return quest.isLive && quest.questType == DailiQuest::QuestTypeEnum::DailiQuest;
    });
    ASSERT_NE(task, all.end());
    constexpr int16_t FirstBox = 0;
    social.quests = {{FirstBox, all.front().targetNum}, {task->questID, task->targetNum}};
    GoOnline();
    Player()->Net_GetWeekData();
    Drive("wait 1\ntap Btn_WeekTask\nwait 1");
    const Ref<Panel_Bulletin> bulletin = Screens::Get<Panel_Bulletin>();
    // The day boxes are not served here, so the activities wait for that request's time-out.
    ASSERT_TRUE(WaitUntil([&] { return bulletin->ShownActivity() == Panel_Bulletin::ActType::week; }, 20));
    Wait(1);
    ASSERT_TRUE(bulletin->weekTask->AnyClaimable());
    EXPECT_EQ(bulletin->weekTask->Tasks().front().questID, task->questID);
    EXPECT_TRUE(Shows("TaskLine/ListBox/Box0"));
    EXPECT_FALSE(Shows("TaskLine/ListBox/Box1")) << "the server's week holds one box";
    EXPECT_TRUE(LayoutIsSound(bulletin->object));

    social.refuses = {static_cast<int32_t>(DBMsgType::CollectDailyQuestRewardReq)};
    Drive("tap Box0\nwait 1");
    EXPECT_FALSE(bulletin->IsBusy());
    EXPECT_TRUE(Shows("Box0/Closed/Light")) << "still to be claimed";
    social.refuses.clear();
    Drive("tap Task1/Back/Btn_Get\nwait 1\ntap Box0\nwait 1");
    EXPECT_EQ(social.quests[task->questID], -1);
    EXPECT_EQ(social.quests[FirstBox], -1);
    EXPECT_THAT(peer.Payloads(DBMsgType::CollectDailyQuestRewardReq), SizeIs(3));
    EXPECT_TRUE(Shows("Box0/Opened"));
    EXPECT_FALSE(bulletin->weekTask->AnyClaimable());
    EXPECT_EQ(bulletin->weekTask->Tasks().back().questID, task->questID);
}

TEST_F(SocialOnline, TheBulletinShowsTheNoticesInThePlayersLanguageAndTheLiveRooms) {
    const DateTime day{2026, 12, 20};
    constexpr int NoPicture = -1;
    social.bulletins = {{"冬天\n农场下雪了", day, NoPicture},
                        {"Winter\nSnow on the farm", day, NoPicture},
                        {"", day, NoPicture},
                        {"", day, NoPicture},
                        {"Not a title. Mended fences", day, NoPicture}};
    LiveStreamingInfo room;
    room.Address = "https://example.com/live/1";
    room.Description = "Hen party";
    social.liveRooms = {room};
    EnterAsRegular();
    GoOnline();
    Player()->System()->Net_GetGameBulletin({});
    Wait(1);
    Drive("tap Btn_Bulletin\nwait 1");
    const Ref<Panel_Bulletin> bulletin = Screens::Get<Panel_Bulletin>();
    EXPECT_EQ(bulletin->Tab(), Panel_Bulletin::activityTab);
    EXPECT_EQ(bulletin->RoomCount(), 0);  // The list of the lobby's start, before it went online.
    Player()->System()->Net_GetLiveLook({bulletin, [bulletin](const auto& rooms) { bulletin->InitLiveLook(rooms); }});
    // The day boxes are not served here, so the activities wait for that request's time-out.
    ASSERT_TRUE(WaitUntil([&] { return bulletin->ShownActivity().has_value(); }, 20));
    const auto live = std::ranges::find(bulletin->Offered(), Panel_Bulletin::ActType::liveLook);
    Drive(fmt::format("tap Activity{}\nwait 0.3", live - bulletin->Offered().begin() + 1));
    EXPECT_EQ(bulletin->RoomCount(), 1);
    EXPECT_TRUE(SaysAnywhere("Hen party"));
    Drive("tap Room1\nwait 0.3");  // A headless run only logs the address.
    EXPECT_TRUE(LayoutIsSound(bulletin->object, "BulletinLive"));

    Drive("tap Type1\nwait 0.5");
    EXPECT_EQ(bulletin->NoticeCount(), 2);
    EXPECT_TRUE(SaysAnywhere("Winter"));
    EXPECT_TRUE(SaysAnywhere("Snow on the farm"));
    EXPECT_TRUE(LayoutIsSound(bulletin->object, "BulletinNotice"));
    // A text that does not begin with its title keeps all of it.
    Drive("tap Notice2\nwait 0.3");
    EXPECT_TRUE(SaysAnywhere("Not a title. Mended fences"));
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(bulletin->IsOpen());
}

// A notice taller than its box is dragged to its end, and every notice chosen is shown from its top.
TEST_F(SocialOnline, ALongNoticeIsDraggedToItsEndAndEachNoticeOpensAtItsTop) {
    const DateTime day{2026, 12, 20};
    constexpr int NoPicture = -1;
    std::string body;
    for (int line = 1; line <= 30; ++line) body += fmt::format("\nLine {} of a long notice about the farm", line);
    social.bulletins = {{"长", day, NoPicture},       {"Long" + body, day, NoPicture},        {"", day, NoPicture},
                        {"短\n短的", day, NoPicture}, {"Short\nA short one", day, NoPicture}, {"", day, NoPicture}};
    EnterAsRegular();
    GoOnline();
    Player()->System()->Net_GetGameBulletin({});
    Wait(1);
    Drive("tap Btn_Bulletin\nwait 1\ntap Type1\nwait 0.5");
    const Ref<Panel_Bulletin> bulletin = Screens::Get<Panel_Bulletin>();
    ASSERT_EQ(bulletin->NoticeCount(), 2);
    const Ref<SceneObject> text = bulletin->txt_noticeInfo->object;
    const Ref<SceneObject> window = bulletin->drag_noticeInfo->object;
    const float reach = std::trunc(text->Size().y - window->Size().y);
    ASSERT_GT(reach, 300) << "the notice is much taller than its box";
    EXPECT_EQ(text->AnchoredPosition().y, 0);

    // The finger pushes the text up until it stops at the last line, and it springs back from past it.
    for (int drag = 0; drag < 8 && text->AnchoredPosition().y < reach; ++drag) {
        Drive("drag Panel_Notice/Info/Scroll 0 150 0.3\nwait 1");
    }
    EXPECT_EQ(text->AnchoredPosition().y, reach);
    EXPECT_TRUE(LayoutIsSound(bulletin->object, "bulletin-long-notice-end"));
    Drive("drag Panel_Notice/Info/Scroll 0 150 0.3\nwait 1.5");
    EXPECT_EQ(text->AnchoredPosition().y, reach) << "back at its end";

    Drive("tap Notice2\nwait 0.5");
    EXPECT_TRUE(SaysAnywhere("A short one"));
    EXPECT_EQ(text->AnchoredPosition().y, 0);
    Drive("drag Panel_Notice/Info/Scroll 0 150 0.3\nwait 1");
    EXPECT_EQ(text->AnchoredPosition().y, 0) << "a short notice does not move";
    Drive("tap Notice1\nwait 0.5");
    EXPECT_EQ(text->AnchoredPosition().y, 0) << "the long one opens at its top again";
    Drive("drag Panel_Notice/Info/Scroll 0 150 0.3\nwait 1");
    EXPECT_GT(text->AnchoredPosition().y, 0);
}

// A PNG of that size, speckled, so that it is larger than the server's mark for "no picture".
Bytes PictureFile(Vec2i size) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "henhouse-face-test.png";
    Bitmap bitmap = Bitmaps::Blank(size);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) bitmap.pixels[i] = static_cast<uint8_t>(i * 37 % 251);
    EXPECT_TRUE(Bitmaps::SavePng(bitmap, file));
    std::ifstream stream{file, std::ios::binary};
    Bytes bytes{std::istreambuf_iterator<char>{stream}, {}};
    std::filesystem::remove(file);
    return bytes;
}

// The cached picture is read whole at a sign-in, on the pool; a damaged one is set aside and downloaded again.
TEST_F(SocialOnline, ADamagedCachedPictureIsSetAsideAndDownloadedAgainAtASignIn) {
    constexpr int Picture = 4;
    social.bulletins = {{"", {2026, 12, 20}, Picture}};
    social.pictures[Picture] = PictureFile({48, 40});
    DataFolder::Write("FaceImage/FaceImage_4.png", std::string(500, 'x'));
    EnterAsRegular();
    GoOnline();
    Player()->System()->Net_GetGameBulletin({});
    Wait(1);
    ASSERT_TRUE(Player()->System()->GetFaceImageState());
    EXPECT_TRUE(DataFolder::Exists("FaceImage/FaceImage_4.png.damaged"));
    using PlayerData::PD_FaceImage;
    const TexturePtr kept = PD_FaceImage::LoadLocalImage(Picture, PD_FaceImage::FileType::face);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Size(), (Vec2i{48, 40}));
}

TEST_F(SocialOnline, ASignInIsGreetedWithThePictureThenTheNoticesAndAReturnFromAMatchWithNeither) {
    const DateTime day{2026, 12, 20};
    constexpr int Picture = 5;
    social.bulletins = {{"冬天\n农场下雪了", day, Picture},
                        {"Winter\nSnow on the farm", day, Picture},
                        {"冬天\n農場下雪了", day, Picture}};
    social.pictures[Picture] = PictureFile({64, 32});
    EnterAsRegular();
    GoOnline();
    Player()->System()->Net_GetGameBulletin({});
    Wait(1);
    ASSERT_TRUE(Player()->System()->GetFaceImageState()) << "the picture is kept";

    GameData::GManager::Instance().lastScene = SceneType::start;
    LoadScene("selection");
    Wait(1);
    const auto face = Screens::Get<Panel_FaceImage>();
    ASSERT_TRUE(face->IsOpen());
    EXPECT_EQ(face->Shown().Size(), (Vec2{64, 32}));
    const auto bulletin = Screens::Get<Panel_Bulletin>();
    EXPECT_FALSE(bulletin->IsOpen()) << "one at a time";
    Drive("key Escape\nwait 0.5");
    EXPECT_FALSE(face->IsOpen());
    ASSERT_TRUE(bulletin->IsOpen());
    EXPECT_EQ(bulletin->Tab(), Panel_Bulletin::noticeTab);
    EXPECT_FALSE(bulletin->tabRow->ActiveSelf()) << "notices only";
    EXPECT_TRUE(SaysAnywhere("Snow on the farm"));
    Drive("tap PanelBulletin/Show/Btn_Close\nwait 0.5");
    EXPECT_GT(UIHitFace::Instance()->HitFaceStep(), 4) << "on to the tutorial offer and beyond";

    // Back from a match, the version is checked and neither comes up.
    GameData::GManager::Instance().lastScene = SceneType::selection;
    LoadScene("selection");
    ASSERT_TRUE(WaitUntil([] { return UIHitFace::Instance()->HitFaceStep() > 4; }, 20));
    EXPECT_FALSE(Screens::Get<Panel_FaceImage>()->IsOpen());
    EXPECT_FALSE(Screens::Get<Panel_Bulletin>()->IsOpen());
    EXPECT_GE(peer.Payloads(DBMsgType::CheckVersionReq).size(), 1u);
}

// The server counts the days of the event and grants each once; the event's picture comes from it too.
TEST_F(SocialOnline, TheEventsCalendarIsCountedAndGrantedOnTheServerUnderItsPicture) {
    constexpr int EventPicture = 101;  // The book's edition of the event, past the notices' numbers.
    social.pictures[EventPicture] = PictureFile({128, 64});
    EnterAsRegular();
    GoOnline();
    Drive("tap Btn_Bulletin\nwait 1");
    const Ref<Panel_Bulletin> bulletin = Screens::Get<Panel_Bulletin>();
    // The day boxes are not served here, so the activities wait for that request's time-out.
    ASSERT_TRUE(WaitUntil([&] { return bulletin->ShownActivity().has_value(); }, 20));
    const auto limit = std::ranges::find(bulletin->Offered(), Panel_Bulletin::ActType::limit);
    ASSERT_NE(limit, bulletin->Offered().end());
    Drive(fmt::format("tap Activity{}\nwait 1", limit - bulletin->Offered().begin() + 1));
    EXPECT_EQ(social.loginEvent.loginDays, 1);
    const TLRItemGroup& row = *bulletin->limit;
    ASSERT_EQ(row.Cells().Count(), social.loginEvent.days);
    EXPECT_EQ(row.Cells().At(0)->Shown(), TLRItemUI::State::claimable);
    ASSERT_TRUE(WaitUntil([&] { return bulletin->limit->backImg->object->ActiveSelf(); }, 5));
    EXPECT_EQ(bulletin->limit->backImg->sprite.Size(), (Vec2{128, 64}));
    EXPECT_TRUE(LayoutIsSound(bulletin->object, "BulletinLimitOnline"));

    const int coins = Player()->GetCoin();
    social.refuses = {static_cast<int32_t>(DBMsgType::GetLoginAwardReq)};
    Drive("tap Limit/Days/Day1/Btn_Get\nwait 1");
    EXPECT_EQ(Player()->GetCoin(), coins);
    EXPECT_EQ(row.Cells().At(0)->Shown(), TLRItemUI::State::claimable);
    EXPECT_TRUE(row.Cells().At(0)->gotBtn->interactable) << "it may be tried again";
    social.refuses.clear();
    Drive("tap Limit/Days/Day1/Btn_Get\nwait 1");
    EXPECT_EQ(social.loginEvent.claimedDays, 1);
    EXPECT_EQ(Player()->GetCoin(), coins + 200);
    EXPECT_EQ(row.Cells().At(0)->Shown(), TLRItemUI::State::claimed);
    EXPECT_FALSE(bulletin->IsBusy());
}

TEST(BulletinText, TheTitleIsTakenOffOnlyWhereTheTextBeginsWithIt) {
    EXPECT_EQ(Panel_Bulletin::BodyOf({"Winter", "", "Winter\nSnow"}), "Snow");
    EXPECT_EQ(Panel_Bulletin::BodyOf({"Winter", "", "Snow in winter"}), "Snow in winter");
}

}  // namespace

// A relink that fails over the friends screen says the link is lost; when the watchdog finds it again by itself, the
// dialog goes, and the way home is open.
TEST_F(SocialOnline, TheLostConnectionDialogGoesWhenTheLinkComesBackByItself) {
    EnterAsRegular();
    GoOnline();
    peer.When(DBMsgType::SignUpReq).Answer(DBMsgType::SignUpRes, "ok");
    Drive("tap Btn_FrdInfo\nwait 1");
    peer.greeting.reset();  // The fresh link never greets, so the relink runs out of time.
    peer.DropConnection();
    const Ref<Panel_NetRelink> dialog = Panel_NetRelink::Instance();
    ASSERT_TRUE(WaitUntil([&] { return dialog->IsOpen(); }, 40));
    EXPECT_TRUE(peer.Payloads(DBMsgType::SignUpReq).empty());

    peer.greeting = Me;
    ASSERT_TRUE(WaitUntil([&] { return !dialog->IsOpen(); }, 40));
    EXPECT_THAT(peer.Payloads(DBMsgType::SignUpReq), SizeIs(1));
    EXPECT_TRUE(Screens::Get<Panel_Social>()->IsOpen());
    Drive("key Escape\nwait 1");
    EXPECT_FALSE(Screens::Get<Panel_Social>()->IsOpen());
    EXPECT_TRUE(Shows("ModuleMain/Show/Btn_PlayGame"));
}
