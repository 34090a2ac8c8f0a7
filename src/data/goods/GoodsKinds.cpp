/*
 * Gives each kind of good its own log text, its conversion to a reward entry, and the lists of
 * field pointers that the base class walks to read and write it. PackedFields drives the text and
 * byte forms, OwnAttributes the XML form. One list serves both directions, so changing the order
 * in PackedFields changes the format of stored data. A kind that overrides neither method keeps
 * the base behaviour, which packs the value alone.
 */
#include "data/goods/GoodsKinds.h"

#include "data/GameEnums.h"
#include "data/books/BookFormat.h"

namespace GoodsBook {

std::string GoodsCharLvUp::DealInfo::ToString() const {
    return Format("charLv:{0}, peace:{1}, ruby:{2}", charLv, peace, ruby);
}

std::string GoodsCharLvUp::ToString() const {
    return GoodsInfo::ToString() + Format("charID {0}; itemID {1}; castPeace {2}", charID, itemID(), castPeace);
}

// The entry says only which character is meant: num is a fixed 1, and the level in value is not
// carried over.
BoxClipInfo GoodsCharLvUp::ConvertToBoxClipInfo() const {
    return {BoxClipInfo::Character, static_cast<int16_t>(charID), 1};
}

// The source comes first, ahead of the value. The text "1:5:3:200:40" therefore reads as source
// Given, level 5, character 3, 200 coins and 40 pieces.
std::vector<GoodsInfo::Number> GoodsCharLvUp::PackedFields() {
    return {&source, &value, &charID, &castCoin, &castPeace};
}

std::vector<GoodsInfo::Attribute> GoodsCharLvUp::OwnAttributes() {
    // Only "source" may be missing from an element.
    return {{"charID", &charID},
            {"castPeace", &castPeace},
            {"castCoin", &castCoin},
            {.name = "source", .field = &source, .isOptional = true}};
}

std::string GoodsCharPeace::ToString() const {
    return Format("Goods:{0} [charID:{1} itemID:{2} gotPeace:{3}]", label, charID, itemID(), value);
}

// Overridden to add "itemID" for the reader of the XML. It is derived from charID and is not among
// OwnAttributes, so it is never loaded back: editing it in a book has no effect.
pugi::xml_node GoodsCharPeace::Convert2XMLElement(pugi::xml_node parent) const {
    const pugi::xml_node element = AppendElement(parent, ToText(value));
    BookFormat::SetAttribute(element, "itemID", itemID());
    WriteOwnAttributes(element);
    return element;
}

// The id is the piece's item id, not charID, which is what tells a reader of the entry which piece
// to count.
BoxClipInfo GoodsCharPeace::ConvertToBoxClipInfo() const {
    return {BoxClipInfo::CharacterPiece, itemID(), value};
}

// Here the value comes last, unlike in GoodsCharLvUp.
std::vector<GoodsInfo::Number> GoodsCharPeace::PackedFields() {
    return {&charID, &value};
}

std::vector<GoodsInfo::Attribute> GoodsCharPeace::OwnAttributes() {
    return {{"charID", &charID}};
}

std::string GoodsItemPeace::ToString() const {
    return Format("Goods:{0} [itemID:{1} peace:{2}]", label, itemID, value);
}

BoxClipInfo GoodsItemPeace::ConvertToBoxClipInfo() const {
    return {BoxClipInfo::PowerClip, static_cast<int16_t>(itemID), static_cast<int16_t>(value)};
}

std::vector<GoodsInfo::Number> GoodsItemPeace::PackedFields() {
    return {&itemID, &value};
}

std::vector<GoodsInfo::Attribute> GoodsItemPeace::OwnAttributes() {
    return {{"itemID", &itemID}};
}

// Reads the seven numbers in the order of the FIELDS list. Serializa walks the same list, so the
// two stay in step when a field is added, but bytes written with the older list no longer fit.
// Each number takes four bytes, 28 in all.
GoodsItemUp::DealInfo GoodsItemUp::DealInfo::FromBytes(ByteView bytes) {
    DealInfo deal;
    ByteReader reader{bytes};
    ForEachField(deal, [&](std::string_view, int32_t& field) { field = reader.Int32(); });
    return deal;
}

Bytes GoodsItemUp::DealInfo::Serializa() const {
    ByteWriter writer;
    ForEachField(*this, [&](std::string_view, int32_t field) { writer.Int32(field); });
    return writer.Data();
}

std::string GoodsItemUp::ToString() const {
    return GoodsInfo::ToString() + Format(" itemID:{0};", itemID);
}

std::vector<GoodsInfo::Number> GoodsItemUp::PackedFields() {
    return {&itemID, &value, &castCoin, &castPeace};
}

std::vector<GoodsInfo::Attribute> GoodsItemUp::OwnAttributes() {
    return {{"itemID", &itemID}, {"castCoin", &castCoin}, {"castPeace", &castPeace}};
}

std::string GoodsSkinFix::ToString() const {
    return Format("Goods:{0} [skinType:{1} skinID:{2} itemID:{3} ruby:{4}]", label, skinType, value, itemID(), addRuby);
}

// For a skin, num holds the index within the skin type, so entries of this kind must not be added
// up like amounts.
BoxClipInfo GoodsSkinFix::ConvertToBoxClipInfo() const {
    return {BoxClipInfo::Skin, skinType, static_cast<int16_t>(value)};
}

std::vector<GoodsInfo::Number> GoodsSkinFix::PackedFields() {
    return {&skinType, &value, &addRuby};
}

std::vector<GoodsInfo::Attribute> GoodsSkinFix::OwnAttributes() {
    return {{"skinType", &skinType}, {"addRuby", &addRuby}};
}

std::string GoodsSumSkill::ToString() const {
    return GoodsInfo::ToString() + Format(" castCoin:{0} castRuby:{1}", castCoin, castRuby);
}

// The entry names the skill's tree rather than the skill, so the id in value cannot be recovered
// from it. The skill book must be available for the lookup.
BoxClipInfo GoodsSumSkill::ConvertToBoxClipInfo() const {
    const int tree = SummonerSkill::SkillBook::Instance().skillInfoStore.At(value)->inTreeID;
    return {BoxClipInfo::SummonerSkill, static_cast<int16_t>(tree), 0};
}

// Differs from the single conversion in num alone: 1 here, 0 there.
std::vector<BoxClipInfo> GoodsSumSkill::ConvertToBCI() const {
    BoxClipInfo entry = ConvertToBoxClipInfo();
    entry.num = 1;
    return {entry};
}

std::vector<GoodsInfo::Number> GoodsSumSkill::PackedFields() {
    return {&value, &castCoin, &castRuby};
}

std::vector<GoodsInfo::Attribute> GoodsSumSkill::OwnAttributes() {
    return {{"castCoin", &castCoin}, {"castRuby", &castRuby}};
}

std::string GoodsInfoTalent::ToString() const {
    return Format("Goods:{0} [charID:{1} tID:{2} tLv:{3} cPt:{4} coin:{5} ruby:{6}]", label, charID, talentID, value,
                  castTalentPT, castCoin, castRuby);
}

// Writes just the label and the level. The three costs in OwnAttributes are read from a book but
// not written back, and charID and talentID appear in neither direction.
pugi::xml_node GoodsInfoTalent::Convert2XMLElement(pugi::xml_node parent) const {
    return AppendElement(parent, ToText(value));
}

std::vector<GoodsInfo::Attribute> GoodsInfoTalent::OwnAttributes() {
    // The attribute is spelt "castTalentPt", unlike the member; the string has to match the book.
    return {{"castRuby", &castRuby}, {"castCoin", &castCoin}, {"castTalentPt", &castTalentPT}};
}

// The index goes into both value and skinIdx. The label follows from the skin type, and stays
// "unknown" for a type that is neither body nor weapon.
GoodsSkin::GoodsSkin(int16_t charType, int16_t skinType, int16_t skinIdx)
    : GoodsInfo("unknown", skinIdx), charType(charType), skinType(skinType), skinIdx(skinIdx) {
    if (skinType == static_cast<int>(SkinType::body)) label = Goods_Body;
    if (skinType == static_cast<int>(SkinType::weapon)) label = Goods_Weapon;
}

// Throws instead of returning the base's empty list, so a catalogue entry that ends up among
// rewards is noticed rather than silently granting nothing.
std::vector<BoxClipInfo> GoodsSkin::ConvertToBCI() const {
    throw std::invalid_argument{"不允许被转化为BoxClipInfo@" + ToString()};
}

// "skinIdx" is read separately from "value"; only the constructor makes the two equal.
std::vector<GoodsInfo::Attribute> GoodsSkin::OwnAttributes() {
    return {{"skinType", &skinType}, {"charType", &charType}, {"skinIdx", &skinIdx}};
}

std::vector<GoodsInfo::Attribute> GoodsEvo::OwnAttributes() {
    return {{"charID", &charID}, {"exp", &exp}};
}

}  // namespace GoodsBook
