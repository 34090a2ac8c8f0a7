#include "ui/lobby/skins/UISkin.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "engine/anim/Animation.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_Skin.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/widgets/UILayoutDrag.h"
#include "ui/lobby/UISelection.h"
#include "ui/match/controls/SkillTip.h"
#include "ui/rooms/match/MatchSkill.h"
#include "ui/rooms/match/UIMatch.h"
#include "ui/rooms/showroom/MatchChar.h"

DEFINE_COMPONENT(UISkin, Tg_GroupChance, SkinTypeChance, Btn_ListSkinOpen, Btn_SkinEquip, Btn_OpenPanelSkinBuy,
                 Btn_ClosePanelSkinBuy, Btn_SkinBuy, Btn_ClosePanelToShop, Btn_ToShopRmb)

using PlayerData::Manager;

namespace {

constexpr int WeaponText = 6, FootText = 14, LockedCharText = 24;
constexpr int OpenListText = 18, CloseListText = 20;
constexpr float PickPause = 0.5f;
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

void UISkin::MarkChosen(Ref<SceneObject> row, bool isChosen) {
    row->Child("Back/Light")->SetActive(isChosen);
    if (isChosen) row->Child<Animation>("Back")->Play();
}

void UISkin::Init() {
    DataSkin::Instance().Init();
    const Ref<SceneObject> rowTemplate = Show()->Child("ListChar/List/Move/Char");
    for (const CharType type : AllCharTypes) {
        const Ref<SceneObject> row = list_char.emplace_back(UISelection::CreateToChildZero(rowTemplate));
        row->name = Format("Char_{0}", EnumName(type));
        row->Child<Button>("Back")->onClick.Add(this, [this, type] { Tg_CharChance(type); });
        row->Child("Back")->GetOrAdd<SkillTip>()->tip = Show()->Child("Tip");
        ShowCharRow(type);
        if (DataUI::Instance().CheakCharIsNew(static_cast<int>(type))) {
            row->Child("Back/New")->SetActive(true);
            row->SetAsFirstSibling();
        }
    }
    Manager::Instance()->CharLevel()->OnCharUnLock.Add(this, &UISkin::SetCharUnLock);
    UISelection::Instance()->UI_Match()->OnMatchReset.Add(this, [this] {
        if (IsPicker()) Show()->SetActive(false);
    });
}

void UISkin::ShowCharRow(CharType type) {
    const DataChar::CharInfoOut character = DataChar::Instance().GetCharInfoByType(type);
    const Ref<SceneObject> card = list_char.at(static_cast<size_t>(type))->Child("Back");
    const bool isOwned = Owns(type);
    card->Child<Image>("Icon")->sprite = isOwned ? character.icon : character.iconLock;
    card->Child<Text>("Name")->SetText(character.name);
    card->Child("LockBack")->SetActive(!isOwned);
    card->Child("Unlock")->SetActive(!isOwned && IsPicker());
    card->Require<SkillTip>()->SetText(Format("<b>{0}</b>\n{1}", Text::Escape(character.name), SkillsOf(type)));
}

void UISkin::SkinOpen() {
    Show()->SetActive(true);
    Show()->Child("SkinInfo")->SetActive(!IsPicker());
    Show()->Child("ListChar/GroupType")->SetActive(!IsPicker());
    Show()->Child("ListSkin/Btn_OpenSkin")->SetActive(IsPicker());
    for (const CharType type : AllCharTypes) ShowCharRow(type);
    SetListSkinOpen(!IsPicker());
    GroupTypeChance(gType);
}

void UISkin::OpenFor(CharType type) {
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
    gType = group;
    const bool isHunter = group == CharGroupType::lm;
    Show()->Child("ListChar/GroupType/Group0/On")->SetActive(isHunter);
    Show()->Child("ListChar/GroupType/Group1/On")->SetActive(!isHunter);
    Show()
        ->Child<Text>("ListSkin/Sheet/SkinType/Skin1/Text")
        ->SetText(Lang(LangGroup::skin, isHunter ? WeaponText : FootText));

    const DataChar& table = DataChar::Instance();
    for (const CharType type : AllCharTypes)
        list_char.at(static_cast<size_t>(type))->SetActive(table.GetGroup(type) == group);
    Show()->Child<UILayoutDrag>("ListChar/List")->Init(table.GetCharNumInGroup(group), 0, 0);
    CharTypeChance(IsPicker() ? table.GetCharType(group, 0) : CurrentChar());
}

void UISkin::Tg_CharChance(CharType type) {
    if (IsRoutineRunning(PickRoutine)) return;
    CharTypeChance(type);
    if (!IsPicker()) return;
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
    for (const CharType type : AllCharTypes) MarkChosen(list_char.at(static_cast<size_t>(type)), type == charOne);
    (gType == CharGroupType::lm ? lmType : ckType) = charOne;
    Show()->Child<Text>("ListSkin/Sheet/CharName")->SetText(DataChar::Instance().GetCharInfoByType(charOne).name);
    skinLook = Owns(charOne) ? Manager::Instance()->Skin()->GetSkinUseByChar(charOne)
                             : DataSkin::Instance().GetSkinDefult(charOne);
    SkinTypeChance(0);
}

void UISkin::SetCharUnLock(CharType type) {
    if (!HasIndex(list_char, static_cast<int>(type))) return;
    ShowCharRow(type);
    const bool isListed = DataChar::Instance().GetGroup(type) == gType;
    if (isListed && UISelection::Instance()->UI_Match()->IsOpen()) CharTypeChance(type);
}

void UISkin::Btn_ListSkinOpen() {
    if (!Owns(CurrentChar())) return Panel_Delay::Instance()->ShowDelayResult(Lang(LangGroup::skin, LockedCharText));
    SetListSkinOpen(!listSkinIsOpen);
}

void UISkin::SetListSkinOpen(bool isOpen) {
    const Ref<SceneObject> list = Show()->Child("ListSkin");
    listSkinIsOpen = isOpen;
    list->Child("Sheet")->SetActive(isOpen);
    list->Child<Text>("Btn_OpenSkin/Text")->SetText(Lang(LangGroup::publicT, isOpen ? CloseListText : OpenListText));
    list->Child<Image>("Btn_OpenSkin/Image")->sprite = spr_openSkin.at(isOpen);
    if (!IsPicker()) return;

    // The open list covers the line-up's name plates; otherwise the loadout's lists cover the characters.
    const auto match = UISelection::Instance()->UI_Match();
    match->powerAndPlayerSkill->ShowRoot(!isOpen);
    const int matchPlace = match->object->SiblingIndex();
    if (isOpen == (object->SiblingIndex() < matchPlace)) object->SetSiblingIndex(matchPlace);
}
