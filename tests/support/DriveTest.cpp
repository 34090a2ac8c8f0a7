/*
 * Runs command text through a ScriptRunner and hands back its output, and saves screenshots under
 * the build folder.
 */
#include "support/DriveTest.h"

#include <sstream>

#include "drive/ScriptRunner.h"
#include "engine/render/Graphics.h"
#include "support/BuildFolder.h"

std::string DriveTest::Drive(std::string_view script) {
    std::istringstream input{std::string{script}};
    std::ostringstream output;
    // Logged errors are AppTest's business: it knows which ones are expected.
    ScriptRunner{output, ScriptRunner::LoggedErrors::Allow}.Run(input, "script");
    return output.str();
}

void DriveTest::Shot(std::string_view name) {
    // `+=` appends to the path, so a dot in the name survives: "menu.v2" becomes "menu.v2.png".
    const std::filesystem::path file = (BuildFolder() / "shots" / name) += ".png";
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(Graphics::SaveScreenshot(file)) << file;
}
