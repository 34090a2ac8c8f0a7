/*
 * Fills a lobby panel with three pages of rows for one of two character sides at a time:
 * characters, power clips and summoner skill trees. Init fixes the lists and binds the row
 * buttons; the Reset methods then read the player's data, keep what belongs to gType, and write
 * both the rows and the shown vectors through which a pressed row finds what it stands for. Two of
 * those passes also set the upgrade flags of both sides, so they have to run before ShowTints
 * turns the flags into badges. Upgrades go out as requests, and a good answer runs the matching
 * Reset and SetTintList again. Skill trees arrive through a load callback, and playerSkillInit
 * holds back what depends on them until then.
 */
#include "ui/lobby/character/Panel_CharLevel.h"

#include "playerdata/GuideHelper.h"
#include "ui/lobby/guide/UIBeginer.h"

#include "data/books/UserSumSkill.h"
#include "data/records/UserSkillExtension.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataSkin.h"
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "data/text/TextKey.h"
#include "data/text/TextKeys.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/progress/PD_UserSumSkill.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/widgets/UILayoutDrag.h"
#include "ui/framework/widgets/UILevelStar.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/character/UIChar.h"
#include "ui/lobby/home/UIPlayerMain.h"

DEFINE_SCREEN(Panel_CharLevel, Tg_Title, Tg_Info)
DEFINE_COMPONENT(CharLevelRow)
DEFINE_COMPONENT(PowerClipRow)
DEFINE_COMPONENT(PlayerSkillRow)

using PlayerData::Manager;

namespace {

const Color Red = Color::Parse("#ff5a5a");
const Color White = Color::Parse("#ffffff");
// Both upgrade requests wait under this limit, each with a timeOut callback that tells the player
// it failed.
constexpr float UpgradeTimeOut = 15;

// Null while there is no lobby, so test the result before use.
Ref<UIChar> CharScreen() {
    const auto lobby = UISelection::Instance();
    return lobby ? lobby->UI_Char() : nullptr;
}

}  // namespace

std::string Panel_CharLevel::SideTitle(CharGroupType side) {
    return side == CharGroupType::lm ? Tr(Txt::charT_56) : Tr(Txt::charT_57);
}

void Panel_CharLevel::Init(Ref<SceneObject> tf_parent) {
    UIPanel::Init(tf_parent);
    const DataUI& ui = DataUI::Instance();
    for (const CharType type : AllCharTypes) {
        const bool isNew = ui.CheakCharIsNew(static_cast<int>(type));
        // New types go in at the front one by one, so among themselves they end up in reverse:
        // with A, B, C, D of which B and D are new, the list becomes D, B, A, C. The cast to void
        // gives both branches the same type, since push_back returns nothing.
        isNew ? (void)list_char.insert(list_char.begin(), type) : list_char.push_back(type);
    }
    for (const DataItem::PowerClipInfo& clip : DataItem::Instance().GetAllPowerClip())
        list_powerClip.push_back(clip.id);
    charRows.NameRows("Char");
    clipRows.NameRows("PowerClip");
    skillRows.NameRows("PlayerSkill");
    // The press looks shownChars up anew, so the rows can be refilled for another side without
    // binding them again.
    charRows.Bind({this, [this](CharLevelRow&, int index) { CharChance(shownChars.at(index), false); }});
    clipRows.Bind(&PowerClipRow::btn_up,
                  {this, [this](PowerClipRow&, int index) { UpPowerClipOne(shownClips.at(index)); }});
    // A row leads to its tree in two steps, as shownSkills holds positions in list_playerSkill.
    // With sides lm, ck, lm, ck and ck shown, shownSkills is {1, 3}, so row 1 means tree 3. The
    // request needs the tree's id, and the payment afterwards its position.
    skillRows.Bind(&PlayerSkillRow::btn_up, {this, [this](PlayerSkillRow&, int index) {
                                                 const int tree = shownSkills.at(index);
                                                 UpPlayerSkillOne(list_playerSkill.at(tree).id, tree);
                                             }});
    BuildPlayerSkills();
    // The flags are the home screen's badge before the panel is ever opened.
    ResetAllPowerClip();
    // While the trees are not loaded this only clears the flags and the rows; the load's callback
    // calls it again.
    ResetAllPlayerSkill();
}

void Panel_CharLevel::BuildPlayerSkills() {
    playerSkillInit = false;
    const auto build = [this](const PlayerData::PD_UserSumSkill::Record&) {
        // Emptied first, so that a second answer replaces the trees instead of doubling them.
        list_playerSkill.clear();
        for (const auto& [treeId, tree] : SummonerSkill::UserSumSkill::skillBook().skillTreeStore) {
            // The prices stay 0 until ResetAllPlayerSkill works them out from the player's record.
            list_playerSkill.push_back({treeId, static_cast<CharGroupType>(tree.charType), 0, 0});
        }
        // Has to be set before the calls below, because ResetAllPlayerSkill shows no trees without
        // it.
        playerSkillInit = true;
        // An open panel is redrawn whole, which reaches the home screen through SetTintList; a
        // closed one needs just its flags and the home screen's tint brought up to date.
        if (IsOpen()) return ResetPanel();
        ResetAllPlayerSkill();
        if (const auto home = Screens::Find<UIPlayerMain>()) home->SetCharLevelTint();
    };
    PlayerData::PD_UserSumSkill::Instance()->LoadUserData({this, build}, false);
}

void Panel_CharLevel::OnOpen() {
    UIPanel::OnOpen();
    ResetPanel();
}

void Panel_CharLevel::ResetPanel() {
    ResetCharInfo();
    ResetAllPowerClip();
    ResetAllPlayerSkill();
    // Comes last: with the side unchanged it skips its own refill and goes straight to the badges
    // and the page, which build on the flags and rows made above.
    TitleChance(gType);
}

// The rows are filled for the side shown; each keeps its character's name, or its place, for its button.
void Panel_CharLevel::ResetCharInfo() {
    const DataChar& table = DataChar::Instance();
    const auto characters = Manager::Instance()->CharLevel();
    const auto skins = Manager::Instance()->Skin();
    std::vector<CharType>& shown = shownChars;
    shown.clear();
    for (const CharType type : list_char) {
        // Keeps the order of list_char, and row n stands for shown[n] from here on; CharRow and
        // ShowTints count on that.
        if (table.GetGroup(type) == gType) shown.push_back(type);
    }
    charRows.Fill(charTemplate, std::ssize(shown), [&](CharLevelRow& row, int index) {
        const CharType type = shown[static_cast<size_t>(index)];
        const int level = characters->GetCharLevelByCharType(type).level;
        // A negative level means the character is not owned; 0 is already a real rank with an icon
        // of its own.
        const bool owned = level >= 0;
        row.txt_name->SetText(table.GetCharInfoByType(type).name);
        row.isNew->SetActive(DataUI::Instance().CheakCharIsNew(static_cast<int>(type)));
        row.noGet->SetActive(!owned);
        row.level->object->SetActive(owned);
        if (owned) row.level->sprite = DataUI::Instance().GetCharLevelIcon(gType, level);
        // A character the player lacks has no outfit in use, so its default one is shown; in both
        // lists the first entry is the body.
        const int body = owned ? skins->GetSkinUseByChar(type)[0] : DataSkin::Instance().GetSkinDefult(type)[0];
        row.icon->sprite = DataSkin::Instance().GetSkinInfoAll(SkinType::body, body).BigIcon();
        row.object->name = "Char" + std::to_string(static_cast<int>(type));
    });
    // Follows Fill, since the strip is told how many rows there are now.
    charDrag->Init(charRows.Count(), charDrag->object->SizeDelta().y, -1);
}

// Walks the clips of both sides, because the flags must be right for the hidden side too, but
// fills rows for the side shown alone.
void Panel_CharLevel::ResetAllPowerClip() {
    // Cleared here and only raised in the loop, so a single ready clip is enough to light its
    // side.
    lmPowerClipTint = ckPowerClipTint = false;
    const int coin = Manager::Instance()->GetCoin();
    const auto clips = Manager::Instance()->PowerClip();
    std::vector<PlayerData::PD_PowerClip::PowerClipInfo> all;
    for (const int id : list_powerClip) {
        const auto& owned = clips->GetAllPowerClip();
        const auto found = std::ranges::find(owned, id, &PlayerData::PD_PowerClip::PowerClipInfo::id);
        PlayerData::PD_PowerClip::PowerClipInfo clip;
        if (found != owned.end()) {
            clip = *found;
        } else {
            // A clip the player has no record of is shown at level 0 with none held, priced by the
            // first entries of the item table. The values are matched by position, so their order
            // must follow the fields of PowerClipInfo. An empty table gives -1, which fails canUp
            // below and shows the clip as finished.
            const DataItem::PowerClipInfo item = DataItem::Instance().GetPowerClipById(id);
            clip = {item.item.id,
                    0,
                    Count(item.levelUpNum),
                    0,
                    id,
                    static_cast<CharGroupType>(item.group),
                    0,
                    item.levelUpNum.empty() ? -1 : item.levelUpNum[0],
                    item.price.empty() ? -1 : item.price[0]};
        }
        // The test for a positive levelUpNum also protects the division in the row code, which
        // uses the same condition.
        const bool canUp = clip.level < clip.levelMax && clip.levelUpNum > 0;
        const bool ready = canUp && clip.number >= clip.levelUpNum && coin >= clip.levelUpPrice;
        if (ready) (clip.gType == CharGroupType::lm ? lmPowerClipTint : ckPowerClipTint) = true;
        if (clip.gType == gType) all.push_back(clip);
    }
    shownClips.clear();
    // Kept in step with the rows, so that a button's index or an id passed to ClipRow finds the
    // right clip.
    for (const auto& clip : all) shownClips.push_back(clip.id);
    clipRows.Fill(clipTemplate, std::ssize(all), [&](PowerClipRow& row, int index) {
        const auto& clip = all[static_cast<size_t>(index)];
        const DataItem::ItemInfo item = DataItem::Instance().GetPowerClipById(clip.id).item;
        row.object->name = "PowerClip" + std::to_string(clip.id);
        row.icon->sprite = item.icon;
        row.clipIcon->sprite = item.icon;
        row.txt_name->SetText(Lang(LangGroup::charT, item.name));
        row.power->SetText(Format(Lang(LangGroup::charT, item.info), clip.levelPower));
        // A clip without levels gets a full bar, which also avoids dividing by zero.
        row.levelFill->fillAmount = clip.levelMax > 0 ? float(clip.level) / float(clip.levelMax) : 1;
        const bool canUp = clip.level < clip.levelMax && clip.levelUpNum > 0;
        // Holding 8 where 10 are needed gives 0.8: a red "8/10" and a bar at 0.8. Holding 15 gives
        // 1.5: a white "15/10", with the bar held at 1 by the min below. A clip that can't go up
        // counts as 1.
        const float ratio = canUp ? float(clip.number) / float(clip.levelUpNum) : 1;
        row.clipNum->SetLiteral(canUp ? Format("{0}/{1}", clip.number, clip.levelUpNum) : "");
        row.clipNum->color = ratio >= 1 ? White : Red;
        row.clipBar->fillAmount = std::min(ratio, 1.0f);
        row.coinNum->SetLiteral(canUp ? std::to_string(clip.levelUpPrice) : "");
        row.coinNum->color = coin < clip.levelUpPrice ? Red : White;
        // Switching off the parent hides everything around the number too, not just its text.
        row.coinNum->object->Parent()->SetActive(canUp);
        row.btn_up->object->SetActive(canUp);
        row.levelMax->SetActive(!canUp);
        // The same conditions as for the flag in the first loop, so a side's badge and the buttons
        // of its rows agree.
        const bool ready = canUp && ratio >= 1 && coin >= clip.levelUpPrice;
        row.btn_up->interactable = ready;
        row.upTint->SetActive(ready);
    });
    clipDrag->Init(clipRows.Count(), clipDrag->object->SizeDelta().y, -1);
}

void Panel_CharLevel::ResetAllPlayerSkill() {
    lmPlayerSkillTint = ckPlayerSkillTint = false;
    if (!playerSkillInit) {
        // Until the trees are there, the page has no rows and none can be pressed.
        shownSkills.clear();
        return skillRows.Fill(skillTemplate, 0, [](PlayerSkillRow&, int) {});
    }
    // What this panel calls ruby is the manager's gold: read by GetGold here, and paid through
    // SetGoldAdd after an upgrade.
    const int coin = Manager::Instance()->GetCoin(), ruby = Manager::Instance()->GetGold();
    const auto& record = PlayerData::PD_UserSumSkill::Instance()->UserData();
    std::vector<int>& shown = shownSkills;
    shown.clear();
    for (int index = 0; index < std::ssize(list_playerSkill); ++index) {
        PlayerSkillInfo& tree = list_playerSkill[static_cast<size_t>(index)];
        const SkillTreeDetailInfo detail = UserSkillExtension::GetSkillTreeDetailInfo(record, tree.id);
        // The prices are kept in the list because UpPlayerSkillOne charges them when its answer
        // comes.
        tree.castCoin = detail.castCoin;
        tree.castRuby = detail.castRuby;
        // Level 0 is a tree not learned yet; it can't be upgraded here and so never raises a flag.
        const bool canUp = detail.currentLv > 0 && detail.currentLv < detail.maxLv;
        if (canUp && ruby >= tree.castRuby && coin >= tree.castCoin)
            (tree.gType == CharGroupType::lm ? lmPlayerSkillTint : ckPlayerSkillTint) = true;
        // Stores the position in list_playerSkill, not the tree's id.
        if (tree.gType == gType) shown.push_back(index);
    }
    skillRows.Fill(skillTemplate, std::ssize(shown), [&](PlayerSkillRow& row, int index) {
        const int listIndex = shown[static_cast<size_t>(index)];
        const PlayerSkillInfo& tree = list_playerSkill[static_cast<size_t>(listIndex)];
        const SkillTreeDetailInfo detail = UserSkillExtension::GetSkillTreeDetailInfo(record, tree.id);
        // Named by the place in the full list, so a tree's row has the same name whichever rows
        // stand before it.
        row.object->name = "PlayerSkill" + std::to_string(listIndex);
        row.icon->sprite = detail.icon;
        row.txt_name->SetText(detail.name);
        row.stars->SetLevelStar(detail.currentLv, detail.maxLv, UILevelStar::StarAlign::left);
        row.power->SetText(detail.des);
        // A row is in one of three states. With a maxLv of 5, level 0 shows the lock and its
        // condition, level 3 the prices and the button, and level 5 the levelMax mark.
        const bool learned = detail.currentLv > 0, canUp = learned && detail.currentLv < detail.maxLv;
        row.up->SetActive(learned);
        row.lock->object->SetActive(!learned);
        row.lock->SetText(detail.enableCondition);
        row.levelMax->SetActive(learned && !canUp);
        row.btn_up->object->SetActive(canUp);
        row.rubyNum->object->Parent()->SetActive(canUp);
        row.coinNum->object->Parent()->SetActive(canUp);
        row.rubyNum->SetLiteral(std::to_string(tree.castRuby));
        row.coinNum->SetLiteral(std::to_string(tree.castCoin));
        row.rubyNum->color = ruby < tree.castRuby ? Red : White;
        row.coinNum->color = coin < tree.castCoin ? Red : White;
        const bool affordable = canUp && ruby >= tree.castRuby && coin >= tree.castCoin;
        row.btn_up->interactable = affordable;
        row.upTint->SetActive(affordable);
    });
    skillDrag->Init(skillRows.Count(), skillDrag->object->SizeDelta().y, -1);
}

void Panel_CharLevel::TitleChance(CharGroupType type) {
    // Has to be read before gType is overwritten; pressing the side already shown then costs no
    // refill.
    const bool changed = type != gType;
    // Set ahead of the resets, which pick their rows by it.
    gType = type;
    // The tabs are indexed by the enum's number, so the two sides must stay 0 and 1.
    for (int side = 0; side < 2; ++side) groupOn[static_cast<size_t>(side)]->SetActive(side == int(type));
    txt_info1->SetText(SideTitle(type));
    if (changed) {
        ResetCharInfo();
        ResetAllPowerClip();
        ResetAllPlayerSkill();
    }
    // Needs the refills done, because ShowTints pairs each character row with shownChars by index.
    SetTintList();
    // Applies the open tab again, which is how the skills page appears once its trees have loaded.
    InfoChance(infoType);
}

void Panel_CharLevel::InfoChance(int type) {
    infoType = type;
    for (int tab = 0; tab < InfoTabs; ++tab) infoOn[static_cast<size_t>(tab)]->SetActive(tab == type);
    pageChars->SetActive(type == LevelsTab);
    pageClips->SetActive(type == ClipsTab);
    // Before the trees are loaded the skills tab lights up but its page stays hidden.
    pageSkills->SetActive(type == SkillsTab && playerSkillInit);
}

// Shows the flags here and prompts the home screen, but works none of them out; call the matching
// Reset first.
void Panel_CharLevel::SetTintList() {
    ShowTints();
    if (const auto home = UISelection::Instance()->UI_PlayerMain()) {
        home->CheakCharTint();
        home->SetCharLevelTint();
    }
}

std::array<bool, 2> Panel_CharLevel::LearnedSides() const {
    std::array<bool, 2> learned{};
    // With both sides false, WantsSkill finds nobody in want before the trees are loaded.
    if (!playerSkillInit) return learned;
    const auto& record = PlayerData::PD_UserSumSkill::Instance()->UserData();
    for (const PlayerSkillInfo& tree : list_playerSkill) {
        if (UserSkillExtension::GetSkillTreeDetailInfo(record, tree.id).currentLv > 0)
            learned[static_cast<size_t>(tree.gType)] = true;
    }
    return learned;
}

// A negative skill id means none is equipped. The learned sides are passed in so that a walk over
// many characters reads the trees once.
bool Panel_CharLevel::WantsSkill(CharType type, const std::array<bool, 2>& learned) {
    const auto characters = Manager::Instance()->CharLevel();
    const bool owned = characters->GetCharLevelByCharType(type).level >= 0;
    const auto side = static_cast<size_t>(DataChar::Instance().GetGroup(type));
    return owned && characters->GetPlayerSkillByCharType(type) < 0 && learned[side];
}

bool Panel_CharLevel::AnyCharWantsSkill() const {
    const std::array<bool, 2> learned = LearnedSides();
    return std::ranges::any_of(AllCharTypes, [&](CharType type) { return WantsSkill(type, learned); });
}

void Panel_CharLevel::ShowTints() {
    // Everything goes dark first, as the code below only ever switches badges on.
    for (const Ref<SceneObject> tint : groupTint) tint->SetActive(false);
    for (const Ref<SceneObject> tint : infoTint) tint->SetActive(false);
    const auto light = [this](bool flag, CharGroupType side, int info) {
        if (!flag) return;
        groupTint[static_cast<size_t>(side)]->SetActive(true);
        // The page tabs speak for the side shown alone. With lm shown and a ck clip ready, ck's
        // side tab lights up while the clips tab stays dark.
        if (side == gType) infoTint[static_cast<size_t>(info)]->SetActive(true);
    };
    light(lmPowerClipTint, CharGroupType::lm, ClipsTab);
    light(ckPowerClipTint, CharGroupType::ck, ClipsTab);
    light(lmPlayerSkillTint, CharGroupType::lm, SkillsTab);
    light(ckPlayerSkillTint, CharGroupType::ck, SkillsTab);
    // The badges on the character rows wait for the trees, since one of their two causes depends
    // on them.
    if (!playerSkillInit) return;

    const auto skins = Manager::Instance()->Skin();
    const std::array<bool, 2> learned = LearnedSides();
    const DataChar& table = DataChar::Instance();
    for (int index = 0; index < charRows.Count(); ++index) {
        const Ref<CharLevelRow> row = charRows.At(index);
        const CharType type = shownChars.at(static_cast<size_t>(index));
        const CharGroupType side = table.GetGroup(type);
        const bool tint = WantsSkill(type, learned) || skins->CheakCharTypeHaveNew(type);
        row->tint->SetActive(tint);
        if (!tint) continue;
        groupTint[static_cast<size_t>(side)]->SetActive(true);
        if (side == gType) infoTint[LevelsTab]->SetActive(true);
    }
}

Ref<CharLevelRow> Panel_CharLevel::CharRow(CharType type) const {
    const auto at = std::ranges::find(shownChars, type);
    return at == shownChars.end() ? nullptr : charRows.At(static_cast<int>(at - shownChars.begin()));
}

Ref<PowerClipRow> Panel_CharLevel::ClipRow(int id) const {
    const auto at = std::ranges::find(shownClips, id);
    return at == shownClips.end() ? nullptr : clipRows.At(static_cast<int>(at - shownClips.begin()));
}

void Panel_CharLevel::CharChance(CharType type, bool cheakGuide) {
    ButtonSound();
    if (const auto screen = CharScreen()) screen->ModuleShow(type, cheakGuide);
}

void Panel_CharLevel::Control_ExitShow() {
    const auto guides = UIBeginer::Instance();
    // Only while a guide's highlight is up: neither a walk that halted for the visit nor a guide that waits unseen
    // for its first control (one on the home screen, which this panel covers) may lock the panel.
    const Ref<GuideItem> running = guides ? guides->RunningGuide() : nullptr;
    // Returns before the base class can close the panel, leaving the player with a message
    // instead.
    if (running && running->TakesBackKey()) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::publicT_90));
    UIPanel::Control_ExitShow();
}

void Panel_CharLevel::UpPowerClipOne(int id) {
    // Ids outside the item table's list are dropped without a request or a message.
    if (std::ranges::find(list_powerClip, id) == list_powerClip.end()) return;
    const auto take = [this](bool isOk) {
        if (isOk) {
            // First the flags and rows from the new level, then the badges that show them. No
            // coins are taken here, unlike in UpPlayerSkillOne.
            ResetAllPowerClip();
            SetTintList();
            if (const auto guides = UIBeginer::Instance()) guides->GuideNext(GuideMode::PowerClipUp);
            GuideHelper::Instance()->SetGuideState(GuideMode::PowerClipUp, true, true);
        } else if (const auto guides = UIBeginer::Instance()) {
            // The guide's dim would leave the player nothing to press but the upgrade that failed.
            guides->GuideFailed(GuideMode::PowerClipUp);
        }
        Panel_Delay::Instance()->ShowDelayResult1(isOk ? Tr(Txt::publicT_74) : Tr(Txt::publicT_75));
    };
    // Does for a missing answer what take does for a refusal: releases the guide and reports the
    // failure.
    const auto timeOut = [] {
        if (const auto guides = UIBeginer::Instance()) guides->GuideFailed(GuideMode::PowerClipUp);
        Panel_Delay::Instance()->ShowDelayResult1(Tr(Txt::publicT_75));
    };
    Manager::Instance()->PowerClip()->Net_UpPowerClip(
        id, Busy<bool>(nullptr, {this, take}, UpgradeTimeOut, {this, timeOut}));
}

void Panel_CharLevel::UpPlayerSkillOne(int id, int index) {
    // Without loaded trees, or with a position outside the list, there is no price to charge, so
    // nothing is sent.
    if (!playerSkillInit || !HasIndex(list_playerSkill, index)) return;
    const auto take = [this, index](const PlayerData::PD_UserSumSkill::Record&, const std::string& answer) {
        const bool isOk = answer == "ok";
        if (isOk) {
            const PlayerSkillInfo& tree = list_playerSkill[static_cast<size_t>(index)];
            // Both payments must come before ResetAllPlayerSkill: tree refers into the list, where
            // that call writes the price of the next level over the one just bought.
            Manager::Instance()->SetCoinAdd(-tree.castCoin, true);
            Manager::Instance()->SetGoldAdd(-tree.castRuby, false);
            ResetAllPlayerSkill();
            SetTintList();
        }
        Panel_Delay::Instance()->ShowDelayResult1(isOk ? Tr(Txt::publicT_74) : Tr(Txt::publicT_76));
    };
    // Whatever becomes of the request, the wait ends with a word.
    const auto timeOut = [] { Panel_Delay::Instance()->ShowDelayResult1(Tr(Txt::publicT_76)); };
    PlayerData::PD_UserSumSkill::Instance()->UpgradeSumSkill(
        id, Busy<const PlayerData::PD_UserSumSkill::Record&, std::string>(nullptr, {this, take}, UpgradeTimeOut,
                                                                          {this, timeOut}));
}
