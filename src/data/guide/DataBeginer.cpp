/*
 * Answers lookups in one cached record, which holds text indices and opening levels. The searches
 * are linear and take the first match, and TextAt turns each index found into a text.
 */
#include "data/guide/DataBeginer.h"

#include "data/tables/Table.h"
#include "data/text/DataLang.h"

namespace {

constexpr int TwoLineNoticeText = 38;
constexpr int OneLineNoticeText = 39;

// A negative index never reaches the language table.
std::string TextAt(int index) {
    return index < 0 ? std::string{} : Lang(LangGroup::beginer, index);
}

}  // namespace

const DataBeginer& DataBeginer::Instance() {
    return Table::CachedRecord<DataBeginer>("AssetData/DataBeginer");
}

DataBeginer::LevelOpenInfoOut DataBeginer::GetLevelOpenInfo(int levelNum) const {
    const auto notice = std::ranges::find(list_levelOpen, levelNum, &LevelOpenInfo::level);
    if (notice == list_levelOpen.end()) return {levelNum, {}, {}};
    return {levelNum, TextAt(notice->openIndex), TextAt(notice->nextOpenIndex)};
}

DataBeginer::GuideTextInfoOut DataBeginer::GetGuideAllTextByMode(GuideMode mode) const {
    GuideTextInfoOut texts{mode, {}};
    const auto guide = std::ranges::find(list_guideText, mode, &GuideTextInfo::mode);
    if (guide != list_guideText.end()) std::ranges::transform(guide->textInt, std::back_inserter(texts.text), TextAt);
    return texts;
}

// Builds all texts of the guide to pick one; a step outside the list gives an empty string.
std::string DataBeginer::GetGuideStepText(GuideMode mode, int step) const {
    const std::vector<std::string> texts = GetGuideAllTextByMode(mode).text;
    return HasIndex(texts, step) ? texts[step] : std::string{};
}

// A part beyond the list yields 0, which IsGamePartOpen treats as open from the start. A listed 5
// opens at player level 4, as that one counts from 0.
int DataBeginer::GetGamePartOpenLevel(GamePart gp) const {
    const int part = static_cast<int>(gp);
    return HasIndex(list_gpOpen, part) ? list_gpOpen[part] : 0;
}

std::string DataBeginer::GetGPOpenString(int level, bool onTwoLines) const {
    // The two-line text receives the line break as its second argument.
    return onTwoLines ? Format(TextAt(TwoLineNoticeText), level, "\n") : Format(TextAt(OneLineNoticeText), level);
}
