#pragma once

#include <array>

#include "playerdata/MatchLink.h"
#include "playerdata/social/PD_PubRoomList.h"
#include "ui/framework/RowList.h"
#include "ui/framework/UIPanel.h"

class Button;
class Image;
class InputField;
class Text;
class Toggle;

// A public room of the list: its owner's name, one hunter's and four chickens' places, and its join button.
class PubRoomRow : public Component {
public:
    Part<Text> txt_name, txt_id;
    Part<Image> seat_lm, seat_ck0, seat_ck1, seat_ck2, seat_ck3;
    Part<Button> btn_join;
    COMPONENT(PubRoomRow, Component, txt_name, txt_id, seat_lm, seat_ck0, seat_ck1, seat_ck2, seat_ck3, btn_join)

    void SetRoomData(const FCustomRoomInfo& room);
};

// The public rooms of the match server: refreshed at every opening, filtered by the side that has a free place,
// searched by number, joined, joined at random, or a new room made. The room screen takes over once the player is in
// a room.
class Panel_RoomList : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelRoomList";
    using RoomFilter = PlayerData::PD_PubRoomList::RoomFilter;
    static constexpr float CreateSeconds = 16;
    static constexpr float JoinSeconds = 15;
    static constexpr float LeaveSeconds = 0.5f;

    void Init(Ref<SceneObject> tf_parent) override;

    void Btn_SearchRoom();
    void Btn_QuickMatch();
    void Btn_CreatCustomRoom();
    void Btn_BackToPreview();
    void Btn_Filter(int filter);
    void Control_ExitShow() override { Btn_BackToPreview(); }

    void OnSetRoomList(const std::vector<FCustomRoomInfo>& rooms);
    void SearchRoom(const std::string& text);
    const std::vector<FCustomRoomInfo>& Shown() const { return shown; }

    Part<PubRoomRow> rowTemplate;
    Part<InputField> searchInput;
    Part<Toggle> toggleFilterNone, toggleFilterPursur, toggleFilterCk;
    Part<SceneObject> empty;
    Part<Button> btn_quick, btn_create;
    COMPONENT(Panel_RoomList, UIPanel, rowTemplate, searchInput, toggleFilterNone, toggleFilterPursur, toggleFilterCk,
              empty, btn_quick, btn_create)

protected:
    void OnOpen() override;
    void OnClose() override;

private:
    void Refresh(bool onlyWhileOpen);
    void JoinRoom(const FCustomRoomInfo& room);
    void ShowFilter(RoomFilter filter);

    RowList<PubRoomRow> rows;
    std::vector<FCustomRoomInfo> listed, shown;
};
