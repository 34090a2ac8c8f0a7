/*
 * Keeps the skin and evolution entries in four maps, filled from one XML book and looked up by id.
 * Loading builds a separate catalogue and moves it over the shared one when all sections are read,
 * so readers never find it half filled. LoadFormXML has to run before the getters can find
 * anything.
 */
#include "data/goods/GoodsBookSkin.h"

#include "data/books/BookFormat.h"
#include "engine/core/AppStatic.h"

namespace GoodsBook {
namespace {

using BookFormat::NumberOrZero;

void ReadEntry(const XmlNode& element, GoodsSkin& skin) {
    skin.skinType = NumberOrZero<int16_t>(element, "Type");
    skin.skinIdx = NumberOrZero<int16_t>(element, "Idx");
}

void ReadEntry(const XmlNode& element, GoodsEvo& evolution) {
    evolution.charID = NumberOrZero<int32_t>(element, "CharID");
    evolution.exp = NumberOrZero<int32_t>(element, "Exp");
}

void ReadSection(const XmlNode& section, auto& entries) {
    for (const XmlNode& element : section.Children()) {
        const int id = element.Get<int>("ID");
        // Tested before entries[id] below, because that expression creates the entry and would let
        // a second element overwrite the first.
        if (entries.Contains(id)) element.Fail(Format("entry {0} is listed twice", id));
        // The map's value type selects the ReadEntry overload, so one loop serves both skins and
        // evolutions.
        ReadEntry(element, entries[id]);
    }
}

void WriteSection(pugi::xml_node section, const OrderedMap<int, GoodsSkin>& entries) {
    for (const auto& [id, skin] : entries) {
        const pugi::xml_node element = section.append_child("Data");
        BookFormat::SetAttribute(element, "ID", id);
        BookFormat::SetAttribute(element, "Char", skin.charType);
        BookFormat::SetAttribute(element, "Type", skin.skinType);
        BookFormat::SetAttribute(element, "Idx", skin.skinIdx);
    }
}

}  // namespace

GoodsBookSkin& GoodsBookSkin::Instance() {
    static AppStatic<GoodsBookSkin> instance;
    return *instance;
}

void GoodsBookSkin::LoadFormXML() {
    // Makes repeated calls cheap. Reset clears the flag together with the maps, after which the
    // next call reads the book again.
    if (isLoaded) return;
    const XmlNode book = XmlNode::Load("SkinBook");
    BookFormat::RequireRoot(book, "SkinStore");
    GoodsBookSkin loaded;
    ReadSection(book.Child("BodyDic"), loaded.bodyDic);
    ReadSection(book.Child("WeaponDic"), loaded.weaponDic);
    ReadSection(book.Child("FootDic"), loaded.footDic);
    ReadSection(book.Child("EvoDic"), loaded.evoDic);
    // Set on the local catalogue because the move below replaces the whole object, flag included.
    loaded.isLoaded = true;
    *this = std::move(loaded);
}

const GoodsSkin* GoodsBookSkin::GetGoods(std::string_view label, int id) const {
    // The two failures differ: a known label with an unknown id throws from the getter, while an
    // unknown label falls through to null.
    if (label == GoodsInfo::Goods_Body) return &GetBodyGoods(id);
    if (label == GoodsInfo::Goods_Weapon) return &GetWeaponGoods(id);
    if (label == GoodsInfo::Goods_Foot) return &GetFootGoods(id);
    return nullptr;
}

std::string GoodsBookSkin::Convert2XML() const {
    BookFormat::XmlWriter xml{"SkinStore"};
    WriteSection(xml.Root().append_child("BodyDic"), bodyDic);
    WriteSection(xml.Root().append_child("WeaponDic"), weaponDic);
    WriteSection(xml.Root().append_child("FootDic"), footDic);
    return xml.Text();
}

}  // namespace GoodsBook
