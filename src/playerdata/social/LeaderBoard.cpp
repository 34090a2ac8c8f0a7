/*
 * Parses a board's text into ranked rows, and each row looks up its own division in the current
 * season. A row's rank comes from its position in the text, so the text must arrive sorted.
 */
#include "playerdata/social/LeaderBoard.h"

#include "data/books/season/SeasonBook.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "playerdata/StoredText.h"

namespace PlayerData {

LeaderBoardItem::LeaderBoardItem(std::string account, std::string name, int score, int rank, int group)
    : account(std::move(account)), name(std::move(name)), score(score), rank(rank) {
    const Season::SeasonBook& book = Season::SeasonBook::Instance();
    const int season = book.currentSeason().seasonID;
    // `this->account` is needed here, because the parameter of the same name has already been
    // moved from.
    divInfo = FrdDivisionInfo::OfStars(season, TryParse<int>(this->account).value_or(0), group, score);
    divisionStar = Limited(int64_t{score} - book.GetDivisionInfoByStar(season, score).StarFloor());
}

std::string LeaderBoardItem::ToString() const {
    return Format("[rank:{3}; account:{0}; name:{1}; score:{2}]", account, name, score, rank);
}

void LeaderBoard::ConverFromString(std::string_view text) {
    itemList.clear();
    const int group = category == 0 ? Season::CampZarn : Season::CampCK;
    int rank = -1;
    for (const std::string& line : Split(text, "\r\n")) {
        // Counted before the line is checked, so a skipped line still uses up its rank: with the
        // second of three lines unreadable, the others get 0 and 2.
        ++rank;
        const std::vector<std::string> fields = Split(line, ',');
        const std::optional<int> score = fields.size() >= 3 ? TryParse<int>(fields[1]) : std::nullopt;
        if (!score) continue;
        if (*score < 1) break;
        // Tested only when another valid player follows, so a board of exactly 500 gives no
        // warning.
        if (Count() == MaxEntries) {
            Log::Warning("the board {} holds only its first {} players", category, MaxEntries);
            break;
        }
        LeaderBoardItem& item = itemList.emplace_back(fields[0], fields[2], *score, rank, group);
        if (fields.size() > 3) item.avata = TryParse<int>(fields[3]).value_or(0);
    }
}

std::string LeaderBoard::ToString() const {
    std::string text = Format("category_{0}, LastTime:{1}", category, lastUpdateTime.ToString());
    for (const LeaderBoardItem& item : itemList) text += "\n" + item.ToString();
    return text;
}

}  // namespace PlayerData
