#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

// Copies the log of this run into a file, and shows the latest errors on the screen.
class OutputLog : public Component {
public:
    static constexpr std::string_view FileName = "outLog.txt";  // In the data folder.
    static constexpr size_t MaxLines = 21;
    // Messages wait while the file cannot be written; beyond this many, the oldest are dropped.
    static constexpr size_t MaxWaiting = 1000;

    // Adds a line to Lines().
    static void Log(std::string line);
    static const std::deque<std::string>& Lines() { return *mLines; }

    void HandleLog(LogLevel level, std::string_view logString);

    COMPONENT(OutputLog, Component)

protected:
    void OnCreate() override;
    void OnStep() override;
    void OnDestroy() override;

private:
    void DrawLines();
    void Flush();

    inline static AppStatic<std::deque<std::string>> mLines;
    std::deque<std::string> mWriteTxt;
};
