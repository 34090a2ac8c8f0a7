#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/records/GoldBoxInfo.h"
#include "engine/core/Bytes.h"

// The answer to opening a chest. A refusal holds nothing but its `error`.
struct OpenBoxInfo {
    uint8_t openBoxType = 0;
    int32_t token = 0;                   // What the opening costs.
    std::optional<GoldBoxInfo> boxInfo;  // The slot afterwards.
    std::string error;
    int32_t skinBoxType = 0;
};

// The player's row of chests, with the rules that change it when no backend takes part. The rules take their
// parameters as bytes, as the backend does. Main thread only.
class UserGoldBox {
public:
    static constexpr const char* RET_OK = "ok";
    static constexpr const char* RET_FAILD = "faild";
    static constexpr const char* RET_FULL = "full";
    static constexpr const char* RET_POOR = "poor";

    static constexpr uint8_t DefSlotCnt = 4;
    static constexpr uint8_t DefNUnlockCnt = 1;
    static constexpr int32_t castTokenPerMin = 17;
    // The loot box of each kind of chest.
    static constexpr std::array<int32_t, 7> boxTypeMapping{1, 2, 3, 4, 5, 100, 101};

    UserGoldBox() : UserGoldBox(DefSlotCnt, DefNUnlockCnt) {}
    UserGoldBox(uint8_t nBoxCnt, uint8_t nUnlockingCnt);

    // A snapshot: unlike the record, it does not follow later changes of the slots.
    UserGoldBox Clone() const { return *this; }
    static int32_t GetSkinBoxType(int32_t type);
    // For a kind read from outside. Throws FormatError for one without rules, whose slot could answer no question.
    static uint8_t CheckedKind(uint8_t boxType);
    // The kind of chest that a roll of 0 to 99 gives after a match.
    static uint8_t BoxTypeOfRoll(bool won, int roll);

    // [won]. Puts a match's chest into the first empty slot; with none, `boxType` is Empty and `idx` -1.
    void CreatBox_Fix(ByteView param, uint8_t& boxType, int32_t& idx);
    // Draws from the three lowest kinds, and uses the spare slot when the row is full.
    void CreatBox(ByteView param, uint8_t& boxType, int32_t& idx);

    // [slot]. `slot` becomes a copy of it as it is afterwards, or empty when there is no such slot.
    std::string BeginUnlock(ByteView param, std::optional<GoldBoxInfo>& slot);
    std::string TruboBox(ByteView param, std::optional<GoldBoxInfo>& slot);

    // [slot][1 to move the spare chest in]. `cToken` is the price that the player was shown, `userToken` the balance.
    OpenBoxInfo OpenBoxByDT(ByteView param);
    OpenBoxInfo OpenBoxByADToken(ByteView param, int32_t cToken, int32_t userToken);
    OpenBoxInfo OpenBoxByCashToken(ByteView param, int32_t cToken, int32_t userToken);
    OpenBoxInfo OpenBoxByToken(ByteView param, int32_t cToken, int32_t userToken);

    // The binary form leaves the spare slot out; the text form is the one kept on disk. The readers throw FormatError.
    static Bytes GetBytes(const UserGoldBox& record);
    static UserGoldBox Deserialize(ByteView bytes);
    static std::string Serialize(const UserGoldBox& record);
    static UserGoldBox Deserialize(std::string_view text);

    std::vector<GoldBoxInfo> allBox;  // The slots, then the spare one.
    int32_t gotBoxSum = 0;            // Chests ever created.
    uint8_t nBoxCnt;
    uint8_t nUnlockingCnt;  // How many may unlock at once.

private:
    std::optional<GoldBoxInfo> SlotOf(ByteView param) const;
    GoldBoxInfo* ChestOf(ByteView param);
    void Place(uint8_t boxType, int32_t idx);
    OpenBoxInfo OpenAtPrice(GoldBoxInfo& chest, int32_t computed, int32_t quoted, int32_t balance, bool replace);
    OpenBoxInfo Open(GoldBoxInfo& chest, int32_t cost, bool replace);
};
