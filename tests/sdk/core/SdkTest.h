#pragma once

#include "engine/core/Strings.h"
#include "support/AppTest.h"

// A fresh app that keeps every log line.
class SdkTest : public AppTest {
protected:
    SdkTest() {
        Log::OnLine().Add(Unowned, [this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    // The app may still log while it shuts down, so it goes before the lines it writes to.
    ~SdkTest() override { engine.reset(); }

    // The lines that contain the text.
    int CountLines(std::string_view text) const {
        return static_cast<int>(
            std::ranges::count_if(lines, [&](const std::string& line) { return Contains(line, text); }));
    }

    std::vector<std::string> lines;
};
