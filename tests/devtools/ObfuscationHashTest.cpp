#include <gtest/gtest.h>

#include "devtools/obfuscation/ObfuscationHash.h"

using namespace Zuv::Obfuscation;
namespace json = boost::json;

namespace {

TEST(ObfuscationHashTest, DigestBytesAreReadFromTheirLowBitsUpAndTheLastValueIsLeftOff) {
    const std::vector<uint8_t> digest{0xAB, 0xCD};
    EXPECT_EQ(DigestValues(digest, 4), (std::vector<uint32_t>{0xB, 0xA, 0xD}));
    EXPECT_EQ(DigestValues(digest, 5), (std::vector<uint32_t>{11, 21, 19}));
}

TEST(ObfuscationHashTest, CharactersSkipTheTableInOnePass) {
    EXPECT_EQ(CharacterFor(5, 19968, defaultSkipTable), char16_t(19968 + 5));
    // Starting at '.', value 0 lands on '.', skips it to '/', which the table lists next, and skips that too.
    EXPECT_EQ(CharacterFor(0, '.', defaultSkipTable), char16_t('0'));
    // A skip counted for a later entry can push the character onto an earlier one, which is not tested again.
    EXPECT_EQ(CharacterFor(0, 10, {12, 10}), char16_t(11));
    EXPECT_EQ(CharacterFor(1, 10, {12, 10}), char16_t(12));  // On the entry 12.
    EXPECT_EQ(CharacterFor(1, 10, {11, 10}), char16_t(13));
}

TEST(ObfuscationHashTest, HashesDependOnSeedAndNameAndUseTheClampedDigest) {
    const ObfuscationHashGen gen("seed", 8, 19968, 4), same("seed", 8, 19968, 4), other("other", 8, 19968, 4);
    EXPECT_EQ(gen.GetHash("member"), same.GetHash("member"));
    EXPECT_NE(gen.GetHash("member"), other.GetHash("member"));
    EXPECT_NE(gen.GetHash("member"), gen.GetHash("members"));
    EXPECT_EQ(gen.GetHash16("member").size(), 8u * 8 / 4 - 1);
    EXPECT_EQ(ObfuscationHashGen("s", 30, 19968, 5).GetHash16("x").size(), 31u);  // 20 bytes: ceil(160/5) - 1
    EXPECT_EQ(ObfuscationHashGen("s", 1, 19968, 4).GetHash16("x").size(), 11u);   // 6 bytes
    for (const char16_t c : gen.GetHash16("member")) EXPECT_TRUE(c >= 19968 && c < 19968 + 16);
}

TEST(ObfuscationHashTest, TranslateKeepsNamesBeforeSetUpAndJsonGainsHashedKeys) {
    ObfuscationHashGen::Reset();
    EXPECT_EQ(ObfuscationHashGen::Translate("member"), "member");
    EXPECT_EQ(WithHashedKeys(json::object{{"member", 1}}).size(), 1u);

    ObfuscationHashGen::Init("seed", 8, 19968, 4);
    const auto hashed = ObfuscationHashGen::Translate("member");
    EXPECT_EQ(hashed, ObfuscationHashGen("seed", 8, 19968, 4).GetHash("member"));
    const auto extended = WithHashedKeys(json::object{{"member", "x"}, {"other", 2}});
    EXPECT_EQ(extended.size(), 4u);
    EXPECT_EQ(extended.at("member"), "x");
    EXPECT_EQ(extended.at(hashed), "x");
    ObfuscationHashGen::Reset();
}

}  // namespace
