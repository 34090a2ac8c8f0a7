/*
 * Checks that a good keeps its fields between XML attributes, a colon-separated text and bytes,
 * and what it becomes as a reward entry. ReadGood and ThroughXml supply the XML side, one reading
 * from attributes and the other writing a good out and reading it back. The tables set the
 * expected forms side by side, so a field changed in one format has to be changed in the others.
 */
#include "data/books/BookFormat.h"
#include "data/goods/GoodsKinds.h"
#include "support/AppTest.h"

using namespace GoodsBook;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

namespace {

using GoodsInfoTest = AppTest;

GoodsPtr ReadGood(const std::string& attributes) {
    return GoodsInfo::CreatFromXmlElement(XmlNode::Parse("\n<Goods " + attributes + "/>", "book.xml"));
}

GoodsPtr ThroughXml(const GoodsInfo& good) {
    BookFormat::XmlWriter xml{"List"};
    good.Convert2XMLElement(xml.Root());
    return GoodsInfo::ReadList(XmlNode::Parse(xml.Text(), "written.xml")).at(0);
}

TEST_F(GoodsInfoTest, EveryKindHasTheSameFieldsInAllThreeForms) {
    const struct {
        std::string attributes, text, hex;
    } cases[] = {
        {"label='coin' value='100' flag='1'", "100", "00 64000000"},
        {"label='CashToken' value='2'", "2", "07 02000000"},
        {"label='Item' value='2' itemID='1' castCoin='3' castPeace='4'", "1:2:3:4",
         "02 01000000 02000000 03000000 04000000"},
        {"label='CharLvUp' value='2' charID='3' castCoin='4' castPeace='5' source='1'", "1:2:3:4:5",
         "03 01000000 02000000 03000000 04000000 05000000"},
        {"label='CharLvUp' value='2' charID='3' castCoin='4' castPeace='5'", "0:2:3:4:5",
         "03 00000000 02000000 03000000 04000000 05000000"},
        {"label='CharPeace' value='30' charID='2'", "2:30", "04 0200 1E000000"},
        {"label='SumSkill' value='1' castCoin='2' castRuby='3'", "1:2:3", "06 01000000 02000000 03000000"},
        {"label='Skin' value='12' skinType='3' addRuby='40'", "3:12:40", "08 0300 0C000000 28000000"},
        {"label='ItemPeace' value='2' itemID='1'", "1:2", "09 01000000 02000000"},
    };
    // The first byte is the kind, followed by little-endian fields in the order of the text. Most
    // take four bytes, but the first field of CharPeace and of Skin takes two. A CharLvUp without
    // a source is read as source 0.
    for (const auto& [attributes, text, hex] : cases) {
        SCOPED_TRACE(attributes);
        const GoodsPtr good = ReadGood(attributes);
        const Bytes bytes = FromHex(hex);
        EXPECT_EQ(good->FieldsToValueStr(), text);
        EXPECT_EQ(ThroughXml(*good)->FieldsToValueStr(), text);
        EXPECT_EQ(GoodsInfo::CreatBySeriliza(good->label, text)->GetBytes(), bytes);

        const auto copy = GoodsInfo::CreatByBytes(bytes);
        // Reads the same bytes again into the filled object, which must replace its fields and not
        // add to them.
        copy->CopyBytes(bytes);
        EXPECT_EQ(copy->ToString(), good->ToString());
    }
}

TEST_F(GoodsInfoTest, ConvertsToRewardEntries) {
    const struct {
        std::string label, text;
        BoxClipInfo single;
        std::vector<BoxClipInfo> list;
    } cases[] = {
        {"coin", "5", {0, 0, 5}, {{0, 0, 5}}},         {"ruby", "5", {0, 1, 5}, {{0, 1, 5}}},
        {"ADToken", "5", {0, 2, 5}, {{0, 2, 5}}},      {"CashToken", "5", {0, 3, 5}, {}},
        {"CharLvUp", "0:2:7:4:5", {1, 7, 1}, {}},      {"Skin", "3:12:40", {2, 3, 12}, {}},
        {"ItemPeace", "6:20", {3, 6, 20}, {}},         {"CharPeace", "3:20", {4, 103, 20}, {}},
        {"SumSkill", "7:0:0", {5, 2, 0}, {{5, 2, 1}}},
    };
    // The two conversions differ: the list is empty for kinds such as CashToken that do have a
    // single entry, and skill 7 has amount 0 as a single entry but 1 in the list.
    for (const auto& [label, text, single, list] : cases) {
        const GoodsPtr good = GoodsInfo::CreatBySeriliza(label, text);
        EXPECT_EQ(good->ConvertToBoxClipInfo(), single) << label;
        EXPECT_EQ(good->ConvertToBCI(), list) << label;
    }
    EXPECT_EQ(GoodsInfo::CreatBySeriliza("Skin", "3:12:40")->As<GoodsSkinFix>()->itemID(), 16012);

    const GoodsPtr body = ReadGood("label='Body' value='4'");
    EXPECT_THAT(body->ConvertToBCI(), IsEmpty());
    EXPECT_THAT([&] { body->ConvertToBoxClipInfo(); },
                ThrowsMessage<std::invalid_argument>("ConvertToBoxClipInfo Faild @Goods:Body [value:4]"));
    EXPECT_THROW(GoodsSkin(1, 0, 4).ConvertToBCI(), std::invalid_argument);
}

TEST_F(GoodsInfoTest, RefusesMalformedInput) {
    // The first lacks its value, the second exceeds the two bytes that skinType has in the byte
    // form, and the third lacks castRuby.
    for (const char* attributes : {"label='coin'", "label='Skin' value='1' skinType='70000' addRuby='0'",
                                   "label='Talent' value='1' castCoin='1' castTalentPt='1'"}) {
        EXPECT_THAT([&] { ReadGood(attributes); }, ThrowsMessage<ContentError>(HasSubstr("book.xml:2")));
    }
    EXPECT_THROW(GoodsInfo::CreatBySeriliza("Skin", "3:12"), FormatError);
    EXPECT_THROW(GoodsInfo::CreatBySeriliza("coin", "many"), FormatError);
    // The last value is well formed for CharPeace, but a plain GoodsInfo doesn't accept kind 04.
    // The second is cut off inside its number.
    for (const char* hex : {"", "00 6400", "0A 64000000", "04 0200 1E000000"}) {
        EXPECT_THROW(GoodsInfo{}.CopyBytes(FromHex(hex)), FormatError) << hex;
    }
}

}  // namespace
