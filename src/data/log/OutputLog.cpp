/*
 * Receives every log line through HandleLog, queues it, and appends the queue to the file once a
 * step. Errors also go into the shared list that DrawLines paints over the screen.
 */
#include "data/log/OutputLog.h"

#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/storage/DataFolder.h"

DEFINE_COMPONENT(OutputLog)

void OutputLog::Log(std::string line) {
    if (mLines->size() >= MaxLines) mLines->pop_front();
    mLines->push_back(std::move(line));
}

void OutputLog::HandleLog(LogLevel level, std::string_view logString) {
    if (mWriteTxt.size() >= MaxWaiting) mWriteTxt.pop_front();
    mWriteTxt.emplace_back(logString);
    if (level == LogLevel::Error) Log(std::string{logString});
}

void OutputLog::OnCreate() {
    // The old file goes before listening starts, and the start line is logged after it, so that it
    // is the first this component adds to the new file.
    DataFolder::Remove(FileName);
    ::Log::OnLine().Add(this, &OutputLog::HandleLog);
    Graphics::OnOverlay().Add(this, &OutputLog::DrawLines);
    ::Log::Info("Henhouse {} started", Device::AppVersion());
}

void OutputLog::OnStep() {
    Flush();
}

// Saves what was logged since the last step.
void OutputLog::OnDestroy() {
    Flush();
}

void OutputLog::DrawLines() {
    constexpr float LineHeight = 20;
    constexpr Color Red{1, 0, 0};
    Vec2 position;
    for (const std::string& line : *mLines) {
        Graphics::OverlayLabel(position, line, Red);
        position.y += LineHeight;
    }
}

void OutputLog::Flush() {
    if (mWriteTxt.empty()) return;
    std::string text;
    for (const std::string& message : mWriteTxt) text.append(message).push_back('\n');
    // The queue is emptied only after a successful write; otherwise the same messages are tried
    // again next step.
    if (DataFolder::Append(FileName, text)) mWriteTxt.clear();
}
