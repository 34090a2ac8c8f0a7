#pragma once

#include <array>
#include <string>

#include "data/GameEnums.h"

// The feature switches of a build, read from "InGameConfig".
class InGameConfig {
public:
    // Which leaderboard tabs are shown.
    struct LeaderBoardToggle {
        std::array<bool, 4> leaderBoardSwitch() const { return {lm01, ck01, lm02, ck02}; }

        bool lm01 = false, ck01 = false, lm02 = false, ck02 = false;
        FIELDS(LeaderBoardToggle, lm01, ck01, lm02, ck02)
    };

    // A season standing to test with, in place of the backend's.
    struct TestSeaonInfo {
        int testSeasonID() const { return seasonID; }
        int testWinGroup() const { return winnerGroup; }
        int testSeasonGroup() const { return group; }
        int testDivisionID() const { return divsionID; }
        int testStarInDiv() const { return starInDiv; }
        int testHonorPt() const { return honorPt; }
        int testGameCnt() const { return gameCnt; }
        int testWinCnt() const { return winCnt; }

        bool useTestSeasonData = false;
        int seasonID = 1;
        int winnerGroup = 0;
        int group = 0;
        int divsionID = 0;  // The tiers begin at 1, 4, 7, 11, 15, 20 and 25.
        int starInDiv = 1;
        int honorPt = 1500;
        int gameCnt = 0;
        int winCnt = 0;
        FIELDS(TestSeaonInfo, useTestSeasonData, seasonID, winnerGroup, group, divsionID, starInDiv, honorPt, gameCnt,
               winCnt)
    };

    // The lab.
    struct PlacementConfig {
        bool isEnable = true;
        FIELDS(PlacementConfig, isEnable)
    };

    // Which market's share targets exist: home or overseas.
    enum class ShareType { 国内, 海外 };
    NESTED_ENUM_NAMES(ShareType, 国内, 海外)

    static InGameConfig& Config();

    bool GoldBox() const { return goldBoxEnable; }
    bool DailiBox() const { return dailiBoxEnable; }
    bool FrdInfoEnable() const { return frdInfoEnable; }
    bool CustomRoomEnable() const { return customRoomEnable; }
    bool FFDRewardEnable() const { return ffdRewardEnable; }
    bool TLRewardEnable() const { return tlRewardEnable; }
    bool ReplaceStopWords() const { return replaceStopWords; }
    bool ChatInRoomEnable() const { return chatInRoomEnable; }
    int GBWCnt() const { return mGBWCnt; }
    bool SummonerEnable() const { return summonerEnable; }

    bool goldBoxEnable = true;
    bool dailiBoxEnable = true;
    bool frdInfoEnable = true;
    bool customRoomEnable = true;
    bool ffdRewardEnable = false;  // The login reward of the first days.
    bool tlRewardEnable = false;   // The time-limited login reward.
    bool replaceStopWords = true;
    bool chatInRoomEnable = true;
    int mGBWCnt = 0;
    bool summonerEnable = true;
    bool seasonEnable = true;
    LeaderBoardToggle lbToggle;
    TestSeaonInfo testSeasonInfo;
    bool localRankGame = false;  // A lone player of the lowest divisions plays ranked matches against bots.
    int nCKTeammate = 2;         // The places in a ranked team.
    PlacementConfig placeCFG;
    bool OpenTalent = true;
    bool OpenShare = false;
    ShareType mShareType = ShareType::国内;
    std::string backendServer;  // HOST:PORT of the lobby's backend. Empty: the game plays offline.
    std::string accountServer;  // The account service's base address. Empty: only the device signs in.
    FIELDS(InGameConfig, goldBoxEnable, dailiBoxEnable, frdInfoEnable, customRoomEnable, ffdRewardEnable,
           tlRewardEnable, replaceStopWords, chatInRoomEnable, mGBWCnt, summonerEnable, seasonEnable, lbToggle,
           testSeasonInfo, localRankGame, nCKTeammate, placeCFG, OpenTalent, OpenShare, mShareType, backendServer,
           accountServer)
};
