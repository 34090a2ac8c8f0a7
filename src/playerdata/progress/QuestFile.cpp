/*
 * Converts the offline quests to and from text: six head lines in a fixed order, then one
 * "id,progress" line for each quest. Parse and ToString must change together, since the head is
 * read by position.
 */
#include "playerdata/progress/QuestFile.h"

#include "data/books/BookFormat.h"

namespace PlayerData {

namespace {

constexpr size_t HeadLines = 6;

}  // namespace

QuestFile QuestFile::Fresh() {
    QuestFile file;
    file.dqList.RefreshQuestList(DailiQuest::DailiQuestBook::Instance());
    // The draw must come first, as the player's record is built from the drawn list.
    file.userData = DailiQuest::UserDailiQuest{file.dqList};
    return file;
}

QuestFile QuestFile::Parse(std::string_view text) {
    const auto lines = BookFormat::Lines(text);
    // ToString ends each line with a newline, so its absence shows a cut. Otherwise "3,12"
    // shortened to "3,1" would be read as a progress of 1.
    if (lines.size() <= HeadLines || !text.ends_with('\n')) throw FormatError{"the quest file is cut short"};

    QuestFile file;
    file.dqList.identifies = ::Parse<int32_t>(lines[0]);
    file.dqRefreshDT = DateTime::Parse(lines[1]);
    file.dqList.questList = BookFormat::ParseTerminatedList<int16_t>(lines[2]);
    file.userData.identifies = ::Parse<int32_t>(lines[3]);
    file.userData.lastUpdateDT = DateTime::Parse(lines[4]);
    file.userData.lastWeekDT = DateTime::Parse(lines[5]);

    // A listed quest whose line is lost starts again, rather than vanishing from the screen.
    for (const int16_t questID : file.dqList.questList) file.userData.questProcess[questID] = 0;
    for (size_t i = HeadLines; i < lines.size() && !lines[i].empty(); ++i) {
        auto pieces = Split(lines[i], ',');
        // A line without a comma gets an empty second piece, which does not parse, so the quest
        // keeps its 0.
        pieces.resize(2);
        const auto questID = TryParse<int16_t>(pieces[0]);
        const auto progress = TryParse<int32_t>(pieces[1]);
        if (questID && progress) file.userData.questProcess[*questID] = *progress;
    }
    return file;
}

std::string QuestFile::ToString() const {
    std::string text = Format("{0}\n{1}\n{2}\n{3}\n{4}\n{5}\n", dqList.identifies, dqRefreshDT.ToString(),
                              BookFormat::TerminatedList(dqList.questList), userData.identifies,
                              userData.lastUpdateDT.ToString(), userData.lastWeekDT.ToString());
    for (const auto& [questID, progress] : userData.questProcess) text += Format("{0},{1}\n", questID, progress);
    return text;
}

}  // namespace PlayerData
