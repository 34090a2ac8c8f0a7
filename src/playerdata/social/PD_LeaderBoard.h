#pragma once

#include <array>
#include <deque>

#include "playerdata/Holder.h"
#include "playerdata/social/LeaderBoard.h"

namespace PlayerData {

// Loads the leaderboards, one at a time, and keeps each for a short while. Offline they are empty, or made up where a
// developer asks (MadeUpPlayers.h). The holder and its cache end with the scene.
class PD_LeaderBoard : public Holder {
public:
    static constexpr int BoardCount = 4;

    // The board and "cache", "ok" or "timeout". A reply that comes after "timeout" is still handed over, as "ok".
    using BoardCallback = Callback<LeaderBoard, std::string>;

    static Ref<PD_LeaderBoard> Instance();

    // Throws std::out_of_range for a board that does not exist.
    void GetLeaderBoardKer(int lbType, BoardCallback done, bool forceLoad = false);
    void UpdateCacheLB(LeaderBoard board, int lbType);

    Event<int> leaderBoardModifyEvent;
    COMPONENT(PD_LeaderBoard, Holder)

protected:
    void OnCreate() override;

private:
    struct BoardRequest {
        int lbType = 0;
        BoardCallback done;
        bool forceLoad = false;
    };

    Routine ServeRequests();
    Routine Load(BoardRequest request);

    std::array<LeaderBoard, BoardCount> leaderBoardArray;
    std::deque<BoardRequest> requests;
};

}  // namespace PlayerData
