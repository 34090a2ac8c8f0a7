/*
 * Creates goods from a label and converts them between XML, a short text form and bytes. Each kind
 * lists its fields as pointers, through OwnAttributes and PackedFields, and the code here walks
 * those lists, so the same conversions serve all kinds. Full XML uses the named attributes, while
 * the short text and the bytes rely on field order alone. Loading therefore takes two steps: the
 * label picks the type, then the new object fills its own fields.
 */
#include "data/goods/GoodsInfo.h"

#include "data/books/BookFormat.h"
#include "data/goods/GoodsKinds.h"
#include "engine/core/Containers.h"

namespace GoodsBook {
namespace {

// By BoxClipInfo::CurrencyId.
constexpr std::array<std::string_view, 4> CurrencyLabels{GoodsInfo::Goods_Coin, GoodsInfo::Goods_Ruby,
                                                         GoodsInfo::Goods_ADToken, GoodsInfo::Goods_CashToken};

// By GoodsInfo::TypeByte.
constexpr std::array<std::string_view, 10> TypeByteLabels{
    GoodsInfo::Goods_Coin,      GoodsInfo::Goods_Ruby,     GoodsInfo::Goods_Item,     GoodsInfo::Goods_CharLvUp,
    GoodsInfo::Goods_CharPeace, GoodsInfo::Goods_ADToken,  GoodsInfo::Goods_SumSkill, GoodsInfo::Goods_CashToken,
    GoodsInfo::Goods_Skin,      GoodsInfo::Goods_ItemPeace};

// The pointer type picks the overload and with it the width, so a 16-bit field takes two bytes and
// a 32-bit one four. ReadNumber has to mirror this exactly.
void WriteNumber(ByteWriter& writer, const int16_t* field) {
    writer.Int16(*field);
}
void WriteNumber(ByteWriter& writer, const int32_t* field) {
    writer.Int32(*field);
}
void ReadNumber(ByteReader& reader, int16_t* field) {
    *field = reader.Int16();
}
void ReadNumber(ByteReader& reader, int32_t* field) {
    *field = reader.Int32();
}

// Widens either field type to 32 bits, so that text output needs only one number type.
int32_t ValueOf(std::variant<int16_t*, int32_t*> number) {
    return std::visit([](const auto* field) -> int32_t { return *field; }, number);
}

}  // namespace

std::shared_ptr<GoodsInfo> GoodsInfo::CreatNewInstance(std::string_view label) {
    if (label == Goods_CharLvUp) return std::make_shared<GoodsCharLvUp>();
    if (label == Goods_Item) return std::make_shared<GoodsItemUp>();
    if (label == Goods_ItemPeace) return std::make_shared<GoodsItemPeace>();
    if (label == Goods_Skin) return std::make_shared<GoodsSkinFix>();
    if (label == Goods_CharPeace) return std::make_shared<GoodsCharPeace>();
    if (label == Goods_SumSkill) return std::make_shared<GoodsSumSkill>();
    if (label == Goods_Talent) return std::make_shared<GoodsInfoTalent>();
    // Currencies have no class of their own and end up here, told apart by label alone. An
    // unlisted label is accepted as well and kept as given.
    return std::make_shared<GoodsInfo>(std::string{label});
}

GoodsPtr GoodsInfo::CreatFromXmlElement(const XmlNode& element) {
    const auto good = CreatNewInstance(element.Get<std::string>("label"));
    good->CopyDataFromXml(element);
    return good;
}

GoodsPtr GoodsInfo::CreatBySeriliza(std::string_view label, std::string_view valueText) {
    // The text holds numbers only, so the label must come separately and has to be right before
    // the fields can be matched.
    const auto good = CreatNewInstance(label);
    good->StrValueToFields(valueText);
    return good;
}

std::shared_ptr<GoodsInfo> GoodsInfo::CreatByBytes(ByteView bytes) {
    const uint8_t type = ByteReader{bytes}.UInt8();
    // Only the type byte is used; the fields keep their defaults until CopyBytes reads them. A
    // byte outside the table gives an empty label, which CopyBytes tests for.
    return CreatNewInstance(HasIndex(TypeByteLabels, type) ? TypeByteLabels[type] : "");
}

GoodsList GoodsInfo::ReadList(const XmlNode& parent) {
    GoodsList goods;
    for (const XmlNode& element : parent.Children("Goods")) goods.push_back(CreatFromXmlElement(element));
    return goods;
}

std::vector<BoxClipInfo> GoodsInfo::GoodsToBoxClipInfo(const GoodsList& goods) {
    std::vector<BoxClipInfo> entries;
    // If one good cannot be converted, the exception abandons the whole list, so callers never get
    // a partial one.
    for (const GoodsPtr& good : goods) entries.push_back(good->ConvertToBoxClipInfo());
    return entries;
}

bool GoodsInfo::IsCurrency() const {
    return IndexOf(CurrencyLabels, label) >= 0;
}

std::string GoodsInfo::ToString() const {
    return Format("Goods:{0} [value:{1}]", label, value);
}

pugi::xml_node GoodsInfo::AppendElement(pugi::xml_node parent, const std::string& valueText) const {
    const pugi::xml_node element = parent.append_child("Goods");
    BookFormat::SetAttribute(element, "label", label);
    BookFormat::SetAttribute(element, "value", valueText);
    return element;
}

void GoodsInfo::WriteOwnAttributes(pugi::xml_node element) const {
    for (const Attribute& attribute : ForReading().OwnAttributes()) {
        BookFormat::SetAttribute(element, attribute.name, ValueOf(attribute.field));
    }
}

pugi::xml_node GoodsInfo::Convert2XMLElement(pugi::xml_node parent) const {
    const pugi::xml_node element = AppendElement(parent, ToText(value));
    WriteOwnAttributes(element);
    return element;
}

void GoodsInfo::CopyDataFromXml(const XmlNode& element) {
    label = element.Get<std::string>("label");
    value = element.Get<int32_t>("value");
    for (const Attribute& attribute : OwnAttributes()) {
        // A missing optional attribute leaves the field at the value it already has.
        if (attribute.isOptional && !element.FindAttribute(attribute.name)) continue;
        // The type is taken from the field pointer, so a 16-bit field is read as a 16-bit number.
        std::visit([&]<class T>(T* field) { *field = element.Get<T>(attribute.name); }, attribute.field);
    }
}

pugi::xml_node GoodsInfo::Convert2ShortXMLElement(pugi::xml_node parent) const {
    return AppendElement(parent, FieldsToValueStr());
}

void GoodsInfo::CopyDataFromShortXml(const XmlNode& element) {
    label = element.Get<std::string>("label");
    BookFormat::ParseAttribute(element, "value", [this](std::string_view text) { StrValueToFields(text); });
}

std::string GoodsInfo::FieldsToValueStr() const {
    std::vector<int32_t> values;
    // Fields holding 7 and 20 become "7:20". No names are stored, so reordering PackedFields
    // changes the meaning of existing text and bytes.
    for (const Number field : ForReading().PackedFields()) values.push_back(ValueOf(field));
    return Join(values, ":");
}

void GoodsInfo::StrValueToFields(std::string_view text) {
    const auto fields = PackedFields();
    // The expected count is passed along because the loop below indexes the pieces by field and
    // needs one for each.
    const auto pieces = BookFormat::Pieces(text, ':', fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        std::visit([&]<class T>(T* field) { *field = Parse<T>(pieces[i]); }, fields[i]);
    }
}

Bytes GoodsInfo::GetBytes() const {
    // The position in TypeByteLabels is the stored byte, so new labels belong at the end of that
    // table. Goods_Talent is not in it, and a talent therefore throws here.
    const int type = IndexOf(TypeByteLabels, label);
    if (type < 0) throw FormatError{"no byte form for " + ToString()};
    ByteWriter writer;
    writer.UInt8(static_cast<uint8_t>(type));
    // A kind with one 16-bit and one 32-bit packed field takes 1 + 2 + 4 = 7 bytes, counting the
    // type byte.
    for (const Number number : ForReading().PackedFields()) {
        std::visit([&](const auto* field) { WriteNumber(writer, field); }, number);
    }
    return writer.Data();
}

void GoodsInfo::CopyBytes(ByteView bytes) {
    // The sample exists only to show which class the type byte stands for. Comparing classes
    // before the first write leaves this good unchanged when the bytes belong to another kind.
    const auto sample = CreatByBytes(bytes);
    const GoodsInfo& kind = *sample;
    if (kind.label.empty() || typeid(kind) != typeid(*this)) throw FormatError{"these bytes are no " + ToString()};
    // Currencies share one class, so a coin object may take the bytes of a ruby good; the label
    // has to follow them.
    label = kind.label;
    // Skips the type byte, which the sample has already used.
    ByteReader reader{bytes.subspan(1)};
    for (const Number number : PackedFields()) {
        std::visit([&](auto* field) { ReadNumber(reader, field); }, number);
    }
}

BoxClipInfo GoodsInfo::ConvertToBoxClipInfo() const {
    // The position in CurrencyLabels is the currency id and differs from the type byte:
    // Goods_ADToken is currency 2 but type byte 5.
    const int currency = IndexOf(CurrencyLabels, label);
    if (currency < 0) throw std::invalid_argument{"ConvertToBoxClipInfo Faild @" + ToString()};
    return {BoxClipInfo::Currency, static_cast<int16_t>(currency), value};
}

std::vector<BoxClipInfo> GoodsInfo::ConvertToBCI() const {
    // Other goods, Goods_CashToken among them, give an empty list here, whereas
    // ConvertToBoxClipInfo throws for a label that is no currency.
    if (label != Goods_Coin && label != Goods_Ruby && label != Goods_ADToken) return {};
    return {ConvertToBoxClipInfo()};
}

}  // namespace GoodsBook
