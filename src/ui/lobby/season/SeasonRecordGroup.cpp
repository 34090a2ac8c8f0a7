/*
 * Builds the list of the player's seasons in two passes. PresentAllRecord first shows the current
 * season from the standing at hand, then asks for the stored records and shows the list again with
 * the finished seasons behind it. Both passes go through Show, which takes entry 0 for the current
 * season. The counter asked ties an answer to the call that wanted it.
 */
#include "ui/lobby/season/SeasonRecordGroup.h"

#include "data/config/InGameConfig.h"
#include "engine/core/Strings.h"
#include "engine/widgets/Text.h"
#include "playerdata/progress/PD_UserSeasonData.h"

namespace SeasonUI {

DEFINE_COMPONENT(SeasonRecordUI)
DEFINE_COMPONENT(SeasonRecordGroup)

using PlayerData::PD_UserSeasonData;

void SeasonRecordUI::SetContent(const Season::SeasonInfo& season, const Season::UserDivisionInfo& udi, bool isFoces) {
    SetAsCurrentSeason(isFoces);
    SetSeason(season);
    SetDivisionInfo(udi);
}

void SeasonRecordUI::SetAsCurrentSeason(bool isTrue) {
    const size_t index = isTrue ? 0 : 1;
    // With too few colours set up, the title keeps the colour it has.
    if (index < colors.size()) titleBackImg->color = colors[index];
}

void SeasonRecordUI::SetSeason(const Season::SeasonInfo& seasonInfo) {
    seasonNameText->SetLiteral(Localised(seasonInfo.name()));
    // A season without a real end, as the offline one, shows where it began only.
    constexpr int OpenEndedAfterYears = 20;
    // Only the year numbers count: 2020 to 2040 gives 20 and shows the start alone, 2020 to 2039
    // gives 19 and shows both dates.
    const bool openEnded = seasonInfo.endDT.Year() - seasonInfo.startDT.Year() >= OpenEndedAfterYears;
    seasonDTText->SetLiteral(openEnded ? Format("{0:yyyy.MM.dd} -", seasonInfo.startDT)
                                       : Format("{0:yyyy.MM.dd}-{1:yyyy.MM.dd}", seasonInfo.startDT, seasonInfo.endDT));
}

void SeasonRecordGroup::OnEnable() {
    PresentAllRecord();
}

void SeasonRecordGroup::PresentAllRecord() {
    if (!InGameConfig::Config().seasonEnable) return object->SetActive(false);
    const auto holder = PD_UserSeasonData::Instance();
    const int ask = ++asked;
    // Entry holds a plain pointer to the season, and the callback keeps a copy of this list, so
    // the season data must outlive the answer. The standing is the one held at the time of asking.
    const std::vector<Entry> current{{&PD_UserSeasonData::CurrentSeason(), holder->PlayerUDI()}};
    Show(current);
    holder->LoadUserSeasonRecord({this,
                                  [this, ask, current](const PD_UserSeasonData::Records& records) {
                                      if (ask != asked) return;  // A later call has the list.
                                      // Starts again from the current season's entry, since Show
                                      // is given the whole list and not an addition to it.
                                      std::vector<Entry> entries = current;
                                      for (const auto& [id, record] : records) {
                                          // A season that the book does not know has nothing to show.
                                          const Season::SeasonInfo* season =
                                              PD_UserSeasonData::seasonBook().FindSeason(id);
                                          // The stored records may include the current season,
                                          // which already leads the list and would otherwise
                                          // appear twice.
                                          if (!season || id == PD_UserSeasonData::CurrentSeasonID()) continue;
                                          entries.push_back({season,
                                                             {.group = record.group,
                                                              .divisionID = record.division,
                                                              .star = record.star,
                                                              .gameCnt = record.gameCnt,
                                                              .winnerCnt = record.winnerCnt}});
                                      }
                                      Show(entries);
                                  }},
                                 false);
}

void SeasonRecordGroup::Show(const std::vector<Entry>& entries) {
    items.Fill(seasonRecordItem, std::ssize(entries), [&](SeasonRecordUI& item, int index) {
        // The index decides the highlight, so whoever builds the list must keep the current season
        // first.
        item.SetContent(*entries[index].season, entries[index].record, index == 0);
    });
}

}  // namespace SeasonUI
