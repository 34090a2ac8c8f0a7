/*
 * Plays a newcomer's first run from a script file, once per language, then starts the game again
 * to see that the name and the coins were saved. Each line is driven on its own, except that a
 * "shot" line checks the layout of the current screen instead of taking a picture.
 */
#include <fstream>

#include "app/Launch.h"
#include "data/text/DataLang.h"
#include "engine/core/Strings.h"
#include "playerdata/Manager.h"
#include "support/DriveTest.h"
#include "support/LayoutCheck.h"

namespace {

struct Newcomer {
    const char* locale;
    DataLang::LangType language;
};

class FirstRun : public DriveTest, public testing::WithParamInterface<Newcomer> {};

TEST_P(FirstRun, EveryScreenIsSoundAndTheCoinsOutlastARestart) {
    // Set before Restart, so that the start which follows comes up in this language.
    options.language = GetParam().locale;
    Restart();
    StartGame("frist");
    EXPECT_EQ(DataLang::Instance().lang, GetParam().language);

    std::ifstream script{std::filesystem::path{HENHOUSE_E2E_SCRIPTS} / "first-run.script"};
    // Without this stop, a script that cannot be opened would give an empty loop and skip every
    // screen.
    ASSERT_TRUE(script);
    for (std::string line; std::getline(script, line);) {
        SCOPED_TRACE(line);
        if (line.starts_with("shot ")) {
            EXPECT_TRUE(LayoutIsSound());
        } else {
            Drive(line);
        }
    }

    Restart();
    StartGame("frist");
    // After the restart the name can only come from what the first run stored.
    Drive("tap Btn_Start\nwait-scene selection\nwait 1\nexpect-text ModuleMain/Show/Name/Text Clucky咕咕");
    // Two matches' 160, the first day's gift of 300, the day boxes' 50 and 80 and the first guide chest's 1000.
    EXPECT_EQ(PlayerData::Manager::Instance()->GetCoin(), 1590);
}

// Each case is named after its language, so a failure tells which one broke.
INSTANTIATE_TEST_SUITE_P(In, FirstRun,
                         testing::Values(Newcomer{"en_US.UTF-8", DataLang::LangType::english},
                                         Newcomer{"zh_CN.UTF-8", DataLang::LangType::chinese},
                                         Newcomer{"zh_TW.UTF-8", DataLang::LangType::chinaTrad}),
                         [](const auto& test) { return std::string{EnumName(test.param.language)}; });

}  // namespace
