#include "devtools/testaids/Commandor.h"

#include <boost/json.hpp>

#include "support/AppTest.h"

namespace {

using namespace Zuv;
namespace json = boost::json;

// The name keeps the blanks before the equals sign, as typed. Types for the interpreter to find: a hen house with a
// static count, a hen with a name, and a coop field declared as a base type that holds a derived one.
class CommandorTest : public AppTest {
protected:
    CommandorTest() {
        const auto make = [](const char* name, const char* full) {
            auto type = std::make_shared<ZuvCSType>();
            type->name = name;
            type->fullName = full;
            return type;
        };
        auto integer = make("Int32", "System.Int32");
        auto shed = make("Shed", "Farm.Shed");
        auto coop = make("Coop", "Farm.Coop");
        auto house = make("House", "Farm.House");
        const ZuvCSType *integerType = integer.get(), *shedType = shed.get(), *coopType = coop.get();
        using Kind = ZuvCSType::MemberKind;
        house->members.emplace("count", ZuvCSType::Member{Kind::Field, true, integerType, [integerType](auto) {
                                                              return std::optional{ZuvCSValue{integerType, "12", {}}};
                                                          }});
        house->members.emplace("building", ZuvCSType::Member{Kind::Field, true, shedType, [coopType](auto) {
                                                                 return std::optional{ZuvCSValue{coopType, "coop", {}}};
                                                             }});
        house->members.emplace("name", ZuvCSType::Member{Kind::Field, false, integerType, [](const ZuvCSValue* self) {
                                                             if (!self) throw std::runtime_error("no object");
                                                             return std::optional<ZuvCSValue>{};
                                                         }});
        house->members.emplace("Open", ZuvCSType::Member{Kind::Method, true, integerType, {}});
        for (auto& type : {integer, shed, coop, house}) ZuvCSreflector::Register(type);
    }

    // The output lines of one command.
    std::vector<std::string> Run(const std::string& line) {
        json::object data;
        ZuvCommandorCS::Parse(line, data);
        std::vector<std::string> out;
        if (const auto* log = data.if_contains("log")) {
            for (const auto& entry : log->as_array()) out.emplace_back(entry.as_string());
        }
        return out;
    }
    using Lines = std::vector<std::string>;
};

TEST_F(CommandorTest, EachLineGivesAtMostOneOutput) {
    const std::pair<const char*, Lines> cases[] = {
        {"exit", {">>>>>>>>>>> exit cs"}},
        {" exit", {}},  // trimmed, then no rule matches
        {"var n = House.count;", {"n  12:System.Int32"}},
        {"Int32 m = House.count", {"m  12:System.Int32"}},
        {"var h = House", {"h  :Farm.House"}},
        {"var h = House;;", {"h  :Farm.House"}},
        {"let it be var k = House.count", {"k  12:System.Int32"}},
        {"var  two = House.count", {}},  // two blanks after the declared word
        {"var c = House.Open()", {"can't find: Open()"}},
        {"var c = House.Open", {"can't find: Open"}},
        {"var c = Barn.count", {"can't find: Barn"}},
        {"int c = House.count", {"type parse error"}},
        {"var b = House.building", {"type not matching"}},
        {"Shed b = House.building", {"type not matching"}},
        {"nothing to do", {}},
    };
    for (const auto& [line, expected] : cases) EXPECT_EQ(Run(line), expected) << line;
}

TEST_F(CommandorTest, AnAssignmentKeepsItsVariableAndAFailedOneChangesNothing) {
    Run("var n = House.count");
    Run("int n = House.count");
    ASSERT_TRUE(ZuvCommandorCS::Heap().contains("n "));
    EXPECT_EQ(ZuvCommandorCS::Heap().at("n ").obj->text, "12");
    EXPECT_EQ(ZuvCommandorCS::Heap().at("n ").type->fullName, "System.Int32");
}

// An instance field named right after its type has no object to be read from: the error reaches the caller.
TEST_F(CommandorTest, AnInstanceFieldOfATypeThrowsToTheCaller) {
    json::object data;
    EXPECT_THROW(ZuvCommandorCS::Parse("var x = House.name", data), std::runtime_error);
    EXPECT_FALSE(data.contains("log"));
}

// An output table that already has a "log" gets the line added to it, or a fresh list in place of another value.
TEST_F(CommandorTest, AnExistingLogTakesTheLine) {
    json::object data{{"log", json::array{"earlier"}}};
    ZuvCommandorCS::Parse("exit", data);
    EXPECT_EQ(data.at("log"), (json::array{"earlier", ">>>>>>>>>>> exit cs"}));
    json::object odd{{"log", 5}};
    ZuvCommandorCS::Parse("exit", odd);
    EXPECT_EQ(odd.at("log"), (json::array{">>>>>>>>>>> exit cs"}));
}

// The pattern is matched by a recursive engine whose depth grows with the line: a pasted line of a hundred thousand
// characters overflowed the stack. A line too long for any path is not matched, and the interpreter stays usable.
TEST_F(CommandorTest, ALineTooLongForAnyPathIsNotMatched) {
    // "var n = House." and "count" around the blanks that each part loses.
    const auto padded = [](size_t length) { return "var n = House." + std::string(length - 19, ' ') + "count"; };
    EXPECT_EQ(Run(padded(ZuvCommandorCS::LongestLine)), Lines{"n  12:System.Int32"});
    EXPECT_EQ(Run(padded(ZuvCommandorCS::LongestLine + 1)), Lines{});
    EXPECT_EQ(Run("var n = House." + std::string(100'000, 'a')), Lines{});
    EXPECT_EQ(Run(std::string(100'000, 'a')), Lines{});
    EXPECT_EQ(Run("var n = House.count"), Lines{"n  12:System.Int32"});
}

TEST_F(CommandorTest, TheAppsVersionIsThere) {
    EXPECT_EQ(Run("var v = App.Version"), Lines{"v  " HENHOUSE_VERSION ":std.string"});
}

}  // namespace
