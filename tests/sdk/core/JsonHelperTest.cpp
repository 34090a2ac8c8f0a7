/*
 * Checks the JSON helper by parsing short texts, writing them back and comparing the result
 * character by character, so key order, spacing and number form all count. Typed decoding is tried
 * with fitting and misfitting input, and a misfit is expected to throw FormatError. The later
 * tests carry the same values into ConfigDic, into lists tagged with "$type" and into the table
 * and map helpers. The tests share no state and can run in any order.
 */
#include "sdk/core/JsonHelper.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "sdk/core/ConfigDic.h"

namespace {

using namespace Zuv;
namespace json = boost::json;

// The describe line is what encoding and decoding go by: the fields are written in its order, so
// moving a name there changes the expected text below.
struct Record {
    std::string name;
    int32_t count = 0;
    std::vector<double> values;
    std::optional<std::string> note;
    BOOST_DESCRIBE_CLASS(Record, (), (name, count, values, note), (), ())
};

TEST(JsonHelper, KeepsKeyOrderAndTellsWholeNumbersFromDoubles) {
    const auto value = JsonHelper::Parse(R"({"z":5,"a":5.0,"m":-9007199254740993,"f":0.1})");
    EXPECT_TRUE(value.at("z").is_int64());
    EXPECT_TRUE(value.at("a").is_double());
    // The magnitude is 2^53 + 1, which a double cannot hold, so this number survives only if it is
    // kept as a 64-bit integer throughout.
    EXPECT_EQ(value.at("m").as_int64(), -9007199254740993);
    EXPECT_EQ(JsonHelper::Compact(value), R"({"z":5,"a":5.0,"m":-9007199254740993,"f":0.1})");
}

TEST(JsonHelper, IndentsByTwoBlanks) {
    const auto value = JsonHelper::Parse(R"({"a":[1,{"b":"x\"y"}],"e":{},"l":[],"t":true,"n":null,"f":2.5})");
    // Empty objects and lists stay on one line, while filled ones put each entry on its own line,
    // two blanks deeper.
    EXPECT_EQ(JsonHelper::Indented(value),
              "{\n  \"a\": [\n    1,\n    {\n      \"b\": \"x\\\"y\"\n    }\n  ],\n  \"e\": {},\n  \"l\": [],\n"
              "  \"t\": true,\n  \"n\": null,\n  \"f\": 2.5\n}");
    EXPECT_EQ(JsonHelper::Parse(JsonHelper::Indented(value)), value);
}

TEST(JsonHelper, TypedValuesRoundTripAndMisfitsThrow) {
    const Record record{"hen", 3, {0.5, 2.0}, std::nullopt};
    const std::string text = JsonHelper::jsonEncode(record);
    // An empty optional is written as null, not left out, and 2.0 keeps its ".0" so that it reads
    // back as a double.
    EXPECT_EQ(text, R"({"name":"hen","count":3,"values":[0.5,2.0],"note":null})");
    const auto back = JsonHelper::jsonDecode<Record>(text);
    EXPECT_EQ(back.name, "hen");
    EXPECT_EQ(back.values, record.values);
    EXPECT_FALSE(back.note);
    // Plainly widening 44.7f gives about 44.7000008, which is not equal to 44.7. The conversion
    // has to pick the double nearest to the float's short decimal form.
    EXPECT_EQ(ToJson(44.7f).as_double(), 44.7);

    EXPECT_THROW(JsonHelper::jsonDecode<Record>(R"({"count":"3"})"), FormatError);
    // This is 2^32. Cutting it to 32 bits would quietly give 0, so the range must be checked
    // before narrowing.
    EXPECT_THROW(JsonHelper::jsonDecode<int32_t>("4294967296"), FormatError);
    EXPECT_THROW(JsonHelper::jsonDecode("[1]"), FormatError);
    EXPECT_THROW(JsonHelper::Parse("{"), FormatError);
}

// A service's number may be written too large for a double, which reads as an infinity, or too large for a float.
TEST(JsonHelper, ANumberBeyondItsTypeIsAMisfit) {
    for (const char* text : {"1e999", "-1e999", "-1E400"}) {
        EXPECT_THROW(JsonHelper::jsonDecode<double>(text), FormatError) << text;
        EXPECT_THROW(JsonHelper::jsonDecode<float>(text), FormatError) << text;
    }
    EXPECT_THROW(JsonHelper::jsonDecode<Record>(R"({"values":[1,1e999]})"), FormatError);
    // Both numbers are finite doubles but lie beyond the largest float, about 3.403e38, so they
    // fail for float alone. The -3.4e38 below lies just inside and passes.
    for (const char* text : {"1e39", "-3.5e38"}) EXPECT_THROW(JsonHelper::jsonDecode<float>(text), FormatError) << text;
    EXPECT_EQ(JsonHelper::jsonDecode<double>("1e39"), 1e39);
    EXPECT_EQ(JsonHelper::jsonDecode<float>("-3.4e38"), -3.4e38f);
}

// JSON has no infinity or NaN: the writer puts null where a value held one, so that the text always parses again.
TEST(JsonHelper, ANumberThatIsNotFiniteIsWrittenAsNull) {
    const json::value parsed = JsonHelper::Parse(R"({"huge":[1e999,-1e999]})");
    // Parsing accepts the oversized number as an infinity; the refusal belongs to typed decoding.
    // The assertion makes sure the array below really holds infinities.
    ASSERT_TRUE(std::isinf(parsed.at("huge").at(0).as_double()));
    const json::array odd{std::numeric_limits<double>::quiet_NaN(), parsed.at("huge").at(0), parsed.at("huge").at(1)};
    EXPECT_EQ(JsonHelper::Compact(json::object{{"odd", odd}}), R"({"odd":[null,null,null]})");
    EXPECT_NO_THROW(JsonHelper::Parse(JsonHelper::Indented(odd)));
}

TEST(ConfigDic, ANumberBeyondAFloatLeavesItsEntryWithoutAValue) {
    ConfigDic dic;
    // The two bad entries differ: 1e999 is already infinite as a double, while -1e39 is finite and
    // fails only when narrowed to float. Neither stops "fine" from loading.
    dic.FromJson(JsonHelper::Parse(R"({"big":1e999,"low":-1e39,"fine":2.5})").as_object());
    const ConfigDic& read = dic;
    EXPECT_TRUE(std::holds_alternative<std::monostate>(read["big"].val));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(read["low"].val));
    EXPECT_EQ(static_cast<float>(read["fine"]), 2.5f);
}

TEST(JsonHelper, TaggedListsUntagToPlainValues) {
    const json::object tagged{
        {"$type", "Zuv.Save"},
        {"list", JsonHelper::TaggedList("Zuv.List", json::array{json::object{{"$type", "Zuv.A"}, {"x", 1}}})}};
    EXPECT_EQ(JsonHelper::TypeOf(tagged), "Zuv.Save");
    EXPECT_EQ(JsonHelper::ValuesOf(tagged.at("list")).size(), 1u);
    // Untagging drops "$type" at each level here and turns the tagged list into a bare array, so
    // only the element's "x" is left.
    EXPECT_EQ(JsonHelper::Compact(JsonHelper::Untagged(tagged)), R"({"list":[{"x":1}]})");
    EXPECT_THROW(JsonHelper::ValuesOf(json::value(3)), FormatError);
}

TEST(JsonHelper, TextFormsOfValues) {
    // Strings lose their quotes, true becomes "True" and null becomes empty text, so this form is
    // not JSON and cannot be parsed back in general.
    const std::vector<std::pair<json::value, std::string>> cases{
        {"text", "text"}, {7, "7"}, {2.5, "2.5"}, {true, "True"}, {nullptr, ""}, {json::array{1, 2}, "[1,2]"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(JsonHelper::TextOf(value), text);
}

TEST(HashtableExtension, PutsGetsAndPrints) {
    Table table{{"a", 1}};
    // A null is not stored under a key that is absent, yet it does overwrite one that exists, as
    // the next put shows.
    HashtableExtension::PutValue(table, "missing", nullptr);
    EXPECT_FALSE(table.contains("missing"));
    HashtableExtension::PutValue(table, "a", nullptr);
    EXPECT_TRUE(table.at("a").is_null());
    const Table more{{"b", "x"}, {"a", 2}};
    // On a duplicate key the incoming value wins but the key keeps its place: "a" goes from null
    // to 2 and still precedes "b". A null source changes nothing.
    HashtableExtension::PutValues(table, &more);
    HashtableExtension::PutValues(table, nullptr);
    EXPECT_EQ(JsonHelper::Compact(table), R"({"a":2,"b":"x"})");
    EXPECT_TRUE(HashtableExtension::GetValue(nullptr, "a").is_null());
    EXPECT_EQ(HashtableExtension::GetValue(&table, "b"), "x");

    EXPECT_EQ(HashtableExtension::AllToString(nullptr), "null");
    const Table empty;
    EXPECT_EQ(HashtableExtension::AllToString(&empty), "\n{\n}");
    EXPECT_EQ(HashtableExtension::AllToString(&table), "\n{\n  a : 2\n  b : x\n}");

    std::map<std::string, int> target{{"a", 1}}, other{{"a", 3}, {"c", 4}};
    DictionaryExtension::AddRange(target, &other);
    EXPECT_EQ(target, (std::map<std::string, int>{{"a", 3}, {"c", 4}}));
}

}  // namespace
