#pragma once

#include <string_view>

// A dated record of start-up, sign-in and advert events that is kept from run to run.
namespace OutputLogV2 {

inline constexpr std::string_view FileName = "ZarnLog.txt";  // In the data folder.

// Also writes the line to the log. A file that cannot be written is ignored.
void WriteLog(std::string_view log);

}  // namespace OutputLogV2
