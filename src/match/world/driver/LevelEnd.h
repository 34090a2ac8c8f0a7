#pragma once

#include <array>
#include <vector>

#include "data/GameEnums.h"

namespace GameData {

// Tells when a match is over, and what the local player gets for it.
class LevelEnd {
public:
    // A state is one of these, or else the character's health.
    static constexpr int Escaped = 99, Dead = -1, Unlinked = -2;

    struct PStateInfo {
        int netId = 0;
        int state = 2;
    };

    struct ClientEndInfo {
        int group = 0;  // 0 is the hunter's side, 1 the chickens'.
        bool isWin = false;
        int ckDeadNum = 0;
        bool meIsOut = false;
        // For the outcome, for the chickens caught or saved, and for the player's own escape.
        std::array<int, 3> score{};
        std::array<int, 3> coin{};
        int netCoin = 0;
    };

    LevelEnd() = default;
    LevelEnd(int hunterId, const std::vector<int>& chickenIds);

    bool SetAndCheakIsEnd(int netId, int state);
    bool CheakIsEnd() const;

    // useWin: -1 forces a loss, 1 a win, and 0 leaves it to the count.
    static ClientEndInfo Client_GetMyEndInfo(CharGroupType side, int ckDeadNum, int ckCount, bool meIsOut, int useWin);

private:
    PStateInfo lmState;
    std::vector<PStateInfo> list_ckState;
};

}  // namespace GameData
