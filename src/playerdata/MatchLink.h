#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

// One public custom room.
struct FCustomRoomInfo {
    int32_t RoomID = 0;
    int32_t PlayerID = 0;  // The owner.
    std::string PlayerName;
    std::string ServerIpAddress;
    int32_t ZarnQty = 0;  // The players on the hunter's side.
    int32_t ChkQty = 0;
};

namespace PlayerData {

// What the player data needs of the match client, which is a component that also derives from this.
class MatchLink {
public:
    // The match client calls this when it is created. Logging out destroys its object.
    static void Install(Ref<Component> matchClient);
    static Ref<Component> Installed();
    // Null when the component is gone. Do not keep the pointer.
    static MatchLink* Of(Ref<Component> matchClient) { return dynamic_cast<MatchLink*>(matchClient.Get()); }

    // On Clock::iclock64.
    virtual int64_t KeepAliveSentAt() const = 0;
    virtual int64_t KeepAliveAnsweredAt() const = 0;

    // Neither answers when the server does not.
    virtual void ViewCusRoomList(Callback<std::vector<FCustomRoomInfo>> done) = 0;
    virtual void SearchCusRoom(int32_t roomID, int32_t playerID, Callback<FCustomRoomInfo> done) = 0;

protected:
    ~MatchLink() = default;
};

}  // namespace PlayerData
