#pragma once

#include "support/AppTest.h"

// An app that is worked by the commands of henhouse-drive.
class DriveTest : public AppTest {
protected:
    // One command a line. Answers what they print. A command that fails throws ScriptError, which ends the test.
    std::string Drive(std::string_view script);

    // Draws off-screen into build/<preset>/shots/<name>.png, for a person to look at.
    void Shot(std::string_view name);
};
