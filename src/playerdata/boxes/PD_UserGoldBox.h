#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/records/BoxClipInfo.h"
#include "data/records/UserGoldBox.h"
#include "playerdata/Holder.h"

namespace PlayerData {

// The player's row of chests. An operation on a slot that does not exist answers "faild".
class PD_UserGoldBox : public Holder {
public:
    static constexpr const char* FileName = "goldBox.txt";
    static constexpr const char* LogName = "ChestsLog.txt";

    enum class OpenBoxMode { Time, ADToken, CashToken };

    using RecordCallback = Callback<UserGoldBox, std::string>;
    // The incomes, the outlays (negative), the look of the box and the result. The caller applies both lists.
    using OpenCallback = Callback<std::vector<BoxClipInfo>, std::vector<BoxClipInfo>, int, std::string>;

    static Ref<PD_UserGoldBox> Instance();

    // Each carries the slot, and keeps its listeners through a logout.
    static Event<int>& beginUnlockEvent();
    static Event<int>& trueboByADEvent();
    static Event<int>& boxIsReadyEvent();
    static Event<int>& openBoxByDTEvent();  // A chest has been opened, in whatever way.

    const UserGoldBox& UserData() const { return userData; }
    // Answers inside the call when the record is loaded.
    void LoadUserData(RecordCallback done, bool forceLoad = false);
    // Puts the chest of a match into a free slot. Answers the chest, its slot and the result.
    void CreatGoldBox(Callback<GoldBoxInfo, int, std::string> done, bool isWinner);
    void UnlockBox(uint8_t idx, RecordCallback done);
    void TruboAdByAD(uint8_t idx, RecordCallback done);

    // `isReplace` moves the spare chest into the opened slot.
    void OpenBoxByDt(uint8_t idx, bool isReplace, OpenCallback done);
    void OpenBoxByAdToken(uint8_t idx, bool isReplace, OpenCallback done);
    void OpenBoxByCashToken(uint8_t idx, bool isReplace, OpenCallback done);
    // `confirmedPrice` is the cash price that the player agreed to; offline it is what the opening costs.
    void OpenBoxKer(OpenBoxMode tokenType, uint8_t idx, bool isReplace, OpenCallback done, int32_t confirmedPrice = -1);

    void UseServerData(bool value);

    COMPONENT(PD_UserGoldBox, Holder)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    bool HasSlot(int idx) const { return idx >= 0 && idx < userData.nBoxCnt; }
    void TakeSlot(int idx, const std::optional<GoldBoxInfo>& slot);
    void CreateOnline(bool isWinner, Callback<GoldBoxInfo, int, std::string> done, int sendsLeft);
    void OnChestCreated(uint8_t boxType, int idx, Callback<GoldBoxInfo, int, std::string> done);
    // An opening that a dead link swallowed goes again once the player is signed in anew, unless the row read back
    // shows that the first send opened the chest, as Holder's ChangeAgainAfterRelinks does for operations of one
    // answer.
    void OpenOnline(OpenBoxMode mode, uint8_t idx, bool isReplace, OpenCallback done, int sendsLeft = MostSends);
    void ReopenAfterRelink(OpenBoxMode mode, uint8_t idx, bool isReplace, const GoldBoxInfo& chest, OpenCallback done,
                           int sendsLeft);
    void ReadLostOpening(OpenBoxMode mode, std::function<void(const std::vector<BoxClipInfo>&, bool hasPaid)> then);
    void RevealLostOpening(int idx, const GoldBoxInfo& chest, const std::vector<BoxClipInfo>& entries,
                           OpenCallback done);
    void OpenLocally(OpenBoxMode mode, uint8_t idx, bool isReplace, int32_t balance, OpenCallback done,
                     int32_t confirmedPrice = -1);
    void AnswerOpened(int idx, const std::vector<BoxClipInfo>& entries, int skinBoxType, OpenCallback done);
    void AnswerNotOpened(const std::string& result, OpenCallback done);
    void LoadLocal();
    UserGoldBox& LocalRecord();
    void SaveLocal() const;

    UserGoldBox userData;
    bool isLoaded = false;
};

}  // namespace PlayerData
