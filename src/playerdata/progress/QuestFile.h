#pragma once

#include "data/books/quests/UserDailiQuest.h"

namespace PlayerData {

// The quests of offline play, in the form in which they are stored.
struct QuestFile {
    // Today's draw, with no progress.
    static QuestFile Fresh();
    // Throws FormatError when the head is damaged. A damaged line of progress is skipped.
    static QuestFile Parse(std::string_view text);
    std::string ToString() const;

    DailiQuest::DailiQuestList dqList;
    DateTime dqRefreshDT = DateTime::Now();
    DailiQuest::UserDailiQuest userData;
};

}  // namespace PlayerData
