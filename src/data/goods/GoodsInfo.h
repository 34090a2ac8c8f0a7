#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/records/BoxClipInfo.h"
#include "engine/storage/Xml.h"

namespace GoodsBook {

class GoodsInfo;
// Goods never change once a book holds them, so lists share them freely.
using GoodsPtr = std::shared_ptr<const GoodsInfo>;
using GoodsList = std::vector<GoodsPtr>;

// One reward or price in a rule book. The label names the kind; kinds that need more than a value are the subclasses
// in GoodsKinds.h. Reading XML throws ContentError, reading a text or bytes FormatError.
class GoodsInfo {
public:
    static constexpr const char* Goods_Coin = "coin";
    static constexpr const char* Goods_Ruby = "ruby";
    static constexpr const char* Goods_ADToken = "ADToken";
    static constexpr const char* Goods_CashToken = "CashToken";
    static constexpr const char* Goods_Free = "Free";
    static constexpr const char* Goods_Item = "Item";
    static constexpr const char* Goods_ItemPeace = "ItemPeace";
    static constexpr const char* Goods_CharLvUp = "CharLvUp";
    static constexpr const char* Goods_CharPeace = "CharPeace";
    static constexpr const char* Goods_SumSkill = "SumSkill";
    static constexpr const char* Goods_Skin = "Skin";
    static constexpr const char* Goods_Talent = "Talent";
    static constexpr const char* Goods_TalentPT = "TalentPT";
    static constexpr const char* Goods_Evolution = "Evo";
    static constexpr const char* Goods_Body = "Body";
    static constexpr const char* Goods_Weapon = "Weapon";
    static constexpr const char* Goods_Foot = "Foot";

    // The first byte of the byte form.
    enum TypeByte : uint8_t {
        GTB_Coin,
        GTB_Ruby,
        GTB_Item,
        GTB_CharLvUp,
        GTB_CharPeace,
        GTB_ADToken,
        GTB_Sumskill,
        GTB_CashToken,
        GTB_Skin,
        GTB_ItemPeace,
    };

    GoodsInfo() = default;
    explicit GoodsInfo(std::string label, int32_t value = 0) : label(std::move(label)), value(value) {}
    virtual ~GoodsInfo() = default;

    // An empty good of the label's kind; a plain one for a label without a subclass.
    static std::shared_ptr<GoodsInfo> CreatNewInstance(std::string_view label);
    static GoodsPtr CreatFromXmlElement(const XmlNode& element);
    static GoodsPtr CreatBySeriliza(std::string_view label, std::string_view valueText);
    // An empty good of the kind that the first byte names, for CopyBytes to fill.
    static std::shared_ptr<GoodsInfo> CreatByBytes(ByteView bytes);
    // The element's "Goods" children.
    static GoodsList ReadList(const XmlNode& parent);

    static BoxClipInfo GoodsToBoxClipInfo(const GoodsInfo& good) { return good.ConvertToBoxClipInfo(); }
    // The single conversion of each.
    static std::vector<BoxClipInfo> GoodsToBoxClipInfo(const GoodsList& goods);

    // Null when the good is of another kind.
    template <class Kind>
    const Kind* As() const {
        return dynamic_cast<const Kind*>(this);
    }

    bool IsCurrency() const;
    virtual std::string ToString() const;

    // XML form: an attribute a field. The writer appends a "Goods" element to `parent`.
    virtual pugi::xml_node Convert2XMLElement(pugi::xml_node parent) const;
    void CopyDataFromXml(const XmlNode& element);
    // Short XML form: the label, and the text form as "value".
    pugi::xml_node Convert2ShortXMLElement(pugi::xml_node parent) const;
    void CopyDataFromShortXml(const XmlNode& element);

    // Text form: the fields joined by ':', without the label.
    std::string FieldsToValueStr() const;
    void StrValueToFields(std::string_view text);

    // Byte form: a TypeByte, then the fields of the text form. A label without a TypeByte throws.
    Bytes GetBytes() const;
    void CopyBytes(ByteView bytes);

    // Throws std::invalid_argument for a kind that is no reward entry.
    virtual BoxClipInfo ConvertToBoxClipInfo() const;
    // Empty for all but coins, rubies, ad coins and summoner skills.
    virtual std::vector<BoxClipInfo> ConvertToBCI() const;

    std::string label;
    int32_t value = 0;  // An amount, a level or an id, by kind.

protected:
    GoodsInfo(const GoodsInfo&) = default;
    GoodsInfo& operator=(const GoodsInfo&) = default;

    using Number = std::variant<int16_t*, int32_t*>;
    struct Attribute {
        const char* name;
        Number field;
        bool isOptional = false;
    };

    // The fields of the text and byte forms, in order.
    virtual std::vector<Number> PackedFields() { return {&value}; }
    // The attributes that follow "label" and "value".
    virtual std::vector<Attribute> OwnAttributes() { return {}; }
    // Appends an element with only the label and the value.
    pugi::xml_node AppendElement(pugi::xml_node parent, const std::string& valueText) const;
    void WriteOwnAttributes(pugi::xml_node element) const;

private:
    // The field lists serve both directions; the writers only read through them.
    GoodsInfo& ForReading() const { return const_cast<GoodsInfo&>(*this); }
};

}  // namespace GoodsBook
