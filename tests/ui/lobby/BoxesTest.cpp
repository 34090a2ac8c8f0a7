/*
 * Plays the chest row, the reveal, the reward lists, the day boxes and the home offers through the
 * lobby, offline and against a scripted backend. A typical test stores a chest record or queues
 * backend answers, restarts or loads the scene, acts by tap, key or direct call, waits out the
 * timing and compares the stored record, the purse and what is visible. Records and answers have
 * to be in place before the code that reads them runs, and a reveal has to finish before it can be
 * closed. Separate fixtures serve the offline row, the backend and the offers for videos and
 * shares.
 */
#include "data/records/UserGoldBox.h"
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "data/text/TextKeys.h"
#include "engine/core/Bytes.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/scene/Prefab.h"
#include "engine/storage/DataFolder.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Text.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/LastData.h"
#include "playerdata/boxes/BoxUse.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/inventory/PD_Skin.h"
#include "sdk/engage/AdManager.h"
#include "services/ZarnZuvManager.h"
#include "services/share/ShareService.h"
#include "support/LayoutCheck.h"
#include "support/PlayerDataTest.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/boxes/BoxGoods.h"
#include "ui/lobby/boxes/BoxOffers.h"
#include "ui/lobby/boxes/GoldBoxLook.h"
#include "ui/lobby/boxes/Panel_DailiBox.h"
#include "ui/lobby/boxes/Panel_FFDLoginReward.h"
#include "ui/lobby/boxes/Panel_GoldBox.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/boxes/Panel_ShowBox.h"
#include "ui/lobby/boxes/PopWindow_GoldBox.h"
#include "ui/lobby/boxes/UI_GoldBoxSettle.h"
#include "ui/lobby/home/UIHitFace.h"
#include "ui/lobby/home/UIPlayerMain.h"

namespace {

using PlayerData::LastData;
using PlayerData::PD_UserGoldBox;
using Social = ZarnService::Social::ShareServiceMgr;

class Boxes : public LobbyTest {
protected:
    // Makes goods that are easy to add up: Coins(3, 7) is three entries of 7 coins, so 21 in all.
    static std::vector<BoxClipInfo> Coins(int entries, int each) {
        return std::vector<BoxClipInfo>(entries, BoxClipInfo{BoxClipInfo::Currency, BoxClipInfo::Coin, each});
    }

    // Opens the reveal and lets it fly out to the end.
    void RevealToTheEnd(std::vector<BoxClipInfo> goods, Callback<> onClose = {}) {
        Panel_OpenBox::Instance()->OpenBox(1, std::move(goods), std::move(onClose));
        // A failed ASSERT ends this helper, not the test that called it, so the caller still runs
        // on. Six seconds is the limit, not the time spent: the wait returns as soon as the step
        // is reached.
        ASSERT_TRUE(WaitUntil([] { return Panel_OpenBox::Instance()->Step() == Panel_OpenBox::OpenStep::end; }, 6));
    }

    // A row of chests as the holder keeps it, with the chest kinds in the first slots.
    static void StoreChests(std::initializer_list<uint8_t> kinds, int gotSoFar = 2) {
        UserGoldBox record;
        int slot = 0;
        // Kinds fill the slots from 0 upward, a fifth one landing in the spare slot, and slots
        // past the list keep the record's default, which reads as empty. A kind of 255 marks an
        // empty slot between others, as in {2, 255, 3}, where slot 1 is the first free one.
        for (const uint8_t kind : kinds) record.allBox[slot++].boxType = kind;
        record.gotBoxSum = gotSoFar;
        // This writes the stored file, not the holder in memory, so the row changes when the app
        // starts again and reads it.
        DataFolder::Write(PD_UserGoldBox::FileName, UserGoldBox::Serialize(record));
    }

    // With chests stored before the app starts.
    void EnterWithChests(std::initializer_list<uint8_t> kinds, DateTime now) {
        StoreChests(kinds);
        // The restart has to follow the write so that the holder loads the new row, and the date
        // is set before entry so that the lobby starts at the named moment and later unlock times
        // can be worked out from it.
        Restart();
        Clock::SetDate(now);
        EnterAsRegular();
    }

    static Ref<GoldBoxSlot> Slot(int index) { return Panel_GoldBox::Instance()->Slot(index); }

    // The settlement view of the chests, over the lobby, with its events counted.
    struct Settle {
        Ref<UI_GoldBoxSettle> view;
        int ready = 0, completed = 0;
    };
    static std::unique_ptr<Settle> MakeSettle() {
        // The counters live on the heap because the handlers keep a bare pointer to them: handing
        // the unique_ptr to the caller moves the ownership, not the counters. The caller has to
        // hold it for as long as the view may still raise an event.
        auto settle = std::make_unique<Settle>();
        const Ref<SceneObject> made =
            Instantiate(Prefab{std::string(UI_GoldBoxSettle::Prefab)}, Panel_GoldBox::Instance()->object->Root());
        settle->view = made->Get<UI_GoldBoxSettle>();
        Settle* counts = settle.get();
        settle->view->onReadyEvent.Add(settle->view, [counts] { ++counts->ready; });
        settle->view->onCompleteEvent.Add(settle->view, [counts] { ++counts->completed; });
        return settle;
    }
    // The whole chain of parents counts, so a part that is switched on inside a hidden group is
    // not visible here. ActiveSelf, used in other checks, asks about the one object alone.
    static bool Visible(Ref<Component> part) { return part->object->ActiveInHierarchy(); }
};

TEST_F(Boxes, TheSettlementViewPopsTheChestsInAndPushesTheNewOneIntoTheFreeSlotOnce) {
    EnterWithChests({0, 1, 2}, DateTime{2026, 6, 10, 12, 0, 0});
    const auto settle = MakeSettle();
    const Ref<UI_GoldBoxSettle> view = settle->view;
    // The view asks for its new chest here and the answer comes a little later, hence the wait
    // before it is asked what it has. Slots 0 to 2 are taken, so the new chest is given slot 3.
    view->OnLevelEnd(true);
    Wait(0.1f);
    EXPECT_EQ(settle->ready, 1);
    ASSERT_TRUE(view->HasContent());
    EXPECT_FALSE(view->IsFull());
    EXPECT_EQ(view->NewBoxIdx(), 3);
    EXPECT_FALSE(view->object->ActiveSelf()) << "hidden until the host shows it";
    ASSERT_EQ(view->SlotCount(), 4);

    view->BeginShow(10);
    EXPECT_TRUE(view->object->ActiveSelf());
    EXPECT_TRUE(view->IsPoppingIn());
    // The three old chests pop in, but the order is left open, so the check names the slots
    // without a sequence, and the first to grow is taken from PopOrder further down.
    EXPECT_THAT(view->PopOrder(), testing::UnorderedElementsAre(0, 1, 2));
    const auto shown = [&view] {
        int count = 0;
        for (int index = 0; index < view->SlotCount(); ++index) {
            // A chest that has not popped in yet has a picture of width 0, so the width tells the
            // shown ones apart.
            count += view->Slot(index)->boxImage->object->Size().x > 0;
        }
        return count;
    };
    // One chest every 180 ms from 120 ms on, each in the frame after its tick; each grows over 0.3 s.
    const int64_t start = Clock::Milliseconds();
    // Times are measured from one start instead of being added up, so a wait that overshoots does
    // not push the later checks out of their windows: if the check at 100 ms ran at 110, the next
    // wait is 50 ms and not 60.
    const auto waitTill = [this, start](int64_t ms) {
        Wait(static_cast<float>(ms - (Clock::Milliseconds() - start)) * 0.001f);
    };
    // The ticks fall at 120, 300 and 480 ms, and each later sample lies 40 ms after one, which
    // leaves room for the frame that draws the chest: none at 100, one at 160, two at 340, three
    // at 520.
    for (const auto& [ms, expected] : std::vector<std::pair<int64_t, int>>{{100, 0}, {160, 1}, {340, 2}, {520, 3}}) {
        waitTill(ms);
        EXPECT_EQ(shown(), expected) << ms << " ms";
    }
    const Ref<SceneObject> first = view->Slot(view->PopOrder().front())->boxImage->object;
    EXPECT_TRUE(view->IsPoppingIn());
    EXPECT_TRUE(LayoutIsSound(view->object, "settle-popin"));
    // The first chest starts after 120 ms and grows for 300, so it is done well before 700. The
    // third starts after 480 and is still growing at this moment.
    waitTill(700);
    EXPECT_EQ(first->Size(), UI_GoldBoxSettle::SizeOldBox) << "the first is done growing";
    waitTill(790);
    EXPECT_FALSE(view->IsPoppingIn()) << "over once 740 ms have passed";
    EXPECT_TRUE(view->IsPushing());
    EXPECT_FALSE(view->btnFullGO->ActiveSelf());

    const Ref<SceneObject> target = view->Slot(3)->object;
    // Halfway through the 3 s of the push the new chest already lies on its slot. Arrival and
    // completion are separate moments, so a host must wait for the event and not for the position.
    waitTill(790 + 1500);
    EXPECT_NEAR(view->NewBox()->object->Position().x, target->Position().x, 1);
    EXPECT_NEAR(view->NewBox()->object->Position().y, target->Position().y, 1);
    EXPECT_EQ(settle->completed, 0) << "the push lasts 3 s";
    EXPECT_TRUE(LayoutIsSound(view->object, "settle-push"));
    waitTill(790 + 3100);
    EXPECT_EQ(settle->completed, 1);
    EXPECT_TRUE(view->IsComplete());
    view->Btn_Complete();
    // Eleven seconds outlast the 10 given to BeginShow, so neither the button pressed after the
    // end nor that limit may raise the event a second time.
    Wait(11);
    EXPECT_EQ(settle->completed, 1) << "once";
    EXPECT_EQ(PD_UserGoldBox::Instance()->UserData().allBox[3].boxType, view->NewBox()->boxInfo.boxType);
}

TEST_F(Boxes, TheSettlementViewLaysOutInEachLanguageWhileItPopsInAndWhenTheRowIsFull) {
    using Language = DataLang::LangType;
    EnterWithChests({0, 1, 2}, DateTime{2026, 6, 10, 12, 0, 0});
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        SCOPED_TRACE(static_cast<int>(language));
        DataLang::SetLanguage(language);
        const auto settle = MakeSettle();
        settle->view->OnLevelEnd(true);
        Wait(0.1f);
        settle->view->BeginShow(30);
        Wait(0.6f);
        const bool named = language == Language::chinaTrad;
        EXPECT_TRUE(LayoutIsSound(settle->view->object, named ? "settle-tw" : ""));
        // The look of a full row, which only a backend hands out, held still.
        settle->view->Btn_Complete();
        // Btn_Complete has ended the view by now, so its own course does not change the picture
        // while the controls of a full row are switched on by hand and measured.
        settle->view->btnFullGO->SetActive(true);
        EXPECT_TRUE(LayoutIsSound(settle->view->object, named ? "settle-full-tw" : ""));
        Destroy(settle->view->object);
        // The view has put a fourth chest into the row, so three are stored again and the app is
        // restarted. Without this the next language would begin with a full row and the view would
        // have no new chest to show.
        StoreChests({0, 1, 2});
        Restart();
        EnterAsRegular();
    }
    DataLang::SetLanguage(Language::english);
}

TEST_F(Boxes, TheSettlementViewWithNoFreeSlotOrNoChestCompletesAtOnce) {
    EnterWithChests({0, 1, 2, 3}, DateTime{2026, 6, 10, 12, 0, 0});
    const auto settle = MakeSettle();
    settle->view->OnLevelEnd(false);
    Wait(0.1f);
    EXPECT_EQ(settle->ready, 1);
    EXPECT_FALSE(settle->view->HasContent()) << "offline, a full row takes no chest";
    // With nothing to show, BeginShow completes before it returns, so a host that waits for the
    // event is not held up.
    settle->view->BeginShow(10);
    EXPECT_EQ(settle->completed, 1);
    EXPECT_TRUE(settle->view->IsComplete());
    EXPECT_EQ(PD_UserGoldBox::Instance()->UserData().allBox[3].boxType, 3) << "nothing replaced";

    // The skip control ends a running view at once, and the clock ends one that has nothing more to do.
    EnterWithChests({}, DateTime{2026, 6, 10, 12, 0, 0});
    // The row is empty this time, so no old chest has to pop in and PopOrder stays empty, while
    // the new chest still gives the view something to run for.
    const auto skipped = MakeSettle();
    skipped->view->OnLevelEnd(true);
    Wait(0.1f);
    skipped->view->BeginShow(10);
    EXPECT_TRUE(skipped->view->PopOrder().empty());
    Wait(0.1f);
    skipped->view->Btn_Complete();
    EXPECT_EQ(skipped->completed, 1);
    EXPECT_FALSE(skipped->view->IsRunning());

    // Shown before its answer came, it has nothing to show and completes; the late answer starts nothing.
    const auto early = MakeSettle();
    // The two calls follow each other with no frame between them, so the answer has not come. The
    // view completes without content. The answer still raises the ready event later, but the view
    // has ended and stays so.
    early->view->OnLevelEnd(true);
    early->view->BeginShow(10);
    EXPECT_EQ(early->completed, 1);
    Wait(0.2f);
    EXPECT_EQ(early->ready, 1);
    EXPECT_FALSE(early->view->IsRunning());
}

// A backend that hands out a chest when every slot is full: it waits in the spare slot, and the view holds it until
// the player opens a chest, then flies it into the slot that was freed.
class OnlineSettle : public PlayerDataTest {
protected:
    // A full row of four chests as the backend sends it; the one in slot `ready` has unlocked and may be opened.
    static Bytes FullRow(std::initializer_list<uint8_t> kinds, int ready) {
        ByteWriter row;
        row.UInt8(4).UInt8(1).Int32(0);
        int slot = 0;
        for (const uint8_t kind : kinds) {
            GoldBoxInfo chest{.boxType = kind};
            // Slots count from 0, so a ready of -1 matches none and the whole row is locked. With
            // a ready of 1 the second chest gets an unlock time one minute in the past, which
            // makes it ready to open at once.
            if (slot++ == ready) {
                chest.BeginUnlock();
                chest.unlockDT = DateTime::Now().AddSeconds(-60);
            }
            row.UInt8(chest.boxType).Int16(chest.state);
            // The date is written for a chest whose unlock has begun and left out for the others,
            // so entries differ in length and the state has to be read before the next entry can
            // be found.
            if (chest.IsBeginUnlock()) row.Date(chest.unlockDT);
        }
        return row.Data();
    }
};

TEST_F(OnlineSettle, AFullRowHoldsTheNewChestUntilAChestIsOpenedThenItFliesIntoTheFreedSlot) {
    StartClient();
    Serve(GetMyTreasureReq, FullRow({0, 1, 2, 3}, 1));
    // The client's object has to outlive the change of scene, because the lobby that comes up asks
    // for the row through it. The row's answer is queued before the load for the same reason.
    db->object->KeepAcrossScenes();
    LoadScene("selection");
    Wait(0.5f);
    const Ref<SceneObject> made =
        Instantiate(Prefab{std::string(UI_GoldBoxSettle::Prefab)}, Panel_GoldBox::Instance()->object->Root());
    const Ref<UI_GoldBoxSettle> view = made->Get<UI_GoldBoxSettle>();
    int ready = 0, completed = 0;
    view->onReadyEvent.Add(view, [&ready] { ++ready; });
    view->onCompleteEvent.Add(view, [&completed] { ++completed; });

    Serve(CreateTreasureReq, Hex("02 04000000"));  // A kind-2 chest, in the spare slot.
    view->OnLevelEnd(true);
    Settle();
    ASSERT_EQ(ready, 1);
    ASSERT_TRUE(view->HasContent());
    EXPECT_TRUE(view->IsFull());
    EXPECT_EQ(view->NewBoxIdx(), 4);
    // Sixty seconds is more than the test spends in the view, so the view's time limit cannot be
    // what ends it: completion has to come from the chest that the player opens.
    view->BeginShow(60);
    Wait(1.5f);
    EXPECT_FALSE(view->IsPoppingIn());
    EXPECT_FALSE(view->IsPushing()) << "no slot to fly to";
    EXPECT_TRUE(view->btnFullGO->ActiveSelf());
    // While there is no slot to fly to, a still picture stands for the new chest, and the flying
    // one is off until the push starts.
    EXPECT_FALSE(view->NewBox()->object->ActiveSelf());
    EXPECT_TRUE(view->newBoxImage->object->ActiveSelf());
    Wait(3);
    EXPECT_EQ(completed, 0) << "it waits for the player";
    EXPECT_TRUE(LayoutIsSound(view->object, "settle-full-online"));

    // The player opens the ready chest through the pop-up, and the backend moves the spare one into its slot.
    view->PopGoldBoxWindow(1);
    Step(2);
    const Ref<PopWindow_GoldBox> pop = Screens::Get<PopWindow_GoldBox>();
    ASSERT_TRUE(pop->openBtn->object->ActiveInHierarchy());
    // Both answers are queued before the press, since the opening is followed by a new question
    // for the row. That second row has kind 2 in slot 1, where kind 1 was, and no chest that is
    // unlocking.
    Serve(LotteryReq, Hex("01 0000 0000 C8000000"));
    Serve(GetMyTreasureReq, FullRow({0, 2, 2, 3}, -1));
    pop->Btn_Open();
    Settle();
    ASSERT_EQ(peer.Payloads(LotteryReq).size(), 1);
    EXPECT_EQ(peer.Payloads(LotteryReq).front().back(), 1) << "the spare chest replaces it";
    EXPECT_TRUE(view->IsPushing());
    EXPECT_FALSE(view->btnFullGO->ActiveSelf());
    EXPECT_TRUE(view->NewBox()->object->ActiveSelf());
    EXPECT_FALSE(view->Slot(1)->boxImage->object->ActiveSelf()) << "the opened chest is gone";
    const Ref<SceneObject> target = view->Slot(1)->object;
    Wait(1.5f);
    EXPECT_NEAR(view->NewBox()->object->Position().x, target->Position().x, 1);
    EXPECT_NEAR(view->NewBox()->object->Position().y, target->Position().y, 1);
    EXPECT_EQ(completed, 0);
    // The two waits add up to 3.2 s, just past the 3 s that a push lasts.
    Wait(1.7f);
    EXPECT_EQ(completed, 1);
    const GoldBoxInfo& moved = PD_UserGoldBox::Instance()->UserData().allBox[1];
    EXPECT_EQ(moved.boxType, 2);
    EXPECT_FALSE(moved.IsBeginUnlock()) << "the moved chest starts locked";
    Wait(2);
    EXPECT_EQ(completed, 1) << "once";
}

// With every slot full the lobby still asks for the match's chest; a backend that keeps it in the spare slot has the
// lobby say that it waits, and the row's next opening asks the backend to move it in.
TEST_F(OnlineSettle, AChestWonWithTheRowFullWaitsAndTheNextOpeningFromTheRowMovesItIn) {
    using Language = DataLang::LangType;
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        SCOPED_TRACE(static_cast<int>(language));
        DataLang::SetLanguage(language);
        StartClient();
        Serve(GetMyTreasureReq, FullRow({0, 1, 2, 3}, 1));
        db->object->KeepAcrossScenes();
        LoadScene("selection");
        Wait(0.5f);
        const Ref<Panel_GoldBox> row = Panel_GoldBox::Instance();
        // The counts are taken anew in each pass, so requests kept from an earlier language do not
        // disturb the comparisons below.
        const size_t created = peer.Payloads(CreateTreasureReq).size(), opened = peer.Payloads(LotteryReq).size();
        Serve(CreateTreasureReq, Hex("02 04000000"));  // A kind-2 chest, in the spare slot.
        // The value stays empty unless the presentation answers "ok", so the later comparison with
        // 2 checks the status and the kind together.
        std::optional<int> presented;
        row->StartPresent({Unowned,
                           [&presented](int kind, const std::string& status) {
                               if (status == "ok") presented = kind;
                           }},
                          true, true);
        Settle();
        ASSERT_EQ(peer.Payloads(CreateTreasureReq).size(), created + 1) << "asked with the row full";
        EXPECT_TRUE(row->IsSettling());
        EXPECT_TRUE(row->settleWaits->ActiveInHierarchy());
        Wait(1.5f);
        EXPECT_TRUE(LayoutIsSound(row->settleGO, Format("home-chest-waits-{0}", static_cast<int>(language))));
        // At 1.5 s the note is still up and can be measured. By 2.7 s the presentation has
        // answered with kind 2 and ended, and the row has not changed, because the chest lies in
        // the spare slot and not in one of the four.
        Wait(1.2f);
        EXPECT_EQ(presented, 2);
        EXPECT_FALSE(row->IsSettling());
        EXPECT_EQ(PD_UserGoldBox::Instance()->UserData().allBox[1].boxType, 1) << "the row is as it was";

        Serve(LotteryReq, Hex("01 0000 0000 C8000000"));
        Serve(GetMyTreasureReq, FullRow({0, 2, 2, 3}, -1));
        row->OnClickOpenBtn(1);
        Settle();
        ASSERT_EQ(peer.Payloads(LotteryReq).size(), opened + 1);
        EXPECT_EQ(peer.Payloads(LotteryReq).back().back(), 1) << "the spare chest is asked in";
        EXPECT_EQ(PD_UserGoldBox::Instance()->UserData().allBox[1].boxType, 2);
        // The record holds the new kind as soon as the answer is in, but the slot's picture
        // follows at its next refresh.
        Wait(1.2f);
        EXPECT_EQ(row->Slot(1)->boxImage->sprite, GoldBoxLook::Of(2).icon);
        Restart();
    }
}

// A backend that judges a chest not ready, as one whose clock is behind the game's does, refuses its opening: the
// slot's own Open and the pop-up's both say so, and the chest stays.
TEST_F(OnlineSettle, ARefusedOpeningSaysWhyFromTheSlotAndFromThePopUp) {
    StartClient();
    Serve(GetMyTreasureReq, FullRow({0, 1, 0, 0}, 1));
    db->object->KeepAcrossScenes();
    LoadScene("selection");
    Wait(0.5f);
    const Ref<Panel_GoldBox> chests = Panel_GoldBox::Instance();
    ASSERT_TRUE(chests);
    PD_UserGoldBox::Instance()->LoadUserData({Unowned, [](const UserGoldBox&, const std::string&) {}}, true);
    Settle();
    // The chest is ready by the game's own clock, so the press does reach the backend and it is
    // the answer that refuses, not a check made before asking.
    ASSERT_TRUE(PD_UserGoldBox::Instance()->UserData().allBox[1].IsCanOpenByDT());
    const Bytes refusal = ByteWriter{}.UInt8(255).Text(UserGoldBox::RET_FAILD).Data();
    // Every text in the scene is searched, so the check holds wherever the message appears, for
    // the slot as for the pop-up. The expected words are translated once, when the lambda is made.
    const auto says = [said = Tr(Txt::string_goldbox_open_failed)] {
        return std::ranges::any_of(Scene::FindAll<Text>(), [&](Ref<Text> label) { return label->ShownText() == said; });
    };
    const std::vector<std::pair<const char*, std::function<void()>>> presses{
        {"the slot's Open", [&] { chests->OnClickOpenBtn(1); }},
        {"the pop-up's Open",
         [&] {
             chests->PopGoldBoxWindow(1);
             Step(2);
             const Ref<PopWindow_GoldBox> pop = Screens::Get<PopWindow_GoldBox>();
             ASSERT_TRUE(pop->openBtn->object->ActiveInHierarchy());
             pop->Btn_Open();
         }},
    };
    for (const auto& [name, press] : presses) {
        SCOPED_TRACE(name);
        Serve(LotteryReq, refusal);
        press();
        Settle();
        Wait(0.3f);
        EXPECT_TRUE(says());
        EXPECT_EQ(PD_UserGoldBox::Instance()->UserData().allBox[1].boxType, 1) << "the chest stays";
        EXPECT_FALSE(Panel_OpenBox::Instance()->IsOpen());
        // The message needs time to go, or the second pass could find the one left by the first
        // and take it for its own.
        Wait(3);
    }
    // Two presses have to make two requests: this rules out a press that was refused without
    // asking, and one that asked twice.
    EXPECT_EQ(peer.Payloads(LotteryReq).size(), 2);
}

// A chest guide looks only at chests that have come already. Asked while the row is still on its way, it ends at
// once; the row's answer comes on a later frame, after the guide's question has returned, and harms nothing.
TEST_F(OnlineSettle, AChestGuideAskedBeforeTheRowHasComeEndsAtOnceAndTheRowsLateAnswerIsHarmless) {
    StartClient();
    // The lobby's question for the row is left unanswered while the scene loads, so the guide is
    // asked while no chest is known. The answer is queued afterwards, for the question that the
    // guide itself sends.
    Ignore(GetMyTreasureReq);
    db->object->KeepAcrossScenes();
    LoadScene("selection");
    Wait(0.5f);
    const Ref<Panel_GoldBox> chests = Panel_GoldBox::Instance();
    ASSERT_TRUE(chests);
    GuideHelper::Instance()->SetGuideState(GuideMode::OpenBox0, false, false);
    Serve(GetMyTreasureReq, FullRow({5, 0, 0, 0}, -1));
    const size_t asked = peer.Payloads(GetMyTreasureReq).size();
    int ended = 0;
    chests->CheckGuide({Unowned, [&ended] { ++ended; }});
    // The callback has run before CheckGuide returns, so a caller that waits for the guide can go
    // on at once.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(chests->RunningGuide());
    Settle();
    EXPECT_GT(peer.Payloads(GetMyTreasureReq).size(), asked) << "the guide's question went out";
    EXPECT_EQ(PD_UserGoldBox::Instance()->UserData().allBox[0].boxType, 5) << "the row came later";

    // Asked again once the row is there, the guide runs.
    chests->CheckGuide({Unowned, [&ended] { ++ended; }});
    EXPECT_TRUE(chests->RunningGuide());
    // The count stays at 1: the guide that now runs has not called back yet.
    EXPECT_EQ(ended, 1);
}

TEST_F(Boxes, TheRevealArrangesItsGoodsByTheirNumberAndBooksThemOnceForGood) {
    EnterAsRegular();
    const int before = Player()->GetCoin();
    int total = 0;
    struct Expected {
        int count;
        Vec2 cell;
        float scale, boxY;
    };
    // Eight goods fit at full size, the ninth makes the cells and pictures smaller, and at 19 they
    // are smaller again and the chest's picture sits at -60. With 5 coins an entry the rounds add
    // 40, 45 and 95, so 180 in all.
    for (const Expected& expected :
         {Expected{8, {220, 255}, 1.0f, 0}, Expected{9, {185, 245}, 0.9f, 0}, Expected{19, {170, 230}, 0.85f, -60}}) {
        SCOPED_TRACE(expected.count);
        int closed = 0;
        RevealToTheEnd(Coins(expected.count, 5), {Unowned, [&] { ++closed; }});
        total += 5 * expected.count;
        const auto reveal = Panel_OpenBox::Instance();
        EXPECT_EQ(reveal->layout_boxPoint->cellSize, expected.cell);
        EXPECT_FLOAT_EQ(reveal->img_boxShow->object->AnchoredPosition().y, expected.boxY);
        ASSERT_EQ(reveal->Cells().Count(), expected.count);
        for (int index = 0; index < expected.count; ++index) {
            // The scale sits on the back inside the cell while the cell itself stays at 1, so the
            // two are checked apart.
            EXPECT_FLOAT_EQ(reveal->Cells().At(index)->back->LocalScale().x, expected.scale);
            EXPECT_FLOAT_EQ(reveal->Cells().At(index)->object->LocalScale().x, 1);
        }
        EXPECT_EQ(Player()->GetCoin(), before + total) << "booked by the reveal, once";

        reveal->Btn_Close();  // Too early: the goods stay in view for 1.5 s.
        EXPECT_TRUE(reveal->IsOpen());
        Wait(1.6f);
        reveal->Btn_Close();
        EXPECT_FALSE(reveal->IsOpen());
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(Lobby()->isOpenBox);
    }
    // The sum is read once more after a restart: the booking has been stored, and entering again
    // does not book the goods a second time.
    Restart();
    EnterAsRegular();
    EXPECT_EQ(Player()->GetCoin(), before + total);
}

TEST_F(Boxes, GoodsThatTheGameDoesNotKnowShowBlankWithoutAnErrorBesideTheKnownOnes) {
    EnterAsRegular();
    const int coins = Player()->GetCoin();
    // A newer server may hand out a character, skin, clip or piece that these tables do not have yet.
    const std::vector<BoxClipInfo> unknown{{BoxClipInfo::Character, 99, 1},
                                           {BoxClipInfo::Skin, 0, 999},
                                           {BoxClipInfo::Skin, 9, 1},
                                           {BoxClipInfo::PowerClip, 999, 1},
                                           {BoxClipInfo::CharacterPiece, 199, 1},
                                           {BoxClipInfo::SkinPiece, 30000, 1},
                                           {7, 1, 1},
                                           {BoxClipInfo::Currency, 9, 1}};
    std::vector<BoxClipInfo> goods = unknown;
    goods.push_back({BoxClipInfo::Currency, BoxClipInfo::Coin, 5});
    RevealToTheEnd(goods);
    const auto reveal = Panel_OpenBox::Instance();
    // No entry is dropped: eight unknown goods and one known make nine cells, and the 5 coins are
    // the whole change in the coin count.
    ASSERT_EQ(reveal->Cells().Count(), std::ssize(goods));
    EXPECT_EQ(Player()->GetCoin(), coins + 5) << "the known goods are booked";
}

TEST_F(Boxes, ATapFinishesTheFlyOutAndPiecesAreAddressedByTheCharacterPlusAHundred) {
    EnterAsRegular();
    const auto reveal = Panel_OpenBox::Instance();
    const BoxClipInfo piece{BoxClipInfo::CharacterPiece, 3, 2};
    // A piece may come with the character's own number or with the hundred already added: 3
    // becomes 103 and 103 stays 103, so both entries end up naming the same piece.
    EXPECT_EQ(BoxGoods::Normalised({piece, {BoxClipInfo::CharacterPiece, 103, 1}}).at(0).id, 103);
    EXPECT_EQ(BoxGoods::Normalised({piece, {BoxClipInfo::CharacterPiece, 103, 1}}).at(1).id, 103);

    reveal->OpenBox(12, Coins(6, 1));
    // The number handed to OpenBox is not the index of the picture: 12 shows entry 7 of the table.
    EXPECT_TRUE(reveal->img_boxShow->sprite == DataUI::Instance().list_goldBox.at(7).iconOpen);
    Wait(1.05f);
    ASSERT_EQ(reveal->Step(), Panel_OpenBox::OpenStep::open);
    // While the goods still fly, the close button means skip: two frames later they are in place
    // and the reveal is at its end step. Closing takes another press, once the goods have been in
    // view for 1.5 s.
    reveal->Btn_Close();
    Step(2);
    EXPECT_EQ(reveal->Step(), Panel_OpenBox::OpenStep::end) << "all in place at once";
    Wait(1.6f);
    reveal->Btn_Close();

    int closed = 0;
    const int coins = Player()->GetCoin();
    // With no goods the callback has to run inside the call, or whoever waits for the reveal to
    // close would wait for ever. Nothing is booked.
    reveal->OpenBox(-1, {}, {Unowned, [&] { ++closed; }});
    EXPECT_EQ(closed, 1) << "an empty box closes at once";
    EXPECT_FALSE(reveal->IsOpen());
    EXPECT_EQ(Player()->GetCoin(), coins);
}

TEST_F(Boxes, TheRewardListClosesOnlyAfterTwoSecondsAndAnEmptyOneLetsTheEntryGoOn) {
    EnterAsRegular();
    const auto list = Panel_ShowBox::Instance();
    const int coins = Player()->GetCoin();
    list->ShowBox(Coins(3, 7), "Delivered", false, true);
    // Three entries of 7 are booked as the list opens, not when it closes.
    EXPECT_EQ(Player()->GetCoin(), coins + 21);
    // The first two presses come at about 0 and 1.5 s and are ignored. The 0.6 s that follow bring
    // the time to 2.1, past the two seconds, and the third press closes the list.
    Drive("key Escape\nwait 1.5\nkey Escape");
    EXPECT_TRUE(list->IsOpen());
    Drive("wait 0.6\nkey Escape");
    EXPECT_FALSE(list->IsOpen());
    list->ShowBox({}, "Delivered", true, true);
    EXPECT_FALSE(list->IsOpen());
}

TEST_F(Boxes, AChestUnlocksOneAtATimeAndOpensForTheCashTheDialogNamed) {
    EnterWithChests({0, 1}, DateTime{2026, 6, 10, 12, 0, 0});
    const auto chests = Panel_GoldBox::Instance();
    // The slots are refreshed about once a second, which is why waits of 1.1 s stand before checks
    // of what a slot shows.
    Wait(1.1f);
    EXPECT_TRUE(Visible(Slot(0)->unlockBtn) && Visible(Slot(1)->unlockBtn));
    EXPECT_FALSE(Visible(Slot(2)->boxImage)) << "empty";
    EXPECT_EQ(chests->FocusedSlots(), std::vector<int>{0});
    // SetRMBAdd adds to what is held, so passing the goal less the present amount brings the purse
    // to the goal, here 1, whatever it held before.
    Player()->SetRMBAdd(1 - Player()->GetRMB());  // Diamonds held are offered for an early opening.

    // The object names count the slots from 1 and the code counts from 0, so Slot1 in a path is
    // Slot(0).
    Drive("tap Slot1/UnlockBtn\nwait 0.3");
    const auto pop = Screens::Get<PopWindow_GoldBox>();
    ASSERT_TRUE(pop->IsOpen());
    EXPECT_EQ(pop->ShownSlot(), 0);
    EXPECT_TRUE(LayoutIsSound(pop->object, "chest-popup"));
    // The waits so far have moved the clock, so it is put back to noon just before the unlock. The
    // end then comes out at 13:59:59. About a second later 1:59:58 is left, which counts as 120
    // minutes and costs 20.
    Clock::SetDate(DateTime{2026, 6, 10, 12, 0, 0});
    Drive("key Enter 0.05\nwait 1.05");  // The amber button takes Enter.
    const GoldBoxInfo& chest = PD_UserGoldBox::Instance()->UserData().allBox[0];
    EXPECT_EQ(chest.unlockDT.ToString(), "2026-06-10 13:59:59");
    EXPECT_EQ(chest.RemaindUnlockMinutes(), 120);
    EXPECT_EQ(chest.CastADToken(), 1);
    EXPECT_EQ(chest.CastCashToken(), 20);
    EXPECT_FALSE(Visible(pop->unlockBtn));
    EXPECT_TRUE(Visible(pop->tokenBtn));
    Drive("expect-text PopWindowGoldBox/Show/Buttons/TokenBtn/Price 20\nexpect-text Slot1/UnlockDT 01:59:58");
    EXPECT_TRUE(LayoutIsSound({}, "chest-unlocking"));
    EXPECT_TRUE(Visible(Slot(0)->dtText));
    EXPECT_TRUE(Visible(Slot(1)->tokenBtn)) << "the other chest is offered for cash";
    Drive("key Escape");
    // Index 9 lies outside the row and is brought back to its last slot, 3.
    chests->PopGoldBoxWindow(9);
    EXPECT_EQ(pop->ShownSlot(), 3) << "kept to the row";
    Drive("expect-text Slot2/TokenBtn/text 40\nkey Escape\ntap Slot2/TokenBtn\nwait 0.3");
    EXPECT_FALSE(Visible(Screens::Get<PopWindow_GoldBox>()->unlockBtn)) << "one unlock at a time";
    Drive("key Escape");

    // Too poor: nothing is asked or opened, and the player is told why.
    Player()->SetRMBAdd(5 - Player()->GetRMB());
    Drive("tap Slot1/BoxImg\nwait 0.3");
    ASSERT_EQ(pop->ShownSlot(), 0);
    Drive("tap PopWindowGoldBox/Show/Buttons/TokenBtn\nwait 0.3");
    // The purse holds 5 and the price is 20, and the message names both. The refusal comes before
    // the confirm dialog, so that stays closed and the chest stays in its slot.
    EXPECT_TRUE(SaysAnywhere(Format(Tr(Txt::string_goldbox_short_diamonds), 20, 5)));
    EXPECT_FALSE(PopWindow_Comfire::GetWindow()->object->ActiveSelf());
    EXPECT_FALSE(PD_UserGoldBox::Instance()->UserData().allBox[0].IsEmpty());
    Drive("wait 2.5");

    Player()->SetRMBAdd(25 - Player()->GetRMB());
    // The test does not depend on whether the pop-up is still open after the refusal: it is opened
    // again if needed.
    if (!pop->IsOpen()) Drive("tap Slot1/BoxImg\nwait 0.3");
    ASSERT_EQ(pop->ShownSlot(), 0);
    pop->Btn_OpenBoxByToken();
    // The token button only asks; the chest opens when the dialog is confirmed. The 25 held less
    // the 20 named leaves 5.
    PopWindow_Comfire::GetWindow()->Btn_Comfire(true);
    Wait(0.5f);
    EXPECT_EQ(Player()->GetRMB(), 5) << "the price the dialog named";
    EXPECT_FALSE(pop->IsOpen()) << "closed by the opening";
    EXPECT_TRUE(Panel_OpenBox::Instance()->IsOpen());
    EXPECT_TRUE(PD_UserGoldBox::Instance()->UserData().allBox[0].IsEmpty());
}

// Offline on a desktop nothing sells or grants diamonds: a player who holds none is offered no early opening, and a
// chest that must wait for the unlocking one says so in its pop-up; diamonds held bring the offer back.
TEST_F(Boxes, WithoutDiamondsToBeHadAChestOffersNoOpeningNowAndItsPopUpSaysItWaits) {
    using Language = DataLang::LangType;
    EnterWithChests({0, 1}, DateTime{2026, 6, 10, 12, 0, 0});
    // The offer depends on what the purse holds, so the checks below have no meaning unless the
    // player starts with none.
    ASSERT_EQ(Player()->GetRMB(), 0);
    Drive("tap Slot1/UnlockBtn\nwait 0.3\nkey Enter 0.05\nwait 1.1");
    ASSERT_TRUE(PD_UserGoldBox::Instance()->UserData().allBox[0].IsBeginUnlock());
    const auto pop = Screens::Get<PopWindow_GoldBox>();
    EXPECT_FALSE(Visible(pop->tokenBtn)) << "an unlocking chest is not offered for diamonds that cannot be had";
    EXPECT_TRUE(Visible(pop->dtText));
    Drive("key Escape\nwait 1.1");
    EXPECT_FALSE(Visible(Slot(1)->tokenBtn));
    EXPECT_FALSE(Visible(Slot(1)->unlockBtn));
    EXPECT_TRUE(Visible(Slot(1)->boxImage));
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        SCOPED_TRACE(static_cast<int>(language));
        DataLang::SetLanguage(language);
        // The second slot shows neither of its buttons now, so the pop-up is reached through the
        // chest's picture.
        Drive("tap Slot2/BoxImg\nwait 1.1");
        ASSERT_EQ(pop->ShownSlot(), 1);
        EXPECT_FALSE(Visible(pop->tokenBtn));
        EXPECT_FALSE(Visible(pop->unlockBtn));
        ASSERT_TRUE(Visible(pop->dtText));
        EXPECT_EQ(pop->dtText->ShownText(), Tr(Txt::string_goldbox_one_at_a_time));
        EXPECT_TRUE(LayoutIsSound(pop->object, language == Language::chinese ? "chest-waits-zh" : ""));
        Drive("key Escape\nwait 0.5");
    }
    DataLang::SetLanguage(Language::english);

    // Thirty is less than the 40 that a chest of this kind costs in the test above, yet the offer
    // comes back: it is enough to hold some diamonds, the full price is not needed.
    Player()->SetRMBAdd(30);
    Drive("wait 1.1");
    EXPECT_TRUE(Visible(Slot(1)->tokenBtn));
    Drive("tap Slot2/TokenBtn\nwait 1.1");
    EXPECT_TRUE(Visible(pop->tokenBtn));
    EXPECT_FALSE(Visible(pop->dtText));
}

// The guide chests open for nothing offline, as they do online: the pop-up names no price, asks none, and takes none.
TEST_F(Boxes, AGuideChestOpensFromThePopUpForNothing) {
    EnterWithChests({5, 6}, DateTime{2026, 6, 10, 12, 0, 0});
    Player()->SetRMBAdd(100 - Player()->GetRMB());
    for (const int slot : {0, 1}) {
        Panel_GoldBox::Instance()->PopGoldBoxWindow(slot);
        Wait(1.1f);
        const auto pop = Screens::Get<PopWindow_GoldBox>();
        ASSERT_TRUE(pop->IsOpen());
        // A plain price above 0 is required first, or the unchanged purse below would prove
        // nothing.
        ASSERT_GT(pop->Chest().CastCashToken(), 0) << "a chest of its kind that is no guide's costs diamonds";
        EXPECT_FALSE(Visible(pop->tokenPrice));
        Drive("tap PopWindowGoldBox/Show/Buttons/TokenBtn\nwait 0.5");
        EXPECT_FALSE(PopWindow_Comfire::GetWindow()->object->ActiveSelf()) << "nothing to confirm";
        EXPECT_EQ(Player()->GetRMB(), 100) << "slot " << slot;
        EXPECT_TRUE(PD_UserGoldBox::Instance()->UserData().allBox[slot].IsEmpty()) << "slot " << slot;
        // The reveal has to reach its end and be closed before the next round, as it would
        // otherwise still be open when the second chest is opened.
        ASSERT_TRUE(WaitUntil([] { return Panel_OpenBox::Instance()->Step() == Panel_OpenBox::OpenStep::end; }, 6));
        Panel_OpenBox::Instance()->PanelOpen(false, true);
        Wait(0.5f);
    }
}

// The row's countdown goes on after the home page has been hidden behind another screen and shown again.
TEST_F(Boxes, AnUnlockingChestCountsDownInItsSlotAfterAVisitToAnotherScreen) {
    EnterWithChests({0}, DateTime{2026, 6, 10, 12, 0, 0});
    // The row is hidden and shown once before anything unlocks, so the countdown that follows has
    // to run in a row that has been away.
    Drive("tap Btn_CharMain\nwait 1\nkey Escape\nwait 1");
    ASSERT_TRUE(Visible(Slot(0)->unlockBtn));
    Drive("tap Slot1/UnlockBtn\nwait 0.3\nkey Enter 0.05\nwait 1.05");
    ASSERT_TRUE(PD_UserGoldBox::Instance()->UserData().allBox[0].IsBeginUnlock());
    ASSERT_TRUE(Visible(Slot(0)->dtText));
    const std::string before = Slot(0)->dtText->ShownText();
    Drive("wait 3");
    const std::string after = Slot(0)->dtText->ShownText();
    EXPECT_NE(after, before);
    // Drawn once a second: at most a second behind the chest's own time.
    const TimeSpan left = PD_UserGoldBox::Instance()->UserData().allBox[0].unlockDT - DateTime::Now();
    EXPECT_THAT(after,
                testing::AnyOf(GoldBoxLook::Countdown(left), GoldBoxLook::Countdown(left + TimeSpan::FromSeconds(1))));
    // Behind the pop-up too, and after it has closed.
    Drive("key Escape\nwait 2");
    EXPECT_NE(Slot(0)->dtText->ShownText(), after);
}

// While another chest unlocks, a guide's chest in the row offers to open, naming no price, and its pop-up agrees.
TEST_F(Boxes, AGuideChestInTheRowNamesNoPriceWhileAnotherUnlocks) {
    EnterWithChests({0, 5}, DateTime{2026, 6, 10, 12, 0, 0});
    // The unlock goes straight to the holder, past the pop-up. Slot 0 is then unlocking, and the
    // guide's chest in slot 1 changes to its token button at the next refresh.
    PD_UserGoldBox::Instance()->UnlockBox(0, {});
    Wait(1.2f);
    ASSERT_TRUE(Visible(Slot(1)->tokenBtn));
    EXPECT_EQ(Slot(1)->tokenText->ShownText(), Tr(Txt::string_goldbox_open));
    EXPECT_FALSE(Visible(Slot(1)->tokenIcon));
    EXPECT_TRUE(LayoutIsSound({}, "home-guide-chest-token"));
    Drive("tap Slot2/TokenBtn\nwait 1.1");
    const auto pop = Screens::Get<PopWindow_GoldBox>();
    ASSERT_TRUE(pop->IsOpen());
    EXPECT_FALSE(Visible(pop->tokenPrice));
}

TEST_F(Boxes, AReadyChestOpensWithOneTapAndTheNextChestInItsSlotIsNotReady) {
    EnterWithChests({0}, DateTime{2026, 6, 10, 12, 0, 0});
    PD_UserGoldBox::Instance()->UnlockBox(0, {});
    // Kind 0 takes two hours to unlock, so 121 minutes carry it past its end.
    Clock::Advance(TimeSpan::FromMinutes(121));
    Wait(1.2f);
    EXPECT_TRUE(Visible(Slot(0)->openBtn));
    EXPECT_TRUE(LayoutIsSound({}, "home-chest-ready"));
    const int coins = Player()->GetCoin();
    Drive("tap Slot1/OpenBtn\nwait 0.2");
    ASSERT_TRUE(Panel_OpenBox::Instance()->IsOpen());
    EXPECT_GT(Player()->GetCoin(), coins);
    Drive("wait 4\nkey Escape\nwait 1.1");
    EXPECT_FALSE(Visible(Slot(0)->boxImage));

    LastData::Instance()->gameRewardBox = LastData::GameBoxType::lose;
    // The slot that was just emptied gets a new chest, and the two seconds after this cover the
    // presentation, which takes about 1.6.
    Panel_GoldBox::Instance()->StartPresent({}, true, false);
    Wait(2);
    PD_UserGoldBox::Instance()->UnlockBox(0, {});
    Wait(1.1f);
    // The chest that lay here before was ready. The new one has just begun to unlock, so it must
    // not take over that mark: it has to count down and show no open button.
    EXPECT_FALSE(PD_UserGoldBox::Instance()->UserData().allBox[0].isReadyOpen);
    EXPECT_TRUE(Visible(Slot(0)->dtText));
    EXPECT_FALSE(Visible(Slot(0)->openBtn));
}

// A chest that waits in the spare slot (the fifth of the stored row) moves into the slot that an opening from the row
// frees, by its open button or through the pop-up; an opening that does not happen leaves it waiting.
TEST_F(Boxes, AChestWaitingInTheSpareSlotMovesIntoTheSlotThatAnOpeningFrees) {
    EnterWithChests({0, 1, 2, 3, 4}, DateTime{2026, 6, 10, 12, 0, 0});
    const auto chests = PD_UserGoldBox::Instance();
    PD_UserGoldBox::Instance()->UnlockBox(0, {});
    Clock::Advance(TimeSpan::FromMinutes(121));
    Wait(1.2f);
    Drive("tap Slot1/OpenBtn\nwait 0.2");
    ASSERT_TRUE(Panel_OpenBox::Instance()->IsOpen());
    Drive("wait 4\nkey Escape\nwait 1.1");
    // The record is what proves the move: kind 0 was opened, kind 4 lay in the spare slot, and now
    // slot 0 holds kind 4 and the spare slot is empty.
    EXPECT_EQ(chests->UserData().allBox[0].boxType, 4) << "the waiting chest took the freed slot";
    EXPECT_FALSE(chests->UserData().allBox[0].IsBeginUnlock()) << "and starts locked";
    EXPECT_TRUE(chests->UserData().allBox[4].IsEmpty());
    EXPECT_TRUE(Visible(Slot(0)->boxImage));
    EXPECT_TRUE(Visible(Slot(0)->unlockBtn));
    EXPECT_EQ(Slot(0)->boxImage->sprite, GoldBoxLook::Of(4).icon);
    EXPECT_TRUE(LayoutIsSound({}, "home-chest-moved-in"));

    // Through the pop-up, for cash: too little cash opens nothing and the chest keeps waiting; enough opens it.
    EnterWithChests({0, 1, 2, 3, 2}, DateTime{2026, 6, 10, 12, 0, 0});
    Wait(1.1f);
    const int price = PD_UserGoldBox::Instance()->UserData().allBox[1].CastCashToken();
    // The purse is set one diamond short of the price, so the first try opens nothing. The 1 added
    // further down makes it exactly enough, and the purse ends at 0.
    Player()->SetRMBAdd(price - 1 - Player()->GetRMB());
    Drive("tap Slot2/BoxImg\nwait 0.3");
    const Ref<PopWindow_GoldBox> pop = Screens::Get<PopWindow_GoldBox>();
    ASSERT_EQ(pop->ShownSlot(), 1);
    pop->Btn_OpenBoxByToken();
    Wait(0.5f);
    EXPECT_EQ(PD_UserGoldBox::Instance()->UserData().allBox[1].boxType, 1);
    EXPECT_EQ(PD_UserGoldBox::Instance()->UserData().allBox[4].boxType, 2) << "still waiting";
    Drive("wait 3");
    pop->Btn_OnClose();
    Player()->SetRMBAdd(1);
    Drive("tap Slot2/BoxImg\nwait 0.3");
    pop->Btn_OpenBoxByToken();
    PopWindow_Comfire::GetWindow()->Btn_Comfire(true);
    Wait(0.5f);
    EXPECT_EQ(Player()->GetRMB(), 0);
    EXPECT_EQ(PD_UserGoldBox::Instance()->UserData().allBox[1].boxType, 2);
    EXPECT_TRUE(PD_UserGoldBox::Instance()->UserData().allBox[4].IsEmpty());
}

TEST_F(Boxes, AChestWonInAMatchFliesIntoItsSlotBeforeTheEntryGoesOn) {
    StoreChests({2, 255, 3});
    Restart();
    // The mark is set after the restart and before entry, because it is the entry that acts on it
    // and starts the presentation. It goes back to no once the chest has been dealt with.
    LastData::Instance()->gameRewardBox = LastData::GameBoxType::win;
    EnterAsRegular();
    const auto chests = Panel_GoldBox::Instance();
    EXPECT_TRUE(chests->IsSettling());
    ASSERT_TRUE(WaitUntil([] { return LastData::Instance()->gameRewardBox == LastData::GameBoxType::no; }, 3));
    EXPECT_FALSE(chests->IsSettling());
    EXPECT_FALSE(PD_UserGoldBox::Instance()->UserData().allBox[1].IsEmpty()) << "the first free slot";

    // The presentation answers at 1.6 s, once the chest has reached its slot.
    const int64_t start = Clock::Milliseconds();
    std::optional<int64_t> answeredAfter;
    std::string status;
    chests->StartPresent({Unowned,
                          [&](int, const std::string& result) {
                              answeredAfter = Clock::Milliseconds() - start;
                              status = result;
                          }},
                         true, false);
    Wait(1);
    EXPECT_TRUE(chests->IsSettling());
    EXPECT_TRUE(LayoutIsSound({}, "chest-won"));
    ASSERT_TRUE(WaitUntil([&] { return answeredAfter.has_value(); }, 3));
    // Forty milliseconds either way leave room for the frame in which the answer happens to fall.
    EXPECT_NEAR(static_cast<double>(*answeredAfter), 1600, 40);
    EXPECT_EQ(status, "ok");
    EXPECT_FALSE(chests->IsSettling());
    // The chest presented on entry took slot 1 and this one took slot 3, the last free slot of {2,
    // 255, 3}.
    EXPECT_TRUE(Visible(Slot(1)->boxImage) && Visible(Slot(3)->boxImage));

    // A full row takes no chest.
    StoreChests({0, 1, 2, 3});
    Restart();
    LastData::Instance()->gameRewardBox = LastData::GameBoxType::win;
    EnterAsRegular();
    Wait(1);
    EXPECT_FALSE(Panel_GoldBox::Instance()->IsSettling());
    // The mark is cleared although no chest was given, so it does not linger for the next entry,
    // and the entry itself is not held up.
    EXPECT_EQ(LastData::Instance()->gameRewardBox, LastData::GameBoxType::no);
    EXPECT_FALSE(UIHitFace::Instance()->IsHitFaceTime());
}

TEST_F(Boxes, TheDayBoxesOpenInTurnOncePerPressAndSomeOfferABonus) {
    const auto daily = PlayerData::PD_UserDailyBox::Instance();
    // Three boxes are added and one is opened before entry, so the four slots show three states:
    // slot 0 is claimed, slots 1 and 2 can be claimed, and slot 3 has no box yet and is grey.
    for (int box = 0; box < 3; ++box) daily->AddDailiBox("", 0, {});
    daily->OpenDailiBox("", {});
    Step(2);
    EnterAsRegular();
    const auto panel = Screens::Get<Panel_DailiBox>();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_TRUE(UIHitFace::Instance()->IsHitFaceTime());
    EXPECT_TRUE(panel->Slot(0)->isGot->ActiveSelf());
    EXPECT_TRUE(panel->Slot(1)->shineFX->ActiveSelf() && panel->Slot(2)->shineFX->ActiveSelf());
    EXPECT_TRUE(panel->Slot(3)->backImage->grey && !panel->Slot(3)->shineFX->ActiveSelf());
    EXPECT_TRUE(LayoutIsSound(panel->object, "daily-boxes"));

    const int coins = Player()->GetCoin();
    panel->Btn_Get();
    panel->Btn_Get();  // A second press before the answer is not heard.
    Wait(0.5f);
    // One box opened before entry and one by the first press make 2, where a second press that
    // counted would make 3. The coins booked are those of box 1, counted from 0.
    EXPECT_EQ(daily->UserData().mDailiOpend, 2);
    EXPECT_EQ(Player()->GetCoin(), coins + Player()->GetBoxManager().Box_TaskDay(1));
    EXPECT_TRUE(panel->IsComplete()) << "box 1 has no bonus";
    EXPECT_FALSE(panel->IsOpen());
    ASSERT_TRUE(WaitUntil([] { return !UIHitFace::Instance()->IsHitFaceTime(); }, 2));

    // Box 2 has a bonus, but it is a video's, so without one the claim ends the boxes.
    Restart();
    EnterAsRegular();
    const auto again = Screens::Get<Panel_DailiBox>();
    ASSERT_TRUE(again->IsOpen());
    again->Btn_Get();
    Wait(2);
    EXPECT_FALSE(again->ShowsBonus());
    EXPECT_TRUE(again->IsComplete());
}

// The day's boxes are left by their close button, as any other window, and wait unclaimed for the next visit.
TEST_F(Boxes, TheDayBoxesAreLeftByTheirCloseButtonAndWaitForTheNextVisit) {
    const auto daily = PlayerData::PD_UserDailyBox::Instance();
    for (int box = 0; box < 2; ++box) daily->AddDailiBox("", 0, {});
    Step(2);
    EnterAsRegular();
    const auto panel = Screens::Get<Panel_DailiBox>();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_TRUE(Shows("PanelDailiBox/Show/Btn_Close"));
    const int coins = Player()->GetCoin();
    Drive("tap PanelDailiBox/Show/Btn_Close\nwait 0.3");
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(panel->IsComplete());
    EXPECT_TRUE(WaitUntil([] { return !UIHitFace::Instance()->IsHitFaceTime(); }, 2)) << "the entry goes on";
    EXPECT_EQ(daily->UserData().mDailiOpend, 0);
    EXPECT_EQ(Player()->GetCoin(), coins);

    // Closing completes the boxes for this entry, but the record still says that none was opened,
    // so after a restart they are offered afresh.
    Restart();
    EnterAsRegular();
    EXPECT_TRUE(Screens::Get<Panel_DailiBox>()->IsOpen()) << "still waiting";
}

TEST_F(Boxes, TheFirstDaysGiftIsClaimedOnEachDayAndEveryKindIsBooked) {
    keepGifts = true;
    Clock::SetDate(DateTime{2026, 6, 10, 9, 0, 0});
    EnterAsRegular();
    const auto panel = Screens::Get<Panel_FFDLoginReward>();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_TRUE(UIHitFace::Instance()->IsHitFaceTime());
    // The first day has index 0 and is the one to claim today, and the cell after it is still in
    // its plain state.
    EXPECT_EQ(panel->rewardItemGroup->Cells().Count(), 7);
    EXPECT_EQ(panel->rewardItemGroup->Cells().At(0)->Shown(), FFDRewardItemUI::State::today);
    EXPECT_EQ(panel->rewardItemGroup->Cells().At(1)->Shown(), FFDRewardItemUI::State::def);
    EXPECT_TRUE(LayoutIsSound(panel->object, "first-days"));

    Drive("tap Show/Btn_All\nwait 0.3");
    ASSERT_TRUE(Panel_OpenBox::Instance()->IsOpen());
    Drive("wait 4\nkey Escape\nwait 0.3");
    EXPECT_FALSE(panel->IsOpen());
    ASSERT_TRUE(WaitUntil([] { return !UIHitFace::Instance()->IsHitFaceTime(); }, 2));
    EXPECT_TRUE(Shows("Boxes/FFDFloatView/Btn"));
    // Asked for with nothing left to claim today, the calendar shows the days to come, and no claim button.
    Drive("tap Boxes/FFDFloatView/Btn\nwait 0.5");
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_FALSE(Shows("PanelFFDLoginReward/Show/Btn_All"));
    EXPECT_TRUE(Shows("PanelFFDLoginReward/Show/Later"));
    EXPECT_TRUE(LayoutIsSound(panel->object, "first-days-later"));
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(panel->IsOpen());

    // The next days: one claimed by its own button books what it gives, and a refill keeps seven cells.
    for (int day = 1; day <= 2; ++day) {
        SCOPED_TRACE(day);
        Restart();
        // Day 1 is 11 June and day 2 is 12 June. Cell day - 1 was claimed in the step before and
        // cell day is today's, so the rounds depend on each other and have to run in this order.
        Clock::SetDate(DateTime{2026, 6, 10 + day, 9, 0, 0});
        EnterAsRegular();
        const auto next = Screens::Get<Panel_FFDLoginReward>();
        ASSERT_TRUE(next->IsOpen());
        EXPECT_EQ(next->rewardItemGroup->Cells().At(day - 1)->Shown(), FFDRewardItemUI::State::goted);
        EXPECT_EQ(next->rewardItemGroup->Cells().At(day)->Shown(), FFDRewardItemUI::State::today);
        const int rubies = Player()->GetGold();
        // The skin must not be there before either claim, so that finding it on day 2 is the work
        // of that claim.
        EXPECT_FALSE(Player()->Skin()->CheakIsHaveSkin(1, 1));
        next->rewardItemGroup->OnGotButton(day);
        Wait(0.3f);
        // Day 1 gives rubies, day 2 a skin.
        if (day == 1) {
            EXPECT_EQ(Player()->GetGold(), rubies + 30);
        } else {
            EXPECT_TRUE(Player()->Skin()->CheakIsHaveSkin(1, 1));
        }
        EXPECT_EQ(next->rewardItemGroup->Cells().At(day)->Shown(), FFDRewardItemUI::State::goted);
        // Eight children are the template and seven cells: the refill after a claim reuses the
        // cells instead of adding seven more.
        EXPECT_EQ(next->rewardItemGroup->cellTemplate->object->Parent()->ChildCount(), 8);
        Drive("tap PanelFFDLoginReward/Show/Btn_Close\nwait 0.2");
        ASSERT_TRUE(WaitUntil([] { return !UIHitFace::Instance()->IsHitFaceTime(); }, 2));
    }
}

TEST_F(Boxes, TheOffersOfTheHomeScreenStayHiddenWithoutAVideoOrAShare) {
    // Offers of a share are on, but no share SDK of this build can post.
    Social::Instance().InitService(ZarnService::Social::ServiceEnum::ZUV);
    EXPECT_FALSE(Panel_ShareBox::CanShare());
    EnterAsRegular();
    EXPECT_FALSE(Shows("Boxes/Btn_AdThree"));
    EXPECT_FALSE(Shows("Boxes/Btn_ShareBox"));
    EXPECT_FALSE(Shows("Boxes/Btn_GetBox"));
    const auto getBox = Screens::Get<Panel_GetBox>();
    // The entry button is hidden, so the panel is opened directly to see how it behaves when no
    // video can be shown.
    getBox->PanelOpen(true, true);
    Wait(0.3f);
    ASSERT_TRUE(getBox->IsOpen());
    EXPECT_FALSE(getBox->obj_coinBox->ActiveSelf());
    // The parts of the time are written without a leading zero: 2:5 and not 2:05.
    EXPECT_EQ(Panel_GetBox::WaitText(2, 5), "2:5");
    Drive("tap Show/List/Box1/Btn_Video\nwait 0.2");
    EXPECT_FALSE(Lobby()->isOpenBox) << "no video: a toast and nothing else";
    EXPECT_TRUE(getBox->IsOpen());
}

}  // namespace

namespace {

// With a test network whose videos are always ready and always watched to the end, and the plain share service,
// which reports every share as done.
class BoxOffers : public Boxes {
protected:
    BoxOffers() {
        // Both files are written in the constructor, so they are in place before a test enters the
        // lobby and the services look for them.
        WriteAsset(
            "Zuv/AdManagerConfig.txt",
            R"({"$type":"Zuv.BaseManager.SaveHelper","platform":2,"region":0,"sdks":{"$type":"Zuv.BaseManager.PlatformSDKs","Android":{"$type":"Zuv.BaseManager.SDKInfoList","$values":[{"$type":"Zuv.DummyAdSDKInfo","IsActive":true}]}},"customDic":{"$type":"Zuv.ConfigDic"}})");
        // The source is replaced by one that calls back inside the call with nullptr, so the
        // answer neither takes time nor brings any settings.
        Zuv::AdManager::MediationConfigSource() = [](auto callback) { callback(nullptr); };
        // A share SDK that is switched on, as on a phone.
        WriteAsset(
            "Zuv/SocialManagerConfig.txt",
            R"({"$type":"Zuv.BaseManager.SaveHelper","platform":2,"region":0,"sdks":{"$type":"Zuv.BaseManager.PlatformSDKs","Android":{"$type":"Zuv.BaseManager.SDKInfoList","$values":[{"$type":"Zuv.DummySocialSDKInfo","IsActive":true}]}},"customDic":{"$type":"Zuv.ConfigDic"}})");
    }
};

// The offer closes at once and the reveal opens only when the truck has brought the box: the back key in between waits
// for the reveal instead of asking to quit, and once the reveal has closed it asks.
TEST_F(BoxOffers, TheBackKeyWaitsForTheRevealThatTheTruckBrings) {
    using Language = DataLang::LangType;
    const auto pictures = [this](std::string_view name, Language language) {
        // Pictures are taken just when the environment variable is set. The window keeps the last
        // size afterwards, so with pictures on the later steps run at 1920 by 1080.
        if (!std::getenv("HENHOUSE_SHOTS")) return;
        for (const Vec2i& size : {Vec2i{1024, 768}, Vec2i{1920, 1080}}) {
            Screen::SetSize(size);
            Wait(0.1f);
            Shot(Format("{0}-{1}-{2}", name, EnumName(language), size.x));
        }
    };
    for (const Language language : {Language::english, Language::chinese}) {
        SCOPED_TRACE(static_cast<int>(language));
        if (language != Language::english) Restart();
        DataLang::SetLanguage(language);
        EnterAsRegular();
        // The video offer greets the player here.
        for (int popUp = 0; popUp < 5 && UIHitFace::Instance()->IsHitFaceTime(); ++popUp) Drive("key Escape\nwait 0.5");
        ASSERT_FALSE(UIHitFace::Instance()->IsHitFaceTime());
        const auto getBox = Screens::Get<Panel_GetBox>();
        getBox->PanelOpen(true, true);
        Drive("wait 0.3\ntap Show/List/Box1/Btn_Video");
        ASSERT_TRUE(WaitUntil([&] { return !getBox->IsOpen(); }, 5));
        const auto reveal = Panel_OpenBox::Instance();
        const auto quit = UIControl::Instance()->PanelAndroidQuit();
        ASSERT_FALSE(reveal->IsOpen());
        // This press falls between the close of the offer and the opening of the reveal, the
        // moment in which no panel is open and the key could reach the quit question.
        Drive("key Escape\nwait 0.2");
        EXPECT_FALSE(quit->IsOpen());
        pictures("truck-after-back", language);
        ASSERT_TRUE(WaitUntil([&] { return reveal->IsOpen(); }, 5));
        EXPECT_FALSE(quit->IsOpen());
        // Five seconds cover the fly-out and the time for which the goods cannot be closed, so the
        // next press closes the reveal.
        Drive("wait 5");
        pictures("truck-reveal", language);
        Drive("key Escape\nwait 0.2");
        EXPECT_FALSE(reveal->IsOpen());
        EXPECT_FALSE(quit->IsOpen()) << "the quit question came back when the reveal closed";
        Drive("key Escape\nwait-for PanelAndroidQuit/Show 1");
        pictures("truck-then-quit", language);
        Drive("key Escape\nwait 0.2");
    }
    DataLang::SetLanguage(Language::english);
}

TEST_F(BoxOffers, AVideoOrAShareGrantsTheFreeBoxOnceAndHidesItsEntry) {
    ASSERT_TRUE(ZarnZuvManager::Instance().isVideoReady());
    Social::Instance().InitService(ZarnService::Social::ServiceEnum::NULL_);
    EnterAsRegular();
    const auto home = Lobby()->UI_PlayerMain();
    // The marks are set by hand so that both offers stand, whatever the home page decided for
    // itself. Each goes back to false when its box has been granted.
    home->ShowThreeAd = true;
    home->ShowShareBox = true;
    home->Btn_OpenAdThree();
    const auto adThree = Screens::Get<Panel_AdThree>();
    ASSERT_TRUE(adThree->IsOpen());
    EXPECT_TRUE(LayoutIsSound(adThree->object, "three-ad"));
    const int coins = Player()->GetCoin();
    adThree->Btn_LookAd();
    ASSERT_TRUE(WaitUntil([] { return Panel_OpenBox::Instance()->IsOpen(); }, 5));
    EXPECT_FALSE(adThree->IsOpen());
    EXPECT_FALSE(home->ShowThreeAd);
    EXPECT_FALSE(Shows("Boxes/Btn_AdThree"));
    Drive("wait 5\nkey Escape\nwait 0.2");
    EXPECT_NE(Player()->GetCoin() + Player()->GetGold() + Player()->GetAdCoin(), coins) << "the reveal booked the box";

    home->Btn_OpenShareBox();
    const auto share = Screens::Get<Panel_ShareBox>();
    ASSERT_TRUE(share->IsOpen());
    Drive("tap Show/Btn_Share\nwait 0.2");
    EXPECT_TRUE(share->shareList->object->ActiveSelf());
    EXPECT_TRUE(LayoutIsSound(share->object, "share-picker"));
    Drive("tap ShareTypeList/Btn_Cancel\nwait 0.2");
    EXPECT_FALSE(share->shareList->object->ActiveSelf()) << "cancelled, nothing sent";
    const Bitmap picture = ShareUI::SharePlatformList::SharePicture();
    EXPECT_GT(picture.size.x, 0);
    // The picture has four bytes a pixel, so the buffer has to hold exactly width times height
    // times 4.
    EXPECT_EQ(picture.pixels.size(), static_cast<size_t>(picture.size.x) * picture.size.y * 4) << "a real picture";
    // The reveal is due a second after the platform is picked: it is not there at 0.8 s and it is
    // there at 1.2 s.
    Drive("tap Show/Btn_Share\nwait 0.2\ntap ShareTypeList/Platforms/WeChat\nwait 0.8");
    EXPECT_FALSE(Panel_OpenBox::Instance()->IsOpen()) << "a second behind the waiting overlay";
    Drive("wait 0.4");
    EXPECT_TRUE(Panel_OpenBox::Instance()->IsOpen());
    EXPECT_FALSE(share->IsOpen());
    EXPECT_FALSE(home->ShowShareBox);
}

TEST_F(BoxOffers, TheSettlementViewOffersASpeedUpForTwoHoursOrLessAndGivesThePopUpBackWhenDone) {
    const auto& seconds = GoldBoxInfo::unlockSeconds();
    // The first kind that takes 121 whole minutes or more is looked up instead of named, so the
    // test follows the table. The division drops the rest: 7259 s gives 120 and does not count,
    // 7260 s gives 121 and does.
    const auto longKind = std::ranges::find_if(seconds, [](int32_t each) { return each / 60 >= 121; });
    ASSERT_NE(longKind, seconds.end());
    const auto kind = static_cast<uint8_t>(longKind - seconds.begin());
    EnterWithChests({0, kind}, DateTime{2026, 6, 10, 12, 0, 0});
    PD_UserGoldBox::Instance()->UnlockBox(0, {});
    // A third of an hour is about 20 minutes. Taken from the two hours of kind 0, that leaves a
    // little under 100, which counts as 100.
    Drive("later 0.3334");
    ASSERT_EQ(PD_UserGoldBox::Instance()->UserData().allBox[0].RemaindUnlockMinutes(), 100);
    const auto settle = MakeSettle();
    settle->view->OnLevelEnd(true);
    Wait(0.1f);
    settle->view->BeginShow(30);
    const auto pop = Screens::Get<PopWindow_GoldBox>();
    // Opened from the view, the pop-up offers the speed-up by the time left: 100 minutes lies
    // within two hours, while the other chest needs 121 or more and gets no offer.
    settle->view->PopGoldBoxWindow(0);
    Wait(0.2f);
    EXPECT_TRUE(Visible(pop->truboBtn)) << "100 minutes left";
    pop->Btn_OnClose();
    settle->view->PopGoldBoxWindow(1);
    Wait(0.2f);
    EXPECT_FALSE(Visible(pop->truboBtn)) << seconds[kind] / 60 << " minutes, not begun";
    pop->Btn_OnClose();

    // The speed-up pauses the view until the video is over, and the view then goes on to its end.
    settle->view->Btn_TruboBox(0);
    Wait(0.2f);
    EXPECT_FALSE(settle->view->IsRunning()) << "paused while the video plays";
    EXPECT_TRUE(WaitUntil([] { return PD_UserGoldBox::Instance()->UserData().allBox[0].IsTruboByAD(); }, 10));
    // The record changes first, when the video is over. The view then still has to finish what the
    // pause interrupted, so its completion gets a wait of its own.
    ASSERT_TRUE(WaitUntil([&settle] { return settle->completed == 1; }, 10));
    EXPECT_FALSE(settle->view->IsRunning());
    Panel_GoldBox::Instance()->PopGoldBoxWindow(1);
    Wait(0.2f);
    EXPECT_FALSE(Visible(pop->truboBtn)) << "the home row's own rule: only an unlocking chest";
}

TEST_F(BoxOffers, ADayBoxWithABonusOffersAVideoForAnotherBox) {
    const auto daily = PlayerData::PD_UserDailyBox::Instance();
    // No box is opened in advance, so the press claims box 0, which has a bonus. As a video can be
    // shown here, the claim leads to the bonus offer instead of ending the boxes.
    for (int box = 0; box < 3; ++box) daily->AddDailiBox("", 0, {});
    Step(2);
    EnterAsRegular();
    EXPECT_TRUE(Shows("Boxes/Btn_GetBox")) << "a video can be shown";
    const auto again = Screens::Get<Panel_DailiBox>();
    ASSERT_TRUE(again->IsOpen());
    again->Btn_Get();
    Wait(2);
    EXPECT_TRUE(again->ShowsBonus());
    EXPECT_TRUE(LayoutIsSound(again->object, "daily-bonus"));
    Drive("tap Show/Bonus/Btn_Comfire\nwait 0.2");
    EXPECT_TRUE(again->IsComplete()) << "declined";
    EXPECT_FALSE(again->IsOpen());
}

}  // namespace
