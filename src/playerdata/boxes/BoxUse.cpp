/*
 * Reads the box configuration into lists and answers questions from them: what a box gives, what a
 * power clip's next level costs, how strong a clip or talent is. ReadBoxXml picks a reader for
 * each section by its name and lets Fill replace the matching list. Random boxes are rolled by a
 * LootRoll, which gets this object and the box, while fixed boxes are copied from their list.
 * Lookups by id go through FindBy and those by character through GetCharIndex. The rolls and
 * lookups leave the lists unchanged.
 */
#include "playerdata/boxes/BoxUse.h"

#include "data/GameEnums.h"
#include "data/records/ItemId.h"
#include "data/tables/DataChar.h"
#include "engine/core/Containers.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/storage/Xml.h"
#include "playerdata/boxes/LootRoll.h"

namespace PlayerData {

namespace {

constexpr std::string_view Entry = "contents";
constexpr std::string_view AnyName;
constexpr int LastRandomBoxId = 99;
constexpr int FallbackTierCoins = 10;
constexpr int FallbackDayCoins = 50;

// The number type sets the accepted range, so "40000" fails for an int16_t field instead of being
// cut down. The dereference relies on Fail not returning.
template <class Number>
Number NumberOf(const XmlNode& element, std::string_view name, std::string_view text) {
    const std::optional<Number> number = TryParse<Number>(text);
    if (!number) element.Fail(Format("{0}: \"{1}\" is no number or out of range", name, text));
    return *number;
}

// Fields wider than int16_t must name their type, as the window ticks do with int64_t.
template <class Number = int16_t>
Number Read(const XmlNode& element, std::string_view name) {
    return NumberOf<Number>(element, name, element.Get<std::string>(name));
}

// All items of a list attribute, or its first `count`.
template <class Number>
std::vector<Number> ReadList(const XmlNode& element, std::string_view name, std::optional<size_t> count = {}) {
    std::vector<std::string> items = Split(element.Get<std::string>(name), '|');
    // Without this check the resize below would pad a short list with empty items. Surplus items
    // are dropped: "1|2|3" with a count of 2 gives 1 and 2.
    if (count && items.size() < *count) element.Fail(Format("{0} needs {1} items", name, *count));
    items.resize(count.value_or(items.size()));
    std::vector<Number> numbers;
    for (const std::string& item : items) numbers.push_back(NumberOf<Number>(element, name, item));
    return numbers;
}

// A section without matching entries leaves the list empty, even one that starts with built-in
// values. Box_Gold and Box_TaskDay therefore test for an empty list.
template <class Record, class Reader>
void Fill(std::vector<Record>& list, const XmlNode& section, std::string_view entryName, Reader read) {
    list.clear();
    for (const XmlNode& entry : section.Children(entryName)) list.push_back(read(entry));
}

// The last two parameters are attribute names and are read as a pair. Without them both values
// stay 0.
BoxUse::BoxTypeInfo ReadCategory(const XmlNode& element, std::string_view arg1 = {}, std::string_view arg2 = {}) {
    BoxUse::BoxTypeInfo category{Read(element, "Ratio"), Read(element, "LimitMin"), Read(element, "LimitMax")};
    if (arg1.empty()) return category;
    category.arg1 = Read(element, arg1);
    category.arg2 = Read(element, arg2);
    return category;
}

// A category without an element keeps its ratio of 0 and is therefore off. Children with other
// names are skipped.
BoxUse::AllBoxInfo ReadRandomBox(const XmlNode& entry) {
    BoxUse::AllBoxInfo box;
    for (const XmlNode& child : entry.Children()) {
        const std::string_view name = child.Name();
        if (name == "Base") {
            box.id = Read(child, "Id");
            box.num = Read(child, "Num");
        }
        if (name == "Gold") box.gold = ReadCategory(child, "Min", "Max");
        if (name == "Rudy") box.rudy = ReadCategory(child, "Min", "Max");
        if (name == "AdCoin") box.adCoin = ReadCategory(child, "Min", "Max");
        if (name == "Char") box.charI = ReadCategory(child, "Lm", "Ck");
        if (name == "Body") box.body = ReadCategory(child, "Lm", "Ck");
        if (name == "Part") box.part = ReadCategory(child, "Lm", "Ck");
        if (name == "Power") box.power = ReadCategory(child);
    }
    return box;
}

BoxUse::AllBoxStableInfo ReadFixedBox(const XmlNode& entry) {
    BoxUse::AllBoxStableInfo box;
    for (const XmlNode& base : entry.Children("Base")) {
        box.id = Read(base, "Id");
        box.num = Read(base, "Num");
    }
    Fill(box.list_clip, entry, "Clip", [](const XmlNode& clip) {
        return BoxClipInfo{Read(clip, "Type"), Read(clip, "Id"), Read(clip, "Num")};
    });
    return box;
}

BoxUse::AllSkinInfo ReadSkin(const XmlNode& entry) {
    return {Read(entry, "Group"), Read(entry, "Type"), Read(entry, "Index"), Read(entry, "Star")};
}

BoxUse::TimeWindow ReadWindow(const XmlNode& entry) {
    return {Read<int64_t>(entry, "Frist"), Read<int64_t>(entry, "Last")};
}

BoxUse::LimitSkinInfo ReadSkinWindow(const XmlNode& entry) {
    return {ReadWindow(entry), Read(entry, "Type"), Read(entry, "Index")};
}

BoxUse::LimitUpCharInfo ReadCharWindow(const XmlNode& entry) {
    return {ReadWindow(entry), Read(entry, "CharId")};
}

// "Up" decides the number of level steps, and the other two lists must have at least as many
// items. One level index is then valid in all three, which GetPowerClipLevelUpByItem relies on.
BoxUse::AllPowerClipInfo ReadPowerClip(const XmlNode& entry) {
    const std::vector<int16_t> steps = ReadList<int16_t>(entry, "Up");
    return {Read(entry, "ItemId"), Read(entry, "Group"), steps, ReadList<int16_t>(entry, "Power", steps.size()),
            ReadList<int32_t>(entry, "Price", steps.size())};
}

// The talents are not matched to the level steps: GetTalentPower picks one by its place in this
// list.
BoxUse::AllCharInfo ReadCharacter(const XmlNode& entry) {
    const std::vector<int16_t> steps = ReadList<int16_t>(entry, "Up");
    return {Read(entry, "ItemId"),
            Read(entry, "CharId"),
            Read(entry, "Group"),
            steps,
            ReadList<int32_t>(entry, "Price", steps.size()),
            ReadList<uint8_t>(entry, "Talent")};
}

// Only the exact text "0" makes the powers plain values.
BoxUse::SkillTalentInfo ReadTalent(const XmlNode& entry) {
    return {Read<uint8_t>(entry, "TalentId"), entry.FindAttribute("Per") != "0", ReadList<float>(entry, "Power")};
}

BoxUse::GoldInfo ReadGoldTier(const XmlNode& entry) {
    return {Read(entry, "Min"), Read(entry, "Max")};
}

// The first match wins when an id occurs twice. The pointer goes into the list and is good only
// until that list changes.
template <class Record, class Field>
const Record* FindBy(const std::vector<Record>& list, Field Record::*field, int value) {
    const auto found = std::ranges::find(list, value, field);
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

// A missing section leaves its list as it was, so the built-in star weights, gold tiers and day
// coins stay in force without one.
void BoxUse::ReadBoxXml(const XmlNode& root) {
    if (root.Name() != "BoxInfo") root.Fail("expected BoxInfo");
    for (const XmlNode& section : root.Children()) {
        const std::string_view name = section.Name();
        if (name == "Box") Fill(list_box, section, Entry, ReadRandomBox);
        if (name == "BoxStable") Fill(list_boxStable, section, Entry, ReadFixedBox);
        if (name == "Skin") ReadSkinSection(section);
        if (name == "PowerClip") Fill(list_powerClip, section, AnyName, ReadPowerClip);
        if (name == "CharClip") Fill(list_charClip, section, AnyName, ReadCharacter);
        if (name == "SkillTalent") Fill(list_skillTalent, section, AnyName, ReadTalent);
        if (name == "CharLimitUp") Fill(list_charLimitUp, section, Entry, ReadCharWindow);
        if (name == "GoldBox") Fill(list_gold, section, AnyName, ReadGoldTier);
        if (name == "TaskDay") Fill(list_day, section, AnyName, [](auto& day) { return Read(day, "Coin"); });
    }
}

void BoxUse::ReadSkinSection(const XmlNode& section) {
    for (const XmlNode& part : section.Children()) {
        const std::string_view name = part.Name();
        if (name == "Clip") Fill(list_skin, part, Entry, ReadSkin);
        if (name == "Star") Fill(list_skinStar, part, Entry, [](auto& star) { return Read(star, "Weight"); });
        if (name == "Limit") Fill(list_skinLimit, part, Entry, ReadSkinWindow);
        if (name == "LimitUp") Fill(list_skinLimitUp, part, Entry, ReadSkinWindow);
    }
}

BoxUse::Rewards BoxUse::FixedBox(int id) const {
    const AllBoxStableInfo* box = FindBy(list_boxStable, &AllBoxStableInfo::id, id);
    // The whole list is given; the box's num does not limit it.
    return box ? box->list_clip : Rewards{};
}

BoxUse::Rewards BoxUse::Box_All_Haiwai(int id) const {
    // An id above 99 goes straight to the fixed boxes, even if a random box has it. A lower id
    // gets there only when no random box matches.
    const AllBoxInfo* box = id <= LastRandomBoxId ? FindBy(list_box, &AllBoxInfo::id, id) : nullptr;
    return box ? LootRoll{*this, *box}.Roll() : FixedBox(id);
}

BoxUse::Rewards BoxUse::Box_All(int id, std::vector<HaveCharInfo>& chars, std::vector<HaveItemInfo>& items,
                                std::vector<HaveSkinInfo>& skins) const {
    // Looks among the random boxes for any id and does not fall back to a fixed box.
    const AllBoxInfo* box = FindBy(list_box, &AllBoxInfo::id, id);
    return box ? LootRoll{*this, *box, LootRoll::Holdings{chars, items, skins}}.Roll() : Rewards{};
}

BoxUse::Rewards BoxUse::Box_Id0(int id) const {
    if (id != 0) return FixedBox(id);
    if (list_box.empty()) return {};
    // A copy, so that switching categories off does not touch the configuration. The cleared ones
    // get a ratio of 0 and no guaranteed entries, which leaves gold, rudy and adCoin to fill the
    // box.
    AllBoxInfo box = list_box.front();
    box.charI = box.body = box.part = box.power = {};
    return LootRoll{*this, box}.Roll();
}

int BoxUse::Box_Gold(int index) const {
    if (list_gold.empty()) return FallbackTierCoins;
    // An index outside the list takes the first tier: with the three built-in tiers, 1 picks {60,
    // 60} and 3 picks {10, 10}.
    const GoldInfo& tier = list_gold[HasIndex(list_gold, index) ? index : 0];
    return Random::Range(tier.min, tier.max);
}

int BoxUse::Box_TaskDay(int index) const {
    // Positions count from 0. With the built-in list, 2 gives 150, and 5 is outside and gives the
    // first entry, 50.
    return list_day.empty() ? FallbackDayCoins : list_day[HasIndex(list_day, index) ? index : 0];
}

BoxClipInfo BoxUse::ClipToItem(const BoxClipInfo& entry) {
    if (entry.type != BoxClipInfo::Skin) return entry;
    // In a skin entry num is no quantity: id and num together determine the piece, so the result
    // has a count of 1.
    const int itemId = ItemId::OfSkinPiece(entry.id, static_cast<int16_t>(entry.num));
    return {BoxClipInfo::SkinPiece, static_cast<int16_t>(itemId), 1};
}

int16_t BoxUse::GetCharIndex(int16_t group, int16_t index) {
    const auto side = group == 0 ? CharGroupType::lm : CharGroupType::ck;
    const CharType type = DataChar::Instance().GetCharType(side, index);
    // A position without a character becomes 0, so callers that use the result as an index land on
    // the first entry.
    return type == CharType::no ? 0 : static_cast<int16_t>(type);
}

std::array<int16_t, 2> BoxUse::GetSkinByChar(int16_t group, int16_t charId) {
    // Rows follow the order of CharType: type 4 has body 8 and foot 5. A new type needs its row at
    // the same position, since the array silently fills missing rows at the end with {0, 0}.
    constexpr std::array<std::array<int16_t, 2>, CharTypeCount> charSkinDefult{
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {8, 5}, {9, 0}, {40, 0}, {41, 17}, {59, 0}, {61, 21}, {66, 0}}};
    return charSkinDefult[GetCharIndex(group, charId)];
}

int16_t BoxUse::GetPoweClipPowerByItem(int16_t itemId, int16_t level) const {
    const AllPowerClipInfo* clip = FindBy(list_powerClip, &AllPowerClipInfo::itemId, itemId);
    // Level 1 reads the first power. An unknown item or a level below 1 gives 0, while a level
    // past the end throws.
    return clip && level >= 1 ? clip->power.at(level - 1) : int16_t{0};
}

BoxUse::PowerClipUpInfo BoxUse::GetPowerClipLevelUpByItem(int16_t itemId, int16_t levelNow, int16_t clipNum,
                                                          int32_t coin) const {
    const AllPowerClipInfo* clip = FindBy(list_powerClip, &AllPowerClipInfo::itemId, itemId);
    // The step at position levelNow leads to the next level, so at the last level there is none
    // and the values return unchanged. The index test has to stand before the reads. With upNum
    // {1, 5} and price {0, 100}, level 1 with 7 pieces and 150 coins becomes level 2 with 2 pieces
    // and 50 coins.
    if (!clip || !HasIndex(clip->upNum, levelNow) || clipNum < clip->upNum[levelNow] || coin < clip->price[levelNow]) {
        return {false, levelNow, clipNum, coin};
    }
    return {true, static_cast<int16_t>(levelNow + 1), static_cast<int16_t>(clipNum - clip->upNum[levelNow]),
            coin - clip->price[levelNow]};
}

float BoxUse::GetTalentPower(uint8_t group, uint8_t cType, uint8_t talentId, uint8_t talentLevel) const {
    const AllCharInfo& character = list_charClip.at(GetCharIndex(group, cType));
    // The character's talent entry is a position in list_skillTalent, not the talentId stored
    // there, so the order of that section matters.
    const SkillTalentInfo& talent = list_skillTalent.at(character.talent.at(talentId));
    // A level past the end takes the last power: {10, 20, 30} at level 5 gives 30, or 0.3 as a
    // percentage. Level 0 wraps round to a huge index, and at() throws.
    const float power = talent.power.at(std::min<size_t>(talentLevel, talent.power.size()) - 1);
    return talent.per ? power * 0.01f : power;
}

}  // namespace PlayerData
