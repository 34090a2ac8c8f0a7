#pragma once

#include <optional>
#include <string>
#include <vector>

#include "playerdata/Holder.h"
#include "playerdata/social/FriendInfo.h"

namespace PlayerData {

// The friend list and the backend's friend operations. Offline the list and the recommendations are empty, or made up
// where a developer asks (MadeUpPlayers.h), a search finds nobody, and requests and deletions answer "faild".
class PD_FriendInfo : public Holder {
public:
    using FriendInfo = PlayerData::FriendInfo;
    using FrdDivisionInfo = PlayerData::FrdDivisionInfo;
    // The players and a status: "timeout" when the backend was silent.
    using LoadedFriendCB = Callback<std::vector<FriendInfo>, std::string>;
    using SearchdPlayerCB = LoadedFriendCB;

    struct FriendListWrap {
        void AddFrd(const FriendInfo& player);  // Unless that player is held.
        bool Contains(const FriendInfo& player) const { return Contains(player.playerID()); }
        // Null when there is no such friend.
        const FriendInfo* Contains(int pID) const;
        const FriendInfo* Contains(std::string_view name) const;
        std::optional<FriendInfo> RemoveFriend(int pID);

        std::vector<FriendInfo> frdList;
        bool isLoaded = false;  // Loads may answer from memory. Never online, where friends come and go.
    };

    static Ref<PD_FriendInfo> Instance();

    // After each sign-in, and at logout. Answers wait while the holder is stopped.
    void Restart();
    void Stop();

    const FriendListWrap& UserFrdList() const { return userFriends; }
    // The status of a load that succeeded is not always "ok". Callers that ask during a load share it.
    void LoadUserFriendList(int idx, int length, LoadedFriendCB done, bool forceLoad = false);
    // Both answer "ok", "empty" or "timeout".
    void SearchUser(const std::string& userName, SearchdPlayerCB done);
    void GetRecommandFrd(SearchdPlayerCB done);
    // Sent once more when its answer went down with a dead link that has since been relinked.
    void FriendRequest(int pID, Callback<std::string> done);
    void FriendRequest(const std::string& pName, Callback<std::string> done);
    void DeleteFriend(const std::string& account, Callback<std::string> done);
    // Answers with no records offline and after a time-out.
    void LoadFrdDivisionInfo(const std::vector<int32_t>& pIDs, Callback<std::vector<FrdDivisionInfo>> done);

    Event<FriendInfo> addFriendEvent;
    Event<FriendInfo> delFriendEvent;
    Event<int> friendCountModifyEvent;  // The backend counts other friends than are held.
    Event<FriendInfo> sendFriendReqEvent;

    COMPONENT(PD_FriendInfo, Holder)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    bool IsOnline();
    void TakeFriendList(const std::string& answer);
    void ReplaceFriends(std::vector<FriendInfo> friends);
    void CompleteLoad(const std::string& status);
    void TakeSearchResult(const std::string& answer, SearchdPlayerCB done);
    void TakeRecommendations(const std::string& answer, SearchdPlayerCB done);
    Routine WatchCount();

    FriendListWrap userFriends;
    std::vector<LoadedFriendCB> loadedFrdListCB;
    bool isLoadingFrdList = false;
    bool isCounting = false;
    bool isRunning = false;
};

}  // namespace PlayerData
