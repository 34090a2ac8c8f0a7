#include "devtools/DeveloperAds.h"
#include "devtools/samples/AdSample.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Text.h"

#include "sdk/engage/AdTest.h"

namespace {

class AdSampleTest : public AdTest {
protected:
    // Serves the configuration before the sample is spawned, so networks and switches have to be
    // set up before this is called.
    Ref<AdSample> Make() {
        ServeConfig(std::nullopt);
        return Spawn(R"(<AdSample name="Sample"/>)")->Require<AdSample>();
    }
    // Asks for the panel afresh, so the labels show the state after the latest press.
    static std::vector<std::string> Labels(AdSample& sample) {
        std::vector<std::string> labels;
        for (const auto& [label, action] : sample.DebugPanel()) labels.push_back(label);
        return labels;
    }
};

TEST_F(AdSampleTest, AVideoPlaysUnderTheMaskAndTheButtonWaitsForIt) {
    UseNetworks({{"DummyAdSDKInfo", ""}});
    const auto sample = Make();
    EXPECT_EQ(sample->providerInfo, "A[True] VE[True] R[True]Dummy\n");

    sample->ShowVideo();
    EXPECT_TRUE(sample->maskVisible);
    EXPECT_EQ(sample->maskProvider, "Dummy");
    EXPECT_FALSE(sample->showButtonVisible);
    sample->ShowVideo();  // hidden: a second press cannot happen
    Wait(3.1f);
    EXPECT_EQ(sample->maskResult, "Show: Dummy\nSuccess: True\nProvider: Dummy\n");
    // A single alert proves that the second press started no second video.
    EXPECT_EQ(CountLines("show Dummy"), 1) << "the native alert";

    sample->LeaveMask();
    EXPECT_TRUE(sample->showButtonVisible);
    EXPECT_FALSE(sample->maskVisible);
    EXPECT_EQ(sample->maskResult, "");
}

// The shipped settings file keeps the stand-in off; the developer's game turns it on without touching the file.
TEST_F(AdSampleTest, OnlyTheDevelopersGameCoversTheScreenWithTheStandInVideo) {
    // Gives an empty text when the label does not exist or is inactive, so both count as an
    // uncovered screen.
    const auto cover = [] {
        const Ref<SceneObject> label = Scene::Find("DummyAD/Label");
        return label && label->ActiveInHierarchy() ? label->Require<Text>()->ShownText() : "";
    };
    auto shipped = Make();
    EXPECT_EQ(shipped->providerInfo, "");
    shipped->ShowVideo();
    Wait(0.5f);
    EXPECT_EQ(cover(), "");

    Restart();
    // The switch belongs between the restart and Make: the restart begins a new run, and the
    // sample has to find the video already on.
    SwitchOnStandInVideo();
    const auto sample = Make();
    EXPECT_EQ(sample->providerInfo, "A[True] VE[True] R[True]Dummy\n");
    sample->ShowVideo();
    // The video appears with a short delay: nothing at 0.1 seconds, the label at 0.3, and an
    // uncovered screen again at 3.3.
    Wait(0.1f);
    EXPECT_EQ(cover(), "");
    Wait(0.2f);
    EXPECT_EQ(cover(), "Show Dummy AD");
    Wait(3);
    EXPECT_EQ(cover(), "");
    EXPECT_EQ(sample->maskResult, "Show: Dummy\nSuccess: True\nProvider: Dummy\n");
}

TEST_F(AdSampleTest, TheDebugPanelSwitchesANetworksVideos) {
    UseNetworks({{"DummyAdSDKInfo", ""}});
    const auto sample = Make();
    EXPECT_TRUE(sample->DebugPanel().empty()) << "hidden";
    sample->ShowDebugPanel();
    EXPECT_EQ(Labels(*sample), (std::vector<std::string>{"Back", "Dummy- True"})) << "the ad test switch is off";
    // Entry 0 is "Back", so the network's own switch is entry 1.
    sample->DebugPanel()[1].second();
    EXPECT_EQ(Labels(*sample)[1], "Dummy- False");
    // The provider line catches up with the switch some time later, hence the wait. VE alone turns
    // False.
    Wait(2.5f);
    EXPECT_EQ(sample->providerInfo, "A[True] VE[False] R[True]Dummy\n");
    sample->DebugPanel()[0].second();
    EXPECT_FALSE(sample->debugPanel);
}

TEST_F(AdSampleTest, WithoutANetworkTheDialogSaysSo) {
    const auto sample = Make();
    // No network was set up, so no provider is listed and the press below leads to the dialog
    // instead of a video.
    EXPECT_EQ(sample->providerInfo, "");
    sample->ShowVideo();
    EXPECT_TRUE(sample->dialogVisible);
    EXPECT_EQ(sample->dialogText, "ERROR\n广告没有准备好");
    EXPECT_FALSE(sample->showButtonVisible);
    sample->CloseDialog();
    EXPECT_TRUE(sample->showButtonVisible);
    EXPECT_FALSE(sample->dialogVisible);
}

}  // namespace
