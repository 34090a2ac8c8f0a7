// The talent page of the character screen: the tree, laid out by the character's grid, and the detail of a talent
// with its upgrade.

#include <sstream>

#include "data/goods/GoodsHelper.h"
#include "data/tables/DataMiner.h"
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "engine/anim/Animation.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/widgets/UILevelStar.h"
#include "ui/lobby/character/CharText.h"
#include "ui/lobby/character/UIChar.h"
#include "ui/rooms/match/MatchSkill.h"

using PlayerData::Manager;

namespace {

// The same name starts and stops the routine, so a wait begun for an earlier character can be
// ended before the next begins.
constexpr const char* TalentRoutine = "ResetTalentAndTint";
constexpr int NamedTalents = 3;  // The first three name the character in their effect.

// Ten rows of five numbers; what is missing or unreadable counts as 0.
std::array<std::array<int, UIChar::GridColumns>, UIChar::GridRows> ParseLayout(const std::string& layout) {
    // The zero fill covers short input: a line "1,-1,2" gives 1, -1, 2, 0, 0, and lines that are
    // absent leave whole rows at 0. Surplus rows and columns are not read.
    std::array<std::array<int, UIChar::GridColumns>, UIChar::GridRows> grid{};
    std::istringstream lines{layout};
    std::string line;
    for (int row = 0; row < UIChar::GridRows && std::getline(lines, line); ++row) {
        std::istringstream values{line};
        std::string value;
        for (int column = 0; column < UIChar::GridColumns && std::getline(values, value, ','); ++column) {
            // stoi throws on an empty or non-numeric field, and on one too large for int. It
            // accepts leading digits, so "3x" counts as 3.
            try {
                grid[row][column] = std::stoi(value);
            } catch (const std::exception&) {
                grid[row][column] = 0;
            }
        }
    }
    return grid;
}

// Wraps the text in a rich text colour tag, red when the player is short and white otherwise.
std::string Colored(bool isShort, const std::string& text) {
    return Format("<color=#{0}>{1}</color>", isShort ? "FF3B3B" : "FFFFFF", text);
}

// Turns a failed price lookup into an empty result, so callers test for a value instead of
// catching. The detail panel hides its upgrade part when there is none.
std::optional<GoodsBook::GoodsInfoTalent> CostOf(CharType type, int talent, int level) {
    try {
        return GoodsHelper::Instance()->GetTalentBudgetInfo(type, talent, level);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

// Reads the grid as follows: 0 is a blank cell, a negative number is a connecting line, and a
// positive number is a talent counted from 1. A 3 in row 2, column 1 therefore places talent 2 in
// cell 2 * 5 + 1 = 11. Levels are not known yet, so each starts at 0 and ResetTalentAndTint fills
// them in.
void UIChar::SetDetail3() {
    list_talent.assign(data_char.talent.size(), {});
    const auto grid = ParseLayout(data_char.talentLayout);
    const DataUI& ui = DataUI::Instance();
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            const int value = grid[row][column];
            const int index = row * GridColumns + column;
            const Ref<CharTalentCell> cell = cells.At(index);
            const int talent = value - 1;
            // A number beyond the character's talents shows neither talent nor line, so a layout
            // that is too long leaves a blank cell instead of reading past the list.
            const bool isTalent = value > 0 && HasIndex(list_talent, talent);
            cell->line->SetActive(value < 0);
            // Between two talents of a tier, and across under a tier, the line runs sideways; else downward.
            const bool across = column % 2 == 1 && row % 3 != 1;
            // Column 1 of row 0 gets 112 by 10, a sideways line; column 1 of row 1 gets 10 by 49,
            // a downward one. The size is set again for each character because the cells are
            // reused.
            cell->line->SetSizeDelta(across ? Vec2{112, 10} : Vec2{10, 49});
            cell->talent->object->SetActive(isTalent);
            if (!isTalent) continue;
            const DataChar::CharTalentInfoOut& record = data_char.talent[static_cast<size_t>(talent)];
            // Stores the cell as well, so that a tap on a cell can be traced back to its talent
            // and the level can be written to the right place.
            list_talent[static_cast<size_t>(talent)] = {record, 0, index};
            const auto& back = ui.list_talentBack.at(static_cast<size_t>(record.info.group));
            cell->frame->sprite = back.back;
            cell->icon->sprite = record.info.icon;
            cell->levelFrame->sprite = back.level;
            cell->level->SetLiteral("0");
            cell->lock->SetActive(pd_char.level < record.openLevel);
        }
    }
    // The old routine must end first: still waiting for the previous character, it would write
    // that one's levels into the list just rebuilt.
    StopRoutine(TalentRoutine);
    StartRoutine(TalentRoutine, ResetTalentAndTint());
}

// Checks once a frame until the backend has delivered this character's talents, with the loading
// sign on, then copies the levels and redraws the detail. The type is kept in a local so that the
// wait stays with the character it began for.
Routine UIChar::ResetTalentAndTint() {
    obj_talentLoad->SetActive(true);
    const CharType type = charType;
    const auto characters = Manager::Instance()->CharLevel();
    while (!characters->GetCharTalentByCharType(type).serverGet) co_await NextFrame{};
    obj_talentLoad->SetActive(false);
    const auto& levels = characters->GetCharTalentByCharType(type).level;
    for (int t = 0; t < std::ssize(list_talent); ++t) {
        TalentInfo& talent = list_talent[static_cast<size_t>(t)];
        // The backend's list may be shorter than the table; talents past its end count as level 0.
        talent.talentLevel = t < std::ssize(levels) ? levels[static_cast<size_t>(t)] : 0;
        // A talent the layout does not place still gets its level, but has no cell to show it in.
        if (talent.cell < 0) continue;
        // power holds one value per level, so its size is the top level: with five values, level 4
        // shows "4" and level 5 shows "MAX".
        const bool atTop = talent.talentLevel >= Count(talent.info.info.power);
        cells.At(talent.cell)->level->SetLiteral(atTop ? "MAX" : std::to_string(talent.talentLevel));
    }
    // Redraws the detail for the new levels without replaying its animation. The index carries
    // over between characters, and the panel closes if it has no placed talent here.
    SetTalentChacne(talentIndex, false);
}

// Level n reads power[n - 1]. Level 0 and anything past the top give an empty text, which lets the
// detail ask for level + 1 without checking for the top. The index itself must be valid.
std::string UIChar::TalentEffect(int index, int level) const {
    const DataSkill::TalentInfo& talent = list_talent[static_cast<size_t>(index)].info.info;
    if (level < 1 || level > Count(talent.power)) return {};
    const std::string value = Format("{0}", talent.power[static_cast<size_t>(level - 1)]);
    const std::string format = Lang(LangGroup::charT, talent.info);
    // The first talents fill the name into {0} and the value into {1}; the others have the value
    // in {0}, so the language texts must follow the same split.
    return index < NamedTalents ? Format(format, data_char.name, value) : Format(format, value);
}

// Marks the chosen cell and fills the detail panel. An index of -1, one out of range or a talent
// without a cell closes the panel, which is how a second tap on a talent shuts it.
void UIChar::SetTalentChacne(int index, bool showAni) {
    talentIndex = index;
    for (int t = 0; t < std::ssize(list_talent); ++t) {
        if (list_talent[static_cast<size_t>(t)].cell >= 0)
            cells.At(list_talent[static_cast<size_t>(t)].cell)->selected->SetActive(t == index);
    }
    CharTalentDetail& detail = *obj_talentDetailPanel;
    if (index < 0 || index >= std::ssize(list_talent) || list_talent[static_cast<size_t>(index)].cell < 0) {
        detail.object->SetActive(false);
        return;
    }
    detail.object->SetActive(true);
    if (showAni) {
        if (const auto animation = detail.show->Get<Animation>()) animation->Play();
    }
    const TalentInfo& talent = list_talent[static_cast<size_t>(index)];
    const DataSkill::TalentInfo& info = talent.info.info;
    const int level = talent.talentLevel, top = Count(info.power);
    detail.frame->sprite = DataUI::Instance().list_talentBack.at(static_cast<size_t>(info.group)).back;
    detail.icon->sprite = info.icon;
    detail.title->SetText(Lang(LangGroup::charT, info.name));
    detail.levelStar->SetLevelStar(level, top, UILevelStar::StarAlign::left);
    // At level 0 the talent does nothing yet: only what the next level brings is told.
    detail.infoText->SetText(TalentEffect(index, level));
    detail.info->SetActive(level > 0);
    detail.nowLabel->SetActive(level > 0);
    detail.nextInfo->SetActive(level < top);
    detail.nextInfoText->SetText(TalentEffect(index, level + 1));
    const bool locked = pd_char.level < talent.info.openLevel;
    detail.lock->SetActive(locked);
    // Character levels count from 0 but are shown from 1, so an openLevel of 2 is told as 3.
    detail.lockText->SetText(Format(CharText::Get().clStrings[8], talent.info.openLevel + 1));
    detail.levelMax->SetActive(level >= top);
    // Until the backend has told the levels, the one shown is only a guess, and a raise would buy the wrong level.
    const bool levelKnown = Manager::Instance()->CharLevel()->GetCharTalentByCharType(charType).serverGet;
    // A price is sought only if there is a next level, the character's level allows it and the
    // levels are known. Without one the upgrade part is hidden and the rest is skipped.
    const auto cost = level < top && !locked && levelKnown ? CostOf(charType, index, level + 1) : std::nullopt;
    detail.up->SetActive(cost.has_value());
    if (!cost) return;

    const auto manager = Manager::Instance();
    const int points = manager->CharLevel()->GetTalentClipByCharType(charType).num;
    const int rubies = manager->GetGold(), coins = manager->GetCoin();
    detail.pointIcon->sprite = DataMiner::Instance().GetMinerSprites(charType).outputIcon;
    // For points the player's own count is coloured, followed by the price: with 3 of 5 the 3 is
    // red. For rubies and coins the price itself is coloured and the balance is not shown.
    detail.pointText->SetText(Colored(cost->castTalentPT > points, std::to_string(points)) + "/" +
                              std::to_string(cost->castTalentPT));
    detail.rubyCost->SetActive(cost->castRuby > 0);
    detail.rubyText->SetText(Colored(rubies < cost->castRuby, std::to_string(cost->castRuby)));
    detail.coinText->SetText(Colored(coins < cost->castCoin, std::to_string(cost->castCoin)));
    detail.btn_up->interactable =
        points >= cost->castTalentPT && (cost->castRuby <= 0 || rubies >= cost->castRuby) && coins >= cost->castCoin;
}

void UIChar::Btn_TalentUp() {
    if (talentIndex < 0 || talentIndex >= std::ssize(list_talent)) return;
    if (!Manager::Instance()->CharLevel()->GetCharTalentByCharType(charType).serverGet) return;
    ButtonSound();
    // Target and index are fixed now, since the selection or the character can change before the
    // answer. A talent at level 1 asks for level 2.
    const int index = talentIndex, target = list_talent[static_cast<size_t>(index)].talentLevel + 1;
    const CharType type = charType;
    const auto take = [this, type, index, target](GoodsHelper::BudgetPtr, const std::string& answer) {
        const auto delay = Panel_Delay::Instance();
        if (answer != GoodsHelper::RET_OK) {
            // The answer is plain text, so a shortage is recognised by its wording; anything else
            // gets the general failure message.
            const bool isShort = answer.find("not enough") != std::string::npos;
            return delay->ShowDelayResult(CharText::Get().buyString[isShort ? 0 : 2]);
        }
        delay->ShowDelayResult(CharText::Get().talentUpString[0]);
        const auto manager = Manager::Instance();
        // The level is recorded first, then the same price the panel showed for this target is
        // taken from the local balances. This applies to the character bought for, even if another
        // is on show by now.
        manager->CharLevel()->SetCharTalentUp(type, index, target);
        if (const auto cost = CostOf(type, index, target)) {
            manager->SetCoinAdd(-cost->castCoin, true);
            manager->SetGoldAdd(-cost->castRuby, true);
            manager->CharLevel()->AddTalentClip(type, -cost->castTalentPT);
        }
        if (type != charType) return;
        // Restarting the routine copies the new level into the tree and the detail; the loadout is
        // then given the character again to refresh it too.
        StopRoutine(TalentRoutine);
        StartRoutine(TalentRoutine, ResetTalentAndTint());
        Loadout()->SetCharType(type, !CharOwned());
    };
    GoodsHelper::Instance()->BuyBudget(
        GoodsHelper::GetTalentBudgetID(type, index, target),
        Busy<GoodsHelper::BudgetPtr, std::string>(obj_talentDetailPanel->btn_up, {this, take}));
}
