/*
 * Runs the lobby's guides one after another. For each mode in turn it asks the player data whether
 * the guide is due, builds its list of steps and hands them to a GuideItem overlay; when that
 * overlay ends, its callback starts the next mode, and after the last one UIHitFace takes over.
 * The fields gIndex and gMode hold the place in the walk and GI_Beginer the running overlay, so
 * the step actions, which run later, act on whatever is current at that moment. A step's action
 * does the real press on the screen first and then moves the overlay on.
 */
#include "ui/lobby/guide/UIBeginer.h"

#include "data/GManager.h"
#include "data/books/SkillBook.h"
#include "data/guide/DataBeginer.h"
#include "engine/core/Log.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/progress/PD_UserSumSkill.h"
#include "playerdata/social/PD_FriendInfo.h"
#include "services/Analytics_Zarn.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/widgets/UILayoutDrag.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/boxes/Panel_GoldBox.h"
#include "ui/lobby/character/Panel_CharLevel.h"
#include "ui/lobby/character/UIChar.h"
#include "ui/lobby/home/UIHitFace.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/profile/Panel_PlayerData.h"
#include "ui/lobby/season/UISeasonEntry.h"
#include "ui/lobby/skins/UISkin.h"
#include "ui/rooms/Panel_GameMode.h"
#include "ui/rooms/match/LineUpRow.h"
#include "ui/rooms/match/LoadoutSlot.h"
#include "ui/rooms/match/MatchSkill.h"
#include "ui/rooms/match/Panel_Match.h"
#include "ui/rooms/match/UIMatch.h"

DEFINE_COMPONENT(UIBeginer)

using GuideEvent = Analytics_Zarn::SelectionGuideEvent;
using PlayerData::Manager;

namespace {

// Passed on with the friend query. The guide only asks whether the list that comes back is empty,
// never how many friends there are.
constexpr int FriendPage = 99;

// The hen's row of the progression panel, once the panel has listed it.
auto HenRow(Ref<Panel_CharLevel> levels) {
    // Looked up when called, not when the steps are built, because the row may not exist yet. A
    // null result makes Retarget log a warning and leave the step's control as it was.
    return [levels]() -> Ref<SceneObject> {
        const Ref<CharLevelRow> row = levels->CharRow(CharType::hen);
        return row ? row->object : nullptr;
    };
}

void Report(GuideEvent event) {
    Analytics_Zarn::Instance().Analytics_SelectionGuide(event);
}

// The step here is the number of the text in the guide's own table. It can differ from the step's
// place in the running list, as in GuideData_UsePowerClip, which drops two steps but keeps the
// text numbers. An empty text gives a step without a text box.
std::string StepText(GuideMode mode, int step) {
    return DataBeginer::Instance().GetGuideStepText(mode, step);
}

}  // namespace

// Starts the walk from the beginning. LmMatch stands in for entry 0 of list_gMode, which is not
// read here: GuideOne_End raises gIndex before it reads, so the first entry taken from the list is
// number 1.
void UIBeginer::PanelShow() {
    gIndex = 0;
    isGuideing = true;
    gMode = GuideMode::LmMatch;
    GuideOne_Start();
}

// For screens that finish a step themselves, such as after an upgrade has succeeded. They name the
// guide they mean, so the same event outside that guide, or during another one, moves nothing.
void UIBeginer::GuideNext(GuideMode mode) {
    if (isGuideing && mode == gMode && GI_Beginer) GI_Beginer->OnStepDone();
}

void UIBeginer::GuideFailed(GuideMode mode) {
    // Ended unmarked, so the walk goes on and the guide is offered again on a later visit.
    if (isGuideing && mode == gMode && GI_Beginer) GI_Beginer->OnGuideDone();
}

// On a guide's last step this ends the overlay, and its callback starts the next guide before this
// call returns. Code after Next() in a step's action must therefore not rely on gMode or
// GI_Beginer still belonging to its own guide.
void UIBeginer::Next() {
    if (GI_Beginer) GI_Beginer->OnStepDone();
}

// Starts the guide of gMode by one of three routes. The season and the chests run guides of their
// own and get `ended` to call when they are through; the others are checked against the player
// data and then shown by ShowGuide. Every route has to come back to GuideOne_End, or the walk
// stops there.
void UIBeginer::GuideOne_Start() {
    if (!selection) {
        selection = UISelection::Instance();
        ui_playerMain = selection->UI_PlayerMain();
    }
    const Callback<> ended{this, &UIBeginer::GuideOne_End};
    switch (gMode) {
        case GuideMode::SeasonEntry:
            // Not over the friends that the guide has just opened: the season's guide waits for a later visit, and
            // the walk ends, so that the entry's pop-ups go on once the player is back home.
            if (inFriendAdd) return GuideOne_End();
            if (const Ref<SeasonUI::UISeasonEntry> season = ui_playerMain ? ui_playerMain->GetUISeason() : nullptr) {
                return season->SeasonGuide(ended);
            }
            // Without a season entry there is nothing to lead through, so the walk goes straight
            // on. These direct calls between GuideOne_End and GuideOne_Start nest, but no deeper
            // than the list is long, as gIndex rises each time.
            return GuideOne_End();
        case GuideMode::OpenBox0:
        case GuideMode::OpenBox1: {
            const Ref<Panel_GoldBox> chests = Panel_GoldBox::Instance();
            if (!chests) return GuideOne_End();
            return gMode == GuideMode::OpenBox0 ? chests->CheckGuide(ended) : chests->CheckGuide02(ended);
        }
        default: {
            // The home screen waits with the player while the check asks the player data.
            const Callback<bool> answer = Require<UIScreen>()->Busy<bool>(nullptr, {this, &UIBeginer::ShowGuide});
            CheakGuideNeedShow(gMode, [answer](bool needShow) { answer(needShow); });
        }
    }
}

void UIBeginer::ShowGuide(bool needShow) {
    // The steps are built only once the guide is known to be wanted, because building them can
    // change things: GuideData_LmMatch takes off the power clips and GuideData_FriendAdd sets
    // inFriendAdd. An empty list counts as a guide that is not due.
    if (!GuideHelper::Instance()->IsGuideComplete(gMode) && needShow) {
        std::vector<GuideData> steps = GetGuideData(gMode);
        if (!steps.empty()) {
            const auto done = [this](bool) {
                // After LmMatch the walk does not go on: its last step confirms the character and
                // leads into the game, so no further guide may open over it. If LmMatch is not
                // due, the call at the end of ShowGuide moves on as usual.
                if (gMode != GuideMode::LmMatch) GuideOne_End();
            };
            GI_Beginer = Guide::CreatGuide(gMode, done, object, std::move(steps));
            return;
        }
    }
    GuideOne_End();
}

void UIBeginer::GuideOne_End() {
    if (gIndex < static_cast<int>(list_gMode.size()) - 1) {
        gMode = list_gMode[++gIndex];
        return GuideOne_Start();
    }
    // Cleared before the hand-over, so that a late GuideNext or GuideFailed from a screen finds no
    // walk to act on.
    isGuideing = false;
    if (const Ref<UIHitFace> entry = object->Get<UIHitFace>()) entry->HitFaceNext();
}

// Decides whether a guide is due. The level record is loaded first, as each case needs the level;
// two skill guides and the friend guide then ask a second source. Each branch answers `done` once,
// since the home screen stays busy and the walk stands still until the answer comes.
void UIBeginer::CheakGuideNeedShow(GuideMode mode, std::function<void(bool)> done) {
    const auto judge = [this, mode, done](const PlayerData::PD_UserSumLevel::Record& record,
                                          const std::string& result) {
        // Without a good record nothing is known of the player's level, so the guide is passed
        // over for this walk.
        if (result != "ok") return done(false);
        const Ref<Manager> player = Manager::Instance();
        const int level = record.level;
        switch (mode) {
            // Only for a player who has not earned anything yet: level 0 and no experience.
            case GuideMode::LmMatch: return done(level == 0 && record.exp < 1);
            case GuideMode::PowerClipUp: {
                const auto& clips = player->PowerClip()->GetAllPowerClip();
                const bool noneUp = std::ranges::none_of(clips, [](const auto& clip) { return clip.level > 0; });
                // Offered only when the upgrade can succeed: the guide's last step is the upgrade itself.
                const int64_t coins = player->GetCoin();
                // Clip 3 is the one that GuideData_PowerClipUp upgrades, so the two numbers must
                // stay the same. The test for at least one clip counts when levelUpNum is 0: a
                // player with 0 clips would pass 0 >= 0 but still fails here.
                const bool canUpgradeThird = std::ranges::any_of(clips, [coins](const auto& clip) {
                    return clip.id == 3 && clip.level < clip.levelMax && clip.number >= 1 &&
                           clip.number >= clip.levelUpNum && coins >= clip.levelUpPrice;
                });
                return done(level >= 1 && noneUp && canUpgradeThird);
            }
            case GuideMode::UsePowerClip: {
                const auto& worn = player->CharLevel()->GetPowerClipUseAll();
                // An id of -1 means that the character wears no clip, the value that
                // GuideData_LmMatch writes for every character. One worn clip on any character is
                // enough to drop the guide.
                const bool noneWorn = std::ranges::all_of(worn, [](int id) { return id == -1; });
                const auto clips = player->PowerClip()->GetAllPowerClipByGroup(CharGroupType::ck);
                const bool thirdUp =
                    std::ranges::any_of(clips, [](const auto& clip) { return clip.id == 3 && clip.level >= 1; });
                return done(level >= 1 && noneWorn && thirdUp);
            }
            case GuideMode::CharLevelUp: {
                const auto& chars = player->CharLevel()->GetCharLevelAll();
                bool anyUp = false;
                for (const auto& [type, info] : chars) anyUp = anyUp || info.level >= 1;
                const int clips = player->CharLevel()->GetCharClipByCharType(CharType::hen).num;
                // Gold counts towards the clips at ten to one, with the fraction cut off. With 12
                // clips, 185 gold adds 18 and gives 30, which passes; 175 gold adds 17 and gives
                // 29, which does not.
                const int worth = clips + static_cast<int>(static_cast<float>(player->GetGold()) * 0.1f);
                return done(level >= 2 && !anyUp && worth > 29);
            }
            case GuideMode::PlayerRoad: {
                // Entry 0 is the reward of the road's first level, the one that the guide leads
                // the player to claim. Once it is claimed the guide would have nothing left to
                // press, so the skills are not even asked for.
                const bool claimed = std::ranges::find(record.gotRewards, 0) != record.gotRewards.end();
                if (level < 3 || claimed) return done(false);
                const auto learned = [done](const SummonerSkill::UserSumSkill& skills) {
                    const auto& trees = SummonerSkill::SkillBook::Instance().skillTreeStore;
                    bool any = false;
                    for (const auto& [id, tree] : trees) any = any || skills.IsLerndSkillTree(id);
                    done(!any);
                };
                return PlayerData::PD_UserSumSkill::Instance()->LoadUserData({this, learned}, false);
            }
            case GuideMode::UsePlayerSkill: {
                const auto& worn = player->CharLevel()->GetPlayerSkillAll();
                if (level < 3 || !std::ranges::all_of(worn, [](int id) { return id < 0; })) return done(false);
                const auto learned = [done](const SummonerSkill::UserSumSkill& skills) {
                    // The guide puts on the first skill in the slot's list, so it needs a learned
                    // one; tree 2 is the one it asks for.
                    done(skills.IsLerndSkillTree(2));
                };
                return PlayerData::PD_UserSumSkill::Instance()->LoadUserData({this, learned}, false);
            }
            case GuideMode::FriendAdd: {
                if (level < 4) return done(false);
                const auto listed = [done](const std::vector<PlayerData::FriendInfo>& friends, const std::string&) {
                    done(friends.empty());
                };
                return PlayerData::PD_FriendInfo::Instance()->LoadUserFriendList(0, FriendPage, {this, listed}, false);
            }
            // The season and chest modes do not come this way, as GuideOne_Start sends them to
            // their own guides. A mode without a rule here is never due.
            default: return done(false);
        }
    };
    PlayerData::PD_UserSumLevel::Instance()->LoadUserData({this, judge}, false);
}

std::vector<GuideData> UIBeginer::GetGuideData(GuideMode mode) {
    switch (mode) {
        case GuideMode::LmMatch: return GuideData_LmMatch();
        case GuideMode::PowerClipUp: return GuideData_PowerClipUp();
        case GuideMode::UsePowerClip: return GuideData_UsePowerClip();
        case GuideMode::CharLevelUp: return GuideData_CharLevelUp();
        case GuideMode::PlayerRoad: return GuideData_PlayerRoad();
        case GuideMode::UsePlayerSkill: return GuideData_UsePlayerSkill();
        case GuideMode::FriendAdd: return GuideData_FriendAdd();
        default: return {};
    }
}

// Leads from the home screen to the guided match in five steps. The controls belong to screens
// that open only as the steps are pressed; the overlay looks at its control each frame and covers
// the whole screen until that control is visible.
std::vector<GuideData> UIBeginer::GuideData_LmMatch() {
    const Ref<PlayerData::PD_Char> chars = Manager::Instance()->CharLevel();
    // Takes the power clip off every character, which is also the state that the UsePowerClip
    // guide requires later.
    for (int type = 0; type < CharTypeCount; ++type) {
        chars->SetCharTypePowerClipUse(static_cast<CharType>(type), -1);
    }
    const GuideMode mode = GuideMode::LmMatch;
    const Ref<Panel_GameMode> modes = Screens::Get<Panel_GameMode>();
    const Ref<Panel_Match> found = selection->PanelMatch();
    const Ref<UIMatch> lineUp = selection->UI_Match();
    std::vector<GuideData> steps;
    steps.push_back({ui_playerMain->btn_playGame->object, StepText(mode, 0),
                     [this] {
                         ui_playerMain->Btn_PlayGame();
                         Next();
                         Report(GuideEvent::点击快速匹配);
                     },
                     DialogAnchor::LeftTop});
    steps.push_back({modes->rect_match, StepText(mode, 1),
                     [this, modes] {
                         modes->Btn_Match();
                         Next();
                     },
                     DialogAnchor::RightTop});
    steps.push_back({modes->rect_lm, StepText(mode, 2),
                     [this, modes] {
                         modes->Btn_ToLM();
                         Next();
                     },
                     DialogAnchor::RightTop});
    // The text boxes of Match Found and of the pick keep off the players' names, and the pick's off the characters.
    std::vector<Ref<SceneObject>> players{found->slot_lm->object};
    for (const auto& slot : found->slot_ck) players.push_back(slot->object);
    steps.push_back({found->btn_myOk, StepText(mode, 3),
                     [this, found] {
                         found->Btn_MatchOk();
                         Next();
                     },
                     DialogAnchor::RightTop, false, std::move(players)});
    std::vector<Ref<SceneObject>> lineUpRows{lineUp->rect_lm->object};
    for (const auto& row : lineUp->rect_listCk) lineUpRows.push_back(row->object);
    // The character list is an extra for the text box to avoid. Without that screen the step still
    // works, with only the line-up rows kept clear.
    if (const Ref<UISkin> characters = selection->UI_Skin()) lineUpRows.push_back(characters->charList->object);
    steps.push_back({lineUp->btn_ok, StepText(mode, 4),
                     [this, lineUp] {
                         lineUp->Btn_MyCtypeOk();
                         // Set before Next(), so the flag already stands when the overlay ends and
                         // its listeners are told.
                         GameData::GManager::Instance().isGuideGame = true;
                         Next();
                         Report(GuideEvent::点击开始游戏);
                     },
                     DialogAnchor::LeftTop, false, std::move(lineUpRows)});
    return steps;
}

// Gives a step of the running overlay its real control. The number is the place in the overlay's
// list, after any steps were dropped. With no control found, the step keeps the one it was built
// with, which for such steps is this component's own object.
void UIBeginer::Retarget(Ref<SceneObject> target, int step) {
    if (!target) return Log::Warning("the guide has no control for its step {}", step);
    if (GI_Beginer) GI_Beginer->ResetGuideStepRT(target, step);
}

// The steps that lead to the chickens of the character-level panel and to one of its pages. Step 2 opens the page
// and aims step `retargetStep` at what `retarget` finds there: the page's rows are built only once it is shown.
void UIBeginer::AddCharLevelSteps(std::vector<GuideData>& steps, GuideMode mode, int info, DialogAnchor lastAnchor,
                                  std::function<Ref<SceneObject>()> retarget, int retargetStep) {
    // Steps 0 to 2 are the same for four guides: open the panel, switch to the chickens, open a
    // tab. The caller appends its own steps behind them, so its first one is number 3.
    const Ref<Panel_CharLevel> levels = selection->PanelCharLevel();
    steps.push_back({ui_playerMain->btn_charLevel->object, StepText(mode, 0),
                     [this, mode] {
                         ui_playerMain->Btn_CharLevel();
                         Next();
                         if (mode == GuideMode::PowerClipUp) Report(GuideEvent::点击角色菜单);
                     },
                     DialogAnchor::LeftTop});
    steps.push_back({levels->group1, StepText(mode, 1),
                     [this, levels] {
                         levels->TitleChance(CharGroupType::ck);
                         Next();
                     },
                     DialogAnchor::RightTop});
    const Ref<SceneObject> tab = info == Panel_CharLevel::ClipsTab ? levels->info1 : levels->info0;
    steps.push_back({tab, StepText(mode, 2),
                     [this, levels, info, retarget, retargetStep] {
                         levels->InfoChance(info);
                         Retarget(retarget(), retargetStep);
                         Next();
                     },
                     lastAnchor});
}

// The last step has `object` as its control until step 2 has opened the clips tab and upButton
// finds the clip's upgrade button.
std::vector<GuideData> UIBeginer::GuideData_PowerClipUp() {
    constexpr GuideMode mode = GuideMode::PowerClipUp;
    constexpr int clipId = 3;
    const Ref<Panel_CharLevel> levels = selection->PanelCharLevel();
    std::vector<GuideData> steps;
    const auto upButton = [levels]() -> Ref<SceneObject> {
        const Ref<PowerClipRow> row = levels->ClipRow(clipId);
        return row ? row->btn_up->object : nullptr;
    };
    AddCharLevelSteps(steps, mode, Panel_CharLevel::ClipsTab, DialogAnchor::RightTop, upButton, 3);
    // The panel moves the guide on once the upgrade has succeeded; a failure leaves it here for another try.
    steps.push_back({object, StepText(mode, 3),
                     [this, levels] {
                         // Set first: an answer that comes at once starts the next guide inside this call.
                         isPowerClipUp = true;
                         levels->UpPowerClipOne(clipId);
                         Report(GuideEvent::点击防火羽毛升级);
                     },
                     DialogAnchor::LeftBot});
    return steps;
}

std::vector<GuideData> UIBeginer::GuideData_UsePowerClip() {
    constexpr GuideMode mode = GuideMode::UsePowerClip;
    const Ref<Panel_CharLevel> levels = selection->PanelCharLevel();
    const Ref<UIChar> screen = selection->UI_Char();
    // With two steps dropped the remaining ones move up: the tab step becomes number 0, the hen's
    // row 1, the clip slot 2 and the choice 3. Every Retarget number is lowered by `skipped` for
    // that reason, while the StepText numbers are not.
    const auto henRow = HenRow(levels);
    // Just after the upgrade the panel is open on the chickens already: the guide starts on its page.
    const int skipped = isPowerClipUp ? 2 : 0;
    std::vector<GuideData> steps;
    AddCharLevelSteps(steps, mode, Panel_CharLevel::LevelsTab, DialogAnchor::RightTop, henRow, 3 - skipped);
    if (skipped > 0) {
        steps.erase(steps.begin(), steps.begin() + skipped);
        // The tab step now opens the guide, so it takes over the opening text in place of its own.
        steps.front().descript = StepText(mode, 0);
        steps.front().dialogAnchor = DialogAnchor::RightBot;
    }
    steps.push_back({object, StepText(mode, 3),
                     [this, levels] {
                         levels->CharChance(CharType::hen, false);
                         Next();
                     },
                     DialogAnchor::RightTop});
    steps.push_back({screen->Loadout()->powerClipSlot->button->object, StepText(mode, 4),
                     [this, screen, skipped] {
                         screen->Loadout()->Btn_PowerClipUseOpen();
                         const Ref<LoadoutChoiceRow> row = screen->Loadout()->powerClipSlot->Row(0);
                         // The rows of the slot's list are asked for only after the list was
                         // opened. The target is step 5 in the full guide, or 5 - 2 = 3 in the
                         // shortened one.
                         Retarget(row ? row->btn_use->object : nullptr, 5 - skipped);
                         Next();
                     },
                     DialogAnchor::LeftBot});
    steps.push_back({object, StepText(mode, 5),
                     [this, screen] {
                         screen->Loadout()->powerClipSlot->Use(0);
                         screen->Loadout()->Btn_PowerClipUseClose();
                         Next();
                         // The mode is written out rather than read from gMode, because the Next()
                         // above has ended this guide and may already have put gMode on the next
                         // one.
                         GuideHelper::Instance()->SetGuideState(GuideMode::UsePowerClip, true, true);
                         Report(GuideEvent::装备防火羽毛);
                     },
                     DialogAnchor::LeftBot});
    return steps;
}

// Seven steps: three to the chickens' levels, then the hen, her rank-up page, the rank-up button
// and its confirmation. The check for this guide asks for enough clips and gold beforehand, as the
// last two steps move on without waiting for a result.
std::vector<GuideData> UIBeginer::GuideData_CharLevelUp() {
    constexpr GuideMode mode = GuideMode::CharLevelUp;
    const Ref<Panel_CharLevel> levels = selection->PanelCharLevel();
    const Ref<UIChar> screen = selection->UI_Char();
    const auto henRow = HenRow(levels);
    std::vector<GuideData> steps;
    AddCharLevelSteps(steps, mode, Panel_CharLevel::LevelsTab, DialogAnchor::RightTop, henRow, 3);
    steps.push_back({object, StepText(mode, 3),
                     [this, levels] {
                         levels->CharChance(CharType::hen, false);
                         Next();
                     },
                     DialogAnchor::RightBot});
    steps.push_back({screen->tab2, StepText(mode, 4),
                     [this, screen] {
                         // Page 2 is UIChar::RankPage, the page that holds btn_up of the next
                         // step.
                         screen->SetDetailChance(2);
                         Next();
                     },
                     DialogAnchor::RightBot});
    steps.push_back({screen->btn_up->object, StepText(mode, 5),
                     [this, screen] {
                         screen->Btn_Up();
                         Next();
                     },
                     DialogAnchor::LeftTop});
    steps.push_back({screen->btn_upReal->object, StepText(mode, 6),
                     [this, screen] {
                         screen->Btn_UpReal();
                         Next();
                         GuideHelper::Instance()->SetGuideState(GuideMode::CharLevelUp, true, true);
                         Report(GuideEvent::点击母鸡进阶按键);
                         Report(GuideEvent::进阶完成);
                     },
                     DialogAnchor::RightBot});
    return steps;
}

std::vector<GuideData> UIBeginer::GuideData_PlayerRoad() {
    constexpr GuideMode mode = GuideMode::PlayerRoad;
    const Ref<Panel_PlayerData> data = Screens::Get<Panel_PlayerData>();
    std::vector<GuideData> steps;
    steps.push_back({ui_playerMain->btn_playerData->object, StepText(mode, 0),
                     [this] {
                         ui_playerMain->Btn_PlayerData();
                         Next();
                         Report(GuideEvent::引导点击玩家头像);
                     },
                     DialogAnchor::RightBot});
    steps.push_back({data->tab1, StepText(mode, 1),
                     [this, data] {
                         // The order matters: the tab is opened, the list is brought to its first
                         // level, and only then is row 0 asked for and given to step 2.
                         data->TitleChance(1);
                         data->SetLevelListReal(0);  // The road scrolls to its first level.
                         const Ref<LevelRow> first = data->Row(0);
                         Retarget(first ? first->object : nullptr, 2);
                         Next();
                         Report(GuideEvent::点击成长之路);
                     },
                     DialogAnchor::RightTop});
    steps.push_back({object, StepText(mode, 2),
                     [this, data] {
                         data->SetLevelListReal(0);
                         Next();
                     },
                     DialogAnchor::RightTop});
    steps.push_back({data->btn_getReward->object, StepText(mode, 3),
                     [this, data] {
                         data->Btn_GetLevelReward();
                         // Marked one step before the end, with the press that claims the reward.
                         // The step that follows only closes the panel, so a player who leaves
                         // before it has still finished the guide.
                         GuideHelper::Instance()->SetGuideState(GuideMode::PlayerRoad, true, true);
                         Next();
                         Report(GuideEvent::点击领取自定义技能);
                     },
                     DialogAnchor::LeftTop});
    // The `true` marks this control as the way back: on this step the back key works like a press
    // on the close button, while on the others it does nothing.
    steps.push_back({data->btn_close->object, StepText(mode, 4),
                     [this, data] {
                         data->Btn_PanelClose();
                         Next();
                     },
                     DialogAnchor::RightBot, true});
    return steps;
}

std::vector<GuideData> UIBeginer::GuideData_UsePlayerSkill() {
    constexpr GuideMode mode = GuideMode::UsePlayerSkill;
    const Ref<Panel_CharLevel> levels = selection->PanelCharLevel();
    const Ref<UIChar> screen = selection->UI_Char();
    const auto henRow = HenRow(levels);
    std::vector<GuideData> steps;
    // Nothing is dropped from this guide, so the places in the list and the text numbers agree and
    // the targets are plainly 3 and 5.
    AddCharLevelSteps(steps, mode, Panel_CharLevel::LevelsTab, DialogAnchor::RightTop, henRow, 3);
    // The character screen moves the guide on once it has listed the skills.
    steps.push_back(
        {object, StepText(mode, 3), [levels] { levels->CharChance(CharType::hen, true); }, DialogAnchor::RightTop});
    steps.push_back({screen->Loadout()->playerSkillSlot->button->object, StepText(mode, 4),
                     [this, screen] {
                         screen->Loadout()->Btn_PlayerSkillUseOpen();
                         const Ref<LoadoutChoiceRow> row = screen->Loadout()->playerSkillSlot->Row(0);
                         Retarget(row ? row->btn_use->object : nullptr, 5);
                         Next();
                         Report(GuideEvent::引导自定义技能装备);
                     },
                     DialogAnchor::LeftBot});
    steps.push_back({object, StepText(mode, 5),
                     [this, screen] {
                         // Puts on the first skill listed, the same row whose button step 4 made
                         // the target, and closes the list before the overlay goes.
                         screen->Loadout()->playerSkillSlot->Use(0);
                         screen->Loadout()->Btn_PlayerSkillUseClose();
                         Next();
                         GuideHelper::Instance()->SetGuideState(GuideMode::UsePlayerSkill, true, true);
                         Report(GuideEvent::点击装备自定义技能);
                     },
                     DialogAnchor::LeftBot});
    return steps;
}

std::vector<GuideData> UIBeginer::GuideData_FriendAdd() {
    // Set while the steps are built, before any press. The guide has a single step, so its Next()
    // starts the following guide at once, and a SeasonEntry that comes then must already find the
    // flag.
    inFriendAdd = true;
    return {{ui_playerMain->btn_frdInfo->object, StepText(GuideMode::FriendAdd, 0),
             [this] {
                 ui_playerMain->Btn_FrdInfo();
                 Next();
                 GuideHelper::Instance()->SetGuideState(GuideMode::FriendAdd, true, true);
                 Report(GuideEvent::引导点击好友菜单);
             },
             DialogAnchor::RightBot}};
}
