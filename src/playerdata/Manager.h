#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/records/AccountRecords.h"
#include "data/books/SummonerLevel.h"
#include "data/books/UserSumSkill.h"
#include "data/books/quests/UserDailiQuest.h"
#include "data/goods/BudgetInfo.h"
#include "data/records/BoxClipInfo.h"
#include "playerdata/Holder.h"

namespace PlayerData {

class BoxUse;
class PD_ADBox;
class PD_Char;
class PD_IAP;
class PD_Item;
class PD_Mail;
class PD_Option;
class PD_PowerClip;
class PD_Skin;
class PD_System;

// Owns the player's record and currencies, and the holders of everything else. It plays online when a backend client
// exists at its reset. A Net_ operation then answers when the server does; offline it works on local storage.
class Manager : public Holder {
public:
    static constexpr const char* PLAYER_NAME = "PLAYER_NAME";
    static constexpr const char* PLAYER_DATA = "PLAYER_DATA";
    static constexpr const char* TUTORIAL = "TUTORIAL";

    // The answers of Net_SetPlayerName.
    static constexpr int NameStored = 0;
    static constexpr int NameTaken = 1;
    static constexpr int NameFailed = 2;

    Manager();
    ~Manager() override;

    static Ref<Manager> Instance();
    // Chooses the path, and offline loads everything. Runs at creation; call it again when a backend client has been
    // made since.
    void ResetPDManager();
    Ref<DBClient> GetDBClient() const { return client; }
    BoxUse& GetBoxManager();

    Ref<PD_Char> CharLevel() const { return charLevel; }
    Ref<PD_Skin> Skin() const { return skin; }
    Ref<PD_PowerClip> PowerClip() const { return powerClip; }
    Ref<PD_Item> Item() const { return item; }
    Ref<PD_Mail> Mail() const { return mail; }
    Ref<PD_ADBox> AdBox() const { return adBox; }
    Ref<PD_System> System() const { return system; }
    Ref<PD_Option> Option() const { return option; }
    Ref<PD_IAP> IAP() const { return iap; }

    // The record.
    const std::string& GetPlayerName() const { return pData.PName; }
    int GetPlayerAvatar() const { return pData.Portrait; }
    int GetPlayerSex() const { return pData.Gender; }
    int GetPlayerPid() const { return pData.PID; }
    int GetLMScore() const { return pData.LScore; }
    int GetCKScore() const { return pData.CScore; }
    int GetCoin() const { return pData.Coin; }
    int GetGold() const { return pData.Ruby; }
    int GetAdCoin() const { return pData.AdCoin; }
    int GetRMB() const { return pData.Cash; }
    int GetTutorialProgress() const { return pData.TutorialProgress; }
    // The signed-in account, or the device's own before a sign-in and with `mustDevice`.
    std::string GetDeviceId(bool mustDevice = false);

    // The record and its source: "net" or "local", or "no" without a record.
    void Net_GetPlayerData(Callback<std::optional<Net_PlayerData>, std::string> done);
    void Net_SetPlayerName(const std::string& name, Callback<int> done);
    void Net_SetPlayerAvatar(int avatar, Callback<int> done);  // Both answer the value, or -1.
    void Net_SetPlayerSex(int sex, Callback<int> done);
    void Net_SetCoinAdd(int delta, Callback<bool> done);
    void Net_SetScoreAdd(int num, int type, Callback<bool> done);  // Type 0 is the hunter's side.
    // Books a match that ran on this device. `coin` includes the ad coins of LastData::gameReward.
    void Net_LocalGameUp(uint8_t winOrLose, int16_t coin, int16_t mvpPoint, uint8_t rankingType, Callback<bool> done);
    // What the backend holds of what such a booking changes besides the level, read without taking it: the coins, and
    // for a ranked match the games counted on the player's side.
    struct BookedState {
        int32_t coins = 0;
        std::optional<int32_t> rankedGames;
    };
    // Empty when the record could not be read. Online only; the booking asks it only after a send left unanswered.
    void Net_ReadBookedState(bool isRanked, Callback<std::optional<BookedState>> done);
    // `report` is a row of binary digits, one for each complaint.
    void Net_PlayerReport(int pid, std::string_view report);

    // The progression holders' own records, which follow every claim, upgrade and bit of progress. The loads below
    // fill them and then set the flag of each.
    const SummonerLevel::UserData& UserData() const;
    const SummonerSkill::UserSumSkill& PlayerSkill() const;
    const DailiQuest::UserDailiQuest& WeekData() const;
    void Net_GetUserData(Callback<SummonerLevel::UserData, bool> done, bool forceLoad = false);
    void Net_GetPlayerSkill(Callback<SummonerSkill::UserSumSkill> done);
    void Net_GetWeekData();
    void Net_AddPlayerExp(int exp, Callback<int, bool> done);  // The new level, or -1.

    // Changes that the server is not told of. A total never falls below 0.
    void SetCoinAdd(int delta, bool showOnce);
    void SetGoldAdd(int delta, bool showOnce);
    void SetAdCoinAdd(int delta, bool show);
    void SetRMBAdd(int delta);
    void SetCoin(int value, bool showOnce);
    void SetRMB(int value);
    // Grants the entries in order; a currency with a negative count is a price. Unknown ones are skipped.
    void LocalDataAdd(const std::vector<BoxClipInfo>& rewards);
    void UpdateTutorialProgress(int step);

    // "ok" or "not enough". Changes nothing.
    std::string BuyBudgetLocal(const GoodsBook::BudgetInfo& budget) const;
    bool GetBudgetState(int budgetId) const;

    void SaveLocalPlayerData() const;
    static void SavePNameToLocal(const std::string& name);
    static void SaveTutorialProgressToLocal(int step);

    Event<std::string> OnPlayerNameChance;
    Event<int> OnPlayerAvatarChance;
    Event<int> OnPlayerSexChance;
    Event<int, int> OnScoreChance;  // The hunter's side, then the chickens'.
    // The new total, and whether to show it at once.
    Event<int, bool> OnCoinChance;
    Event<int, bool> OnGoldChance;
    Event<int, bool> OnAdCoinChance;
    Event<int> OnRMBChance;
    Event<> OnUserDataChance;

    bool userDataInit = false;
    bool playerSkillInit = false;
    bool weekInit = false;
    std::string testDeviceAdd;  // A developer's suffix to the account id; set it before the id is first read.
    static constexpr std::string_view TestDeviceKey = "DEVDEVICEID";  // Where the start screen keeps it.
    // From now on in this app the manager takes the kept suffix when it is made, before it reads the account id.
    static void TakeTestDevice();

    COMPONENT(Manager, Holder)

protected:
    void OnCreate() override;

private:
    void LoadEverythingLocally();
    void TakeRecord(Net_PlayerData record);
    void TakeName(const std::string& name);
    void TakeScores(int hunter, int chicken);
    void SetTotal(int32_t& currency, int64_t total);
    void GrantCurrency(int currencyId, int num);
    void GrantSkin(const BoxClipInfo& reward);
    static Net_PlayerData Local_GetPlayerData();

    std::unique_ptr<BoxUse> boxManager;
    Net_PlayerData pData;
    std::string deviceId;

    Ref<PD_Char> charLevel;
    Ref<PD_Skin> skin;
    Ref<PD_PowerClip> powerClip;
    Ref<PD_Item> item;
    Ref<PD_Mail> mail;
    Ref<PD_ADBox> adBox;
    Ref<PD_System> system;
    Ref<PD_Option> option;
    Ref<PD_IAP> iap;
};

}  // namespace PlayerData
