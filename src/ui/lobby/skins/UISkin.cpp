/*
 * Runs the character and skin lists in two modes, told apart by IsPicker(). SkinOpen lays the
 * screen out for the mode and ends in GroupTypeChance, which shows one side's rows and hands a
 * character to CharTypeChance; that marks the row, remembers the choice for the side, takes the
 * skins to look at and resets the skin tab. A tap comes through Tg_CharChance, which in a
 * character select also tells the match module and holds off further taps for a moment. Rows are
 * looked up by CharType value, so Init has to run before the screen is opened.
 */
#include "ui/lobby/skins/UISkin.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "data/text/TextKeys.h"
#include "engine/anim/Animation.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_Skin.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/widgets/UILayoutDrag.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/skins/UISkinDrag.h"
#include "ui/match/controls/SkillTip.h"
#include "ui/rooms/match/MatchSkill.h"
#include "ui/rooms/match/UIMatch.h"
#include "ui/rooms/showroom/MatchChar.h"

DEFINE_COMPONENT(SkinCard)
DEFINE_COMPONENT(SkinCharRow)
DEFINE_COMPONENT(SkinListRow)
DEFINE_SCREEN(UISkin, Tg_GroupChance, SkinTypeChance, Btn_ListSkinOpen, Btn_SkinEquip, Btn_OpenPanelSkinBuy,
              Btn_ClosePanelSkinBuy, Btn_SkinBuy, Btn_ClosePanelToShop, Btn_ToShopRmb)

using PlayerData::Manager;

namespace {

constexpr float PickPause = 0.5f;
// The key under which Tg_CharChance both starts the pause and tests for it; with two different
// keys no tap would be held back.
constexpr const char* PickRoutine = "TgCharDelay";

}  // namespace

// Each of its skills, named and explained.
std::string UISkin::SkillsOf(CharType type) {
    std::vector<std::string> lines;
    for (const DataSkill::SkillInfo& skill : DataChar::Instance().GetCharSkillByType(type))
        lines.push_back(SkillTip::Line(Lang(LangGroup::charT, skill.name), Lang(LangGroup::charT, skill.info)));
    return Join(lines, "\n");
}

bool UISkin::Owns(CharType type) {
    return Manager::Instance()->CharLevel()->GetCharLevelByCharType(type).level != PlayerData::PD_Char::Locked;
}

void UISkin::MarkChosen(SkinCard& row, bool isChosen) {
    row.light->SetActive(isChosen);
    if (isChosen) row.picked->Play();
}

void UISkin::Init() {
    DataSkin::Instance().Init();
    // A row's index and its CharType value must be the same number: taps map the index through
    // AllCharTypes, while other code calls At() with the cast type.
    list_char.Bind(&SkinCharRow::back, {this, [this](SkinCharRow&, int index) { Tg_CharChance(AllCharTypes[index]); }});
    skinRows.Bind(&SkinListRow::back, {this, [this](SkinListRow&, int index) {
                                           if (HasIndex(list_skin, index)) SkinLookChance(list_skin[index].id);
                                       }});
    skinList->Init(this);
    list_char.Fill(charTemplate, CharTypeCount, [this](SkinCharRow& row, int index) {
        const CharType type = AllCharTypes[index];
        row.object->name = Format("Char_{0}", EnumName(type));
        row.skillTip->tip = tip;
    });
    for (const CharType type : AllCharTypes) {
        ShowCharRow(type);
        if (!DataUI::Instance().CheakCharIsNew(static_cast<int>(type))) continue;
        const Ref<SkinCharRow> row = list_char.At(static_cast<int>(type));
        row->isNew->SetActive(true);
        // Only the place on screen changes; later code still finds this row by its type.
        row->object->SetAsFirstSibling();
    }
    Manager::Instance()->CharLevel()->OnCharUnLock.Add(this, &UISkin::SetCharUnLock);
    // A match reset puts away the picker, but leaves the screen alone while it is open as a page.
    UISelection::Instance()->UI_Match()->OnMatchReset.Add(this, [this] {
        if (IsPicker()) Show()->SetActive(false);
    });
}

void UISkin::ShowCharRow(CharType type) {
    const DataChar::CharInfoOut character = DataChar::Instance().GetCharInfoByType(type);
    SkinCharRow& card = *list_char.At(static_cast<int>(type));
    const bool isOwned = Owns(type);
    card.icon->sprite = isOwned ? character.icon : character.iconLock;
    card.txt_name->SetText(character.name);
    card.lockBack->SetActive(!isOwned);
    card.unlock->SetActive(!isOwned && IsPicker());
    // Only the name is escaped, as the bold tags around it must still work as markup.
    card.skillTip->SetText(Format("<b>{0}</b>\n{1}", Text::Escape(character.name), SkillsOf(type)));
}

void UISkin::SkinOpen() {
    Show()->SetActive(true);
    skinInfo->SetActive(!IsPicker());
    groupTabs->SetActive(!IsPicker());
    btn_openSkin->SetActive(IsPicker());
    // Repainted at each opening, because the unlock mark depends on the mode and ownership may
    // have changed since.
    for (const CharType type : AllCharTypes) ShowCharRow(type);
    SetListSkinOpen(!IsPicker());
    GroupTypeChance(gType);
}

void UISkin::OpenFor(CharType type) {
    // Mode, side and character are set before the page opens: SkinOpen lays out by the mode, and
    // GroupTypeChance then reads the character back through CurrentChar().
    showMode = ShowMode::skin;
    gType = DataChar::Instance().GetGroup(type);
    (gType == CharGroupType::lm ? lmType : ckType) = type;
    ModuleOpen(true);
}

void UISkin::OnOpen() {
    UIModule::OnOpen();
    SkinOpen();
    if (const auto showroom = UISelection::Instance()->CharShowScript())
        showroom->SetChar(MatchChar::CharShowType::charT, true);
}

// The character select finds it as it left it.
void UISkin::OnClose() {
    UIModule::OnClose();
    showMode = ShowMode::match;
    if (const auto showroom = UISelection::Instance()->CharShowScript())
        showroom->SetChar(MatchChar::CharShowType::charT, false);
}

void UISkin::Tg_GroupChance(int group) {
    GroupTypeChance(static_cast<CharGroupType>(group));
}

void UISkin::GroupTypeChance(CharGroupType group) {
    // Comes first, since CurrentChar() and CharTypeChance both choose between lmType and ckType by
    // it.
    gType = group;
    const bool isHunter = group == CharGroupType::lm;
    group0On->SetActive(isHunter);
    group1On->SetActive(!isHunter);
    txt_skin1->SetText(isHunter ? Tr(Txt::skin_6) : Tr(Txt::skin_14));

    const DataChar& table = DataChar::Instance();
    for (const CharType type : AllCharTypes)
        list_char.At(static_cast<int>(type))->object->SetActive(table.GetGroup(type) == group);
    // The other side's rows are hidden, so the drag range counts this group alone.
    charList->Init(table.GetCharNumInGroup(group), 0, 0);
    // A picker starts at the group's first character; the page returns to the side's last choice,
    // which is how OpenFor gets its character shown.
    CharTypeChance(IsPicker() ? table.GetCharType(group, 0) : CurrentChar());
}

void UISkin::Tg_CharChance(CharType type) {
    if (IsRoutineRunning(PickRoutine)) return;
    CharTypeChance(type);
    if (!IsPicker()) return;
    // The second argument is true for a character the player doesn't own, which is how a trial
    // pick is told apart.
    UISelection::Instance()->UI_Match()->Tg_CType(type, !Owns(type));
    // A character that is only on trial has no skins to choose from.
    if (listSkinIsOpen) SetListSkinOpen(Owns(type));
    StartRoutine(PickRoutine, TgCharDelay());
}

// Every pick goes to all the players, so none is taken while this runs.
Routine UISkin::TgCharDelay() {
    co_await Seconds{PickPause};
}

void UISkin::CharTypeChance(CharType charOne) {
    for (const CharType type : AllCharTypes) MarkChosen(*list_char.At(static_cast<int>(type)), type == charOne);
    (gType == CharGroupType::lm ? lmType : ckType) = charOne;
    txt_charName->SetText(DataChar::Instance().GetCharInfoByType(charOne).name);
    // An owned character starts from the skins it wears, a locked one from its defaults.
    skinLook = Owns(charOne) ? Manager::Instance()->Skin()->GetSkinUseByChar(charOne)
                             : DataSkin::Instance().GetSkinDefult(charOne);
    SkinTypeChance(0);
}

void UISkin::SetCharUnLock(CharType type) {
    // The unlock event may name a character that has no row here.
    if (!list_char.At(static_cast<int>(type))) return;
    ShowCharRow(type);
    const bool isListed = DataChar::Instance().GetGroup(type) == gType;
    // Choosing again swaps the default skins for the worn ones now that the character is owned. It
    // skips Tg_CharChance, so nothing is sent to the match module.
    if (isListed && UISelection::Instance()->UI_Match()->IsOpen()) CharTypeChance(type);
}

void UISkin::Btn_ListSkinOpen() {
    if (!Owns(CurrentChar())) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::skin_24));
    SetListSkinOpen(!listSkinIsOpen);
}

bool UISkin::CloseSkinList() {
    // The open flag can outlast the sheet's visibility when a parent is hidden, so both are
    // checked; false tells the caller that nothing was closed.
    if (!IsPicker() || !listSkinIsOpen || !sheet->ActiveInHierarchy()) return false;
    SetListSkinOpen(false);
    return true;
}

void UISkin::SetListSkinOpen(bool isOpen) {
    listSkinIsOpen = isOpen;
    sheet->SetActive(isOpen);
    txt_openSkin->SetText(isOpen ? Tr(Txt::publicT_20) : Tr(Txt::publicT_18));
    // The flag serves as the index: 0 is the closed sprite, 1 the open one.
    img_openSkin->sprite = spr_openSkin.at(isOpen);
    if (!IsPicker()) return;

    // The open list covers the line-up's name plates; otherwise the loadout's lists cover the characters.
    const auto match = UISelection::Instance()->UI_Match();
    match->powerAndPlayerSkill->ShowRoot(!isOpen);
    const int matchPlace = match->object->SiblingIndex();
    // Moves only when the order is wrong. Opening at place 2 with the match module at 3 takes
    // place 3, which puts this screen after it; opening again at that point changes nothing.
    // Without the test a repeated call would swap the two back.
    if (isOpen == (object->SiblingIndex() < matchPlace)) object->SetSiblingIndex(matchPlace);
}
