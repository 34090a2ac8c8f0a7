#pragma once

#include <functional>
#include <map>
#include <optional>

#include "backend/records/AccountRecords.h"
#include "playerdata/Holder.h"
#include "playerdata/MatchLink.h"

namespace PlayerData {

// The public custom rooms of the match server. Each request is answered once, by the server or by its own time-out.
// The holder ends with the scene.
class PD_PubRoomList : public Holder {
public:
    enum class RoomFilter { none, pursue, chicken };
    using RoomCallback = Callback<std::optional<FCustomRoomInfo>, std::string>;

    // The custom-room model's request to join, which answers a result text. That model installs it.
    inline static AppStatic<std::function<void(Callback<std::string>, const CustomRoomInvitedInfo&)>> JoinRoomReq;

    static Ref<PD_PubRoomList> Instance();

    // Answers "ok", "none" with no rooms, or "timeout" when no list came within 10 s.
    void ViewCusRoomList(Callback<std::vector<FCustomRoomInfo>, std::string> done);
    // Answers "ok" or "timeout"; at once for a room of the last list, unless `forceCheck` is set.
    void SearchPubRoom(int roomID, int playerID, RoomCallback done, bool forceCheck = false);
    void OnSearchRoom(int roomID, const std::optional<FCustomRoomInfo>& roomInfo, const std::string& error);
    // Joins any public room.
    void PubRoomQuickMatch(Callback<std::string> done);
    // The rooms of the last list that have a free place on that side.
    std::vector<FCustomRoomInfo> FilterRoomInfo(RoomFilter filter) const;

    bool testMode = false;  // Set by a test scene that opens the list; the holder does not read it.

    COMPONENT(PD_PubRoomList, Holder)

private:
    // Empty for a list that did not come.
    void OnRoomList(const std::optional<std::vector<FCustomRoomInfo>>& rooms);

    std::vector<FCustomRoomInfo> pubroomList;
    std::vector<Callback<std::vector<FCustomRoomInfo>, std::string>> listWaiting;
    std::map<int, std::vector<RoomCallback>> searchCBMap;
};

}  // namespace PlayerData
