/*
 * Shows four leaderboards, one at a time, each loaded when its tab is chosen.
 * Btn_SwitchLeaderBoard records the wanted board, hides them all behind the loading sign and asks
 * for the data; LoadedLeaderBoard fills the board that the answer names and reveals it only if it
 * is still the wanted one. SetBoardUIContent fills the list and then works out the player's own
 * row from the list, the season record or the saved score. The board number ties everything
 * together: it is the request's category and the index of tabs, marks and boards.
 */
#include "ui/lobby/social/boards/Panel_LeaderBoard.h"

#include "data/books/season/UserDivisionInfo.h"
#include "data/config/InGameConfig.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/Log.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "playerdata/Manager.h"
#include "playerdata/Result.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "playerdata/social/MadeUpPlayers.h"
#include "playerdata/social/PD_LeaderBoard.h"
#include "ui/framework/Screens.h"
#include "ui/framework/widgets/UILayoutDrag.h"
#include "ui/lobby/social/friends/UserRows.h"

DEFINE_COMPONENT(BoardItemUI)
DEFINE_COMPONENT(BoardList)
DEFINE_SCREEN(Panel_LeaderBoard, Btn_SwitchLeaderBoard)

using PlayerData::LeaderBoard;
using PlayerData::LeaderBoardItem;
using ItemType = BoardItemUI::BoardItemUIType;

namespace {

// The values are indexes into the tabs and boards and go out as the request's category, so their
// order must not change on its own.
enum Board { hunterDivision, chickenDivision, hunterScore, chickenScore };

ItemType TypeOf(int board) {
    return board == hunterDivision || board == chickenDivision ? ItemType::division : ItemType::score;
}

}  // namespace

void BoardItemUI::Refresh(const LeaderBoardItem& item, ItemType type) {
    const bool byDivision = type == ItemType::division;
    divsionUIGO->SetActive(byDivision);
    scoreText->object->SetActive(!byDivision);
    avataImg->object->SetActive(true);
    nameText->SetLiteral(item.name);
    scoreText->SetText(std::to_string(item.score));
    // Ranks count from 0, so rank 0 reads "1". The unranked -1 would read "0", but SetAsMyRank
    // hides the text in that case.
    rankText->SetText(std::to_string(item.rank + 1));
    divisionText->SetText(Format("{0}  ★{1}", TextLocaliza::GetLocalizaText(item.divisionName()), item.divisionStar));
    avataImg->sprite = UI_UserInfoItem::Portrait(item.avata);
}

void BoardItemUI::SetAsLeaderItem(const LeaderBoardItem& item, ItemType type) {
    Refresh(item, type);
    // An empty sprite means the rank has no badge, and the number is shown in its place.
    const Sprite badge = DataUI::Instance().GetLeaderSprite(item.rank);
    rankIcon->object->SetActive(bool(badge));
    rankIcon->sprite = badge;
    rankText->object->SetActive(!badge);
    myRankGO->SetActive(false);
    noLeaderGO->SetActive(false);
}

void BoardItemUI::SetAsMyRank(const LeaderBoardItem& item, ItemType type) {
    Refresh(item, type);
    myRankGO->SetActive(true);
    // The rank is tested first so that -1 is never looked up as a badge.
    const Sprite badge = item.rank >= 0 ? DataUI::Instance().GetLeaderSprite(item.rank) : Sprite{};
    rankIcon->object->SetActive(bool(badge));
    rankIcon->sprite = badge;
    noLeaderGO->SetActive(item.rank == -1);
    rankText->object->SetActive(item.rank != -1 && !badge);
}

void BoardItemUI::SetAsOtherGroup(bool isTrue) {
    scoreText->object->SetActive(!isTrue);
    // This can hide the division part but not bring it back; Refresh does that.
    divsionUIGO->SetActive(!isTrue && divsionUIGO->ActiveSelf());
    noLeaderGO->SetActive(isTrue);
    rankIcon->object->SetActive(false);
    rankText->SetText("");
    rankText->object->SetActive(!isTrue);  // A player of the other side has no place on this board.
    if (!isTrue) return;
    // The player's own row, with no place on this board: still the player's name and picture.
    const auto manager = PlayerData::Manager::Instance();
    nameText->SetLiteral(manager->GetPlayerName());
    avataImg->object->SetActive(true);
    avataImg->sprite = UI_UserInfoItem::Portrait(manager->GetPlayerAvatar());
}

void Panel_LeaderBoard::OnCreate() {
    UIPanel::OnCreate();
    boards = {board0, board1, board2, board3};
    for (const Ref<BoardList>& board : boards) board->rows.NameRows("Item");
}

void Panel_LeaderBoard::OnOpen() {
    UIPanel::OnOpen();
    const auto switches = InGameConfig::Config().lbToggle.leaderBoardSwitch();
    for (int i = 0; i < BoardCount; ++i) tabs[i]->SetActive(switches[i]);
    // True only until a board has been chosen. Later openings keep that board and don't ask for it
    // again.
    if (peekLeaderBoard == -1) {
        Btn_SwitchLeaderBoard(InGameConfig::Config().seasonEnable ? hunterDivision : hunterScore);
    }
}

void Panel_LeaderBoard::Btn_SwitchLeaderBoard(int value) {
    if (value == peekLeaderBoard || value < 0 || value >= BoardCount) return;
    // Set before the request, because LoadedLeaderBoard compares the answer with it.
    peekLeaderBoard = value;
    PeekLabel(value);
    // Comes before the request: if the answer arrived within that call, a later BeginLoading would
    // hide the finished board again.
    BeginLoading();
    PlayerData::PD_LeaderBoard::Instance()->GetLeaderBoardKer(
        value, Busy<LeaderBoard, std::string>(nullptr, {this, &Panel_LeaderBoard::LoadedLeaderBoard}));
}

void Panel_LeaderBoard::PeekLabel(int value) {
    for (int i = 0; i < BoardCount; ++i) tabOn[i]->SetActive(i == value);
}

void Panel_LeaderBoard::BeginLoading() {
    // No index equals -1, so every board is hidden, and the offline hint stays off too.
    PeekBoard(-1);
    loadingGO->SetActive(true);
}

void Panel_LeaderBoard::PeekBoard(int value) {
    for (int i = 0; i < BoardCount; ++i) boards[i]->object->SetActive(i == value);
    // Offline nobody is listed, unless a developer asked for made-up players; the player's own row stays below.
    const bool listsNobody = !PlayerData::Manager::Instance()->GetDBClient() && !PlayerData::MadeUpPlayersListed();
    if (offlineHint) offlineHint->SetActive(listsNobody && value >= 0 && boards[value]->rows.Count() == 0);
}

void Panel_LeaderBoard::LoadedLeaderBoard(const LeaderBoard& board, const std::string& ret) {
    Log::Info("{}", board.ToString());
    // A good answer fills its own board even when the player has moved to another tab. After a
    // failed one the board keeps the rows it had.
    if (ret == PlayerData::Result::Ok) SetBoardUIContent(board);
    // A late answer must not replace the wanted board or take down its loading sign.
    if (board.category != peekLeaderBoard) return;
    PeekBoard(board.category);
    loadingGO->SetActive(false);
}

void Panel_LeaderBoard::SetBoardUIContent(const LeaderBoard& board) {
    const int c = board.category;
    if (c < 0 || c >= BoardCount) return;
    BoardList& list = *boards[c];
    const ItemType type = TypeOf(c);
    list.rows.Fill(list.rowTemplate, board.Count(),
                   [&](BoardItemUI& row, int index) { row.SetAsLeaderItem(board.itemList[index], type); });
    list.panelDrag->Init(board.Count() + 1, -3, -1);

    const auto manager = PlayerData::Manager::Instance();
    const std::string me = std::to_string(manager->GetPlayerPid());
    // Accounts are kept as text, so the player's id is turned into a string to be matched.
    const auto held = std::ranges::find(board.itemList, me, &LeaderBoardItem::account);
    if (type == ItemType::division) {
        const Season::UserDivisionInfo record = PlayerData::PD_UserSeasonData::Instance()->PlayerUDI();
        const int side = c == hunterDivision ? Season::CampZarn : Season::CampCK;
        // The board's own list outranks the season record: a player listed on it has a place there.
        if (record.group != side && held == board.itemList.end()) return list.myRow->SetAsOtherGroup(true);
        // A listed player's row copies the list's entry, rank included. Otherwise it is built from
        // the season record with rank -1, which SetAsMyRank shows as not ranked.
        LeaderBoardItem mine = held != board.itemList.end()
                                   ? *held
                                   : LeaderBoardItem(me, manager->GetPlayerName(), record.star, -1, record.group);
        // The constructor isn't given a picture, so it is added here; a listed entry keeps its
        // own.
        if (held == board.itemList.end()) mine.avata = manager->GetPlayerAvatar();
        // Has to run before SetAsMyRank: it clears the rank text and turns the score on, and
        // SetAsMyRank then writes the rank and hides the score on a division board.
        list.myRow->SetAsOtherGroup(false);
        return list.myRow->SetAsMyRank(mine, type);
    }
    if (held != board.itemList.end()) return list.myRow->SetAsMyRank(*held, type);
    // Not listed, so the player's own score for that side is shown, again with rank -1.
    const int score = c == hunterScore ? manager->GetLMScore() : manager->GetCKScore();
    Log::Info("My LB Score {0} = {1}", c, score);
    LeaderBoardItem mine(me, manager->GetPlayerName(), score, -1);
    mine.avata = manager->GetPlayerAvatar();
    list.myRow->SetAsMyRank(mine, type);
}
