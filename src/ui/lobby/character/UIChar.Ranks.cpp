// The skills page and the rank-up page of the character screen.

#include "ui/lobby/character/UIChar.h"
#include "data/goods/GoodsHelper.h"
#include "data/guide/DataBeginer.h"
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "data/text/TextKey.h"
#include "data/text/TextKeys.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/character/CharText.h"

using PlayerData::Manager;

namespace {

const Color Red = Color::Parse("#ff5a5a");
const Color White = Color::Parse("#ffffff");
const Color Green = Color::Parse("#8eff22");
const Color Blue = Color::Parse("#00c0ff");

std::string Decimal(float value) {
    return Format("{0}", value);
}

}  // namespace

void UIChar::SetDetail1() {
    const CharText& texts = CharText::Get();
    // Holds positions in skillIndex, because leaving out the normal skills shifts the rows. With
    // one normal skill followed by two others it is {1, 2}, so row 0 shows skill 1 and still finds
    // its own opening level.
    std::vector<int> listed;
    for (int i = 0; i < std::ssize(data_char.skillIndex); ++i) {
        if (data_char.skillIndex[i].type != SkillType::normal) listed.push_back(i);
    }
    skillRows.Fill(skillTemplate, std::ssize(listed), [&](CharSkillRow& row, int index) {
        const int i = listed[index];
        const DataSkill::SkillInfo& skill = data_char.skillIndex[i];
        row.icon->sprite = skill.icon;
        row.title->SetText(Lang(LangGroup::charT, skill.name));
        row.info->SetText(Lang(LangGroup::charT, skill.info));
        // A passive skill has no cooldown to show, so it gets a fixed text in green and no delay
        // icon.
        const bool passive = skill.type == SkillType::passive;
        row.delay->SetText(passive ? Tr(Txt::charT_33) : Format(Tr(Txt::charT_80), Decimal(skill.cd)));
        row.delay->color = passive ? Green : Blue;
        row.delayIcon->object->SetActive(!passive);
        // A skill without an entry counts as open from level 0.
        const int opens = HasIndex(data_char.skillOpenLevel, i) ? data_char.skillOpenLevel[i] : 0;
        row.lock->SetActive(pd_char.level < opens);
        // Levels count from 0 but are shown from 1: a skill that opens at level 2 is announced as
        // 3.
        row.lockText->SetText(opens == 0 ? texts.clStrings[7] : Format(texts.clStrings[8], opens + 1));
    });
}

void UIChar::SetDetail2() {
    // Closed unless the answer opens it, so a failed load leaves no rank-up page on offer.
    charLevelUpOpen = false;
    const auto take = [this](const PlayerData::PD_UserSumLevel::Record& record, const std::string& answer) {
        if (answer != PlayerData::Result::Ok) return;
        const DataBeginer& guide = DataBeginer::Instance();
        tab1->SetActive(guide.IsGamePartOpen(DataBeginer::GamePart::powerClip, record.level));
        charLevelUpOpen = guide.IsGamePartOpen(DataBeginer::GamePart::charLevelUp, record.level);
    };
    // Relies on the answer coming within this call, as the next line already reads the flag it
    // sets.
    PlayerData::PD_UserSumLevel::Instance()->LoadUserData({this, take}, false);
    const bool available = CharOwned() && charLevelUpOpen;
    tab2->SetActive(available);
    page2->SetActive(available);
    if (!available) {
        // Moves off a page whose tab is not there: the rank page, or the skills page when tab1 is
        // off. SkinPage needs neither.
        if (detailIndex == RankPage || (detailIndex == SkillPage && !tab1->ActiveSelf())) detailIndex = SkinPage;
        return;
    }
    ShowRankUp();
}

void UIChar::ShowRankUp() {
    // Both views and the badge start hidden, so each way out below has only to switch on its own.
    obj_d2Up->object->SetActive(false);
    obj_d2Max->SetActive(false);
    tab2Tint->SetActive(false);
    // A negative levelUpNum counts as the top rank; 0 does not, and means a rank that takes no
    // clips.
    if (pd_char.level >= pd_char.levelMax || pd_char.levelUpNum < 0) {
        obj_d2Max->SetActive(true);
        return;
    }
    obj_d2Up->object->SetActive(true);
    const DataUI& ui = DataUI::Instance();
    CharRankUpView& up = *obj_d2Up;
    up.rankIcon->sprite = ui.GetCharLevelIcon(pd_char.gType, pd_char.level);
    up.nextIcon->sprite = ui.GetCharLevelIcon(pd_char.gType, pd_char.level + 1);

    // The place of the next level in skillOpenLevel is also the place of the skill it opens. At
    // level 1 with {0, 0, 2, 4}, the next level 2 is found at index 2, so skillIndex[2] is
    // announced. If several open at once, the first is shown.
    const auto opening = std::ranges::find(data_char.skillOpenLevel, pd_char.level + 1);
    const auto index = static_cast<size_t>(opening - data_char.skillOpenLevel.begin());
    // The two lists may differ in length, so the index is checked against skillIndex as well.
    const bool opensSkill = opening != data_char.skillOpenLevel.end() && index < data_char.skillIndex.size();
    up.nextSkill->SetActive(opensSkill);
    up.nextSpeed->SetActive(!opensSkill);
    if (opensSkill) {
        const DataSkill::SkillInfo& skill = data_char.skillIndex[index];
        up.nextSkillIcon->sprite = skill.icon;
        up.nextSkillTitle->SetText(Lang(LangGroup::charT, skill.name));
    } else {
        const auto& lines = CharText::Get().clUpStrings;
        up.nextSpeedText->SetText(groupType == CharGroupType::lm ? lines[0] + "\n" + lines[1] : lines[0]);
    }

    // Holding 7 clips of 10 gives 0.7 and a red count; a need of 0 counts as filled and avoids the
    // division.
    const float fill = pd_char.levelUpNum > 0 ? float(pd_charClip.num) / float(pd_char.levelUpNum) : 1;
    up.clipIcon->sprite = data_char.iconClip;
    up.clipFill->fillAmount = std::min(fill, 1.0f);
    up.clipText->SetLiteral(Format("{0}/{1}", pd_charClip.num, pd_char.levelUpNum));
    up.clipText->color = fill >= 1 ? White : Red;
    const bool coinsSuffice = Manager::Instance()->GetCoin() >= pd_char.levelUpPrice;
    up.coinText->SetLiteral(std::to_string(pd_char.levelUpPrice));
    up.coinText->color = coinsSuffice ? White : Red;
    // The badge asks for enough clips, whereas the box that Btn_Up opens can also list a price in
    // rudy.
    const bool ready = coinsSuffice && fill >= 1;
    up.upTint->SetActive(ready);
    tab2Tint->SetActive(ready);
}

// Only works out the price and asks the player to confirm; nothing is spent before Btn_UpReal.
void UIChar::Btn_Up() {
    ButtonSound();
    const auto manager = Manager::Instance();
    const auto cost =
        RankUpCost(pd_charClip.num, pd_char.levelUpNum, manager->GetGold(), manager->GetCoin(), pd_char.levelUpPrice);
    if (!cost) {
        tf_charUp->object->SetActive(false);
        // Coins are looked at first, so a player short of more than one thing hears about the
        // coins.
        const bool coinsShort = manager->GetCoin() < pd_char.levelUpPrice;
        Panel_Delay::Instance()->ShowDelayResult(CharText::Get().buyString[coinsShort ? 3 : 4]);
        return;
    }
    // Kept for CharUpDelay, so that what is deducted is what the box showed.
    charUpInfo = *cost;
    CharUpBox& box = *tf_charUp;
    box.object->SetActive(true);
    box.title->SetText(Format(Tr(Txt::selection_95), data_char.name));
    box.clipNum->SetLiteral(std::to_string(charUpInfo.clip));
    box.clipIcon->sprite = data_char.iconClip;
    box.ruby->SetActive(charUpInfo.rudy > 0);
    box.rubyNum->SetLiteral(std::to_string(charUpInfo.rudy));
    box.coinNum->SetLiteral(std::to_string(charUpInfo.price));
}

void UIChar::Btn_UpNo() {
    tf_charUp->object->SetActive(false);
}

void UIChar::Btn_UpReal() {
    ButtonSound();
    CharUpDelay();
}

void UIChar::CharUpDelay() {
    // Copied, as the screen may have turned to another character by the time the answer comes.
    const CharType type = pd_char.cType;
    const int rank = pd_char.level;
    const CharUpInfo cost = charUpInfo;
    // Not from a shown rank-up: there is nothing to buy, so nothing waits.
    if (rank < 0 || rank >= pd_char.levelMax) return tf_charUp->object->SetActive(false);
    const auto take = [this, type, rank, cost](GoodsHelper::BudgetPtr, const std::string& answer) {
        const auto delay = Panel_Delay::Instance();
        tf_charUp->object->SetActive(false);
        if (answer != GoodsHelper::RET_OK) {
            // The kind of failure is read from the answer's wording, so this text must match what
            // the purchase returns.
            const bool isShort = answer.find("not enough") != std::string::npos;
            return delay->ShowDelayResult(CharText::Get().buyString[isShort ? 5 : 2]);
        }
        const auto manager = Manager::Instance();
        // The player's data changes only after a good answer. The new rank is set from the copied
        // one, not added to whatever is stored by then.
        manager->CharLevel()->SetCharLevelUp(type, rank + 1);
        manager->CharLevel()->SetCharClipAdd(type, -cost.clip);
        manager->SetGoldAdd(-cost.rudy, true);
        manager->SetCoinAdd(-cost.price, true);
        delay->ShowDelayResult1(Tr(Txt::charT_169));
        // Redraws only if that character is still on screen; otherwise the player would be pulled
        // back to it.
        if (type == charType) ModuleShow(type, cheakGuide);
    };
    GoodsHelper::Instance()->BuyBudget(CharText::BudgetOf(type, rank),
                                       Busy<GoodsHelper::BudgetPtr, std::string>(tf_charUp->btn_ok, {this, take}));
}
