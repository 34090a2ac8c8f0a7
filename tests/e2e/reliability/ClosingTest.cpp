#include "e2e/reliability/JourneyTest.h"
#include "engine/widgets/Pointer.h"

namespace {

// Ends the app on the road, in the first frame that shows a scene or a widget. The fixture and the leak checker judge.
class ClosingTest : public JourneyTest, public testing::WithParamInterface<const char*> {
protected:
    struct Closed {};

    void Advance() override {
        Step();
        const Ref<SceneObject> widget = Scene::Find(GetParam());
        if (Scene::Name() == GetParam() || (widget && Widgets::IsVisible(widget))) throw Closed{};
    }
};
INSTANTIATE_TEST_SUITE_P(At, ClosingTest,
                         testing::Values("loading", "PanelPlayerName/Show/Btn_Ok", "PanelMatch/Show/Back1/Btn_Back",
                                         "Btn_MatchMyOk", "ModuleMatch/Show/Btn_Ok", "loadingGame",
                                         "PanelEnd/Show/Part1", "level_up_an/Text_03"));

TEST_P(ClosingTest, LogsNoErrorAndLeaksNothing) {
    EXPECT_THROW(std::ignore = StartOn(profileDir) && GoHome() && PlayShortMatch() && PlayShortMatch(), Closed);
}

}  // namespace
