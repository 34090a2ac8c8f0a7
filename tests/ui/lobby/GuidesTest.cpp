/*
 * Drives the lobby's guides in a running app and checks where their highlights, texts and endings
 * lead. A test prepares the player's saved or live state, starts the walk or a panel's own guide,
 * and takes the running guide item from it. It then taps the hole in the dimmed screen step by
 * step and compares the item's index, the opened screens and the completion marks. State must be
 * in place before the walk begins, because that is when a guide is offered or passed over. The
 * last two tests need no app and check the placing of the text box by arithmetic.
 */
#include <filesystem>
#include "data/GManager.h"

#include "data/guide/DataBeginer.h"
#include "data/records/UserGoldBox.h"
#include "data/text/DataLang.h"
#include "data/text/TextKey.h"
#include "data/text/TextKeys.h"
#include "engine/storage/DataFolder.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Pointer.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/progress/PD_UserSumSkill.h"
#include "playerdata/social/PD_FriendInfo.h"
#include "support/LayoutCheck.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/boxes/Panel_GoldBox.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/boxes/PopWindow_GoldBox.h"
#include "ui/lobby/character/Panel_CharLevel.h"
#include "ui/lobby/character/UIChar.h"
#include "ui/lobby/guide/GuideItem.h"
#include "ui/lobby/guide/UIBeginer.h"
#include "ui/lobby/home/UIHitFace.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/profile/Panel_PlayerData.h"
#include "ui/lobby/social/friends/Panel_Social.h"
#include "ui/rooms/Panel_GameMode.h"
#include "ui/rooms/match/LineUpRow.h"
#include "ui/rooms/match/LoadoutSlot.h"
#include "ui/rooms/match/MatchSkill.h"
#include "ui/rooms/match/Panel_Match.h"
#include "ui/rooms/match/UIMatch.h"

namespace {

using PlayerData::PD_UserGoldBox;

// The helpers split the work. EnterWithChests prepares guides that a panel starts itself,
// WalkAgainAtLevel and AwaitGuide bring up a guide of the walk, and TapHole makes a checked step
// in it. Tests that need another entry, such as one with keepGuides set, do those parts by hand.
class Guides : public LobbyTest {
protected:
    // A regular player whose row of chests holds these kinds when the app starts.
    void EnterWithChests(std::initializer_list<uint8_t> kinds) {
        // Kinds fill the slots in list order, so {0, 6} leaves kind 0 in slot 0 and puts kind 6 in
        // slot 1. The record has to be on disk before Restart, or the app would come up without
        // these chests.
        UserGoldBox record;
        int slot = 0;
        for (const uint8_t kind : kinds) record.allBox[slot++].boxType = kind;
        DataFolder::Write(PD_UserGoldBox::FileName, UserGoldBox::Serialize(record));
        Restart();
        EnterAsRegular();
        Wait(1.1f);
        // The walk of the entry has passed; the chest guides are run here by hand.
        for (const GuideMode mode : {GuideMode::OpenBox0, GuideMode::OpenBox1}) {
            // The first false marks the guide as not done. This comes after the wait, so the
            // entry's walk cannot pick the guides up and they stay free for CheckGuide and
            // CheckGuide02.
            GuideHelper::Instance()->SetGuideState(mode, false, false);
        }
    }

    // What a finger put on the middle of the widget would press.
    static Ref<SceneObject> PressedAt(Ref<SceneObject> widget) {
        // Tests a single point, the centre of the widget's rectangle on screen. The result may
        // belong to something lying over the widget, which is how a test learns that the hole or
        // the dim is in front, and it is empty when nothing there takes a press.
        return Widgets::PressTarget(Widgets::ScreenRect(widget).Center());
    }

    // What the loading screen does: the player's finished guides, as this device keeps them offline.
    static void LoadGuides() {
        // The state is kept under the player's id. Tests that restart the app call this before
        // entering, so that the walk already knows which guides are finished when it chooses one.
        GuideHelper::Instance()->LoadSelectionGuide(ToText(Player()->GetPlayerPid()), {Unowned, [](int) {}}, nullptr);
    }

    static std::string StepText(GuideMode mode, int step) {
        return DataBeginer::Instance().GetGuideStepText(mode, step);
    }

    // A regular player at that level, with these guides still to come, walked through the guides again.
    Ref<UIBeginer> WalkAgainAtLevel(int exp, std::initializer_list<GuideMode> modes) {
        // The order matters: the entry's own walk passes first, then the experience and the
        // unfinished marks are set, and PanelShow starts a new walk that finds them. Feathers,
        // coins or gold that a guide depends on must be given before this call. The argument exp
        // is an amount to add and not a level number, so 40 + 70 + 100 adds 210.
        EnterAsRegular();
        Wait(1.1f);
        PlayerData::PD_UserSumLevel::Instance()->AddExp(exp, {});
        for (const GuideMode mode : modes) GuideHelper::Instance()->SetGuideState(mode, false, false);
        const auto walk = UIBeginer::Instance();
        walk->PanelShow();
        return walk;
    }

    // Waits for that guide's highlight, and checks that the step's control is what a press in the hole reaches.
    Ref<GuideItem> AwaitGuide(Ref<UIBeginer> walk, GuideMode mode) {
        // RunningGuide is empty until a guide starts, so it is tested before Mode is read. Another
        // guide running does not satisfy the wait. After the 5 second limit the result is null,
        // and callers must assert on it before using the item.
        const bool shown =
            WaitUntil([walk, mode] { return walk->RunningGuide() && walk->RunningGuide()->Mode() == mode; }, 5);
        return shown ? walk->RunningGuide() : nullptr;
    }

    // Makes one guide step: checks that the control is in view, that a press on its centre lands
    // in the hole and that the step's text is shown, then taps the hole itself. The index is read
    // before the tap, because the tap may move the guide on. With an empty shot the layout check
    // is left out.
    void TapHole(Ref<GuideItem> item, Ref<SceneObject> control, std::string_view shot = {}) {
        Wait(0.3f);
        // A failed ASSERT returns from this helper and not from the test that called it. With a
        // null control the failure is recorded, no tap is made and the caller carries on.
        ASSERT_TRUE(control);
        SCOPED_TRACE(control->Path());
        EXPECT_TRUE(control->ActiveInHierarchy());
        EXPECT_TRUE(PressedAt(control) == item->hole) << "step " << item->Index();
        // The text is not enforced for UsePowerClip. That guide runs with 4 steps in one test and
        // 6 in another, so its step index does not by itself name one fixed text.
        EXPECT_TRUE(SaysAnywhere(StepText(item->Mode(), item->Index())) || item->Mode() == GuideMode::UsePowerClip);
        if (!shot.empty()) {
            EXPECT_TRUE(LayoutIsSound({}, shot));
        }
        // The wait belongs to the tap: callers look at the opened screen or the new index straight
        // after this returns.
        Drive("tap GuideItem/Hole\nwait 0.4");
    }
};

TEST_F(Guides, TheFirstChestGuideTakesOnlyTapsOnItsHighlightAndEndsWhenTheRevealCloses) {
    // Kind 5 in slot 0 is what CheckGuide responds to here. The next test calls it with kinds 0
    // and 6 and gets no guide.
    EnterWithChests({5, 0});
    const auto chests = Panel_GoldBox::Instance();
    int ended = 0;
    // The callback reports that the lobby may go on, whether a guide has ended or none was
    // offered. Counting the calls tells the cases apart: 0 while the guide runs, 1 after it ends,
    // and 2 once the repeated offer below is turned down.
    chests->CheckGuide({Unowned, [&ended] { ++ended; }});
    const Ref<GuideItem> item = chests->RunningGuide();
    ASSERT_TRUE(item);
    EXPECT_TRUE(Guide::IsCreatedGuideItem());
    EXPECT_TRUE(SaysAnywhere(StepText(GuideMode::OpenBox0, 0)));
    Wait(0.2f);
    EXPECT_TRUE(PressedAt(chests->Slot(0)->boxImage->object) == item->hole);
    // Both the neighbouring chest and the play button lie under the dim. HitTest shows that
    // something of the guide is in front of them, and PressTarget shows that it passes no press
    // on, so a stray tap can neither open the other chest nor start a game.
    for (const Ref<SceneObject> other :
         {chests->Slot(1)->boxImage->object, Lobby()->UI_PlayerMain()->btn_playGame->object}) {
        const Ref<SceneObject> hit = Widgets::HitTest(Widgets::ScreenRect(other).Center());
        ASSERT_TRUE(hit);
        EXPECT_TRUE(hit->IsInside(item->object) && hit != item->hole) << other->Path();
        EXPECT_FALSE(PressedAt(other)) << "the dim takes the press and does nothing";
    }
    EXPECT_TRUE(LayoutIsSound({}, "guide-chest"));

    // The same hole serves all steps. This tap opens the chest's window and moves the guide from
    // index 0 to 1, where the hole has moved to the token button and the window's other button is
    // covered.
    Drive("tap GuideItem/Hole\nwait 0.4");
    const auto pop = Screens::Get<PopWindow_GoldBox>();
    ASSERT_TRUE(pop->IsOpen());
    EXPECT_EQ(item->Index(), 1);
    EXPECT_TRUE(SaysAnywhere(StepText(GuideMode::OpenBox0, 1)));
    EXPECT_TRUE(PressedAt(pop->tokenBtn->object) == item->hole);
    EXPECT_FALSE(PressedAt(pop->unlockBtn->object)) << "the unlock button is covered";
    EXPECT_TRUE(LayoutIsSound({}, "guide-chest-token"));

    // Read before the tap that opens the chest, so the comparison below would catch any charge.
    const int cash = Player()->GetRMB();
    Drive("tap GuideItem/Hole\nwait 0.5");
    EXPECT_FALSE(pop->IsOpen());
    ASSERT_TRUE(Panel_OpenBox::Instance()->IsOpen());
    // Hidden is not ended. The chest is already empty at this point, but the callback has not
    // come, because the guide finishes when the reveal closes.
    EXPECT_FALSE(item->object->ActiveInHierarchy()) << "the reveal takes the taps";
    EXPECT_TRUE(PD_UserGoldBox::Instance()->UserData().allBox[0].IsEmpty());
    EXPECT_EQ(Player()->GetRMB(), cash) << "a guide chest is free";
    EXPECT_EQ(ended, 0);
    // The reveal has to reach its end step before it is closed, hence the wait on its state first
    // and the fixed pause after it.
    ASSERT_TRUE(WaitUntil([] { return Panel_OpenBox::Instance()->Step() == Panel_OpenBox::OpenStep::end; }, 6));
    Wait(1.6f);  // The goods stay in view a while first.
    Panel_OpenBox::Instance()->Btn_Close();
    Wait(0.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(chests->RunningGuide());
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::OpenBox0));
    EXPECT_TRUE(Guide::IsCreatedGuideItem()) << "for the rest of the visit";

    // Done once, it is not offered again.
    chests->CheckGuide({Unowned, [&ended] { ++ended; }});
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(chests->RunningGuide());
}

TEST_F(Guides, TheSecondChestGuideEndsOnTheRevealedChestAndAFailedOpeningEndsItUnmarked) {
    // No kind 5 here, so CheckGuide has nothing to show: it calls back at once and must leave
    // OpenBox0 unfinished, so that a later chest can still bring the guide. The kind 6 chest in
    // slot 1 is the one CheckGuide02 takes up.
    EnterWithChests({0, 6});
    const auto chests = Panel_GoldBox::Instance();
    int ended = 0;
    chests->CheckGuide({Unowned, [&ended] { ++ended; }});
    EXPECT_EQ(ended, 1) << "no first guide chest here";
    EXPECT_FALSE(GuideHelper::Instance()->IsGuideComplete(GuideMode::OpenBox0));

    chests->CheckGuide02({Unowned, [&ended] { ++ended; }});
    const Ref<GuideItem> item = chests->RunningGuide();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->StepCount(), 3);
    // Two steps in one go: the first tap opens the chest's window, the second opens the chest. The
    // third step then lies on the reveal itself.
    Drive("tap GuideItem/Hole\nwait 0.4\ntap GuideItem/Hole\nwait 0.5");
    ASSERT_TRUE(Panel_OpenBox::Instance()->IsOpen());
    // This guide is marked done as soon as the chest opens, although its last step is still to
    // come. Its end, counted in ended, follows when the reveal is closed.
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::OpenBox1));
    EXPECT_TRUE(item->object->ActiveInHierarchy());
    EXPECT_FALSE(item->guideIcon->ActiveInHierarchy()) << "the chest is shown first";
    Wait(1.3f);
    EXPECT_EQ(item->Index(), 2);
    EXPECT_TRUE(item->guideIcon->ActiveInHierarchy());
    EXPECT_TRUE(SaysAnywhere(StepText(GuideMode::OpenBox1, 2)));
    EXPECT_TRUE(LayoutIsSound({}, "guide-chest-reveal"));
    // Closing the reveal ends the guide, which brings ended from 1, the refused first guide, to 2.
    Drive("key Space 0.05\nwait 0.3");  // As the reveal's words say.
    EXPECT_FALSE(Panel_OpenBox::Instance()->IsOpen());
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(chests->RunningGuide());

    // A chest that fails to open ends the guide without marking it done.
    EnterWithChests({6});
    GuideHelper::Instance()->SetGuideState(GuideMode::OpenBox1, false, true);
    // The panel is fetched anew because EnterWithChests has restarted the app, and chests still
    // refers to the panel from before. The counter is the test's own and goes on from 2, so this
    // guide's end must make it 3.
    Panel_GoldBox::Instance()->CheckGuide02({Unowned, [&ended] { ++ended; }});
    const Ref<GuideItem> again = Panel_GoldBox::Instance()->RunningGuide();
    ASSERT_TRUE(again);
    Drive("tap GuideItem/Hole\nwait 0.4");
    // Opened behind the guide's back, for nothing as guide chests are.
    PD_UserGoldBox::Instance()->OpenBoxKer(PD_UserGoldBox::OpenBoxMode::CashToken, 0, false, {}, 0);
    Wait(0.2f);
    ASSERT_TRUE(PD_UserGoldBox::Instance()->UserData().allBox[0].IsEmpty());
    // Calls the step's confirmation directly while slot 0 is already empty, so the opening it asks
    // for must fail. The guide has to call back and let go all the same, with no reveal opened and
    // OpenBox1 still unfinished.
    again->Btn_OnComfire();
    Wait(0.5f);
    EXPECT_EQ(ended, 3);
    EXPECT_FALSE(Panel_GoldBox::Instance()->RunningGuide());
    EXPECT_FALSE(GuideHelper::Instance()->IsGuideComplete(GuideMode::OpenBox1));
    EXPECT_FALSE(Panel_OpenBox::Instance()->IsOpen());
}

TEST_F(Guides, ANewcomerIsLedIntoTheGuidedFirstMatchAndTheEntryWaitsBehindTheGuide) {
    // Set before entering, because here the guide must come from the entry itself and not from a
    // walk started by hand afterwards.
    keepGuides = true;
    EnterAsRegular();
    const auto walk = UIBeginer::Instance();
    ASSERT_TRUE(WaitUntil([walk] { return static_cast<bool>(walk->RunningGuide()); }, 5));
    const Ref<GuideItem> item = walk->RunningGuide();
    EXPECT_EQ(item->Mode(), GuideMode::LmMatch);
    EXPECT_EQ(item->StepCount(), 5);
    EXPECT_TRUE(walk->CheakGuideState(GuideMode::LmMatch));
    EXPECT_FALSE(walk->CheakGuideState(GuideMode::OpenBox0));
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen()) << "the waiting overlay closed with the answer";
    const auto entry = UIHitFace::Instance();
    // The entry's sequence of pop-ups is held while a guide runs. HitFaceNext is what a closing
    // pop-up would call, and the step must be the same before and after it, with the entry still
    // counted as under way.
    const int step = entry->HitFaceStep();
    entry->HitFaceNext();  // A pop-up closing now moves nothing on.
    Wait(0.3f);
    EXPECT_EQ(entry->HitFaceStep(), step);
    EXPECT_TRUE(entry->IsHitFaceTime());
    // A signal carries the guide it is meant for. One for FriendAdd must leave this guide at index
    // 0, or screens used in passing could push a foreign guide forward.
    walk->GuideNext(GuideMode::FriendAdd);
    EXPECT_EQ(item->Index(), 0) << "another guide's signal";
    EXPECT_TRUE(PressedAt(Lobby()->UI_PlayerMain()->btn_playGame->object) == item->hole);
    EXPECT_TRUE(SaysAnywhere(StepText(GuideMode::LmMatch, 0)));
    EXPECT_TRUE(LayoutIsSound({}, "guide-play"));

    // The tap opens the mode panel and moves the guide to index 1. If Escape closed that panel,
    // the next step's control would be gone and the guide would be stuck, so the key must have no
    // effect here.
    Drive("tap GuideItem/Hole\nwait 0.5\nkey Escape\nwait 0.3");
    EXPECT_TRUE(Screens::Get<Panel_GameMode>()->IsOpen()) << "the back key does not leave the guide behind";
    Drive("tap GuideItem/Hole\nwait 0.5");
    EXPECT_EQ(item->Index(), 2);
    EXPECT_TRUE(SaysAnywhere(StepText(GuideMode::LmMatch, 2)));
    // The guided match is played here, against bots that are found and confirm at once, and the player cannot back out.
    int searches = 0;  // Online, the match server would take them.
    Lobby()->UI_Match()->Net_OnStartMatch.Add(Unowned, [&searches](const auto&) { ++searches; });
    // The wait is kept short on purpose of the check below: the confirm button must be there 0.1
    // seconds after the tap, which leaves no time for a search.
    Drive("tap GuideItem/Hole\nwait 0.1");
    EXPECT_EQ(searches, 0);
    EXPECT_FALSE(Lobby()->UI_Match()->isNetMatch);
    EXPECT_TRUE(Shows("Btn_MatchMyOk")) << "no search wait";
    const Ref<Panel_Match> search = Lobby()->PanelMatch();
    EXPECT_FALSE(search->btn_back1->ActiveSelf());
    // The bots in slot_ck have confirmed already, while slot_lm, the player's own, has not. The
    // guide's next step is that confirmation, so it must not be made for the player.
    for (const Ref<UIMatchSlot> chicken : search->slot_ck) EXPECT_TRUE(chicken->ok->ActiveSelf());
    EXPECT_FALSE(search->slot_lm->ok->ActiveSelf()) << "the player has not confirmed yet";
    Drive("wait 31");
    EXPECT_EQ(item->Index(), 3) << "a slow confirm is not sent home";
    EXPECT_TRUE(PressedAt(Scene::Find("Btn_MatchMyOk")) == item->hole);
    // The text box leaves the players' names to be read.
    const auto covers = [&item](Ref<SceneObject> name) {
        // The item is captured by reference and its dialog measured on each call, so the same
        // lambda serves step 3 and, after the box has moved, step 4.
        return Widgets::ScreenRect(item->dialog).Overlaps(Widgets::ScreenRect(name));
    };
    EXPECT_FALSE(covers(search->slot_lm->txt_name->object));
    for (const Ref<UIMatchSlot> chicken : search->slot_ck) EXPECT_FALSE(covers(chicken->txt_name->object));
    Drive("tap GuideItem/Hole\nwait-for ModuleMatch/Show/Btn_Ok 40\nwait 0.5");
    EXPECT_EQ(item->Index(), 4);
    const Ref<UIMatch> lineUp = Lobby()->UI_Match();
    EXPECT_FALSE(covers(lineUp->rect_lm->object));
    for (const auto& row : lineUp->rect_listCk) EXPECT_FALSE(covers(row->object));
    EXPECT_TRUE(LayoutIsSound({}, "guide-pick"));
    // The flag is checked on both sides of the last tap: it must not be set while the player is
    // still choosing, and must be set once the choice is confirmed, before the match scene loads.
    EXPECT_FALSE(GameData::GManager::Instance().isGuideGame);
    Drive("tap GuideItem/Hole\nwait 0.1");
    EXPECT_TRUE(GameData::GManager::Instance().isGuideGame);
    // Three different things are told apart here: the highlight is gone, the walk still stands on
    // LmMatch and so offers nothing after it, and the guide is not yet marked done.
    EXPECT_FALSE(walk->RunningGuide());
    EXPECT_TRUE(walk->CheakGuideState(GuideMode::LmMatch)) << "the walk halts for this visit";
    EXPECT_FALSE(GuideHelper::Instance()->IsGuideComplete(GuideMode::LmMatch)) << "the match's reward marks it";
    Drive("wait-scene loadingGame 60");
    EXPECT_EQ(GameData::GManager::Instance().sceneIndex, 0) << "the guided match is on the first map";
}

TEST_F(Guides, TheWalkOffersTheFirstChestAtEntryAndARestartDoesNotOfferItAgain) {
    keepGuides = true;
    UserGoldBox record;
    record.allBox[0].boxType = 5;
    DataFolder::Write(PD_UserGoldBox::FileName, UserGoldBox::Serialize(record));
    Restart();
    // One point of experience is enough for the walk to pass over LmMatch and come to the chest
    // guide.
    PlayerData::PD_UserSumLevel::Instance()->AddExp(1, {});  // Past the first match.
    LoadGuides();
    EnterAsRegular();
    const auto walk = UIBeginer::Instance();
    const auto chests = Panel_GoldBox::Instance();
    ASSERT_TRUE(WaitUntil([chests] { return static_cast<bool>(chests->RunningGuide()); }, 5));
    EXPECT_EQ(walk->Mode(), GuideMode::OpenBox0);
    EXPECT_TRUE(UIHitFace::Instance()->IsHitFaceTime());
    Drive("tap GuideItem/Hole\nwait 0.4\ntap GuideItem/Hole\nwait 0.5");
    ASSERT_TRUE(WaitUntil([] { return Panel_OpenBox::Instance()->Step() == Panel_OpenBox::OpenStep::end; }, 6));
    Wait(1.6f);
    // Closes the reveal through its own back control, so the whole path from entry to the end of
    // the walk is made by taps.
    Drive("tap PanelOpenBox/Back\nwait 0.5");
    ASSERT_TRUE(WaitUntil([] { return !UIHitFace::Instance()->IsHitFaceTime(); }, 5)) << "the walk went on to its end";
    EXPECT_FALSE(walk->IsGuideing());

    // The restart drops what the app held in memory. If OpenBox0 counts as done after LoadGuides,
    // the mark was read back from storage, and the walk must then reach its end without creating a
    // guide item at all.
    Restart();
    LoadGuides();
    EnterAsRegular();
    ASSERT_TRUE(WaitUntil([] { return !UIHitFace::Instance()->IsHitFaceTime(); }, 5));
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::OpenBox0));
    EXPECT_FALSE(Guide::IsCreatedGuideItem());
}

TEST_F(Guides, TheFeatherGuidesLeadToTheUpgradeAndThenPutTheFeatherOnTheHen) {
    const auto clips = Player()->PowerClip();
    const auto ck = clips->GetAllPowerClipByGroup(CharGroupType::ck);
    const auto third = std::ranges::find_if(ck, [](const auto& clip) { return clip.id == 3; });
    // The iterator points into ck, which therefore has to stay alive as long as third is used. The
    // assertion stops the test before an end iterator is read.
    ASSERT_NE(third, ck.end());
    EnterAsRegular();
    // Level 0 with just the number of feathers one upgrade takes. Together with the coins on the
    // next line this makes the upgrade possible, which the walk requires before it offers the
    // guide.
    clips->SetPowerClip(third->itemId, 0, third->levelUpNum, true);
    // A negative price counts as nothing to pay: with -1 the call adds 0 and does not take a coin
    // away.
    Player()->SetCoinAdd(std::max(third->levelUpPrice, 0), false);
    const auto walk = WalkAgainAtLevel(40, {GuideMode::PowerClipUp, GuideMode::UsePowerClip});
    const Ref<GuideItem> up = AwaitGuide(walk, GuideMode::PowerClipUp);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->StepCount(), 4);
    const auto levels = Screens::Get<Panel_CharLevel>();
    // The panel must be opened by this tap before the next ones, whose controls group1 and info1
    // lie on it. The taps go from the home button to the chickens' group, the feathers' tab and
    // the row's upgrade button, which makes the 4 steps.
    TapHole(up, Lobby()->UI_PlayerMain()->btn_charLevel->object, "guide-clip-home");
    EXPECT_TRUE(levels->IsOpen());
    TapHole(up, levels->group1);
    EXPECT_EQ(levels->Side(), CharGroupType::ck);
    TapHole(up, levels->info1);
    EXPECT_EQ(levels->InfoType(), Panel_CharLevel::ClipsTab);
    ASSERT_EQ(up->Index(), 3);
    TapHole(up, levels->ClipRow(3)->btn_up->object, "guide-clip-upgrade");
    EXPECT_EQ(clips->GetPowerClipInfo(third->itemId).level, 1);
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::PowerClipUp));

    // Straight on: the panel is open on the chickens, so the second guide starts on its page with its first text.
    const Ref<GuideItem> use = AwaitGuide(walk, GuideMode::UsePowerClip);
    ASSERT_TRUE(use);
    // Four steps, because the progression panel is already open on the right group. From home the
    // same guide takes 6, the two more being the home button and the group tab.
    EXPECT_EQ(use->StepCount(), 4);
    EXPECT_TRUE(SaysAnywhere(StepText(GuideMode::UsePowerClip, 0)));
    TapHole(use, levels->info0);
    TapHole(use, levels->CharRow(CharType::hen)->object);
    const auto screen = Lobby()->UI_Char();
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_EQ(screen->Shown(), CharType::hen);
    TapHole(use, screen->Loadout()->powerClipSlot->button->object);
    TapHole(use, screen->Loadout()->powerClipSlot->Row(0)->btn_use->object, "guide-clip-wear");
    // The value 3 is the id searched for at the start, so the hen wears the very feather that was
    // upgraded.
    EXPECT_EQ(Player()->CharLevel()->GetPowerClipUseByCharType(CharType::hen), 3);
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::UsePowerClip));
    ASSERT_TRUE(WaitUntil([walk] { return !walk->IsGuideing(); }, 5)) << "the walk went on to its end";
    Drive("key Escape\nwait 0.5");
    EXPECT_FALSE(screen->IsOpen());
}

TEST_F(Guides, TheUpgradeGuideIsOfferedOnlyWhenTheUpgradeCanSucceedAndAFailedUpgradeEndsIt) {
    const auto clips = Player()->PowerClip();
    const auto ck = clips->GetAllPowerClipByGroup(CharGroupType::ck);
    const auto third = std::ranges::find_if(ck, [](const auto& clip) { return clip.id == 3; });
    ASSERT_NE(third, ck.end());
    // These two assertions keep the cases below meaningful. If one feather were enough for an
    // upgrade, the case with a count of 1 would lack nothing, and with a price of 0 the second
    // case would ask for -1 coins.
    ASSERT_GT(third->levelUpNum, 1);
    const int price = third->levelUpPrice;
    ASSERT_GT(price, 0);

    // A single feather, or too few coins, cannot be upgraded: the guide is not offered.
    for (const auto& [count, coins] : {std::pair{1, price}, std::pair{third->levelUpNum, price - 1}}) {
        SCOPED_TRACE(Format("{0} feathers, {1} coins", count, coins));
        EnterAsRegular();
        clips->SetPowerClip(third->itemId, 0, count, true);
        Player()->SetCoin(coins, false);
        const auto walk = WalkAgainAtLevel(40, {GuideMode::PowerClipUp});
        ASSERT_TRUE(WaitUntil([walk] { return !walk->IsGuideing(); }, 5)) << "the walk went on to its end";
        // An item stays for the rest of a visit once made, so its absence shows more than that no
        // guide is running now: none was put up during the walk.
        EXPECT_FALSE(Guide::IsCreatedGuideItem());
    }

    // Offered, but the coins are spent before the upgrade is tapped: the guide ends, not done, and lets go of the
    // screen, and the walk goes on.
    EnterAsRegular();
    clips->SetPowerClip(third->itemId, 0, third->levelUpNum, true);
    Player()->SetCoin(price, false);
    const auto walk = WalkAgainAtLevel(40, {GuideMode::PowerClipUp});
    const Ref<GuideItem> up = AwaitGuide(walk, GuideMode::PowerClipUp);
    ASSERT_TRUE(up);
    const auto levels = Screens::Get<Panel_CharLevel>();
    TapHole(up, Lobby()->UI_PlayerMain()->btn_charLevel->object);
    TapHole(up, levels->group1);
    TapHole(up, levels->info1);
    ASSERT_EQ(up->Index(), 3);
    // Taken away after the guide was offered and before its last tap, one coin short of the price.
    // The offer was right when it was made, so the failure has to be handled at the upgrade
    // itself.
    Player()->SetCoin(price - 1, false);
    TapHole(up, levels->ClipRow(3)->btn_up->object);
    EXPECT_EQ(clips->GetPowerClipInfo(third->itemId).level, 0);
    // The variable has not been reassigned since it was asserted to be set, so an empty reference
    // means that the item it referred to is gone.
    EXPECT_FALSE(up) << "the guide ended with the failure";
    EXPECT_FALSE(GuideHelper::Instance()->IsGuideComplete(GuideMode::PowerClipUp));
    ASSERT_TRUE(WaitUntil([walk] { return !walk->IsGuideing(); }, 5)) << "the walk went on to its end";
    Drive("wait 2\nkey Escape\nwait 0.5");
    EXPECT_FALSE(levels->IsOpen()) << "the back key closes the panel";
    Drive("tap Btn_CharLevel\nwait 0.5");
    EXPECT_TRUE(levels->IsOpen()) << "the lobby takes presses again";
}

TEST_F(Guides, TheLevelRoadGuideClaimsTheFirstRewardAndClosesTheProfileInEachLanguage) {
    using Language = DataLang::LangType;
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        SCOPED_TRACE(static_cast<int>(language));
        // The claimed reward, the experience and the finished mark would spoil the next round. The
        // engine is released before its folder is deleted, so that the running app no longer uses
        // those files, and Restart then builds a new one. The first round already has a fresh
        // fixture.
        if (language != Language::english) {  // A fresh profile for each.
            engine.reset();
            std::filesystem::remove_all(options.dataDir);
            Restart();
        }
        DataLang::SetLanguage(language);
        const auto walk = WalkAgainAtLevel(40 + 70 + 100, {GuideMode::PlayerRoad});
        const Ref<GuideItem> road = AwaitGuide(walk, GuideMode::PlayerRoad);
        ASSERT_TRUE(road);
        EXPECT_EQ(road->StepCount(), 5);
        const auto data = Screens::Get<Panel_PlayerData>();
        // Taken after the walk has begun and before the claim, so that what is gained by the claim
        // shows as a rise.
        const int coins = Player()->GetCoin();
        const std::string shot = language == Language::chinese ? "guide-road-zh-" : "";
        // Layout is checked where a name results: "home" becomes "guide-road-zh-home" in Chinese
        // and stays empty in the other languages, which makes TapHole skip the check. The string
        // returned is a temporary, and it lives until the TapHole call it is passed to has
        // finished.
        const auto name = [&shot](std::string_view step) { return shot.empty() ? shot : shot + std::string{step}; };
        TapHole(road, Lobby()->UI_PlayerMain()->btn_playerData->object, name("home"));
        EXPECT_TRUE(data->IsOpen());
        TapHole(road, data->tab1, name("tab"));
        // The one step with a layout check in English. In Traditional Chinese this name is empty
        // too, so that round checks the steps without layouts.
        TapHole(road, data->Row(0)->object, language == Language::english ? "guide-road-level" : name("level"));
        TapHole(road, data->btn_getReward->object, name("claim"));
        EXPECT_GT(Player()->GetCoin(), coins) << "the first level's reward";
        EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::PlayerRoad));
        TapHole(road, data->btn_close->object, name("close"));
        EXPECT_FALSE(data->IsOpen());
        EXPECT_TRUE(WaitUntil([walk] { return !walk->IsGuideing(); }, 5));
    }
    // The language is set through DataLang and not through the fixture, so the choice is put back
    // for whatever runs afterwards.
    DataLang::SetLanguage(Language::english);
}

// The back key leaves the guided profile open on the steps within it, and while the claim's waiting overlay lies over
// the guide; on the last step, whose control is the way back, it closes the profile as that control would.
TEST_F(Guides, TheBackKeyClosesTheGuidedScreenOnlyOnTheStepThatLeadsBack) {
    const auto walk = WalkAgainAtLevel(40 + 70 + 100, {GuideMode::PlayerRoad});
    const Ref<GuideItem> road = AwaitGuide(walk, GuideMode::PlayerRoad);
    ASSERT_TRUE(road);
    const auto data = Screens::Get<Panel_PlayerData>();
    TapHole(road, Lobby()->UI_PlayerMain()->btn_playerData->object);
    // Index 1 lies within the profile, so the key must neither close the screen nor move the
    // guide.
    Drive("key Escape\nwait 0.5");
    EXPECT_TRUE(data->IsOpen());
    EXPECT_EQ(road->Index(), 1);
    TapHole(road, data->tab1);
    TapHole(road, data->Row(0)->object);
    TapHole(road, data->btn_getReward->object);
    // The overlay is put up by hand on index 4, the step on which the back key does work, as the
    // end of the test shows. That makes the overlay the reason the profile stays open here.
    Panel_Delay::Instance()->PanelShow();
    Drive("key Escape\nwait 0.5");
    EXPECT_TRUE(data->IsOpen());
    EXPECT_EQ(road->Index(), 4);
    // With the overlay ended, the same key on the same step closes the profile and finishes the
    // walk.
    Panel_Delay::Instance()->ShowDelayResult("");
    Drive("wait 0.3\nkey Escape\nwait 0.5");
    EXPECT_FALSE(data->IsOpen());
    EXPECT_TRUE(WaitUntil([walk] { return !walk->IsGuideing(); }, 5));
    EXPECT_TRUE(Shows("Btn_PlayGame"));
}

// A walk that reaches a guide while the player has another screen open, as on coming back from a match must not shut
// the player in behind it: that screen stays usable, and the guide shows once its control is back in view.
TEST_F(Guides, AGuideThatBeginsBehindTheStoreWaitsForTheHomeScreen) {
    EnterAsRegular();
    Wait(1.1f);
    PlayerData::PD_UserSumLevel::Instance()->AddExp(40 + 70 + 100, {});
    GuideHelper::Instance()->SetGuideState(GuideMode::PlayerRoad, false, false);
    // The store has to be open before the walk starts, so that the guide begins while its control
    // at home is out of view. The assertion below confirms that state before the walk is started.
    Lobby()->UI_PlayerMain()->Btn_Shop();
    Wait(1);
    const Ref<SceneObject> home = Lobby()->UI_PlayerMain()->btn_playerData->object;
    ASSERT_FALSE(home->ActiveInHierarchy());
    const auto walk = UIBeginer::Instance();
    walk->PanelShow();
    const Ref<GuideItem> road = AwaitGuide(walk, GuideMode::PlayerRoad);
    ASSERT_TRUE(road);
    Wait(0.3f);
    EXPECT_FALSE(road->dialog->ActiveInHierarchy());
    // The middle of a 1280 by 720 screen, where the store is in front. Neither the dim nor the
    // hole may take a press there while the guide waits unseen.
    const Ref<SceneObject> pressed = Widgets::PressTarget({640, 360});
    EXPECT_TRUE(pressed != road->dimTop && pressed != road->hole);
    Drive("key Escape\nwait 0.6");
    ASSERT_TRUE(WaitUntil([home] { return home->ActiveInHierarchy(); }, 5));
    // The item is the one that began behind the store. It was not restarted, and its first step
    // works as usual now that the control is back.
    TapHole(road, home);
    EXPECT_TRUE(Screens::Get<Panel_PlayerData>()->IsOpen());
}

// The same behind the progression panel, which refuses the back key only while a guide's highlight is up. Back from
// the character screen, the panel is on its own, the home screen closed behind it: a guide that begins then waits
// unseen for its control at home and must not keep the player on the panel, as after a save that was lost.
TEST_F(Guides, AGuideThatBeginsBehindTheProgressionPanelLetsTheBackKeyCloseIt) {
    EnterAsRegular();
    Wait(1.1f);
    PlayerData::PD_UserSumLevel::Instance()->AddExp(40 + 70 + 100, {});
    GuideHelper::Instance()->SetGuideState(GuideMode::PlayerRoad, false, false);
    Drive("tap Btn_CharLevel\nwait 0.5");
    const auto levels = Screens::Get<Panel_CharLevel>();
    ASSERT_TRUE(levels->IsOpen());
    // Opens the hen's character screen from the panel. The Escape that follows goes back to the
    // panel, which leads to the state wanted here: panel open, home screen closed.
    levels->CharChance(CharType::hen, false);
    Drive("wait 0.5\nkey Escape\nwait 0.5");
    ASSERT_TRUE(levels->IsOpen());
    const Ref<SceneObject> home = Lobby()->UI_PlayerMain()->btn_playerData->object;
    ASSERT_FALSE(home->ActiveInHierarchy());
    const auto walk = UIBeginer::Instance();
    walk->PanelShow();
    const Ref<GuideItem> road = AwaitGuide(walk, GuideMode::PlayerRoad);
    ASSERT_TRUE(road);
    // The guide is running but has no highlight up, so this key must close the panel and bring the
    // home screen back.
    Drive("wait 0.3\nkey Escape\nwait 0.6");
    EXPECT_FALSE(levels->IsOpen());
    EXPECT_FALSE(SaysAnywhere(Tr(Txt::publicT_90)));
    ASSERT_TRUE(WaitUntil([home] { return home->ActiveInHierarchy(); }, 5));
    TapHole(road, home);
    EXPECT_TRUE(Screens::Get<Panel_PlayerData>()->IsOpen());
}

TEST_F(Guides, OnALaterVisitTheWearingGuideStartsAtHomeAndTakesSixSteps) {
    const auto clips = Player()->PowerClip();
    const auto ck = clips->GetAllPowerClipByGroup(CharGroupType::ck);
    const auto third = std::ranges::find_if(ck, [](const auto& clip) { return clip.id == 3; });
    ASSERT_NE(third, ck.end());
    EnterAsRegular();
    // Level 1 with no feathers left over: the upgrade has been made earlier, and what remains to
    // be taught is the wearing.
    clips->SetPowerClip(third->itemId, 1, 0, true);
    const auto walk = WalkAgainAtLevel(40, {GuideMode::UsePowerClip});
    const Ref<GuideItem> use = AwaitGuide(walk, GuideMode::UsePowerClip);
    ASSERT_TRUE(use);
    // The six taps below match this count: home button, group tab, characters' tab, the hen's row,
    // the feather slot and the use button.
    ASSERT_EQ(use->StepCount(), 6);
    const auto levels = Screens::Get<Panel_CharLevel>();
    const auto screen = Lobby()->UI_Char();
    TapHole(use, Lobby()->UI_PlayerMain()->btn_charLevel->object);
    TapHole(use, levels->group1);
    TapHole(use, levels->info0);
    TapHole(use, levels->CharRow(CharType::hen)->object);
    TapHole(use, screen->Loadout()->powerClipSlot->button->object);
    TapHole(use, screen->Loadout()->powerClipSlot->Row(0)->btn_use->object);
    EXPECT_EQ(Player()->CharLevel()->GetPowerClipUseByCharType(CharType::hen), 3);
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::UsePowerClip));
}

TEST_F(Guides, TheRankGuideRanksTheHenUp) {
    EnterAsRegular();
    // Both currencies are given before the walk starts, so that the rank can be paid for when the
    // guide gets to its last tap.
    Player()->SetGoldAdd(400, true);
    Player()->SetCoinAdd(5000, true);
    const auto walk = WalkAgainAtLevel(40 + 70, {GuideMode::CharLevelUp});
    const Ref<GuideItem> rank = AwaitGuide(walk, GuideMode::CharLevelUp);
    ASSERT_TRUE(rank);
    ASSERT_EQ(rank->StepCount(), 7);
    const auto levels = Screens::Get<Panel_CharLevel>();
    const auto screen = Lobby()->UI_Char();
    // The level is compared with its value before the guide, so the test does not depend on the
    // rank the hen starts with.
    const int before = Player()->CharLevel()->GetCharLevelByCharType(CharType::hen).level;
    TapHole(rank, Lobby()->UI_PlayerMain()->btn_charLevel->object);
    TapHole(rank, levels->group1);
    TapHole(rank, levels->info0);
    TapHole(rank, levels->CharRow(CharType::hen)->object, "guide-rank-hen");
    EXPECT_EQ(screen->Shown(), CharType::hen);
    TapHole(rank, screen->tab2);
    // This tap asks and does not yet rank up. The change of level comes with btn_upReal, the
    // seventh and last step.
    TapHole(rank, screen->btn_up->object);
    EXPECT_TRUE(screen->tf_charUp->object->ActiveInHierarchy()) << "the confirmation";
    TapHole(rank, screen->btn_upReal->object, "guide-rank-confirm");
    Wait(0.5f);
    EXPECT_EQ(Player()->CharLevel()->GetCharLevelByCharType(CharType::hen).level, before + 1);
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::CharLevelUp));
    EXPECT_TRUE(WaitUntil([walk] { return !walk->IsGuideing(); }, 5));
}

TEST_F(Guides, TheSkillGuideWaitsForTheSkillListAndEquipsTheLearnedSkill) {
    EnterAsRegular();
    // The second level's reward teaches the first skill of a chicken's tree.
    PlayerData::PD_UserSumLevel::Instance()->AddExp(40 + 70 + 100, {});
    // The argument counts levels from zero, so 1 is the second level. The experience has to be
    // added first for that reward to be due.
    PlayerData::PD_UserSumLevel::Instance()->GetReward(1, {});
    Wait(0.2f);
    ASSERT_TRUE(PlayerData::PD_UserSumSkill::Instance()->UserData().IsLerndSkillTree(2));
    // Adds no experience, since all of it was given above to earn the skill. The call serves to
    // mark the guide unfinished and start the walk.
    const auto walk = WalkAgainAtLevel(0, {GuideMode::UsePlayerSkill});
    const Ref<GuideItem> skill = AwaitGuide(walk, GuideMode::UsePlayerSkill);
    ASSERT_TRUE(skill);
    ASSERT_EQ(skill->StepCount(), 6);
    const auto levels = Screens::Get<Panel_CharLevel>();
    const auto screen = Lobby()->UI_Char();
    TapHole(skill, Lobby()->UI_PlayerMain()->btn_charLevel->object);
    TapHole(skill, levels->group1);
    TapHole(skill, levels->info0);
    TapHole(skill, levels->CharRow(CharType::hen)->object);
    // The tap on the hen's row does not itself settle the step: the guide reaches index 4 when the
    // character screen signals that it is ready. Tapping sooner would check the text and the hole
    // of the wrong step.
    ASSERT_TRUE(WaitUntil([skill] { return skill->Index() == 4; }, 3)) << "the screen hands the guide on";
    const auto slot = screen->Loadout()->playerSkillSlot;
    TapHole(skill, slot->button->object);
    // The row is used inside the next call's arguments, so it must be known to exist before that
    // line is reached.
    ASSERT_TRUE(slot->Row(0));
    TapHole(skill, slot->Row(0)->btn_use->object, "guide-skill-equip");
    Wait(0.5f);
    // The skill is the same number 2 that was checked as learned above.
    EXPECT_EQ(Player()->CharLevel()->GetPlayerSkillByCharType(CharType::hen), 2);
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::UsePlayerSkill));
    EXPECT_TRUE(WaitUntil([walk] { return !walk->IsGuideing(); }, 5));
}

// The friends guide is the last that a visit shows: the player is left on the friends' screen, and once back home the
// lobby's greetings end, so that the back key asks to quit and invitations are offered again.
TEST_F(Guides, AfterTheFriendsGuideTheLobbysGreetingsEnd) {
    EnterAsRegular();
    Wait(1.1f);
    PlayerData::PD_UserSumLevel::Instance()->AddExp(40 + 70 + 100 + 135, {});
    // Offline the friends are made up: this player has none.
    const auto friends = PlayerData::PD_FriendInfo::Instance();
    friends->LoadUserFriendList(0, 99, {Unowned, [](const auto&, const std::string&) {}}, true);
    Step(2);
    // The list is handed out as const, so the cast is needed to empty it in place. It has to
    // happen after the load and the steps that let it finish, or the made-up friends would fill it
    // again.
    const_cast<PlayerData::PD_FriendInfo::FriendListWrap&>(friends->UserFrdList()).frdList.clear();
    for (const GuideMode mode : {GuideMode::FriendAdd, GuideMode::SeasonEntry}) {
        GuideHelper::Instance()->SetGuideState(mode, false, false);
    }
    // From here the guides must survive the entry, because this test needs the greetings running
    // around the guide. A walk started by hand later would not show that they end.
    keepGuides = true;
    Enter();
    const auto walk = UIBeginer::Instance();
    const Ref<GuideItem> guide = AwaitGuide(walk, GuideMode::FriendAdd);
    ASSERT_TRUE(guide);
    EXPECT_TRUE(UIHitFace::Instance()->IsHitFaceTime());
    TapHole(guide, Lobby()->UI_PlayerMain()->btn_frdInfo->object);
    const auto social = Screens::Get<Panel_Social>();
    EXPECT_TRUE(social->IsOpen());
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::FriendAdd));
    EXPECT_FALSE(GuideHelper::Instance()->IsGuideComplete(GuideMode::SeasonEntry)) << "left for a later visit";
    // The walk stops after FriendAdd even though SeasonEntry is also unfinished, so the second
    // guide in the loop above is what proves that the visit ends here.
    EXPECT_FALSE(walk->IsGuideing());
    Drive("key Escape\nwait 0.5");
    EXPECT_FALSE(social->IsOpen());
    ASSERT_TRUE(WaitUntil([] { return !UIHitFace::Instance()->IsHitFaceTime(); }, 5)) << "the greetings went on";
    EXPECT_TRUE(Lobby()->CheakJoinRoomShow());
    Drive("key Escape\nwait 0.5");
    EXPECT_TRUE(UIControl::Instance()->PanelAndroidQuit()->IsOpen()) << "the back key at home asks to quit";
}

// Coordinates grow to the right and upwards, and a rectangle is given as its lower left corner and
// its size. The box keeps 24 from the hole: in the first row 300 + 200 + 24 = 524 and 200 + 100 +
// 24 = 324.
TEST(GuideDialog, TheTextGoesToTheNamedCornerWhenItFitsAndElseStaysOnTheScreenAndOffTheHole) {
    const Vec2 screen{1280, 720}, box{460, 120};
    struct Case {
        DialogAnchor anchor;
        Rect hole;
        Vec2 at;
    };
    // For LeftBot the box's own size is taken off as well: 600 - 24 - 460 = 116 and 300 - 24 - 120
    // = 156. In the third row a box above would reach 140 + 510 + 24 + 120 = 794, past 720, so it
    // goes beside the hole, no higher than 504. In the last row neither side has room for 460, so
    // it is centred below: 640 - 230 = 410 and 500 - 24 - 120 = 356.
    for (const Case& row : std::vector<Case>{
             {DialogAnchor::RightTop, {{300, 200}, {200, 100}}, {524, 324}},  // the named corner
             {DialogAnchor::LeftBot, {{600, 300}, {100, 100}}, {116, 156}},
             {DialogAnchor::RightTop, {{230, 140}, {450, 510}}, {704, 504}},  // no room above: beside, below the bar
             {DialogAnchor::LeftTop, {{910, 560}, {360, 150}}, {426, 504}},   // at the top right corner
             {DialogAnchor::RightTop, {{460, 500}, {360, 120}}, {410, 356}},  // only below is left
         }) {
        const Vec2 at = GuideItem::DialogCorner(row.anchor, row.hole, box, screen);
        EXPECT_EQ(at, row.at) << row.hole.min.x << "," << row.hole.min.y;
        // Checked apart from the expected corner, so a row entered with a wrong expectation that
        // covers its hole fails too.
        EXPECT_FALSE((Rect{at, box}.Overlaps(row.hole)));
    }
}

// What a step keeps clear moves the box to the next place that fits, and at last to the top of the screen; with no
// place clear of it, the box goes where it would without it.
TEST(GuideDialog, TheTextKeepsOffWhatTheStepKeepsClearWhereThereIsRoom) {
    const Vec2 screen{1280, 720}, box{460, 120};
    const Rect accept{{400, 100}, {340, 115}}, names{{150, 260}, {980, 40}};
    EXPECT_EQ(GuideItem::DialogCorner(DialogAnchor::RightTop, accept, box, screen), Vec2(764, 239));
    // At 239 the box would span 239 to 359 and cover the names at 260 to 300. Beside the hole its
    // top lines up with the hole's top, 215 - 120 = 95, and it ends at 215, below them.
    EXPECT_EQ(GuideItem::DialogCorner(DialogAnchor::RightTop, accept, box, screen, {names}), Vec2(764, 95));
    const Rect ready{{986, 17}, {281, 124}}, plates{{160, 216}, {960, 80}}, cards{{8, 10}, {545, 140}};
    // Above the hole the box would span 165 to 285 and meet the plates, which start at 216. Beside
    // it, at x 502 and y 21, it would meet the cards, which reach to x 553. That leaves the top of
    // the screen, centred at (1280 - 460) / 2 = 410.
    EXPECT_EQ(GuideItem::DialogCorner(DialogAnchor::LeftTop, ready, box, screen, {plates, cards}), Vec2(410, 504));
    const Rect everything{{0, 0}, screen};
    // An area covering the whole screen rules out every place, so the answer must equal the one
    // without any area to keep clear, 764 and 239.
    EXPECT_EQ(GuideItem::DialogCorner(DialogAnchor::RightTop, accept, box, screen, {everything}), Vec2(764, 239));
}

}  // namespace
