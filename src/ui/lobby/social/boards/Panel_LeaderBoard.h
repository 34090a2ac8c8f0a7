#pragma once

#include <array>

#include "playerdata/social/LeaderBoard.h"
#include "ui/framework/RowList.h"
#include "ui/framework/UIPanel.h"

class Button;
class Image;
class Text;
class UILayoutDrag;

// One place on a board, or the player's own.
class BoardItemUI : public Component {
public:
    enum class BoardItemUIType { score, division };

    void SetAsLeaderItem(const PlayerData::LeaderBoardItem& item, BoardItemUIType type);
    void SetAsMyRank(const PlayerData::LeaderBoardItem& item, BoardItemUIType type);
    // The player is on the other side than the board's: the name, the picture and the not-ranked mark.
    void SetAsOtherGroup(bool isTrue);

    Part<Text> nameText, scoreText, rankText, divisionText;
    Part<Image> avataImg, rankIcon;
    Part<SceneObject> myRankGO, noLeaderGO, divsionUIGO;
    COMPONENT(BoardItemUI, Component, nameText, scoreText, rankText, divisionText, avataImg, rankIcon, myRankGO,
              noLeaderGO, divsionUIGO)

private:
    void Refresh(const PlayerData::LeaderBoardItem& item, BoardItemUIType type);
};

// A board's list and the player's row below it.
class BoardList : public Component {
public:
    Part<BoardItemUI> rowTemplate, myRow;
    Part<UILayoutDrag> panelDrag;
    COMPONENT(BoardList, Component, rowTemplate, myRow, panelDrag)

    RowList<BoardItemUI> rows;
};

// Four boards, the two sides by division and by score. The player's place is under each.
class Panel_LeaderBoard : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelLeaderBoard";
    static constexpr int BoardCount = 4;

    void Btn_SwitchLeaderBoard(int value);
    int Peeked() const { return peekLeaderBoard; }
    const BoardList& Board(int index) const { return *boards[index]; }

    std::array<Part<SceneObject>, BoardCount> tabs, tabOn;  // A board's tab, and its mark while shown.
    Part<SceneObject> loadingGO;
    Part<SceneObject> offlineHint;  // Over an empty board, offline: the boards need the online game.
    Part<BoardList> board0, board1, board2, board3;
    COMPONENT(Panel_LeaderBoard, UIPanel, tabs, tabOn, loadingGO, offlineHint, board0, board1, board2, board3)

protected:
    void OnCreate() override;
    void OnOpen() override;

private:
    void PeekLabel(int value);
    void BeginLoading();
    void PeekBoard(int value);
    void LoadedLeaderBoard(const PlayerData::LeaderBoard& board, const std::string& ret);
    void SetBoardUIContent(const PlayerData::LeaderBoard& board);

    std::array<Ref<BoardList>, BoardCount> boards;
    int peekLeaderBoard = -1;
};
