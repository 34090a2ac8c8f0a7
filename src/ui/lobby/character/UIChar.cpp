/*
 * Runs the character page as a whole. Init binds the rows, talent cells and loadout events;
 * ModuleShow then loads one character into data_char, pd_char and pd_charClip and has each detail
 * page fill itself from them. Browsing and a finished unlock both go back through ModuleShow, so
 * the pages are refreshed together. OnStep follows the body strip while the page is open.
 * Unlocking passes from Btn_Buy to CharBuyDelay, whose answer updates the local level, clips and
 * coins before the page is reloaded.
 */
#include "ui/lobby/character/UIChar.h"

#include "ui/lobby/guide/UIBeginer.h"

#include "data/config/InGameConfig.h"
#include "data/goods/GoodsHelper.h"
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "data/text/TextKey.h"
#include "data/text/TextKeys.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/character/CharText.h"
#include "ui/lobby/character/CharViews.h"
#include "ui/lobby/character/Panel_CharLevel.h"
#include "ui/lobby/skins/UISkin.h"
#include "ui/rooms/match/LoadoutSlot.h"
#include "ui/rooms/match/MatchSkill.h"
#include "ui/rooms/showroom/MatchChar.h"

DEFINE_SCREEN(UIChar, Btn_CharLast, Btn_CharNext, Tg_Detail, Btn_Buy, Btn_Back, Btn_Up, Btn_UpNo, Btn_UpReal,
              Tg_SkinChance, Btn_BodyUse, Btn_SkinChildUse, Btn_SkinToMain, Btn_OpenSkins, Btn_TalentClose,
              Btn_TalentUp)
DEFINE_COMPONENT(CharSkillRow)
DEFINE_COMPONENT(CharSkinRow)
DEFINE_COMPONENT(CharTalentCell)
DEFINE_COMPONENT(CharRankUpView)
DEFINE_COMPONENT(CharUpBox)
DEFINE_COMPONENT(CharTalentDetail)

using PlayerData::Manager;

namespace {

constexpr const char* ShortColour = "#FF2222FF";
constexpr const char* EnoughColour = "#8EFF22FF";

}  // namespace

// Rubies may stand in for missing clips, but coins may not be replaced. If RubyPerClip were 10,
// then 30 clips, a need of 50 and 200 rubies would just do, costing 30 clips and 200 rubies; with
// 199 rubies the division gives 19, the sum is 49 and the result is empty.
std::optional<UIChar::CharUpInfo> UIChar::RankUpCost(int clips, int need, int rubies, int coins, int price) {
    if (clips + rubies / RubyPerClip < need || coins < price) return std::nullopt;
    return CharUpInfo{std::min(clips, need), clips < need ? RubyPerClip * (need - clips) : 0, price};
}

// Walks the types in a circle to the next one of the same side, passing over muscle. The walk ends
// on the starting type after a full round, so a character alone on its side leads back to itself.
CharType UIChar::Step(CharType from, CharGroupType side, int direction) {
    const DataChar& table = DataChar::Instance();
    int type = static_cast<int>(from);
    for (int tries = 0; tries < CharTypeCount; ++tries) {
        // Adding the count keeps the remainder from going negative: stepping back from 0 gives the
        // last type.
        type = (type + direction + CharTypeCount) % CharTypeCount;
        const CharType candidate = AllCharTypes[static_cast<size_t>(type)];
        if (candidate == CharType::muscle || table.GetGroupAndIndex(candidate).group != side) continue;
        return candidate;
    }
    return from;
}

Ref<MatchSkill> UIChar::Loadout() const {
    return Require<MatchSkill>();
}

void UIChar::Init() {
    CharText::Load();
    tf_charUp->object->SetActive(false);
    obj_talentDetailPanel->object->SetActive(false);
    tab3->SetActive(InGameConfig::Config().OpenTalent);
    bodyRows.NameRows("Body");
    childRows.NameRows("Skin");
    skillRows.NameRows("Skill");
    cells.NameRows("Cell");
    // A tap only moves the strip. OnStep then sees the new number and calls SetBodyLook, so
    // tapping and dragging share one path. Tiles of the second kind have no strip and apply their
    // look at once.
    bodyRows.Bind({this, [this](CharSkinRow&, int index) { drag_d0Body->SetToNum(index); }});
    childRows.Bind({this, [this](CharSkinRow&, int index) { SetSkinChildLook(index); }});
    // Finds the talent placed in the tapped cell; tapping the one already open sends -1, which
    // closes the detail.
    cells.Bind(&CharTalentCell::talent, {this, [this](CharTalentCell&, int cell) {
                                             for (int t = 0; t < std::ssize(list_talent); ++t) {
                                                 if (list_talent[t].cell != cell) continue;
                                                 SetTalentChacne(t == talentIndex ? -1 : t, true);
                                             }
                                         }});
    // The progression panel's badges count the characters that have no summoner skill.
    Loadout()->OnPlayerSkillChanged.Add(this, [this] {
        ResetPlayerSkillTint();
        if (const auto panel = Screens::Find<Panel_CharLevel>()) panel->SetTintList();
    });
    // Shown for the summoner-skill guide, the page hands it on once the skills are listed, once in its life.
    Loadout()->OnPlayerSkillListReady.Add(this, [this] {
        ResetPlayerSkillTint();
        const auto guides = UIBeginer::Instance();
        if (!cheakGuide || guidePlayerSkillInit || !guides || !guides->CheakGuideState(GuideMode::UsePlayerSkill))
            return;
        guides->GuideNext(GuideMode::UsePlayerSkill);
        guidePlayerSkillInit = true;
    });
    // Makes one cell per grid position, blank at first and reused for each character. SetDetail3
    // reaches them by row * GridColumns + column, so count and order must match the grid.
    cells.Fill(talentTemplate, GridRows * GridColumns, [](CharTalentCell& cell, int) {
        cell.talent->object->SetActive(false);
        cell.line->SetActive(false);
    });
}

// Sets the shared fields first, because the header, the loadout and the detail pages all read
// them. An invalid type returns before anything changes, leaving the present character on show.
void UIChar::ModuleShow(CharType type, bool isGuide) {
    if (type == CharType::no || !HasIndex(AllCharTypes, static_cast<int>(type))) return;
    charType = type;
    groupType = DataChar::Instance().GetGroup(type);
    cheakGuide = isGuide;
    const auto characters = Manager::Instance()->CharLevel();
    data_char = DataChar::Instance().GetCharInfoByType(type);
    pd_char = characters->GetCharLevelByCharType(type);
    pd_charClip = characters->GetCharClipByCharType(type);

    txt_name->SetText(data_char.name);
    obj_unlock->SetActive(!CharOwned());
    obj_rank->SetActive(CharOwned());
    if (!CharOwned()) ShowUnlock();
    if (CharOwned()) {
        img_rank->sprite = DataUI::Instance().GetCharLevelIcon(pd_char.gType, pd_char.level);
        // Levels are stored from 0 and shown from 1.
        txt_rank->SetLiteral(std::to_string(pd_char.level + 1) + CharText::Get().charLevelstring);
    }
    obj_loadout->SetActive(true);
    // The badge stays off until the loadout reports its skill list, when ResetPlayerSkillTint
    // decides anew.
    obj_playerSkillTint->SetActive(false);
    Loadout()->SetCharType(type, !CharOwned());

    SetDetail0();
    SetDetail1();
    SetDetail2();
    SetDetail3();
    // Comes after the detail pages are filled, since choosing the skin page applies a look from
    // the lists just rebuilt. Opening is left to the end, and skipped while browsing an open page.
    SetDetailChance(detailIndex);
    if (!IsOpen()) ModuleOpen(true);
}

// Holding 12 clips of 30 shows the 12 in red and no badge; from 30 on it turns green and the badge
// lights.
void UIChar::ShowUnlock() {
    const int owned = pd_charClip.num, needed = UnlockNeed(groupType);
    txt_unlockCount->SetText(
        Format("<color={0}>{1}</color>/{2}", owned < needed ? ShortColour : EnoughColour, owned, needed));
    img_unlockIcon->sprite = data_char.iconClip;
    obj_unlockTint->SetActive(owned >= needed);
}

// The badge asks the player to choose a summoner skill, so it needs an owned character, at least
// one row to choose from and none chosen, which a negative value signals.
void UIChar::ResetPlayerSkillTint() {
    const bool hasChoices = static_cast<bool>(Loadout()->playerSkillSlot->Row(0));
    const bool noneWorn = Manager::Instance()->CharLevel()->GetPlayerSkillByCharType(charType) < 0;
    obj_playerSkillTint->SetActive(CharOwned() && hasChoices && noneWorn);
}

void UIChar::OnOpen() {
    UIModule::OnOpen();
    if (const auto showroom = MatchChar::Instance()) showroom->SetChar(MatchChar::CharShowType::charT, true);
}

void UIChar::OnClose() {
    UIModule::OnClose();
    tf_charUp->object->SetActive(false);
    if (const auto showroom = MatchChar::Instance()) showroom->SetChar(MatchChar::CharShowType::charT, false);
}

void UIChar::OnStep() {
    if (!IsOpen() || list_d0Body.empty()) return;
    // Acts only when the strip's number changes. SetBodyLook stores it in d0BodyLook, which keeps
    // the work from being repeated on each step.
    if (drag_d0Body->numNow != d0BodyLook) SetBodyLook(drag_d0Body->numNow);
}

void UIChar::Btn_CharLast() {
    ModuleShow(Step(charType, groupType, -1), cheakGuide);
}

void UIChar::Btn_CharNext() {
    ModuleShow(Step(charType, groupType, 1), cheakGuide);
}

void UIChar::SetDetailChance(int index) {
    if (index < 0 || index >= Pages) return;
    // A tab that is switched off cannot be selected; Init hides the talent tab this way when the
    // configuration closes talents.
    if (!Tabs()[static_cast<size_t>(index)]->ActiveSelf()) return;
    detailIndex = index;
    for (int page = 0; page < Pages; ++page) {
        tabOn[static_cast<size_t>(page)]->SetActive(page == index);
        PagesOf()[static_cast<size_t>(page)]->SetActive(page == index);
    }
    // Applies the inner tab again, so the stand, the buttons and the new marks follow the skin
    // page only when it is in view.
    if (index == SkinPage) SetSkinChance(d0SkinIndex);
}

// ---- Unlocking with character clips. ----

void UIChar::Btn_Buy() {
    ButtonSound();
    // A negative levelUpNum means no purchase is possible and is refused with the same message as
    // a lack of clips.
    if (pd_charClip.num < pd_char.levelUpNum || pd_char.levelUpNum < 0) {
        Panel_Delay::Instance()->ShowDelayResult(CharText::Get().buyString[0]);
        return;
    }
    // The unlock costs coins too; a player with the clips is told what is missing.
    if (Manager::Instance()->GetCoin() < pd_char.levelUpPrice) {
        Panel_Delay::Instance()->ShowDelayResult(CharText::Get().buyString[3]);
        return;
    }
    CharBuyDelay();
}

void UIChar::CharBuyDelay() {
    // Type and prices are copied because pd_char may belong to another character by the time the
    // answer comes.
    const CharType type = pd_char.cType;
    // The price is later added with a minus sign, so a negative one would pay coins out; it is
    // raised to 0 here.
    const int spent = pd_char.levelUpNum, price = std::max(pd_char.levelUpPrice, 0);
    // Already owned: there is nothing to buy, so nothing waits.
    if (pd_char.level != PlayerData::PD_Char::Locked) return;
    const auto take = [this, type, spent, price](GoodsHelper::BudgetPtr, const std::string& answer) {
        const auto delay = Panel_Delay::Instance();
        if (answer != GoodsHelper::RET_OK) {
            const bool isShort = answer.find("not enough") != std::string::npos;
            return delay->ShowDelayResult(CharText::Get().buyString[isShort ? 0 : 2]);
        }
        const auto characters = Manager::Instance()->CharLevel();
        // Level 0 is the first owned rank, distinct from Locked. Level, clips and coins are all
        // updated before ModuleShow reads them again.
        characters->SetCharLevelUp(type, 0);
        characters->SetCharClipAdd(type, -spent);
        // The unlock's coins are the caller's to take, as a rank-up's are.
        Manager::Instance()->SetCoinAdd(-price, true);
        delay->ShowDelayResult1(Tr(Txt::skin_27));
        if (const auto skins = UISelection::Instance()->UI_Skin()) skins->SetCharUnLock(type);
        // Reloads the page only if the unlocked character is still the one on show; otherwise the
        // stored data is enough.
        if (type == charType) ModuleShow(type, cheakGuide);
    };
    GoodsHelper::Instance()->BuyBudget(CharText::BudgetOf(type, PlayerData::PD_Char::Locked),
                                       Busy<GoodsHelper::BudgetPtr, std::string>(btn_buy, {this, take}));
}

void UIChar::Btn_OpenSkins() {
    ButtonSound();
    if (const auto skins = UISelection::Instance()->UI_Skin()) skins->OpenFor(charType);
}
