/*
 * Checks the stack of open screens that the UI root keeps: which screen the back key closes, what
 * comes back into view, when the quit question appears and how a new scene or window size changes
 * things. Spy screens record, for each close, whether they were still shown when their hook ran.
 * Opening a screen puts it on the stack and by default closes the one below, which is opened again
 * when the upper one closes. Flags in the markup switch either half off.
 */
#include "FrameworkTest.h"
#include "engine/platform/Device.h"
#include "ui/framework/UIScaler.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"

using testing::ElementsAre;

// Each notes whether its close hook still saw it shown.
class SpyPanel : public UIPanel {
public:
    std::vector<bool> shownAtClose;
    void OnClose() override { shownAtClose.push_back(Show()->ActiveSelf()); }
    COMPONENT(SpyPanel, UIPanel)
};
DEFINE_COMPONENT(SpyPanel)

class SpyModule : public UIModule {
public:
    std::vector<bool> shownAtClose;
    void OnClose() override { shownAtClose.push_back(Show()->ActiveSelf()); }
    COMPONENT(SpyModule, UIModule)
};
DEFINE_COMPONENT(SpyModule)

namespace {

// With both flags off a panel neither closes the screen below when it opens nor reopens it when it
// closes.
constexpr std::string_view StaysAlone = R"(openToCloseLast="false" closeToOpenLast="false")";

class UIControlTest : public FrameworkTest {
protected:
    // The stack flags as its prefab would set them.
    Ref<SpyPanel> OpenPanel(std::string_view flags = "") {
        const auto panel =
            Spawn(fmt::format(R"(<Object name="P" prefab="Widgets/Panel"><SpyPanel {}/></Object>)", flags))
                ->Get<SpyPanel>();
        // Init comes before the panel is opened and gives it the canvas.
        panel->Init(canvas);
        panel->PanelOpen(true, true);
        return panel;
    }

    Ref<SpyModule> OpenModule() {
        const auto module = Spawn(R"(<SpyModule name="M"><Object name="Show"/></SpyModule>)", canvas)->Get<SpyModule>();
        module->ModuleOpen(true);
        return module;
    }
};

TEST_F(UIControlTest, TheBackKeyUnwindsTheStackAndThenAsksToQuit) {
    const auto page = OpenModule();
    const auto panel = OpenPanel();
    // The panel is open already, so the second call must not add another entry: the stack holds
    // the page and the panel, 2 in all.
    panel->PanelOpen(true, true);
    EXPECT_FALSE(page->IsOpen());
    EXPECT_EQ(root->Stack().size(), 2);

    PressBack();
    EXPECT_TRUE(page->IsOpen());
    EXPECT_THAT(panel->shownAtClose, ElementsAre(true));
    // The two kinds of screen differ: a panel's hook runs while it is still shown, a module's
    // after it has been hidden.
    EXPECT_THAT(page->shownAtClose, ElementsAre(false));

    // The first of these presses closes the page, the second finds the stack empty and so brings
    // up the quit question. One more press takes the question away without quitting.
    PressBack();
    PressBack();
    EXPECT_TRUE(root->PanelAndroidQuit()->IsOpen());
    PressBack();
    EXPECT_FALSE(root->PanelAndroidQuit()->IsOpen());
    EXPECT_FALSE(engine->QuitRequested());
}

// A pop-up that comes up later in the frame in which the back key went down takes the key; and a screen on its way up
// holds it until it is open, so neither lets the key through to the quit question below.
TEST_F(UIControlTest, TheBackKeyGoesToThePopUpThatTheFrameLeavesOnTopOrWaitsForOneOnItsWay) {
    const auto popUp = OpenPanel();
    popUp->Btn_PanelClose();
    ASSERT_TRUE(root->Stack().empty());
    // The pop-up opens later in the same frame as the key press. One press therefore sees it open
    // and closes it, which leaves the stack empty and the quit question closed.
    popUp->CallAfter(0, [popUp] { popUp->PanelOpen(true, true); });
    PressBack();
    EXPECT_FALSE(root->PanelAndroidQuit()->IsOpen());
    EXPECT_FALSE(popUp->IsOpen());
    EXPECT_TRUE(root->Stack().empty());

    // The root is told that the panel is about to open, so the press with an empty stack must not
    // ask to quit.
    root->AwaitOpening(popUp);
    PressBack();
    EXPECT_FALSE(root->PanelAndroidQuit()->IsOpen());
    popUp->PanelOpen(true, true);
    PressBack();
    EXPECT_FALSE(popUp->IsOpen());
    PressBack();
    EXPECT_TRUE(root->PanelAndroidQuit()->IsOpen());
    PressBack();

    // One that is gone holds nothing.
    const auto gone = OpenPanel();
    gone->Btn_PanelClose();
    root->AwaitOpening(gone);
    DestroyNow(gone->object);
    PressBack();
    EXPECT_TRUE(root->PanelAndroidQuit()->IsOpen());
}

TEST_F(UIControlTest, AOneShotFlagChangesOneCloseOnly) {
    const auto page = OpenModule();
    const auto panel = OpenPanel();
    // The flag holds for the next close alone: the page stays closed this time, and after the
    // second round, with the flag left as it is, it comes back.
    panel->initInfo.closeToOpenLastOnce = false;
    panel->Btn_PanelClose();
    EXPECT_FALSE(page->IsOpen());

    panel->PanelOpen(true, true);
    panel->Btn_PanelClose();
    EXPECT_TRUE(page->IsOpen());
}

// The panel above leaves the lower one in view and would reopen what is below it when it closes.
TEST_F(UIControlTest, AScreenClosedBelowTheTopLeavesTheStackAndStaysClosed) {
    const auto lower = OpenPanel();
    const auto top = OpenPanel(R"(openToCloseLast="false")");
    lower->Btn_PanelClose();
    ASSERT_EQ(root->Stack().size(), 1);
    EXPECT_EQ(root->Stack().back().screen, Ref<UIScreen>{top});

    PressBack();
    EXPECT_FALSE(top->IsOpen());
    EXPECT_FALSE(lower->IsOpen());
    EXPECT_THAT(lower->shownAtClose, ElementsAre(true));
    EXPECT_TRUE(root->Stack().empty());
    PressBack();
    EXPECT_TRUE(root->PanelAndroidQuit()->IsOpen());
}

TEST_F(UIControlTest, DestroyedEntriesAreSkipped) {
    const auto page = OpenModule();
    const auto middle = OpenPanel();
    OpenPanel();
    const auto top = OpenPanel(StaysAlone);
    // Of the four entries the second and the top one are now dead. The press passes over the top
    // one, closes the third, and the search for a screen to reopen passes over the second and
    // finds the page.
    DestroyNow(middle->object);
    DestroyNow(top->object);
    PressBack();
    EXPECT_TRUE(page->IsOpen());
    EXPECT_EQ(root->Stack().size(), 1);
}

TEST_F(UIControlTest, ANewSceneEndsTheWaitEmptiesTheStackAndKeepsTheFirstScaler) {
    OpenPanel();
    PressBack();
    PressBack();
    // Three things are pending when the scene changes: the quit question, the waiting overlay and
    // the stack. The new scene has to clear them all.
    Panel_Delay::Instance()->PanelShow();
    WriteAsset("Scenes/Next.xml", R"(<Scene><Canvas name="Canvas" sortingOrder="7">
        <CanvasScaler referenceResolution="2560 1440"/><UIScaler/></Canvas></Scene>)");
    LoadScene("Next");
    EXPECT_TRUE(root->Stack().empty());
    EXPECT_FALSE(root->PanelAndroidQuit()->IsOpen());
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
    // The root is drawn above the scene's canvas: its order of 7 plus 200. The width of 1334 shows
    // that the second scaler, which asks for 2560, did not take over.
    EXPECT_EQ(root->Get<Canvas>()->sortingOrder, 207);
    EXPECT_NEAR(root->object->Size().x, 1334, 0.01f);
}

TEST_F(UIControlTest, TheScalerAndTheRootFollowTheWindow) {
    const auto scaler = UIScaler::Instance();
    const auto panel = OpenPanel();
    // The units follow a reference of 1334 by 750. At 1024 by 768 the width is kept and the height
    // grows to 1334 * 768 / 1024 = 1000.5, a factor of 1.334. At 2400 by 1080 the height stays 750
    // and the width becomes 1666.67, a factor of 1.
    const std::tuple<Vec2i, Vec2, float> shapes[] = {{{1024, 768}, {1334, 1000.5f}, 1.334f},
                                                     {{2400, 1080}, {1666.67f, 750}, 1}};
    for (const auto& [window, units, realScaler] : shapes) {
        Screen::SetSize(window);
        Step();
        EXPECT_NEAR(scaler->realScaler, realScaler, 1e-4f);
        for (const Vec2& size : {scaler->uiV2, root->object->Size(), panel->Back()->Size()}) {
            EXPECT_LT(Distance(size, units), 0.01f);
        }
    }
}

}  // namespace
