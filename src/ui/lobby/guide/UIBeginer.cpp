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
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/boxes/Panel_GoldBox.h"
#include "ui/lobby/home/UIHitFace.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/season/UISeasonEntry.h"
#include "ui/rooms/Panel_GameMode.h"
#include "ui/rooms/match/Panel_Match.h"
#include "ui/rooms/match/UIMatch.h"

DEFINE_COMPONENT(UIBeginer)

using GuideEvent = Analytics_Zarn::SelectionGuideEvent;
using PlayerData::Manager;

namespace {

constexpr float CheckWait = 8;
constexpr int FriendPage = 99;

void Report(GuideEvent event) {
    Analytics_Zarn::Instance().Analytics_SelectionGuide(event);
}

std::string StepText(GuideMode mode, int step) {
    return DataBeginer::Instance().GetGuideStepText(mode, step);
}

// A control of a screen, by its name.
Ref<SceneObject> Control(Ref<SceneObject> screen, std::string_view path) {
    if (!screen) return nullptr;
    const Ref<SceneObject> found = screen->FindDeep(path);
    if (!found) Log::Warning("the guide finds no {} in {}", path, screen->Path());
    return found;
}

}  // namespace

void UIBeginer::PanelShow() {
    gIndex = 0;
    isGuideing = true;
    gMode = GuideMode::LmMatch;
    GuideOne_Start();
}

void UIBeginer::GuideNext(GuideMode mode) {
    if (isGuideing && mode == gMode && GI_Beginer) GI_Beginer->OnStepDone();
}

void UIBeginer::Next() {
    if (GI_Beginer) GI_Beginer->OnStepDone();
}

void UIBeginer::GuideOne_Start() {
    if (!selection) {
        selection = UISelection::Instance();
        ui_playerMain = selection->UI_PlayerMain();
    }
    const Callback<> ended{this, &UIBeginer::GuideOne_End};
    switch (gMode) {
        case GuideMode::SeasonEntry:
            // Nothing more in a visit that has built the friends guide: the player is on their way there.
            if (inFriendAdd) return;
            if (const Ref<SeasonUI::UISeasonEntry> season = ui_playerMain ? ui_playerMain->GetUISeason() : nullptr) {
                return season->SeasonGuide(ended);
            }
            return GuideOne_End();
        case GuideMode::OpenBox0:
        case GuideMode::OpenBox1: {
            const Ref<Panel_GoldBox> chests = Panel_GoldBox::Instance();
            if (!chests) return GuideOne_End();
            return gMode == GuideMode::OpenBox0 ? chests->CheckGuide(ended) : chests->CheckGuide02(ended);
        }
        default:
            Panel_Delay::Instance()->PanelShow(false, CheckWait);
            CheakGuideNeedShow(gMode, [this](bool needShow) { ShowGuide(needShow); });
    }
}

void UIBeginer::ShowGuide(bool needShow) {
    if (!GuideHelper::Instance()->IsGuideComplete(gMode) && needShow) {
        std::vector<GuideData> steps = GetGuideData(gMode);
        if (!steps.empty()) {
            const auto done = [this](bool) {
                if (gMode != GuideMode::LmMatch) GuideOne_End();
            };
            GI_Beginer = Guide::CreatGuide(gMode, done, object, std::move(steps));
            Panel_Delay::Instance()->PanelOpen(false);
            return;
        }
    }
    GuideOne_End();
    Panel_Delay::Instance()->PanelOpen(false);
}

void UIBeginer::GuideOne_End() {
    if (gIndex < static_cast<int>(list_gMode.size()) - 1) {
        gMode = list_gMode[++gIndex];
        return GuideOne_Start();
    }
    isGuideing = false;
    if (const Ref<UIHitFace> entry = object->Get<UIHitFace>()) entry->HitFaceNext();
}

void UIBeginer::CheakGuideNeedShow(GuideMode mode, std::function<void(bool)> done) {
    const auto judge = [this, mode, done](const PlayerData::PD_UserSumLevel::Record& record,
                                          const std::string& result) {
        if (result != "ok") return done(false);
        const Ref<Manager> player = Manager::Instance();
        const int level = record.level;
        switch (mode) {
            case GuideMode::LmMatch: return done(level == 0 && record.exp < 1);
            case GuideMode::PowerClipUp: {
                const auto& clips = player->PowerClip()->GetAllPowerClip();
                const bool noneUp = std::ranges::none_of(clips, [](const auto& clip) { return clip.level > 0; });
                const bool haveThird =
                    std::ranges::any_of(clips, [](const auto& clip) { return clip.id == 3 && clip.number >= 1; });
                return done(level >= 1 && noneUp && haveThird);
            }
            case GuideMode::UsePowerClip: {
                const auto& worn = player->CharLevel()->GetPowerClipUseAll();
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
                const int worth = clips + static_cast<int>(static_cast<float>(player->GetGold()) * 0.1f);
                return done(level >= 2 && !anyUp && worth > 29);
            }
            case GuideMode::PlayerRoad: {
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
            default: return done(false);
        }
    };
    PlayerData::PD_UserSumLevel::Instance()->LoadUserData({this, judge}, false);
}

std::vector<GuideData> UIBeginer::GetGuideData(GuideMode mode) {
    switch (mode) {
        case GuideMode::LmMatch: return GuideData_LmMatch();
        case GuideMode::FriendAdd: return GuideData_FriendAdd();
        // The guides through the character screens wait for those screens to report their steps.
        default: return {};
    }
}

std::vector<GuideData> UIBeginer::GuideData_LmMatch() {
    const Ref<PlayerData::PD_Char> chars = Manager::Instance()->CharLevel();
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
    steps.push_back({Control(modes->object, "Btn_Match"), StepText(mode, 1),
                     [this, modes] {
                         modes->Btn_Match();
                         Next();
                     },
                     DialogAnchor::RightTop});
    steps.push_back({Control(modes->object, "Btn_LM"), StepText(mode, 2),
                     [this, modes] {
                         modes->Btn_ToLM();
                         Next();
                     },
                     DialogAnchor::RightTop});
    steps.push_back({Control(found->object, "Btn_MatchMyOk"), StepText(mode, 3),
                     [this, found] {
                         found->Btn_MatchOk();
                         Next();
                     },
                     DialogAnchor::RightTop});
    steps.push_back({Control(lineUp->object, "Btn_Ok"), StepText(mode, 4),
                     [this, lineUp] {
                         lineUp->Btn_MyCtypeOk();
                         GameData::GManager::Instance().isGuideGame = true;
                         Next();
                         Report(GuideEvent::点击开始游戏);
                     },
                     DialogAnchor::LeftTop});
    // A control that is not there would leave the player behind a shade that takes nothing.
    if (std::ranges::any_of(steps, [](const GuideData& step) { return !step.rectpos; })) return {};
    return steps;
}

std::vector<GuideData> UIBeginer::GuideData_FriendAdd() {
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
