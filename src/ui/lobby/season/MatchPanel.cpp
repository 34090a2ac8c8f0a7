/*
 * Draws the ranked room's page and steers the search for a match. OpenPanel copies the division
 * record, redraws from it and clears the search state. Btn_BeginGame then either hands over to the
 * room's own search or starts a local countdown that ends in a match against bots. The room
 * reports its search through the two Room_on handlers, which set `state`, while the countdown is
 * tracked by isLocalGame and run by OnStep. The back key is refused during both.
 */
#include "ui/lobby/season/MatchPanel.h"

#include "data/config/InGameConfig.h"
#include "data/goods/GoodsInfo.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/season/Panel_Season.h"
#include "ui/lobby/season/RankedRoom.h"
#include "ui/lobby/season/SeasonSteps.h"
#include "ui/lobby/social/friends/UserRows.h"

namespace SeasonUI {

DEFINE_COMPONENT(MatchPanel, Btn_BeginGame, Btn_InterruptMatch, Btn_InviteTeammate, OpenRulerToggleChange,
                 Btn_OpenProtectHelp)
DEFINE_COMPONENT(TeamMemberRow)

using PlayerData::PD_UserSeasonData;

namespace {

constexpr int HighestBotDivision = 3;
constexpr int ShortestPretence = 5, LongestPretence = 7;

// The picture and caption of the first goods of a list; false when there are none.
bool ShowFirstGoods(const GoodsBook::GoodsList& goods, Image& icon, Text& caption, bool withCount) {
    // An empty list hides the icon and says there is no reward, so the picture of an earlier
    // division cannot remain.
    const bool has = !goods.empty();
    icon.object->SetActive(has);
    if (!has) return caption.SetLiteral(Tr(Txt::string_season_noreward)), false;
    const DataUI::ClipInfo clip = DataUI::Instance().GetClipUIInfo(GoodsBook::GoodsInfo::GoodsToBoxClipInfo(*goods[0]));
    icon.sprite = clip.spr;
    caption.SetLiteral(withCount && !clip.num.empty() ? clip.num + " " + clip.title : clip.title);
    return true;
}

}  // namespace

void MatchPanel::Init(Ref<Panel_Season> owner) {
    // Kept for leaving the room, both by the back key and at the end of the countdown.
    panelSeason = owner;
    divisionStars->Init();
    starCounter->Init();
}

void MatchPanel::OpenPanel(const Season::UserDivisionInfo& record, int roomMembers) {
    const auto holder = PD_UserSeasonData::Instance();
    // Stored before the refreshes, which read `udi` and not the parameter.
    udi = record;
    members = roomMembers;
    situationBar->Refresh(holder->LMTotalScore(), holder->CKTotalScore());
    RefreshUserDivisionUI();
    RefreshUserGroupUI();
    if (matchWindow) matchWindow->SetActive(false);
    // Clears what an earlier visit left behind; isLocalRankGame stays set after a countdown until
    // the page is opened again.
    isLocalGame = isLocalRankGame = false;
    localGameCT = 0;
    state = idle;
}

void MatchPanel::RefreshUserDivisionUI() {
    const Season::SeasonBook& book = PD_UserSeasonData::seasonBook();
    const Season::SeasonInfo& season = PD_UserSeasonData::CurrentSeason();
    // A record with 0 stars means no ranked play yet, and division 1 is shown as a preview.
    const bool played = udi.star != 0;
    const Season::DivisionInfo& division =
        played ? book.GetDivisionInfoByStar(season.seasonID, udi.star) : book.GetDivisionInfoByID(season.seasonID, 1);
    divisionNameTxt->SetLiteral(Localised(division.GetRealDivisionName(udi.group)));
    // The highest division has no next one to fill stars for, so the counter takes the place of
    // the row of stars.
    const bool counted = played && !division.nextDivision;
    // The preview lights one star, since 0 stars would otherwise be looked up in the division.
    divisionStars->Refresh(!counted, StarsIn(division), played ? LitStars(division, udi.star) : 1);
    starCounter->Refresh(counted, 0, LitStars(division, udi.star));
    ShowFirstGoods(season.GetDivisionReward(division.id), *divisionRewardImg, *divisionRewardName, !played);
    hornorPtUI->Refresh(played ? udi.honourPt : 0, division.gradePt, udi.group);
    // An unplayed record passes 0 here, although the name and reward above are those of division
    // 1.
    divisionUI->Refresh(played ? division.id : 0, udi.group);
}

void MatchPanel::RefreshUserGroupUI() {
    const Season::SeasonInfo& season = PD_UserSeasonData::CurrentSeason();
    const bool isChicken = udi.group == Season::CampCK;
    ShowFirstGoods(isChicken ? season.ckCampReward : season.lmCampReward, *groupRewardImg, *groupRewardName, false);
    lmModelImg->object->SetActive(!isChicken);
    ckModelImg->object->SetActive(isChicken);
    teamList->SetActive(isChicken);
}

void MatchPanel::ShowTeam(const std::vector<TeamMember>& team) {
    // The player counts even if the list is empty. Btn_BeginGame relies on this number to keep
    // bots to a player alone.
    members = std::max(1, static_cast<int>(team.size()));
    teamRows.Fill(memberTemplate, std::ssize(team), [&](TeamMemberRow& row, int index) {
        const TeamMember& member = team[index];
        row.txt_name->SetLiteral(member.name);
        row.img_avatar->sprite = UI_UserInfoItem::Portrait(member.avatar);
        row.host->SetActive(member.isHost);
        row.ready->SetActive(!member.isHost && member.isReady);
        row.self->SetActive(member.isSelf);
    });
    // With nCKTeammate at 3, teams of up to two members show the free place and a team of three
    // does not.
    nullMemberGO->SetActive(std::ssize(team) < InGameConfig::Config().nCKTeammate);
    // Moved after the rows are filled, so that the free place stays behind the members.
    nullMemberGO->SetAsLastSibling();
}

void MatchPanel::Btn_BeginGame() {
    // All three must hold: division 3 or lower, nobody else in the room, and the setting switched
    // on. Otherwise the room searches.
    const bool botsAllowed =
        udi.divisionID <= HighestBotDivision && members <= 1 && InGameConfig::Config().localRankGame;
    if (!botsAllowed) {
        // `state` is not touched here; it changes when Room_onBeginMatchEvent is called. Without a
        // search function the press does nothing.
        if (const auto& search = RankedRoom().searchMatch) search();
        return;
    }
    if (isLocalGame) return;  // A second press does not start the count again.
    isLocalGame = true;
    localGameCT = static_cast<float>(Random::Range(ShortestPretence, LongestPretence + 1));
    if (matchWindow) matchWindow->SetActive(true);
}

void MatchPanel::OnStep() {
    if (!isLocalGame) return;
    localGameCT -= Time::DeltaTime;
    if (localGameCT >= 0) return;
    // Cleared before leaving, so the next step does not end the room twice. The flag below is set
    // first too, so that it can already be read through IsLocalRankGame while the room closes.
    isLocalGame = false;
    isLocalRankGame = true;
    // The room's end makes the season screen start the match against bots.
    if (const auto& exit = RankedRoom().exitRoom) return exit({});
    // With no room function to call, the season screen is told directly that the room has ended.
    panelSeason->Room_onDissolvedEvent();
}

void MatchPanel::Btn_InterruptMatch() {
    // The countdown runs only on this page, so it is stopped here and the room has nothing to
    // cancel.
    if (isLocalGame) {
        isLocalGame = false;
        localGameCT = 0;
        if (matchWindow) matchWindow->SetActive(false);
        return;
    }
    if (const auto& cancel = RankedRoom().cancelMatch) cancel();
}

void MatchPanel::Room_onBeginMatchEvent() {
    if (matchWindow) matchWindow->SetActive(true);
    state = searching;
}

void MatchPanel::Room_onEndMatchEvent(const std::string& error) {
    if (matchWindow) matchWindow->SetActive(false);
    state = idle;  // The back key works again once the search is over.
    // Both an empty text and "ok" mean an ordinary end; anything else is shown to the player.
    if (!error.empty() && error != "ok") Panel_Delay::Instance()->ShowDelayResult(error);
}

void MatchPanel::OnControl_ExitShow() {
    // Both kinds of search are checked, because the countdown leaves `state` at idle.
    if (state == searching || isLocalGame) {
        return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_exitctr_err01));
    }
    panelSeason->Btn_CloseInRoom();
}

void MatchPanel::OpenRulerToggleChange() {
    Panel_Season::OpenSeasonHelp(Panel_Season::RulesHelpItem);
}

void MatchPanel::Btn_OpenProtectHelp() {
    Panel_Season::OpenSeasonHelp(Panel_Season::ProtectionHelpItem);
}

}  // namespace SeasonUI
