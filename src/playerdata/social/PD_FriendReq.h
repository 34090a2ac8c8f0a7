#pragma once

#include <string>

#include "playerdata/Holder.h"
#include "playerdata/social/FriendInfo.h"

namespace PlayerData {

// The friend requests that wait for the player's answer. Offline there are none, or made-up ones where a developer asks
// (MadeUpPlayers.h).
class PD_FriendReq : public Holder {
public:
    using FrdReqInfo = FriendInfo;
    using Requests = OrderedMap<std::string, FrdReqInfo>;  // By account.

    // Added, replaced, accepted, rejected.
    enum class StoreUpdateType { 新增, 修改, 通过申请, 拒绝申请 };

    static Ref<PD_FriendReq> Instance();
    // The account of a requester who has become a friend.
    static Event<std::string>& OnApplyFrdReqEvent();

    // After each sign-in, and at logout. Answers wait while the holder is stopped.
    void Restart();
    void Stop() { isRunning = false; }

    // Answers "ok", "empty" or "timeout".
    void LoadFrdReqList(Callback<Requests, std::string> done);
    void ApplyFrdReq(const std::string& pID, Callback<std::string> done);
    void RejectFrdReq(const std::string& pID, Callback<std::string> done);

    const Requests& FrdReqDic() const { return frdReqDic; }
    void UpdateDicStore(const std::string& key, const FrdReqInfo& value);
    void RemoveDicStore(const std::string& key, StoreUpdateType kind);

    Event<FrdReqInfo, StoreUpdateType> storeUpdateEvent;
    Event<int, int> frdReqCountModifyEvent;  // The new count, and +1 or -1.

    COMPONENT(PD_FriendReq, Holder)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    bool IsOnline();
    void StoreLine(std::string_view line);
    void TakeRequestList(const std::string& answer, Callback<Requests, std::string> done);
    void AnswerWithStore(Callback<Requests, std::string> done, const std::string& status);
    void TakePushedRequests(const std::vector<std::string>& lines);
    void AskAgain();
    void Decide(const std::string& pID, StoreUpdateType decision, Callback<std::string> done);

    Requests frdReqDic;
    bool isLoaded = false;
    bool isRunning = false;
};

}  // namespace PlayerData
