#pragma once

#include <string>
#include <vector>

#include "playerdata/social/PD_FriendReq.h"
#include "ui/framework/RowList.h"
#include "ui/lobby/social/friends/UserRows.h"

class UILayoutDrag;

// The strangers tab: recommended players, or those that a search found.
class Panel_Stranger : public Component {
public:
    // Raised when the player confirms a friend request, whatever the server then answers.
    static Event<>& OnSendFrdReqEvent();

    void LoadRecommandFrd();
    void GetRecommand();
    void SetStrangerItemUI(const std::vector<PlayerData::FriendInfo>& data);
    void TryRemoveFriendInfo(const PlayerData::FriendInfo& player);
    void SendFrdReq(int index);

    bool GotRecommand() const { return gotRecommand; }
    const std::vector<PlayerData::FriendInfo>& Shown() const { return shown; }

    Part<UI_StrangerItem> rowTemplate;
    Part<UILayoutDrag> panelDrag;
    Part<SceneObject> emptyHint;  // Tells how to look for a player while nobody is suggested.
    bool autoLoadOnStart = true;
    COMPONENT(Panel_Stranger, Component, rowTemplate, panelDrag, emptyHint, autoLoadOnStart)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void OnGetRecommandFrd(const std::vector<PlayerData::FriendInfo>& players, const std::string& status);
    void Refill();

    RowList<UI_StrangerItem> rows;
    std::vector<PlayerData::FriendInfo> shown;  // One a row, one a player.
    std::vector<PlayerData::FriendInfo> recommandList;
    bool gotRecommand = false;
};

// The friends tab. While it is in view it asks the holder again every few seconds.
class Panel_Friend : public Component {
public:
    static constexpr float RefreshSeconds = 5;
    static constexpr int MostFriends = 99;

    // Online ones first, each group by player id.
    static std::vector<PlayerData::FriendInfo> Sorted(std::vector<PlayerData::FriendInfo> friends);

    void SetFriendItemUI(const std::vector<PlayerData::FriendInfo>& data);
    const std::vector<PlayerData::FriendInfo>& Shown() const { return shown; }

    Part<UI_FrdInfoItem> rowTemplate;
    Part<UILayoutDrag> panelDrag;
    Part<SceneObject> emptyHint;  // Says what to do while the list is empty.
    bool autoLoadOnStart = true;
    COMPONENT(Panel_Friend, Component, rowTemplate, panelDrag, emptyHint, autoLoadOnStart)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;

private:
    Routine AutoRefresh();
    void Load(bool forceLoad);
    void Refill(bool keepScroll);
    void AddFriend(const PlayerData::FriendInfo& player);
    void DropFriend(const PlayerData::FriendInfo& player);
    void Delete(int index);

    RowList<UI_FrdInfoItem> rows;
    std::vector<PlayerData::FriendInfo> shown;
};

// The requests tab: accept or refuse each.
class Panel_FrdReq : public Component {
public:
    using StoreUpdateType = PlayerData::PD_FriendReq::StoreUpdateType;

    void CreatFrdReqItemUI(const PlayerData::PD_FriendReq::Requests& dataStore);
    void CleanAllItemUI();
    const std::vector<PlayerData::FriendInfo>& Shown() const { return shown; }

    Part<UI_FrdReqItem> rowTemplate;
    Part<UILayoutDrag> panelDrag;
    Part<SceneObject> emptyHint;  // Says that nobody asks while no request is shown.
    bool autoLoadOnStart = true;
    COMPONENT(Panel_FrdReq, Component, rowTemplate, panelDrag, emptyHint, autoLoadOnStart)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void StoreUpdated(const PlayerData::FriendInfo& request, StoreUpdateType kind);
    void CountChanged(int count, int modify);
    void Decide(int index, bool accepts);
    void Refill();

    RowList<UI_FrdReqItem> rows;
    std::vector<PlayerData::FriendInfo> shown;
    std::vector<std::string> waiting;  // Accounts whose answer is on its way; their rows are hidden meanwhile.
    bool isCreated = false;
    bool followsStore = false;
};
