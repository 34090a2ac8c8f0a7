/*
 * Plays the bulletin, its reward pages, its week tasks and the share picker through scripted taps
 * and key presses in a running lobby, then checks both what the panels report and what the scene
 * shows. A test first sets the config flags, profile data or share service it needs, enters the
 * lobby, and only then opens the page, because the offers and the marks on the cells follow from
 * that state. Rewards are checked twice over, on the page and in the player's profile. The sharing
 * tests use a fixture of their own, whose asset switches a share SDK on.
 */
#include "data/config/InGameConfig.h"
#include "data/text/DataLang.h"
#include "engine/widgets/Image.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/progress/PD_UserDailiQuest.h"
#include "services/share/ShareService.h"
#include "support/LayoutCheck.h"
#include "ui/framework/Screens.h"
#include "ui/lobby/FFDLoginReward.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/boxes/BoxOffers.h"
#include "ui/lobby/social/bulletin/DailiBoxItemGroup.h"
#include "ui/lobby/social/bulletin/Panel_Bulletin.h"
#include "ui/lobby/social/bulletin/Panel_FaceImage.h"
#include "ui/lobby/social/bulletin/TLRLoginReward.h"
#include "ui/lobby/social/help/Panel_Help.h"
#include "ui/lobby/social/tasks/Panel_BWeekTask.h"

namespace {

using ActType = Panel_Bulletin::ActType;
using Language = DataLang::LangType;
using ShareUI::SharePlatformList;
using testing::ElementsAre, testing::SizeIs;
using ZarnService::Social::ServiceEnum, ZarnService::Social::ShareServiceMgr;

using BulletinPages = LobbyTest;

// With a share SDK switched on, as on a phone.
class SharingPages : public LobbyTest {
protected:
    // The asset is written in the constructor, so it is in place before the body of a test starts
    // the share service or enters the lobby. The plain fixture writes no such asset, and the test
    // that expects no sharing relies on that.
    SharingPages() {
        WriteAsset(
            "Zuv/SocialManagerConfig.txt",
            R"({"$type":"Zuv.BaseManager.SaveHelper","platform":2,"region":0,"sdks":{"$type":"Zuv.BaseManager.PlatformSDKs","Android":{"$type":"Zuv.BaseManager.SDKInfoList","$values":[{"$type":"Zuv.DummySocialSDKInfo","IsActive":true}]}},"customDic":{"$type":"Zuv.ConfigDic"}})");
    }
};

// Takes the mark as a pointer to a member, so that one helper reads either the opened mark or the
// shine of every cell. The result has one entry for each cell, in the order of the row.
std::vector<bool> Lit(const DailiBoxItemGroup& row, Part<SceneObject> DailiBoxSlot::*mark) {
    std::vector<bool> lit;
    for (int cell = 0; cell < row.Cells().Count(); ++cell) lit.push_back(((*row.Cells().At(cell)).*mark)->ActiveSelf());
    return lit;
}

// Three boxes are added and one is opened before the bulletin is shown. Cell 0 is therefore marked
// as got, cells 1 and 2 shine because they wait to be opened, and cells 3 and 4 have neither mark
// since they were not earned.
TEST_F(BulletinPages, TheDayBoxesAndTheFirstDaysCalendarComeBeforeTheWeekAndTheLiveRooms) {
    EnterAsRegular();
    const auto daily = PlayerData::PD_UserDailyBox::Instance();
    for (int box = 0; box < 3; ++box) daily->AddDailiBox("", 0, {});
    daily->OpenDailiBox("", {});
    Step(2);
    Drive("tap Btn_Bulletin\nwait 1");
    const Ref<Panel_Bulletin> bulletin = Screens::Get<Panel_Bulletin>();
    ASSERT_TRUE(bulletin->IsOpen());
    // The order matters as well as the content: the first offer is the page shown on opening, and
    // the tabs are named by their place in this list.
    EXPECT_THAT(bulletin->Offered(),
                ElementsAre(ActType::today5, ActType::dayLogin7, ActType::limit, ActType::week, ActType::liveLook));
    EXPECT_EQ(bulletin->ShownActivity(), ActType::today5);
    EXPECT_TRUE(bulletin->today5->object->ActiveInHierarchy());

    // Three earned, one of them opened.
    const DailiBoxItemGroup& row = *bulletin->today5;
    // The count is asserted first, because cell 0 is read by index further down.
    ASSERT_EQ(row.Cells().Count(), 5);
    EXPECT_THAT(Lit(row, &DailiBoxSlot::isGot), ElementsAre(true, false, false, false, false));
    EXPECT_THAT(Lit(row, &DailiBoxSlot::shineFX), ElementsAre(false, true, true, false, false));
    // Holding the first cell lets the check after the repaint compare the object itself and not
    // just its look. An empty record must clear the marks without building new cells.
    const Ref<DailiBoxSlot> first = row.Cells().At(0);
    bulletin->today5->SetContentByData(UserDailyBox{});
    EXPECT_EQ(row.Cells().At(0), first) << "the same cells, painted again";
    EXPECT_THAT(Lit(row, &DailiBoxSlot::isGot), ElementsAre(false, false, false, false, false));

    // The help of the boxes opens over the bulletin, and the back key closes it first.
    Drive("tap Today5/Btn_Help\nwait 0.5");
    EXPECT_TRUE(bulletin->help->IsOpen());
    EXPECT_TRUE(bulletin->help->PageShown());
    EXPECT_TRUE(LayoutIsSound(bulletin->object, "BulletinBoxHelp"));
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(bulletin->help->IsOpen());
    EXPECT_TRUE(bulletin->IsOpen());

    // Tab names count from 1 while the list counts from 0, so Activity2 is entry 1, dayLogin7. In
    // the same way Activity3, used further down, is entry 2, limit.
    Drive("tap Activity2\nwait 0.3");
    EXPECT_TRUE(bulletin->dayLogin7->object->ActiveInHierarchy());
    EXPECT_FALSE(bulletin->today5->object->ActiveInHierarchy());
    Drive("key Escape\nwait 0.3");
    // The bulletin was closed by the back key just before, so this call has to open it again and
    // land on the week page, not on the first offer.
    bulletin->ShowWeek();
    Drive("wait 0.5");
    EXPECT_EQ(bulletin->ShownActivity(), ActType::week);
    EXPECT_TRUE(Shows("Panel_Activity/Week/Back"));
}

// The three flags together take away today5, dayLogin7 and limit, which leaves week and liveLook.
// The first days' reward is then asked for although its page is not offered, and the bulletin must
// settle on entry 0 of what is left.
TEST_F(BulletinPages, WithTheBoxesAndTheCalendarsSwitchedOffTheFirstDaysOpenFallsBackToTheFirstOffer) {
    // The flags are set before the lobby is entered, so that no list is built with the old values.
    InGameConfig::Config().dailiBoxEnable = false;
    InGameConfig::Config().ffdRewardEnable = false;
    InGameConfig::Config().tlRewardEnable = false;
    EnterAsRegular();
    const Ref<Panel_Bulletin> bulletin = Screens::Get<Panel_Bulletin>();
    bulletin->ShowNewPlayerReward();  // Before the list exists.
    Drive("wait 0.5");
    EXPECT_THAT(bulletin->Offered(), ElementsAre(ActType::week, ActType::liveLook));
    EXPECT_EQ(bulletin->ShownActivity(), ActType::week);
}

// Gives the state of every cell in the order of the row, so that a whole calendar can be compared
// in one line.
std::vector<TLRItemUI::State> States(const TLRItemGroup& row) {
    std::vector<TLRItemUI::State> states;
    for (int cell = 0; cell < row.Cells().Count(); ++cell) states.push_back(row.Cells().At(cell)->Shown());
    return states;
}

// Each day with a login opens one more day of the event; a claimed day stays claimed.
TEST_F(BulletinPages, TheEventsCalendarOpensADayForEachDayWithALoginAndGrantsItOnce) {
    using enum TLRItemUI::State;
    // On the first visit one login has been counted: day 1 can be claimed and the other six days
    // lie in the future.
    EnterAsRegular();
    Drive("tap Btn_Bulletin\nwait 1\ntap Activity3\nwait 0.5");
    const Ref<Panel_Bulletin> bulletin = Screens::Get<Panel_Bulletin>();
    ASSERT_EQ(bulletin->ShownActivity(), ActType::limit);
    const TLRItemGroup& row = *bulletin->limit;
    EXPECT_THAT(States(row), ElementsAre(claimable, future, future, future, future, future, future));
    EXPECT_TRUE(Shows("Limit/Days/Day1/Btn_Get"));
    EXPECT_FALSE(Shows("Limit/Days/Day2/Btn_Get"));
    EXPECT_TRUE(LayoutIsSound(bulletin->object, "BulletinLimit"));

    // The balance is read just before the tap, so the check is on the gain of 200 and does not
    // depend on what a regular player starts with.
    const int coins = Player()->GetCoin();
    Drive("tap Limit/Days/Day1/Btn_Get\nwait 0.5");
    EXPECT_EQ(Player()->GetCoin(), coins + 200);  // The first day's gift of the book.
    // The panel must not stay busy after the claim, or it would still be waiting for an answer
    // that has already changed the coins.
    EXPECT_FALSE(bulletin->IsBusy());
    EXPECT_THAT(States(row), ElementsAre(claimed, future, future, future, future, future, future));
    EXPECT_TRUE(Shows("Limit/Days/Day1/IsGot"));

    // The next day a visit of the page counts the login.
    Drive("key Escape\nwait 0.3\nlater 24\ntap Btn_Bulletin\nwait 1\ntap Activity3\nwait 0.5");
    // One more day with a login opens one more cell. Day 1 keeps its claimed state across closing
    // the page and the change of day, and day 3 stays in the future.
    EXPECT_THAT(States(row), ElementsAre(claimed, claimable, future, future, future, future, future));
    Drive("tap Limit/Days/Day2/Btn_Get\nwait 0.5");
    EXPECT_THAT(States(row), ElementsAre(claimed, claimed, future, future, future, future, future));
}

// This runs on the plain fixture, which has no share SDK switched on. The share button and all
// targets must then be hidden, though the targets still exist as objects.
TEST_F(BulletinPages, WithoutAShareServiceNothingOffersToShare) {
    EnterAsRegular();
    const auto share = Screens::Get<Panel_ShareBox>();
    share->PanelOpen(true, true);
    Drive("wait 0.3");
    EXPECT_FALSE(share->btn_share->ActiveSelf());
    // The size is asserted so that the loop below cannot pass merely because the list is empty.
    ASSERT_THAT(share->shareList->Items(), SizeIs(8));
    for (const auto& item : share->shareList->Items()) EXPECT_FALSE(item->object->ActiveSelf());
}

// Presents the same picker twice with different callbacks. The first is answered by the cancel
// button, the second by a choice, and each must hear only the answer to its own call.
TEST_F(SharingPages, ThePickerTellsItsLatestCallerOnceAndKeepsItsPreview) {
    ShareServiceMgr::Instance().InitService(ServiceEnum::NULL_);  // It takes every target.
    EnterAsRegular();
    const auto share = Screens::Get<Panel_ShareBox>();
    share->PanelOpen(true, true);
    const Ref<SharePlatformList> picker = share->shareList;
    // Each callback writes to a list of its own, so an answer sent to the wrong caller, or sent
    // twice, shows up as a wrong length.
    std::vector<ZarnSocialType> first, second;
    const Sprite preview = Sprite::Parse("Icons/share");
    picker->Present(true, {Unowned, [&](ZarnSocialType target) { first.push_back(target); }}, preview);
    Drive("wait 0.3\ntap ShareTypeList/Btn_Cancel\nwait 0.3");
    // Cancelling is an answer too: the caller is told Undefine, so it is not left waiting.
    EXPECT_THAT(first, ElementsAre(ZarnSocialType::Undefine));
    EXPECT_FALSE(picker->object->ActiveSelf());

    // No picture is passed this time, and the picker has to keep the one from the first call.
    picker->Present(true, {Unowned, [&](ZarnSocialType target) { second.push_back(target); }});
    EXPECT_EQ(picker->shareImg->sprite, preview);
    Drive("wait 0.3\ntap ShareTypeList/Platforms/QQ\nwait 0.3");
    EXPECT_THAT(second, ElementsAre(ZarnSocialType::QQ));
    // The length is still 1, from the cancel: the choice of QQ went to the second callback alone.
    EXPECT_THAT(first, SizeIs(1));
    EXPECT_FALSE(picker->object->ActiveSelf());

    const Bitmap picture = SharePlatformList::SharePicture();
    EXPECT_EQ(picture.size, (Vec2i{640, 360})) << "the game's own picture is what is shared";
    // Four bytes for each pixel: 640 * 360 * 4 is 921600 bytes.
    EXPECT_EQ(picture.pixels.size(), 640u * 360u * 4u);
}

// Finishes a live daily task through the profile, makes it the share task, and follows it from the
// button through the picker to the claim.
TEST_F(SharingPages, TheShareTaskIsSharedFromThePickerAndThenClaimed) {
    using PlayerData::QuestDetailInfo;
    ShareServiceMgr::Instance().InitService(ServiceEnum::NULL_);
    EnterAsRegular();
    const auto quests = PlayerData::PD_UserDailiQuest::Instance();
    // The list is kept in a variable of its own because the task found in it is an iterator, which
    // is used until the end of the test.
    const std::vector<QuestDetailInfo> all = QuestDetailInfo::GetAllDetailInfo(quests->UserData());
    const auto task = std::ranges::find_if(all, [](const QuestDetailInfo& quest) {
        return quest.isLive && quest.questType == DailiQuest::QuestTypeEnum::DailiQuest;
    });
    ASSERT_NE(task, all.end());
    // Progress equal to the target finishes the task at once, so all that remains is the share and
    // the claim.
    quests->EnqueueProcessInfo({{task->questID, task->targetNum}});
    Wait(2);
    Player()->Net_GetWeekData();
    const Ref<Panel_Bulletin> bulletin = Screens::Get<Panel_Bulletin>();
    // The share task is replaced by the one just finished. This comes before the task page is
    // opened, so that its rows are drawn with the share mark on the right one.
    bulletin->weekTask->shareId = task->questID;
    Drive("wait 1\ntap Btn_WeekTask\nwait 1");
    // The finished task is expected in the first row, where the button carries the share mark in
    // place of its text.
    EXPECT_TRUE(Shows("Task1/Back/Btn_Get/Share"));
    EXPECT_FALSE(Shows("Task1/Back/Btn_Get/Text"));
    Drive("tap Task1/Back/Btn_Get\nwait 0.3");
    EXPECT_TRUE(Shows("PanelBulletin/Show/Back/ShareTypeList"));
    EXPECT_TRUE(LayoutIsSound(bulletin->object, "WeekSharePicker"));
    Drive("tap ShareTypeList/Platforms/Facebook\nwait 1");
    EXPECT_FALSE(Shows("PanelBulletin/Show/Back/ShareTypeList"));
    EXPECT_FALSE(bulletin->IsBusy());
    // A claimed task moves to the end of the list, so it is looked for at the back and no longer
    // in row 1.
    EXPECT_EQ(bulletin->weekTask->Tasks().back().questID, task->questID) << "claimed";
    // Row names count from 1, so the size of the list is also the name of the last row: with 6
    // tasks that is Task6. A claimed row must have no button left.
    EXPECT_FALSE(Shows("Task" + std::to_string(bulletin->weekTask->Tasks().size()) + "/Back/Btn_Get"));
}

// The share task is done by the share itself: one that the player has not begun is claimed once the share succeeds.
TEST_F(SharingPages, AShareTaskNotYetBegunIsClaimedOnceTheShareSucceeds) {
    using PlayerData::QuestDetailInfo;
    ShareServiceMgr::Instance().InitService(ServiceEnum::NULL_);
    EnterAsRegular();
    const auto quests = PlayerData::PD_UserDailiQuest::Instance();
    const std::vector<QuestDetailInfo> all = QuestDetailInfo::GetAllDetailInfo(quests->UserData());
    // The extra condition on the progress picks a task that is still short of its target, so the
    // claim can only come from the share.
    const auto task = std::ranges::find_if(all, [](const QuestDetailInfo& quest) {
        return quest.isLive && quest.questType == DailiQuest::QuestTypeEnum::DailiQuest &&
               quest.process < quest.targetNum;
    });
    ASSERT_NE(task, all.end());
    const Ref<Panel_Bulletin> bulletin = Screens::Get<Panel_Bulletin>();
    bulletin->weekTask->shareId = task->questID;
    Drive("wait 1\ntap Btn_WeekTask\nwait 1");
    // An unfinished task has no fixed place in the list, so its row is searched for by its id.
    const auto row = std::ranges::find(bulletin->weekTask->Tasks(), task->questID, &QuestDetailInfo::questID);
    ASSERT_NE(row, bulletin->weekTask->Tasks().end());
    // The distance from the start counts from 0 and the row names from 1, so the first entry gives
    // Task1. The name is built before the tap because the claim moves the task to the end.
    const std::string entry = "Task" + std::to_string(row - bulletin->weekTask->Tasks().begin() + 1);
    ASSERT_TRUE(Shows(entry + "/Back/Btn_Get/Share"));
    Drive("tap " + entry + "/Back/Btn_Get\nwait 0.3\ntap ShareTypeList/Platforms/Facebook\nwait 1");
    EXPECT_FALSE(bulletin->IsBusy());
    EXPECT_EQ(bulletin->weekTask->Tasks().back().questID, task->questID) << "claimed";
    EXPECT_TRUE(Panel_BWeekTask::StateOf(bulletin->weekTask->Tasks().back()) == Panel_BWeekTask::claimed);
}

// Each page of the bulletin, the share picker and the server's picture, in each language and shape.
TEST_F(SharingPages, EveryPageLaysOutInEachLanguage) {
    ShareServiceMgr::Instance().InitService(ServiceEnum::NULL_);
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        // The language is set before the lobby is entered, so that the screens come up with its
        // texts.
        DataLang::SetLanguage(language);
        SCOPED_TRACE(static_cast<int>(language));
        const std::string suffix = "-" + std::to_string(static_cast<int>(language));
        EnterAsRegular();
        const Ref<Panel_Bulletin> bulletin = Screens::Get<Panel_Bulletin>();
        bulletin->ShowBulletin(Panel_Bulletin::ShowMode::normal);
        Drive("wait 0.5");
        // The pages are walked by their place in the list of offers, so a page that is added to
        // the offers is checked here without a change to the test.
        for (int index = 0; index < std::ssize(bulletin->Offered()); ++index) {
            bulletin->ActivityChance(index);
            Drive("wait 0.5");
            EXPECT_TRUE(LayoutIsSound(bulletin->object, "Bulletin" + std::to_string(index) + suffix));
        }
        // Each panel is closed before the next one opens, so that a layout is judged without
        // another panel over it.
        bulletin->Btn_PanelClose();

        const auto share = Screens::Get<Panel_ShareBox>();
        share->PanelOpen(true, true);
        Drive("wait 0.3\ntap Show/Btn_Share\nwait 0.3");
        EXPECT_TRUE(LayoutIsSound(share->object, "SharePicker" + suffix));
        share->Btn_PanelClose();

        const auto face = Screens::Get<Panel_FaceImage>();
        face->PanelShow(Sprite::Parse("AssetData/ShareImage/Android"));
        Drive("wait 0.5");
        EXPECT_TRUE(LayoutIsSound(face->object, "FaceImage" + suffix));
        Drive("key Escape\nwait 0.3");
        EXPECT_FALSE(face->IsOpen());
    }
}

}  // namespace
