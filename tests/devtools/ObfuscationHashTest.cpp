#include <gtest/gtest.h>

#include "devtools/obfuscation/ObfuscationHash.h"
#include "sdk/core/SdkTest.h"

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

// With the generator off at the start and at the end, since it is shared by the whole process.
class ObfuscationConfig : public SdkTest {
protected:
    ObfuscationConfig() { ObfuscationHashGen::Reset(); }
    ~ObfuscationConfig() override { ObfuscationHashGen::Reset(); }

    void Configure(std::string_view settings) {
        WriteAsset("Zuv/CommonConfig.txt",
                   json::serialize(json::object{{"Obfuscation", json::object{{"Config", settings}}}}));
    }
};

TEST_F(ObfuscationConfig, TranslateKeepsNamesBeforeSetUpAndJsonGainsHashedKeys) {
    ExpectError("Config Data Error");
    EXPECT_EQ(ObfuscationHashGen::Translate("member"), "member");
    EXPECT_EQ(WithHashedKeys(json::object{{"member", 1}}).size(), 1u);
    EXPECT_FALSE(ObfuscationHashGen::Inited());

    ObfuscationHashGen::Init("seed", 8, 19968, 4);
    const auto hashed = ObfuscationHashGen::Translate("member");
    EXPECT_EQ(hashed, ObfuscationHashGen("seed", 8, 19968, 4).GetHash("member"));
    const auto extended = WithHashedKeys(json::object{{"member", "x"}, {"other", 2}});
    EXPECT_EQ(extended.size(), 4u);
    EXPECT_EQ(extended.at("member"), "x");
    EXPECT_EQ(extended.at(hashed), "x");
}

// A read sets the generator up from the configured settings, numbers or numeric texts, and logs no seed.
TEST_F(ObfuscationConfig, AConfiguredTableAddsTheHashedKeysOnTheFirstRead) {
    Configure(R"({"A": "pepper", "B": "30", "C": 19968, "D": "5"})");
    const auto extended = WithHashedKeys(json::object{{"member", "x"}});
    ASSERT_TRUE(ObfuscationHashGen::Inited());
    const std::string hashed = ObfuscationHashGen("pepper", 20, 19968, 5).GetHash("member");
    EXPECT_EQ(extended.size(), 2u);
    EXPECT_EQ(extended.at(hashed), "x") << "30 digest bytes are 20";
    EXPECT_EQ(CountLines("20 19968 5"), 0);
    EXPECT_EQ(CountLines("30 19968 5"), 1);
    EXPECT_EQ(CountLines("pepper"), 0);

    // Once set up, the settings are not read again.
    ObfuscationHashGen::Init("salt", 8, 19968, 4);
    WithHashedKeys(json::object{});
    EXPECT_EQ(ObfuscationHashGen::Translate("member"), ObfuscationHashGen("salt", 8, 19968, 4).GetHash("member"));
}

TEST_F(ObfuscationConfig, ABadNumberIsRaisedAndLeavesTheGeneratorOff) {
    for (const std::string_view settings :
         {R"({"A": "s", "C": 19968, "D": 4})", R"({"A": "s", "B": "eight", "C": 1, "D": 4})",
          R"({"A": "s", "B": 8, "C": 4294967304, "D": 4})"}) {
        SCOPED_TRACE(settings);
        Configure(settings);
        Restart();
        EXPECT_ANY_THROW(ObfuscationHashGen::InitWithConfig());
        EXPECT_FALSE(ObfuscationHashGen::Inited());
    }
    // Without a seed the names are hashed alone.
    Configure(R"({"B": 6, "C": 19968, "D": 4})");
    Restart();
    ObfuscationHashGen::InitWithConfig();
    EXPECT_EQ(ObfuscationHashGen::Translate("member"), ObfuscationHashGen(std::nullopt, 6, 19968, 4).GetHash("member"));
}

}  // namespace
