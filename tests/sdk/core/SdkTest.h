#pragma once

#include <memory>

#include "engine/core/Strings.h"
#include "support/AppTest.h"

// A fresh app that keeps every log line.
class SdkTest : public AppTest {
protected:
    // The listener keeps the list alive, since the app may still log while it shuts down after this is gone.
    SdkTest() {
        Log::OnLine().Add(Unowned, [kept = kept](LogLevel, std::string_view line) { kept->emplace_back(line); });
    }
    // The app quits while the lines are still kept: what is logged at quit lands in them.
    ~SdkTest() override { engine.reset(); }

    // The lines that contain the text.
    int CountLines(std::string_view text) const {
        return static_cast<int>(
            std::ranges::count_if(lines, [&](const std::string& line) { return Contains(line, text); }));
    }

    std::shared_ptr<std::vector<std::string>> kept = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& lines = *kept;
};
