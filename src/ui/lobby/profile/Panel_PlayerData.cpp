/*
 * Fills the player's profile and runs its four tabs, above all the road of summoner levels. Init
 * builds one row per level and caches that level's rewards. Each opening shows the card at once,
 * then asks for the level record, whose answer sets the experience bar and each row's state
 * through ResetLevelUp. Choosing a row goes through SetLevelListReal, which keeps levelNum in
 * range and redraws the detail. A claim sends that level's number, and TakeClaim feeds the
 * returned record back into ResetLevelUp. Levels count from 0 in the code and from 1 on the
 * screen.
 */
#include "ui/lobby/profile/Panel_PlayerData.h"

#include "data/config/InGameConfig.h"
#include "data/guide/DataBeginer.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "ui/lobby/season/SeasonWidgets.h"

#include <algorithm>

#include "data/books/SummonerLevel.h"
#include "data/records/UserLevelExtension.h"
#include "data/records/UserSkillExtension.h"
#include "data/tables/DataSkin.h"
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "data/text/TextKeys.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_UserSumSkill.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/widgets/UILayoutDrag.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/profile/Panel_Option.h"
#include "ui/lobby/profile/Panel_PDPickers.h"
#include "ui/lobby/profile/Panel_PlayerName.h"

DEFINE_COMPONENT(LevelRow)
DEFINE_SCREEN(Panel_PlayerData, Tg_Title, Btn_OpenName, Btn_OpenAvatar, Btn_OpenSex, Btn_GetLevelReward)

using PlayerData::Manager;
using PlayerData::PD_UserSumLevel;

namespace {

// These numbers are both the `type` given to Tg_Title and the index into tabOn, so a new order
// here must match both.
constexpr int Tabs = 4, CardTab = 0, RoadTab = 1, OptionTab = 2, SeasonsTab = 3;
constexpr float RowHeight = 80;

// A level without info gives an empty list, which callers treat as a level without a reward.
std::vector<BoxClipInfo> RewardsOf(int level) {
    const auto* info = PD_UserSumLevel::Instance()->GetLevelInfo(level);
    return info ? UserLevelExtension::GetRewardsList(*info) : std::vector<BoxClipInfo>{};
}

// A summoner skill shows its tree, with its description as the detail; a tree that the book does not know shows
// nothing.
DataUI::ClipInfo Describe(const BoxClipInfo& reward) {
    // Other kinds of reward have a ready description in DataUI; only a summoner skill depends on
    // what the player has learned, so its tree is looked up with the user's data.
    if (reward.type != BoxClipInfo::SummonerSkill) return DataUI::Instance().GetClipUIInfo(reward);
    try {
        const auto& skills = PlayerData::PD_UserSumSkill::Instance()->UserData();
        const SkillTreeDetailInfo tree = UserSkillExtension::GetSkillTreeDetailInfo(skills, reward.id);
        return {tree.icon, tree.name, tree.des};
    } catch (const std::out_of_range&) {
        return {};
    }
}

}  // namespace

// With record.level 2 and gotRewards {0, 1}, level 1 is claimed, level 2 claimable and level 3
// locked. A reached level that has no reward also comes out claimable, so callers must check the
// reward list as well.
int Panel_PlayerData::StateOf(const Record& record, int level) {
    if (level > record.level) return locked;
    return std::ranges::find(record.gotRewards, level) != record.gotRewards.end() ? claimed : claimable;
}

bool Panel_PlayerData::HasRewardToClaim(const Record& record) {
    // No badge leads to a road that has not opened yet.
    if (!DataBeginer::Instance().IsGamePartOpen(DataBeginer::GamePart::playerRead, record.level)) return false;
    // The record's level may lie past the end of the road, so the search stops at the last level:
    // with 30 levels and a record at 35, it looks at 0 to 29.
    const int top = std::min(record.level, SummonerLevel::maxLevel() - 1);
    for (int level = 0; level <= top; ++level) {
        if (StateOf(record, level) == claimable && !RewardsOf(level).empty()) return true;
    }
    return false;
}

// Runs before the first opening: TitleChance uses `option` without a check, and ResetLevelUp
// expects a row for each entry of list_levelUp.
void Panel_PlayerData::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    option = object->Require<Panel_Option>();
    const auto manager = Manager::Instance();
    // The same three handlers also fill the card in ResetUser, so a change made in a picker or the
    // name dialog shows here without a reload.
    manager->OnPlayerAvatarChance.Add(this, &Panel_PlayerData::PD_OnPlayerAvatarChance);
    manager->OnPlayerNameChance.Add(this, &Panel_PlayerData::PD_OnPlayerNameChance);
    manager->OnPlayerSexChance.Add(this, &Panel_PlayerData::PD_OnPlayerSexChance);
    rows.NameRows("Level");
    // The index of a pressed row is its level, counted from 0, so it can go to SetLevelListReal as
    // it is.
    rows.Bind({this, [this](LevelRow&, int index) { SetLevelListReal(index); }});
    BuildRows();
}

void Panel_PlayerData::OnOpen() {
    // Asked at each opening, because a grant may have been used and a video may have become ready
    // since the last one.
    btn_name->object->SetActive(Panel_PlayerName::CanRename());
    ResetPanel();
}

// The user comes first: if the record is answered within that call and the road is closed,
// titleType has already moved to the card when the tab is drawn.
void Panel_PlayerData::ResetPanel() {
    ResetUser();
    TitleChance(titleType);
}

void Panel_PlayerData::ResetUser() {
    const auto manager = Manager::Instance();
    // Calls the change handlers with the present values, so that the first fill and later changes
    // take one path.
    PD_OnPlayerAvatarChance(manager->GetPlayerAvatar());
    PD_OnPlayerNameChance(manager->GetPlayerName());
    PD_OnPlayerSexChance(manager->GetPlayerSex());
    const bool hasSeasons = InGameConfig::Config().seasonEnable;
    division->object->SetActive(hasSeasons);
    if (hasSeasons) division->Refresh(PlayerData::PD_UserSeasonData::Instance()->PlayerUDI());
    const auto show = [this](const Record& record, const std::string& answer) {
        // A failed load leaves the level, the bar and the rows as they were.
        if (answer != PlayerData::Result::Ok) return;
        // The level road opens with the player's level, as the lobby's other features do.
        const bool roadOpen = DataBeginer::Instance().IsGamePartOpen(DataBeginer::GamePart::playerRead, record.level);
        tab1->SetActive(roadOpen);
        // The tab has just been hidden, so a player still on its page would have no lit tab to
        // match it.
        if (!roadOpen && titleType == RoadTab) TitleChance(CardTab);
        txt_level->SetLiteral(std::to_string(record.level + 1));
        const auto* level = PD_UserSumLevel::Instance()->GetLevelInfo(record.level);
        // The last level, a level without info and one that asks for no experience all count as
        // the top. This also keeps the null pointer and a division by zero out of the lines below.
        const bool atTop = record.level >= SummonerLevel::maxLevel() - 1 || !level || level->upgradeExp <= 0;
        txt_exp->SetLiteral(atTop ? Tr(Txt::selection_99)
                                  : std::to_string(record.exp) + "/" + std::to_string(level->upgradeExp));
        // With 30 of 120 experience the bar is filled to 0.25; more than the level asks for stops
        // at 1.
        img_exp->fillAmount = atTop ? 0 : std::clamp(float(record.exp) / float(level->upgradeExp), 0.f, 1.f);
        ResetLevelUp(record);
    };
    PD_UserSumLevel::Instance()->LoadUserData({this, show}, false);
}

// Makes only what stays the same for each level: number, picture and caption. Locks, tints and
// state icons depend on the record and are set in ResetLevelUp.
void Panel_PlayerData::BuildRows() {
    const int count = SummonerLevel::maxLevel();
    // list_levelUp and the rows share one index, the level, and must keep the same length.
    list_levelUp.assign(count, {});
    for (int level = 0; level < count; ++level) list_levelUp[level].reward = RewardsOf(level);
    rows.Fill(rowTemplate, count, [&](LevelRow& row, int index) {
        row.txt_level->SetLiteral(std::to_string(index + 1));
        // The line leads on to the next level, so the last row has none.
        row.line->SetActive(index < count - 1);
        const auto& reward = list_levelUp[index].reward;
        row.reward->SetActive(!reward.empty());
        if (reward.empty()) return;
        // The row pictures just the first reward of the list, though a claim adds the whole list.
        const DataUI::ClipInfo clip = Describe(reward.front());
        const bool isSkill = reward.front().type == BoxClipInfo::SummonerSkill;
        row.rewardIcon->sprite = clip.spr;
        row.rewardBack->SetActive(isSkill);
        row.rewardText->color = isSkill ? Color{0, 1, 1} : Color{1, 1, 1};
        // A skill gets a fixed caption, a currency its amount, and other rewards their title.
        row.rewardText->SetLiteral(isSkill                                        ? Tr(Txt::selection_110)
                                   : reward.front().type == BoxClipInfo::Currency ? clip.num
                                                                                  : clip.title);
    });
    roadDrag->Init(count, 0, RowHeight);
}

void Panel_PlayerData::ResetLevelUp(const Record& record) {
    // Set before the end of this method, where it is the level shown if none has been chosen yet.
    levelNow = record.level;
    for (int index = 0; index < std::ssize(list_levelUp); ++index) {
        const int state = StateOf(record, index);
        // The detail and the claim button read this stored state and not the record, so each new
        // record has to pass through here.
        list_levelUp[index].rewardGetState = state;
        const Ref<LevelRow> row = rows.At(index);
        row->lock->SetActive(state == locked);
        // StateOf calls a reached level without a reward claimable, and the second check keeps the
        // tint off it.
        row->tint->SetActive(state == claimable && !list_levelUp[index].reward.empty());
        row->icon->sprite = DataUI::Instance().GetLevelUpSpr(state);
    }
    SetUserDataTint(HasRewardToClaim(record));
    // On another tab the redraw can wait, since TitleChance does it when the road is shown.
    if (titleType == RoadTab) SetLevelListReal(levelNum < 0 ? levelNow : levelNum);
}

void Panel_PlayerData::Tg_Title(int type) {
    ButtonSound();
    TitleChance(type);
}

void Panel_PlayerData::TitleChance(int type) {
    // An unknown tab is ignored and the present one stays.
    if (type < 0 || type >= Tabs) return;
    titleType = type;
    for (int index = 0; index < Tabs; ++index) tabOn[static_cast<size_t>(index)]->SetActive(index == type);
    pageCard->SetActive(type == CardTab);
    pageRoad->SetActive(type == RoadTab);
    pageSeasons->SetActive(type == SeasonsTab);  // Its list is made again each time it shows.
    option->ShowOption(type == OptionTab);
    if (type == OptionTab) option->OpenInit();
    // levelNum is -1 until a level has been shown, so the road starts at the player's own level
    // and later returns to the last one chosen.
    if (type == RoadTab) SetLevelListReal(levelNum < 0 ? levelNow : levelNum);
}

void Panel_PlayerData::SetLevelListReal(int level) {
    if (list_levelUp.empty()) return;
    // A road of 30 levels takes 35 as 29 and -1 as 0, which lets SetLevelRewardInfo index the list
    // without a check.
    levelNum = std::clamp(level, 0, static_cast<int>(list_levelUp.size()) - 1);
    for (int index = 0; index < rows.Count(); ++index) rows.At(index)->selected->SetActive(index == levelNum);
    // The drag gets the number written on the row, so level 0 is passed as 1.
    roadDrag->SetToNum(levelNum + 1);
    SetLevelRewardInfo();
}

void Panel_PlayerData::SetLevelRewardInfo() {
    const LevelUpInfo& info = list_levelUp[levelNum];
    // Comes before the state is looked at, because a reached level with no reward is still marked
    // claimable and must not show the button.
    if (info.reward.empty()) {
        img_detail->object->SetActive(false);
        txt_detailTitle->object->SetActive(false);
        txt_levelNeed->object->SetActive(true);
        txt_levelNeed->SetText(Tr(Txt::selection_109));
        btn_getReward->object->SetActive(false);
        return;
    }
    const DataUI::ClipInfo clip = Describe(info.reward.front());
    img_detail->object->SetActive(true);
    img_detail->sprite = clip.spr;
    txt_detailTitle->object->SetActive(true);
    const int kind = info.reward.front().type;
    // These kinds get their count on a second line under a label, while a currency has its amount
    // beside the title.
    const bool counted = kind == BoxClipInfo::PowerClip || kind == BoxClipInfo::CharacterPiece;
    txt_detailTitle->SetLiteral(kind == BoxClipInfo::Currency ? clip.title + "  " + clip.num
                                : counted ? clip.title + "\n" + Tr(Txt::selection_105) + ": " + clip.num
                                : kind == BoxClipInfo::SummonerSkill ? clip.title + "\n" + clip.num
                                                                     : clip.title);
    // A claimable level has no text of its own, as the label is hidden just below.
    switch (info.rewardGetState) {
        case locked: txt_levelNeed->SetText(Format(Tr(Txt::selection_106), levelNum + 1)); break;
        case claimed: txt_levelNeed->SetText(Tr(Txt::selection_108)); break;
        default: break;
    }
    txt_levelNeed->object->SetActive(info.rewardGetState != claimable);
    // A locked level keeps the button in view but not pressable; a claimed one loses it.
    btn_getReward->object->SetActive(info.rewardGetState != claimed);
    btn_getReward->interactable = info.rewardGetState == claimable;
}

void Panel_PlayerData::SetUserDataTint(bool showTint) {
    haveRewardByGet = showTint;
    roadTint->SetActive(showTint);
}

void Panel_PlayerData::Btn_OpenName() {
    ButtonSound();
    Screens::Get<Panel_PlayerName>()->PanelShow(false);
}

void Panel_PlayerData::Btn_OpenAvatar() {
    ButtonSound();
    object->Require<Panel_PDAvatar>()->PanelShow();
}

void Panel_PlayerData::Btn_OpenSex() {
    ButtonSound();
    object->Require<Panel_PDSex>()->PanelShow();
}

void Panel_PlayerData::Btn_GetLevelReward() {
    if (levelNum < 0 || levelNum >= std::ssize(list_levelUp)) return;
    // TakeClaim reads the first reward of this level, so an empty list must be stopped here.
    if (list_levelUp[levelNum].rewardGetState != claimable || list_levelUp[levelNum].reward.empty()) return;
    ButtonSound();
    // Copied, because the player may choose another row before the answer comes, and the reward
    // must still be that of the level asked for.
    const int level = levelNum;
    const auto take = [this, level](int, const Record& record, const std::string& answer) {
        TakeClaim(level, record, answer);
    };
    PD_UserSumLevel::Instance()->GetReward(level, Busy<int, const Record&, std::string>(btn_getReward, {this, take}));
}

void Panel_PlayerData::TakeClaim(int level, const Record& record, const std::string& answer) {
    // Nothing has been changed yet, so after a failure the level stays claimable and can be tried
    // again.
    if (answer != PlayerData::Result::Ok) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::selection_112));
    Manager::Instance()->LocalDataAdd(list_levelUp[level].reward);
    // The answer brings the new record, so the rows, the badge and the detail are redrawn without
    // another load.
    ResetLevelUp(record);
    // The claim is complete without the lobby; only the home screen's marks depend on it.
    if (const auto lobby = UISelection::Instance()) {
        const auto home = lobby->UI_PlayerMain();
        home->ResetUserDataTint();
        // A learned summoner skill is one that the owned characters of its side may now want.
        if (list_levelUp[level].reward.front().type == BoxClipInfo::SummonerSkill) home->SetCharLevelTint();
    }
    Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::selection_111));
}

void Panel_PlayerData::PD_OnPlayerAvatarChance(int avatar) {
    // A player's avatar is the id of a body skin, so its picture comes from the skin table.
    img_avatar->sprite = DataSkin::Instance().GetSkinUIInfo(SkinType::body, avatar).icon;
}

void Panel_PlayerData::PD_OnPlayerNameChance(const std::string& name) {
    txt_name->SetLiteral(name);
}

void Panel_PlayerData::PD_OnPlayerSexChance(int sex) {
    const DataUI::SexInfo& info = DataUI::Instance().GetSexInfoByType(sex);
    img_sex->sprite = info.icon;
    img_sex->color = info.color;
}

void Panel_PlayerData::Control_ExitShow() {
    // While the language question is open, the back key closes only that and the profile stays.
    // `option` is empty until Init has run.
    if (option && option->langPanel->ActiveSelf()) return option->Btn_CloseLangPanel();
    UIPanel::Control_ExitShow();
}
