// What the HUD tells a player who does not yet know the game.
#include "ui/match/HudTest.h"
#include "ui/rooms/overlays/Panel_EscTime.h"

namespace {

using Telling = HudTest;

constexpr std::string_view Banner = "PublicPanel/PanelEscTime/Show/Back/Title";

constexpr std::string_view Prompt = "Show/Prompt/Line/Text";

// The banner announces it, and the prompt keeps saying it for as long as the phase lasts.
TEST_F(Telling, TheEscapePhaseIsAnnouncedWhenTheClockRunsOutAndStaysSaid) {
    for (const CharType type : {CharType::hen, CharType::person}) {
        StartMatch({{type}});
        level->gameTimeMax = level->GetSTimeToFloat() + 2;
        Wait(1);
        EXPECT_FALSE(level->IsEscTime());
        EXPECT_THAT(TextOf(Prompt), testing::Not(testing::HasSubstr("Time is up")));
        Wait(2);
        ASSERT_TRUE(level->IsEscTime());
        EXPECT_TRUE(Root().panelEscTime->IsOpen());
        EXPECT_THAT(TextOf(Banner), testing::StartsWith("Time is up!"));
        Picture(Format("hud-escape-phase-{0}", EnumName(type)));
        Wait(30);
        EXPECT_FALSE(Root().panelEscTime->IsOpen());
        EXPECT_THAT(TextOf(Prompt), testing::StartsWith("Time is up"));
        Picture(Format("hud-escape-phase-later-{0}", EnumName(type)));
    }
}

}  // namespace
