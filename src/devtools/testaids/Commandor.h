#pragma once

#include <boost/json/object.hpp>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

// A small command line for tests and a developer console: "var x = Type.field.field;" reads public fields of the
// program's own types by their plain names, checks the declared type and keeps the result as a named variable.

namespace Zuv {

struct ZuvCSType;

// A value as the interpreter sees it: its type at run time, its text, and the object, for reading its fields.
struct ZuvCSValue {
    const ZuvCSType* type = nullptr;
    std::string text;
    std::shared_ptr<const void> object;
};

// One of the program's types as the interpreter knows it.
struct ZuvCSType {
    enum class MemberKind { Field, Property, Method };
    struct Member {
        MemberKind kind = MemberKind::Field;
        bool isStatic = false;
        const ZuvCSType* declared = nullptr;
        // Reads the field of the object, or the static field when there is none. Throws for an instance field read
        // without an object.
        std::function<std::optional<ZuvCSValue>(const ZuvCSValue* self)> read;
    };

    std::string name, fullName;
    std::multimap<std::string, Member> members;
};

// The types by their plain names. The first registered of a name keeps it.
namespace ZuvCSreflector {
void Register(std::shared_ptr<ZuvCSType> type);
const ZuvCSType* GetSymbolType(const std::string& identifier);
}  // namespace ZuvCSreflector

struct ZuvCSobj {
    const ZuvCSType* type = nullptr;
    std::optional<ZuvCSValue> obj;
};

struct ZuvCSsymbol {
    ZuvCSsymbol(const ZuvCSType* type, std::optional<ZuvCSValue> value) : tarType(type), tarObj(std::move(value)) {}
    explicit ZuvCSsymbol(std::string error) : HasError(true), ErrorMsg(std::move(error)) {}

    const ZuvCSType* tarType = nullptr;
    std::optional<ZuvCSValue> tarObj;
    bool HasError = false;
    std::string ErrorMsg;
};

namespace ZuvCSreflector {
// None for no parts.
std::optional<ZuvCSsymbol> GetSymbol(const std::vector<std::string>& expr);
}  // namespace ZuvCSreflector

namespace ZuvCommandorCS {
namespace CSrules {
inline constexpr const char* assign = R"((\w+)[\s](\w+\s*)[=](\s*.+))";
}
// The longest line that is matched against the rules; a longer one is dropped with a warning, as no path needs it.
inline constexpr size_t LongestLine = 1024;
// Runs one line. Its output line, if any, is appended to the list under "log" in `data`, which is made when absent;
// an entry of another kind there is replaced by a list.
void Parse(const std::string& cmd, boost::json::object& data);
// The variables kept so far.
const std::map<std::string, ZuvCSobj>& Heap();
}  // namespace ZuvCommandorCS

}  // namespace Zuv
