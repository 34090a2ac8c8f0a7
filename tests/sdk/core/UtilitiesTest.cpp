/*
 * Checks the stateless helpers: URL joining, digests and Base64, identifiers, the class registry,
 * version numbers and paths. Most tests compare a fixed input with a fixed result, including the
 * malformed inputs that must throw or give an empty result. The test for a crypto library that
 * cannot be loaded runs in a process of its own, because the library chosen there must not affect
 * the others.
 */
#include "sdk/core/Crypto.h"
#include "sdk/core/Helper.h"
#include "sdk/core/ReflectionHelper.h"
#include "sdk/core/Versions.h"
#include "sdk/core/ZuvEnums.h"

#include <gmock/gmock.h>

namespace Zuv {
struct BaseThing : RegisteredObject {};
struct DerivedThing : BaseThing {};
}  // namespace Zuv

// The registry works with names given as text: the dotted base name and the generic definition are
// stated in the registration, which is what the lookups by base further down rely on.
ZUV_REGISTER_CLASS(Zuv::BaseThing, .markers = {"Page"})
ZUV_REGISTER_CLASS(Zuv::DerivedThing, .baseName = "Zuv.BaseThing", .baseGenericDefinition = "Zuv.Generic")

namespace {

using namespace Zuv;

TEST(Utilities, UrlsJoinWithOneSlashAndQueriesAreNotEscaped) {
    // At most one slash is dropped or added at the joint. A double slash that the base already
    // ends in stays, as in "a//b".
    const std::vector<std::tuple<std::string, std::string, std::string>> joins{
        {"a/", "b", "a/b"}, {"a/", "/b", "a/b"}, {"a//", "b", "a//b"}, {"a", "b", "a/b"}};
    for (const auto& [base, part, joined] : joins) EXPECT_EQ(BasisHelper::URLCombine(base, part), joined);
    EXPECT_EQ(BasisHelper::URLQueryString({}), "?");
    // The space goes through unchanged, so a caller has to escape values before building the
    // query.
    EXPECT_EQ(BasisHelper::URLQueryString({{"a", "1"}, {"b", "x y"}}), "?a=1&b=x y");
    EXPECT_EQ(BasisHelper::URLQueryString("k", "v&"), "?k=v&");
    // Escaping works on UTF-8 bytes, so "ü" becomes two escapes, and a space becomes %20 and not a
    // plus sign.
    EXPECT_EQ(BasisHelper::EscapeURL("a b/ü"), "a%20b%2F%C3%BC");
    EXPECT_EQ(BasisHelper::UnEscapeURL("a%20b%2F%C3%BC"), "a b/ü");
}

// The published test suite, with inputs that end just short of, at and past the length that needs a second block.
TEST(Utilities, MD5GivesThePublishedDigests) {
    // MD5 adds one marker byte and an eight-byte length to the input. With 55 bytes that makes
    // exactly 64, one block; with 56 it no longer fits and a second block is needed.
    const std::vector<std::pair<std::string, std::string>> digests{
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
        {std::string(55, 'a'), "EF1772B6DFF9A122358552954AD0DF65"},
        {std::string(56, 'a'), "3B0C8AC703F828B04C6C197006D17218"},
        {std::string(64, 'a'), "014842D480B571495A4A0363793F7367"},
    };
    for (const auto& [input, digest] : digests) EXPECT_EQ(Helper::MD5Hex(input), digest) << input;
}

// A new process, which has not opened OpenSSL's crypto library yet, is pointed at one that is not there: each encoding
// fails saying why, and MD5, which comes from elsewhere, still works.
TEST(UtilitiesDeathTest, EncodingSaysSoWhenTheCryptoLibraryCannotBeLoaded) {
    // This style runs the test program again for the child instead of just forking, so a library
    // that an earlier test loaded is not carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Crypto::LoadFrom("libhenhouse-missing-crypto.so.3");
            for (int round = 0; round < 2; ++round) {
                // Two rounds show that the failure repeats with its reason, and that a second
                // attempt neither crashes nor passes. The expected text therefore holds the
                // message twice.
                try {
                    Helper::Base64Encode("hens");
                    // The exit codes tell the outcomes apart: 4 if encoding worked after all, 5 if
                    // MD5 gave a wrong digest, and 3 if everything went as expected.
                    std::_Exit(4);
                } catch (const std::runtime_error& error) {
                    std::fputs((std::string{error.what()} + "\n").c_str(), stderr);
                }
            }
            std::_Exit(Helper::MD5Hex("abc") == "900150983CD24FB0D6963F7D28E17F72" ? 3 : 5);
        },
        testing::ExitedWithCode(3),
        "OpenSSL's crypto library cannot be loaded: libhenhouse-missing-crypto.so.3.*\n"
        "OpenSSL's crypto library cannot be loaded");
}

TEST(Utilities, DigestsCountsAndClocks) {
    EXPECT_EQ(Helper::CalculateMD5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
    // A character outside ASCII is hashed as a single question mark, so different texts can share
    // a digest. Digests of such texts must not be used to tell them apart.
    EXPECT_EQ(Helper::CalculateMD5Hash("é"), Helper::CalculateMD5Hash("?"));
    EXPECT_EQ(Helper::Base64Encode("hens"), "aGVucw==");
    EXPECT_EQ(Helper::Base64Decode("aGVucw=="), "hens");
    EXPECT_THROW(Helper::Base64Decode("a*=="), FormatError);
    // One day and one second after the start of 1970 is 86400 + 1, with no shift for a time zone.
    EXPECT_EQ(BasisHelper::TimeStampOf(DateTime{1970, 1, 2, 0, 0, 1}), 86401);
    const int first = BasisHelper::NewOnceToken();
    EXPECT_EQ(BasisHelper::NewOnceToken(), first + 1);
    // The fixed 4 is the version of a random UUID, and the digit from 8 to b marks its variant.
    EXPECT_THAT(BasisHelper::GUID(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));

    EXPECT_TRUE(Helper::ScrambledEquals<int>({1, 1, 2}, {1, 2, 1}));
    // Order is ignored but the number of repeats is not, and the check runs both ways round so
    // that neither side may have extras.
    EXPECT_FALSE(Helper::ScrambledEquals<int>({1, 2}, {1, 2, 2}));
    EXPECT_FALSE(Helper::ScrambledEquals<int>({1, 2, 2}, {1, 2}));
    EXPECT_EQ(Helper::reverse("abc"), "cba");
    EXPECT_EQ(Helper::ParseEnum<PlatformEnum>("android"), PlatformEnum::Android);
    EXPECT_THROW(Helper::ParseEnum<PlatformEnum>("linux"), FormatError);

    EXPECT_EQ(ApplicationHelper::CalculateOSInfo("Linux"), (std::pair<std::string, std::string>{"unknown", "unknown"}));
    // The version part keeps its leading space, so a caller that wants the bare number has to trim
    // it.
    EXPECT_EQ(ApplicationHelper::CalculateOSInfo("Android OS 13"),
              (std::pair<std::string, std::string>{"Android OS", " 13"}));
}

TEST(Utilities, TheRegistryFindsClassesByNameMarkerAndBase) {
    EXPECT_TRUE(ReflectionHelper::CreateInstance<BaseThing>("Zuv.DerivedThing"));
    // An unknown name gives an empty result and does not throw.
    EXPECT_FALSE(ReflectionHelper::CreateInstance("Zuv.NoSuchThing"));
    const auto* derived = ReflectionHelper::GetType("Zuv.DerivedThing");
    ASSERT_TRUE(derived);
    EXPECT_TRUE(ReflectionHelper::IsDerivedFromGenericType(*derived, "Zuv.Generic"));
    EXPECT_FALSE(
        ReflectionHelper::IsDerivedFromGenericType(*ReflectionHelper::GetType("Zuv.BaseThing"), "Zuv.Generic"));
    const auto subclasses = ReflectionHelper::GetSubclasss("Zuv.BaseThing");
    // One class names this base, so the count of two includes the base itself.
    EXPECT_EQ(subclasses.size(), 2u);
    EXPECT_EQ(ReflectionHelper::GetTypesByAttribute("Page").size(), 1u);
    // Neither class registered above has this prefix. The six come from the rest of the program,
    // and the number has to change when such a class is added or removed.
    EXPECT_EQ(ReflectionHelper::GetTypesByPrefix("Zuv.ZuvModule").size(), 6u);
    EXPECT_FALSE(ReflectionHelper::GetFieldValue(*derived, "Version"));
}

TEST(Versions, ParseCompareAndPrint) {
    struct Case {
        std::string text;
        std::optional<std::string> printed;
        int32_t number;
    };
    // A case without a printed form must fail to parse. The number is major * 10000 + minor * 100
    // + patch, so 1.2.3 gives 10203, and the suffix does not count. Of "rc-2" just the part after
    // the last hyphen is printed, while "beta_1" stays whole.
    for (const auto& [text, printed, number] :
         {Case{"1.2", std::nullopt, 0}, Case{"1.2.3.4", std::nullopt, 0}, Case{"", std::nullopt, 0},
          Case{"01.02.03", "1.2.3", 10203}, Case{"2.3.4", "2.3.4", 20304}, Case{"1.0.0-rc-2", "1.0.0-2", 10000},
          Case{"1.0.0-beta_1", "1.0.0-beta_1", 10000}}) {
        SCOPED_TRACE(text);
        const auto version = VersionString::Parse(text);
        EXPECT_EQ(version.has_value(), printed.has_value());
        EXPECT_EQ(VersionString::Verify(text), printed.has_value());
        if (!version) continue;
        EXPECT_EQ(version->ToString(), *printed);
        EXPECT_EQ(version->ToInt(), number);
    }
    // Equality follows the combined number, so a part of 100 or more runs into the next one:
    // 1.0.100 and 1.1.0 both give 10100.
    EXPECT_TRUE(VersionString::Parse("1.0.100")->EqualTo(VersionString::Parse("1.1.0")));
    EXPECT_FALSE(VersionString::Parse("1.0.0")->EqualTo(std::nullopt));
    EXPECT_TRUE(*VersionString::Parse("1.10.0") > *VersionString::Parse("1.9.9"));
    // The shape is right but the first part does not fit in 32 bits. That throws, whereas a wrong
    // shape gives an empty result.
    EXPECT_THROW(VersionString::Parse("99999999999.0.0"), FormatError);
}

TEST(Versions, PiecesAndPaths) {
    // The last piece takes what is left and may be shorter. A length of zero is refused, since it
    // could never use up the text.
    EXPECT_EQ(StringExtensions::SplitInParts("abcdefghij", 3), (std::vector<std::string>{"abc", "def", "ghi", "j"}));
    EXPECT_TRUE(StringExtensions::SplitInParts("", 3).empty());
    EXPECT_THROW(StringExtensions::SplitInParts("abc", 0), std::invalid_argument);
    EXPECT_EQ(PathHelper::Combine("base/", "name"), PathHelper::Combine("base", "name"));
    EXPECT_EQ(PathHelper::Combine("base\\", "name"), PathHelper::Combine("base", "name"));
    EXPECT_EQ(PathHelper::Format("a\\b\\c"), "a/b/c");
    EXPECT_EQ(PathHelper::GetRelativePath("/data/assets", "/data/assets/a/b.txt"), "a/b.txt");
    EXPECT_TRUE(ZuvJsonFileInfoConverter::WriteJson(std::nullopt, "/data").is_null());
    // A JSON value that is not a string, and a string naming a file that is not there, both give
    // an empty result and no exception.
    EXPECT_FALSE(ZuvJsonFileInfoConverter::ReadJson(boost::json::value(3), "/data"));
    EXPECT_FALSE(ZuvJsonFileInfoConverter::ReadJson(boost::json::string{"missing.txt"}, "/data"));
}

}  // namespace
