#pragma once

// What the match client keeps of the room it is in: the answer to the room request, the members waiting for the main
// thread, and the lists that the room's messages fill and the room step drains. Each list has its own lock; no step
// holds two.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "net/match/rooms/CustomRoom.h"
#include "playerdata/MatchLink.h"

struct RoomLink {
    // Custom-game start: 0 none, 1 final teams arrived, -1 a member was not ready, -2 that was passed on, 2 begun.
    int32_t cusRmbegin = 0;
    // Search from the room: 0 none, 1 opponents found, -1 a member left the queue, -2 a matching error, 2 handed on.
    int32_t cusMatchFinish = 0;
    bool quickCustom = false;  // Stops the connect retries.
    // When the host last asked to begin the room's own game, on the millisecond clock, while no answer has come.
    std::optional<int64_t> beginAskedAt;

    bool checkCreateRoom = false;
    int32_t flag = 0;  // 1 ok, 2 the room is full, 0 the room is gone, else another refusal.
    int32_t createdCustomRoomID = -1;
    int64_t lastCreateCustomRoom = 0;
    int attempt = 0;  // Of the room request; only the latest takes the answer.
    std::function<void(const std::string&)> CusRmCB;
    std::vector<CustomRoom::Member> CustomMems;
    std::string CustomerRoomServer;
    CustomRoom::Room CusRoom;

    std::vector<int32_t> CustomOnlinePlayerID;  // The latest online list, in the server's order.
    int64_t lastCheckCusOnline = 0;
    bool checkedOnline = false;

    // Filled by the reader, drained by the room step.
    template <class T>
    struct Locked {
        std::mutex mutex;
        std::vector<T> entries;
        void Push(T entry) {
            const std::lock_guard lock{mutex};
            entries.push_back(std::move(entry));
        }
        std::vector<T> Take() {
            const std::lock_guard lock{mutex};
            return std::exchange(entries, {});
        }
    };
    Locked<CustomRoom::Member> newPlayers;
    Locked<int32_t> customOnlineIDs;
    Locked<int32_t> kickids;
    Locked<std::pair<int32_t, uint8_t>> changedTypeList;  // Member id, team.
    Locked<std::pair<int32_t, uint8_t>> CusRoomLastCheckList;

    // Drops what the last room's messages left for the room step, which would otherwise be applied to the next room.
    void ForgetLastRoom() {
        cusRmbegin = cusMatchFinish = 0;
        beginAskedAt.reset();
        CustomMems.clear();
        std::ignore = newPlayers.Take();
        std::ignore = customOnlineIDs.Take();
        std::ignore = kickids.Take();
        std::ignore = changedTypeList.Take();
        std::ignore = CusRoomLastCheckList.Take();
    }

    Callback<std::vector<FCustomRoomInfo>> callbackViewCusRoomList;
    Callback<FCustomRoomInfo> callbackSearchCusRoom;
};
