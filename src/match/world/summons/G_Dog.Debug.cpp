// What a developer can see of the dog: its log file and its overlay.

#include "match/world/summons/G_Dog.h"
#include "engine/core/DateTime.h"
#include "engine/render/Graphics.h"
#include "engine/storage/DataFolder.h"

void G_Dog::LcoalLogFile(std::string_view content) {
    Log::Info("{}", content);
    std::error_code missing;
    // Given an error code, file_size reports an absent file through it instead of throwing.
    const auto size = std::filesystem::file_size(DataFolder::Path() / LogFileName, missing);
    // The size is tested before the line is added, so the last line may carry the file past the
    // limit.
    if (!missing && size >= MaxLogBytes) DataFolder::Remove(LogFileName);
    DataFolder::Append(LogFileName, fmt::format("({}) {}\r\n", DateTime::Now().ToString(), content));
}

void G_Dog::DrawDebugUI() {
    constexpr Color Yellow{1, 0.92f, 0};
    // The button appears only while the dog may be sent out.
    if (CanPursuite() && Graphics::OverlayButton({{0, 0}, {100, 60}}, "Pursue")) BeginPursuit(-1);
    Graphics::OverlayLabel({0, 70}, mData->ToString(), Yellow);
}
