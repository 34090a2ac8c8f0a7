#include "data/guide/DataBeginer.h"
#include "data/records/UserGoldBox.h"
#include "engine/storage/DataFolder.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Pointer.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "support/LayoutCheck.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/boxes/Panel_GoldBox.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/boxes/PopWindow_GoldBox.h"
#include "ui/lobby/guide/GuideItem.h"
#include "ui/lobby/home/UIPlayerMain.h"

namespace {

using PlayerData::PD_UserGoldBox;

class Guides : public LobbyTest {
protected:
    // A regular player whose row of chests holds these kinds when the app starts.
    void EnterWithChests(std::initializer_list<uint8_t> kinds) {
        UserGoldBox record;
        int slot = 0;
        for (const uint8_t kind : kinds) record.allBox[slot++].boxType = kind;
        DataFolder::Write(PD_UserGoldBox::FileName, UserGoldBox::Serialize(record));
        Restart();
        EnterAsRegular();
        Wait(1.1f);
    }

    // What a finger put on the middle of the widget would press.
    static Ref<SceneObject> PressedAt(Ref<SceneObject> widget) {
        return Widgets::PressTarget(Widgets::ScreenRect(widget).Center());
    }

    static std::string StepText(GuideMode mode, int step) {
        return DataBeginer::Instance().GetGuideStepText(mode, step);
    }
};

TEST_F(Guides, TheFirstChestGuideTakesOnlyTapsOnItsHighlightAndEndsWhenTheRevealCloses) {
    EnterWithChests({5, 0});
    const auto chests = Panel_GoldBox::Instance();
    int ended = 0;
    chests->CheckGuide({Unowned, [&ended] { ++ended; }});
    const Ref<GuideItem> item = chests->RunningGuide();
    ASSERT_TRUE(item);
    EXPECT_TRUE(Guide::IsCreatedGuideItem());
    EXPECT_TRUE(SaysAnywhere(StepText(GuideMode::OpenBox0, 0)));
    Wait(0.2f);
    EXPECT_TRUE(PressedAt(chests->Slot(0)->boxImage->object) == item->hole);
    for (const Ref<SceneObject> other :
         {chests->Slot(1)->boxImage->object, Lobby()->UI_PlayerMain()->btn_playGame->object}) {
        const Ref<SceneObject> hit = Widgets::HitTest(Widgets::ScreenRect(other).Center());
        ASSERT_TRUE(hit);
        EXPECT_TRUE(hit->IsInside(item->object) && hit != item->hole) << other->Path();
        EXPECT_FALSE(PressedAt(other)) << "the dim takes the press and does nothing";
    }
    EXPECT_TRUE(LayoutIsSound({}, "guide-chest"));

    Drive("tap GuideItem/Hole\nwait 0.4");
    const auto pop = Screens::Get<PopWindow_GoldBox>();
    ASSERT_TRUE(pop->IsOpen());
    EXPECT_EQ(item->Index(), 1);
    EXPECT_TRUE(SaysAnywhere(StepText(GuideMode::OpenBox0, 1)));
    EXPECT_TRUE(PressedAt(pop->tokenBtn->object) == item->hole);
    EXPECT_FALSE(PressedAt(pop->unlockBtn->object)) << "the unlock button is covered";
    EXPECT_TRUE(LayoutIsSound({}, "guide-chest-token"));

    const int cash = Player()->GetRMB();
    Drive("tap GuideItem/Hole\nwait 0.5");
    EXPECT_FALSE(pop->IsOpen());
    ASSERT_TRUE(Panel_OpenBox::Instance()->IsOpen());
    EXPECT_FALSE(item->object->ActiveInHierarchy()) << "the reveal takes the taps";
    EXPECT_TRUE(PD_UserGoldBox::Instance()->UserData().allBox[0].IsEmpty());
    EXPECT_EQ(Player()->GetRMB(), cash) << "a guide chest is free";
    EXPECT_EQ(ended, 0);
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
    Drive("tap GuideItem/Hole\nwait 0.4\ntap GuideItem/Hole\nwait 0.5");
    ASSERT_TRUE(Panel_OpenBox::Instance()->IsOpen());
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::OpenBox1));
    EXPECT_TRUE(item->object->ActiveInHierarchy());
    EXPECT_FALSE(item->guideIcon->ActiveInHierarchy()) << "the chest is shown first";
    Wait(1.3f);
    EXPECT_EQ(item->Index(), 2);
    EXPECT_TRUE(item->guideIcon->ActiveInHierarchy());
    EXPECT_TRUE(SaysAnywhere(StepText(GuideMode::OpenBox1, 2)));
    EXPECT_TRUE(LayoutIsSound({}, "guide-chest-reveal"));
    Drive("tap GuideItem/Hole\nwait 0.3");
    EXPECT_FALSE(Panel_OpenBox::Instance()->IsOpen());
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(chests->RunningGuide());

    // A chest that fails to open ends the guide without marking it done.
    EnterWithChests({6});
    GuideHelper::Instance()->SetGuideState(GuideMode::OpenBox1, false, true);
    Panel_GoldBox::Instance()->CheckGuide02({Unowned, [&ended] { ++ended; }});
    const Ref<GuideItem> again = Panel_GoldBox::Instance()->RunningGuide();
    ASSERT_TRUE(again);
    Drive("tap GuideItem/Hole\nwait 0.4");
    // Opened behind the guide's back, for nothing as guide chests are.
    PD_UserGoldBox::Instance()->OpenBoxKer(PD_UserGoldBox::OpenBoxMode::CashToken, 0, false, {}, 0);
    Wait(0.2f);
    ASSERT_TRUE(PD_UserGoldBox::Instance()->UserData().allBox[0].IsEmpty());
    again->Btn_OnComfire();
    Wait(0.5f);
    EXPECT_EQ(ended, 3);
    EXPECT_FALSE(Panel_GoldBox::Instance()->RunningGuide());
    EXPECT_FALSE(GuideHelper::Instance()->IsGuideComplete(GuideMode::OpenBox1));
    EXPECT_FALSE(Panel_OpenBox::Instance()->IsOpen());
}

}  // namespace
