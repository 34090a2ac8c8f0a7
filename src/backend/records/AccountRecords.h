#pragma once

#include "backend/records/BaseInfo.h"

// A sign-up or sign-in request.
struct UserInfo : BaseInfo<UserInfo> {
    std::string Account;
    std::string Password;  // Never log or show it.
    std::string Email;
    std::string DeviceId;
    std::string CellphoneNum;
    bool IsRe = false;  // Signing in again with the stored sign-in record.
    bool CheckReg = true;
    FIELDS(UserInfo, Account, Password, Email, DeviceId, CellphoneNum, IsRe, CheckReg)
};

// The player's profile.
struct Net_PlayerData : BaseInfo<Net_PlayerData> {
    friend bool operator==(const Net_PlayerData&, const Net_PlayerData&) = default;

    int32_t PID = 0;
    std::string Account;
    std::string PName;
    // The last match's score on the chicken (C) or hunter (L) side, which the server adds to the totals.
    int32_t CurrentCScore = 0;
    int32_t CurrentLScore = 0;
    int32_t CScore = 0;
    int32_t LScore = 0;
    int32_t Coin = 0;
    int32_t Ruby = 0;
    int32_t AdCoin = 0;
    int32_t Cash = 0;
    int32_t TutorialProgress = 0;
    int32_t Gender = 0;
    int32_t Portrait = 0;
    FIELDS(Net_PlayerData, PID, Account, PName, CurrentCScore, CurrentLScore, CScore, LScore, Coin, Ruby, AdCoin, Cash,
           TutorialProgress, Gender, Portrait)
};

struct CustomRoomInvitedInfo : BaseInfo<CustomRoomInvitedInfo> {
    uint8_t RoomClass = 0;
    int32_t FID = 0;    // The invited friend.
    std::string PName;  // The inviting player.
    int32_t RID = 0;
    std::string IP;  // The match server that holds the room.
    FIELDS(CustomRoomInvitedInfo, RoomClass, FID, PName, RID, IP)
};
