#pragma once

#include "data/books/UserSumSkill.h"
#include "data/goods/GoodsInfo.h"
#include "data/records/ItemId.h"

// A DealInfo is what a deal rule of the budget store works on: the player's holdings and the costs of one good. After
// "ok" it holds the new holdings. Pieces are spelt "peace" throughout.
namespace GoodsBook {

// value: the character level reached.
class GoodsCharLvUp : public GoodsInfo {
public:
    enum Source : int32_t { Bought = 0, Given = 1 };

    struct DealInfo {
        std::string ToString() const;

        int32_t itemID = 0;
        int32_t charID = 0;
        int32_t charLv = 0;  // -1 while the character is not owned.
        int32_t peace = 0;
        int32_t ruby = 0;
        int32_t coin = 0;
        int32_t castPeace = 0;
        int32_t castCoin = 0;
        int32_t newCharLv = 0;
        int32_t source = Bought;
    };

    GoodsCharLvUp() : GoodsInfo(Goods_CharLvUp) {}
    int32_t itemID() const { return ItemId::OfCharPiece(charID); }
    std::string ToString() const override;
    BoxClipInfo ConvertToBoxClipInfo() const override;

    int32_t charID = 0;
    int32_t castPeace = 0;
    int32_t castCoin = 0;
    int32_t source = Bought;

private:
    std::vector<Number> PackedFields() override;
    std::vector<Attribute> OwnAttributes() override;
};

// value: a number of character pieces.
class GoodsCharPeace : public GoodsInfo {
public:
    struct DealInfo {
        int16_t charID = 0;
        int32_t charLv = 0;  // -1 while the character is not owned.
        int16_t itemID = 0;
        int32_t peace = 0;
        int32_t ruby = 0;
        int32_t gotPeace = 0;
    };

    GoodsCharPeace() : GoodsInfo(Goods_CharPeace) {}
    int16_t itemID() const { return static_cast<int16_t>(ItemId::OfCharPiece(charID)); }
    std::string ToString() const override;
    pugi::xml_node Convert2XMLElement(pugi::xml_node parent) const override;
    BoxClipInfo ConvertToBoxClipInfo() const override;

    int16_t charID = 0;

private:
    std::vector<Number> PackedFields() override;
    std::vector<Attribute> OwnAttributes() override;
};

// value: a number of power-clip pieces.
class GoodsItemPeace : public GoodsInfo {
public:
    struct DealInfo {
        int32_t itemID = 0;
        int32_t peace = 0;
        int32_t ruby = 0;
        int32_t gotPeace = 0;
    };

    GoodsItemPeace() : GoodsInfo(Goods_ItemPeace) {}
    std::string ToString() const override;
    BoxClipInfo ConvertToBoxClipInfo() const override;

    int32_t itemID = 0;

private:
    std::vector<Number> PackedFields() override;
    std::vector<Attribute> OwnAttributes() override;
};

// value: the power-clip level reached.
class GoodsItemUp : public GoodsInfo {
public:
    struct DealInfo {
        static DealInfo FromBytes(ByteView bytes);
        Bytes Serializa() const;

        int32_t itemID = 0;
        int32_t itemLv = 0;
        int32_t coin = 0;
        int32_t peace = 0;
        int32_t castPeace = 0;
        int32_t castCoin = 0;
        int32_t newItemLv = 0;
        FIELDS(DealInfo, itemID, itemLv, coin, peace, castPeace, castCoin, newItemLv)
    };

    GoodsItemUp() : GoodsInfo(Goods_Item) {}
    std::string ToString() const override;

    int32_t itemID = 0;
    int32_t castCoin = 0;
    int32_t castPeace = 0;

private:
    std::vector<Number> PackedFields() override;
    std::vector<Attribute> OwnAttributes() override;
};

// value: the skin's index within its type.
class GoodsSkinFix : public GoodsInfo {
public:
    GoodsSkinFix() : GoodsInfo(Goods_Skin) {}
    int32_t skinID() const { return value; }
    int32_t itemID() const { return ItemId::OfSkinPiece(skinType, value); }
    std::string ToString() const override;
    BoxClipInfo ConvertToBoxClipInfo() const override;

    int16_t skinType = 0;
    int32_t addRuby = 0;  // Granted with the skin.

private:
    std::vector<Number> PackedFields() override;
    std::vector<Attribute> OwnAttributes() override;
};

// value: the summoner skill's id. The conversions throw std::out_of_range for a skill that the book lacks.
class GoodsSumSkill : public GoodsInfo {
public:
    struct DealInfo {
        int32_t skillID = 0;
        int32_t coin = 0;
        int32_t castCoin = 0;
        int32_t ruby = 0;
        int32_t castRuby = 0;
        SummonerSkill::UserSumSkill userData;
    };

    GoodsSumSkill() : GoodsInfo(Goods_SumSkill) {}
    int32_t skillID() const { return value; }
    std::string ToString() const override;
    BoxClipInfo ConvertToBoxClipInfo() const override;
    std::vector<BoxClipInfo> ConvertToBCI() const override;

    int32_t castCoin = 0;
    int32_t castRuby = 0;

private:
    std::vector<Number> PackedFields() override;
    std::vector<Attribute> OwnAttributes() override;
};

// value: the talent level reached.
class GoodsInfoTalent : public GoodsInfo {
public:
    GoodsInfoTalent() : GoodsInfo(Goods_Talent) {}
    int32_t talentLv() const { return value; }
    std::string ToString() const override;
    pugi::xml_node Convert2XMLElement(pugi::xml_node parent) const override;

    // Not in the book, where one row serves many talents: the store fills them from the budget id.
    int32_t charID = 0;
    int32_t talentID = 0;

    int32_t castRuby = 0;
    int32_t castCoin = 0;
    int32_t castTalentPT = 0;

private:
    std::vector<Attribute> OwnAttributes() override;
};

// An entry of the skin catalogue.
class GoodsSkin : public GoodsInfo {
public:
    GoodsSkin() = default;
    GoodsSkin(int16_t charType, int16_t skinType, int16_t skinIdx);
    std::vector<BoxClipInfo> ConvertToBCI() const override;

    // The character type takes no part.
    int32_t GetHashCode() const { return skinType << 16 | skinIdx; }
    bool operator==(const GoodsSkin& other) const { return GetHashCode() == other.GetHashCode(); }

    int16_t charType = 0;
    int16_t skinType = 0;
    int16_t skinIdx = 0;

private:
    std::vector<Attribute> OwnAttributes() override;
};

// An evolution entry of the skin catalogue.
class GoodsEvo : public GoodsInfo {
public:
    int32_t charID = 0;
    int32_t exp = 0;

private:
    std::vector<Attribute> OwnAttributes() override;
};

}  // namespace GoodsBook
