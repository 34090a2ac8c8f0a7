/*
 * Walks the social screens by playing a script file once per language, starting directly in the
 * selection scene. Lines go to Drive one at a time, while a "shot" line checks the layout of the
 * screen then showing and is counted.
 */
#include <fstream>

#include "app/Launch.h"
#include "data/text/DataLang.h"
#include "engine/core/Strings.h"
#include "support/DriveTest.h"
#include "support/LayoutCheck.h"

namespace {

// The locale goes in as an option; the language is what the game must make of it.
struct Visitor {
    const char* locale;
    DataLang::LangType language;
};

// social.script's walk of the friends, mail, boards, bulletin, weekly-task and help screens, with the layout check of
// every screen it pictures, in each language and shape.
class SocialWalk : public DriveTest, public testing::WithParamInterface<Visitor> {};

TEST_P(SocialWalk, EveryPicturedScreenIsSound) {
    options.language = GetParam().locale;
    Restart();
    StartGame("selection");
    EXPECT_EQ(DataLang::Instance().lang, GetParam().language);

    std::ifstream script{std::filesystem::path{HENHOUSE_E2E_SCRIPTS} / "social.script"};
    ASSERT_TRUE(script);
    int pictured = 0;
    for (std::string line; std::getline(script, line);) {
        // Adds the script line to the message of a failure inside the loop.
        SCOPED_TRACE(line);
        if (line.starts_with("shot ")) {
            EXPECT_TRUE(LayoutIsSound());
            ++pictured;
        } else {
            Drive(line);
        }
    }
    // Guards against a script that lost its "shot" lines: the walk would still pass, but with few
    // or no layouts checked.
    EXPECT_GE(pictured, 8);
}

INSTANTIATE_TEST_SUITE_P(In, SocialWalk,
                         testing::Values(Visitor{"en_US.UTF-8", DataLang::LangType::english},
                                         Visitor{"zh_CN.UTF-8", DataLang::LangType::chinese},
                                         Visitor{"zh_TW.UTF-8", DataLang::LangType::chinaTrad}),
                         [](const auto& test) { return std::string{EnumName(test.param.language)}; });

}  // namespace
