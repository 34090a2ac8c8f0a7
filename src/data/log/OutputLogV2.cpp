/*
 * Sends a line to the log and appends it, with the current time in front, to a file.
 */
#include "data/log/OutputLogV2.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

void OutputLogV2::WriteLog(std::string_view log) {
    Log::Info("dev:{}", log);
    DataFolder::Append(FileName, fmt::format("{}{}\n\n", DateTime::Now().ToString(), log));
}
