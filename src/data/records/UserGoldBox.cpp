/*
 * Runs the row of chests: creates them, starts and speeds up unlocks, opens them by time or for
 * tokens, and reads and writes the record. A slot rule takes its slot from the first parameter
 * byte; SlotOf checks the range, ChestOf narrows it to a held chest, and the rule changes that
 * chest in place. Successful openings end in Open, which resets the slot and may move in the spare
 * chest kept behind the row, at index nBoxCnt. The cost is reported in the answer; nothing here
 * deducts it from a balance.
 */
#include "data/records/UserGoldBox.h"

#include <cstdlib>

#include "data/config/ServiceConfigBook.h"
#include "engine/core/Containers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"

namespace {

// The chance of each kind of chest, from kind 0 up, in percent.
constexpr std::array loserBoxPor{35, 32, 20, 8, 5};
constexpr std::array winnerBoxPor{28, 22, 20, 18, 12};
constexpr std::array plainBoxPor{60, 30, 10};

// The two chests that the guide hands out.
constexpr uint8_t FirstGuideBox = 5;
constexpr uint8_t SecondGuideBox = 6;

constexpr int AdQuoteTolerance = 1;
constexpr std::string_view LineEnd = "\r\n";

AppStatic<SeededRandom> mRan;

int RollPercent() {
    return mRan->Next(100);
}

// Walks the weights, taking each one it passes off the roll. With the winner weights, a roll of 45
// passes 28, leaving 17, which is below 22, so the kind is 1. The last kind takes whatever
// remains, so the index stays inside the table.
uint8_t KindOfRoll(std::span<const int> weights, int roll) {
    uint8_t kind = 0;
    while (kind + 1u < weights.size() && roll >= weights[kind]) roll -= weights[kind++];
    return kind;
}

// A missing byte counts as not set, and so does any value but 1.
bool IsFlagSet(ByteView param, size_t index) {
    return index < param.size() && param[index] == 1;
}

OpenBoxInfo Refusal(const char* error) {
    return {.error = error};
}

// The price that the player was shown holds while the clock has moved the real one only a little.
int32_t AgreedCost(int32_t computed, int32_t quoted, int tolerance) {
    // A negative quote is ignored. With a tolerance of 17, a quote of 51 still holds against a
    // computed 34, but 52 gives way to 34. The difference is taken in 64 bits so that it cannot
    // overflow.
    return quoted >= 0 && std::abs(int64_t{computed} - quoted) <= tolerance ? quoted : computed;
}

std::vector<std::string> ThreeFields(std::string_view line) {
    std::vector<std::string> fields = Split(line, ',');
    if (fields.size() < 3) throw FormatError{"a line of the chest record lacks fields"};
    return fields;
}

}  // namespace

// The extra element is the spare slot. The sum is an int, so even 255 slots do not wrap around.
UserGoldBox::UserGoldBox(uint8_t nBoxCnt, uint8_t nUnlockingCnt)
    : allBox(nBoxCnt + 1), nBoxCnt(nBoxCnt), nUnlockingCnt(nUnlockingCnt) {}

// Kind 6 gives loot box 101; a kind outside the table falls back to that of kind 0, which is 1.
int32_t UserGoldBox::GetSkinBoxType(int32_t type) {
    return boxTypeMapping[HasIndex(boxTypeMapping, type) ? type : 0];
}

uint8_t UserGoldBox::CheckedKind(uint8_t boxType) {
    if (boxType != GoldBoxInfo::Empty && !HasIndex(GoldBoxInfo::unlockSeconds(), boxType)) {
        throw FormatError{"unknown kind of chest " + ToText(boxType)};
    }
    return boxType;
}

uint8_t UserGoldBox::BoxTypeOfRoll(bool won, int roll) {
    return KindOfRoll(won ? winnerBoxPor : loserBoxPor, roll);
}

void UserGoldBox::CreatBox_Fix(ByteView param, uint8_t& boxType, int32_t& idx) {
    boxType = GoldBoxInfo::Empty;
    idx = -1;
    const std::vector<int> emptySlots = GoldBoxExtension::EmptyBoxs(*this);
    if (emptySlots.empty()) return;

    const auto& guideBoxes = ServiceConfigBook::Instance().guidegoldboxarray;
    // The number of chests created so far picks the guide's entry. Place raises that number, so a
    // full row, which returns earlier, does not use an entry up. An entry of Empty leaves the kind
    // to the roll below.
    if (HasIndex(guideBoxes, gotBoxSum)) boxType = guideBoxes[gotBoxSum];
    if (boxType == GoldBoxInfo::Empty) boxType = BoxTypeOfRoll(IsFlagSet(param, 0), RollPercent());
    idx = emptySlots.front();
    Place(boxType, idx);
}

void UserGoldBox::CreatBox(ByteView, uint8_t& boxType, int32_t& idx) {
    const std::vector<int> emptySlots = GoldBoxExtension::EmptyBoxs(*this);
    boxType = KindOfRoll(plainBoxPor, RollPercent());
    // Index nBoxCnt is the spare slot, so with a full row the new chest replaces whatever the
    // spare slot held.
    idx = emptySlots.empty() ? nBoxCnt : emptySlots.front();
    Place(boxType, idx);
}

std::string UserGoldBox::BeginUnlock(ByteView param, std::optional<GoldBoxInfo>& slot) {
    GoldBoxInfo* chest = ChestOf(param);
    // The count covers the whole row, and the limit is tested before anything changes.
    const bool mayBegin =
        chest && GoldBoxExtension::SlotsWhere(*this, &GoldBoxInfo::IsUnlocking).size() < nUnlockingCnt;
    if (mayBegin) chest->BeginUnlock();
    // Copied after the change, so the answer shows the new state; a refusal still returns the slot
    // as it stands.
    slot = SlotOf(param);
    return mayBegin ? RET_OK : RET_FAILD;
}

std::string UserGoldBox::TruboBox(ByteView param, std::optional<GoldBoxInfo>& slot) {
    GoldBoxInfo* chest = ChestOf(param);
    // A chest that is still waiting starts its unlock here, before the speed-up is applied. The
    // flag tested next lets each unlock be sped up once.
    if (chest && !chest->IsBeginUnlock()) chest->BeginUnlock();
    const bool maySpeedUp = chest && !chest->IsTruboByAD();
    if (maySpeedUp) chest->TruboByAD();
    slot = SlotOf(param);
    return maySpeedUp ? RET_OK : RET_FAILD;
}

OpenBoxInfo UserGoldBox::OpenBoxByDT(ByteView param) {
    GoldBoxInfo* chest = ChestOf(param);
    if (!chest || !chest->IsCanOpenByDT()) return Refusal(RET_FAILD);
    return Open(*chest, 0, IsFlagSet(param, 1));
}

OpenBoxInfo UserGoldBox::OpenBoxByADToken(ByteView param, int32_t cToken, int32_t userToken) {
    GoldBoxInfo* chest = ChestOf(param);
    if (!chest) return Refusal(RET_FAILD);
    // Guide chests skip both the price and the balance, and leave the spare chest where it is.
    if (chest->boxType == FirstGuideBox || chest->boxType == SecondGuideBox) return Open(*chest, 0, false);

    const int32_t computed = chest->CastADToken();
    const int32_t cost = AgreedCost(computed, cToken, AdQuoteTolerance);
    // The test looks at the computed price and not at the agreed one: a computed -1 with a quote
    // of 0 would agree on 0 and pass as free.
    if (computed < 0) {
        Log::Info("Pool: Why {} < 0", computed);
        return Refusal(RET_POOR);
    }
    if (userToken < cost) {
        Log::Info("Pool: {} > {}", cost, userToken);
        return Refusal(RET_POOR);
    }
    return Open(*chest, cost, IsFlagSet(param, 1));
}

OpenBoxInfo UserGoldBox::OpenBoxByCashToken(ByteView param, int32_t cToken, int32_t userToken) {
    GoldBoxInfo* chest = ChestOf(param);
    if (!chest) return Refusal(RET_FAILD);
    // Only the first guide chest is free here; the second goes through the normal price.
    if (chest->boxType == FirstGuideBox) return Open(*chest, 0, false);
    return OpenAtPrice(*chest, chest->CastADToken(), cToken, userToken, IsFlagSet(param, 1));
}

OpenBoxInfo UserGoldBox::OpenBoxByToken(ByteView param, int32_t cToken, int32_t userToken) {
    GoldBoxInfo* chest = ChestOf(param);
    if (!chest) return Refusal(RET_FAILD);
    // The upper bound keeps the multiplication by 17 within 32 bits. The lower one keeps a
    // negative time negative, at -17 once multiplied, and OpenAtPrice refuses that. Exactly 0
    // minutes opens for nothing.
    const int32_t minutes = std::clamp(chest->RemaindUnlockMinutes(), -1, INT32_MAX / castTokenPerMin);
    return OpenAtPrice(*chest, minutes * castTokenPerMin, cToken, userToken, IsFlagSet(param, 1));
}

Bytes UserGoldBox::GetBytes(const UserGoldBox& record) {
    ByteWriter writer;
    writer.UInt8(record.nBoxCnt).UInt8(record.nUnlockingCnt).Int32(record.gotBoxSum);
    for (int index = 0; index < record.nBoxCnt; ++index) {
        const GoldBoxInfo& slot = record.allBox.at(index);
        writer.UInt8(slot.boxType);
        // An empty slot takes one byte. Otherwise the state comes before the date because the
        // reader needs its flag to know whether a date follows.
        if (slot.IsEmpty()) continue;
        writer.Int16(slot.state);
        if (slot.IsBeginUnlock()) writer.Date(slot.unlockDT);
    }
    return writer.Data();
}

UserGoldBox UserGoldBox::Deserialize(ByteView bytes) {
    ByteReader reader{bytes};
    // The braces matter: they fix the order of the two reads from left to right, which parentheses
    // would not.
    UserGoldBox record{reader.UInt8(), reader.UInt8()};
    record.gotBoxSum = reader.Int32();
    for (GoldBoxInfo& slot : std::span{record.allBox}.first(record.nBoxCnt)) {
        slot.boxType = CheckedKind(reader.UInt8());
        if (slot.IsEmpty()) continue;
        slot.state = reader.Int16();
        if (slot.IsBeginUnlock()) slot.unlockDT = reader.Date();
    }
    return record;
}

std::string UserGoldBox::Serialize(const UserGoldBox& record) {
    std::string text = Format("{0},{1},{2}", record.gotBoxSum, record.nBoxCnt, record.nUnlockingCnt);
    // Unlike the binary form, this includes the spare slot and writes a time for each slot, so
    // four slots give six lines with the head.
    for (const GoldBoxInfo& slot : record.allBox) {
        text += LineEnd;
        text += Format("{0},{1},{2}", slot.boxType, slot.state, slot.unlockDT.ToString());
    }
    return text;
}

UserGoldBox UserGoldBox::Deserialize(std::string_view text) {
    std::vector<std::string> lines = Split(text, '\n');
    // Blank lines, such as one after a final line end, would otherwise count as slots.
    std::erase_if(lines, [](const std::string& line) { return Trim(line).empty(); });
    if (lines.empty()) throw FormatError{"the chest record is empty"};

    const std::vector<std::string> head = ThreeFields(lines.front());
    UserGoldBox record{Parse<uint8_t>(head[1]), Parse<uint8_t>(head[2])};
    record.gotBoxSum = Parse<int32_t>(head[0]);
    record.nUnlockingCnt = DefNUnlockCnt;  // Editing the file buys no second unlock.
    // The head adds one line to those of the slots, so fewer than allBox.size() + 1 lines would
    // let the loop below run past the end. Surplus lines are ignored.
    if (lines.size() <= record.allBox.size()) throw FormatError{"the chest record lacks slots"};

    auto line = lines.begin();
    for (GoldBoxInfo& slot : record.allBox) {
        const std::vector<std::string> fields = ThreeFields(*++line);
        slot.boxType = CheckedKind(Parse<uint8_t>(fields[0]));
        slot.state = Parse<int16_t>(fields[1]);
        // Splitting at the line feed leaves the carriage return on the last field; Trim removes
        // it.
        slot.unlockDT = DateTime::Parse(Trim(fields[2]));
    }
    return record;
}

std::optional<GoldBoxInfo> UserGoldBox::SlotOf(ByteView param) const {
    // The bound is nBoxCnt and not the size of allBox, so parameters cannot name the spare slot.
    if (param.empty() || param.front() >= nBoxCnt) return std::nullopt;
    return allBox.at(param.front());
}

// Null unless the parameters name a slot that holds a chest.
GoldBoxInfo* UserGoldBox::ChestOf(ByteView param) {
    const std::optional<GoldBoxInfo> slot = SlotOf(param);
    // SlotOf returned a copy, so the pointer is taken from allBox itself. It holds as long as
    // allBox is not resized.
    return slot && !slot->IsEmpty() ? &allBox[param.front()] : nullptr;
}

void UserGoldBox::Place(uint8_t boxType, int32_t idx) {
    // Reset runs before the kind is set, so it cannot undo it. The total stops at INT32_MAX
    // instead of overflowing.
    allBox.at(idx).Reset();
    allBox.at(idx).boxType = boxType;
    if (gotBoxSum < INT32_MAX) ++gotBoxSum;
}

OpenBoxInfo UserGoldBox::OpenAtPrice(GoldBoxInfo& chest, int32_t computed, int32_t quoted, int32_t balance,
                                     bool replace) {
    // The tolerance equals one minute's price, so a quote survives the clock moving on by a
    // minute.
    const int32_t cost = AgreedCost(computed, quoted, castTokenPerMin);
    return computed < 0 || balance < cost ? Refusal(RET_POOR) : Open(chest, cost, replace);
}

OpenBoxInfo UserGoldBox::Open(GoldBoxInfo& chest, int32_t cost, bool replace) {
    // Kept before Reset, because the answer and the loot box need the kind of the opened chest.
    const uint8_t boxType = chest.boxType;
    chest.Reset();
    if (replace) {
        GoldBoxInfo& spare = allBox.at(nBoxCnt);
        // An empty spare slot may be moved in as well; the chest's slot then ends up empty.
        // Resetting the spare keeps the chest from existing twice.
        chest.CopyFrom(spare);
        spare.Reset();
    }
    return {boxType, cost, chest, RET_OK, GetSkinBoxType(boxType)};
}
