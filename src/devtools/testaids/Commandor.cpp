/*
 * Runs console lines one at a time and keeps what they read as named variables. Parse lends the
 * caller's JSON object to the shared state, DoParse trims the line and hands it to the first rule
 * that matches, and RuleAssign follows the dotted path through the reflector, checks the type and
 * stores the result in the heap. RuleAssign reports results and errors alike through the JSON log,
 * not through a return value. A type must be registered before a path can start from it; the app's
 * own types are registered together with the rules, by the first line that gets that far.
 */
#include "devtools/testaids/Commandor.h"

#include <fmt/format.h>

#include <boost/json.hpp>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Zuv {

namespace {

// byName only points at the objects that owned keeps alive, so the two must change together.
struct Types {
    std::vector<std::shared_ptr<ZuvCSType>> owned;
    std::map<std::string, const ZuvCSType*> byName;
};
AppStatic<Types> types;

struct Rule {
    std::string pattern;
    std::regex expression;
    std::function<void(const std::smatch&)> run;
};

// data is borrowed from the caller of Parse and set only while a line runs; rules and heap carry
// over from one line to the next.
struct State {
    boost::json::object* data = nullptr;
    std::vector<Rule> rules;
    std::map<std::string, ZuvCSobj> heap;
};
AppStatic<State> state;

void AddLog(const std::string& line) {
    boost::json::object& data = *state->data;
    boost::json::value& log = data["log"];
    // operator[] adds a missing key as null, so this one test covers both an absent log and an
    // entry of another kind.
    if (!log.is_array()) log = boost::json::array{};
    log.as_array().emplace_back(line);
}

std::string Trim(std::string text) {
    // The parameter is unsigned because isspace is undefined for negative characters, such as the
    // bytes of UTF-8 text where char is signed.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    return text.substr(start);
}

// Group 1 is the declared type, group 2 the name and group 3 the path. For "var v = App.Version;"
// group 3 is " App.Version;", which loses its semicolon and splits into "App" and "Version".
void RuleAssign(const std::smatch& match) {
    std::string expression = match[3].str();
    while (expression.ends_with(';')) expression.pop_back();
    Log::Info(">>>>>{}", expression);
    std::vector<std::string> parts;
    for (const auto& part : Split(expression, '.')) {
        parts.push_back(Trim(std::string{part}));
        Log::Info("{}", parts.back());
    }
    const std::optional<ZuvCSsymbol> symbol = ZuvCSreflector::GetSymbol(parts);
    if (!symbol) return AddLog("symbol not found");
    if (symbol->HasError) return AddLog(symbol->ErrorMsg);
    const std::string declared = match[1].str();
    const ZuvCSType* type = ToLower(declared) == "var" ? symbol->tarType : ZuvCSreflector::GetSymbolType(declared);
    if (!type) return AddLog("type parse error");
    // Types are compared by address, with no conversion. A path that names a type alone has no
    // value, so only its declared type is checked.
    if ((symbol->tarObj && symbol->tarObj->type != type) || symbol->tarType != type) {
        return AddLog("type not matching");
    }
    const std::string name = match[2].str();
    state->heap[name] = ZuvCSobj{type, symbol->tarObj};
    AddLog(fmt::format("{0} {1}:{2}", name, symbol->tarObj ? symbol->tarObj->text : "", type->fullName));
}

// What the app itself offers to a console: its version text, as "var v = App.Version;".
void RegisterAppTypes() {
    auto text = std::make_shared<ZuvCSType>();
    text->name = "String";
    text->fullName = "std.string";
    auto app = std::make_shared<ZuvCSType>();
    app->name = "App";
    app->fullName = "Henhouse.App";
    // Taken before text is moved into the registry, because the Version field needs it both as its
    // declared type and in its reader.
    const ZuvCSType* textType = text.get();
    app->members.emplace("Version",
                         ZuvCSType::Member{ZuvCSType::MemberKind::Field, true, textType, [textType](const ZuvCSValue*) {
                                               return std::optional{ZuvCSValue{textType, HENHOUSE_VERSION, nullptr}};
                                           }});
    ZuvCSreflector::Register(std::move(text));
    ZuvCSreflector::Register(std::move(app));
}

void EnsureRules() {
    // A filled rule list marks the setup as done, so the expressions are compiled once.
    if (!state->rules.empty()) return;
    RegisterAppTypes();
    state->rules.push_back({ZuvCommandorCS::CSrules::assign, std::regex{ZuvCommandorCS::CSrules::assign}, &RuleAssign});
}

void DoParse(const std::string& cmd) {
    if (cmd == "exit") return AddLog(">>>>>>>>>>> exit cs");
    const std::string line = Trim(cmd);
    // The rules' engine recurses once for each character it takes: a very long line would run out of stack.
    if (line.size() > ZuvCommandorCS::LongestLine) {
        return Log::Warning("A command of {} characters is longer than any the console runs", line.size());
    }
    EnsureRules();
    for (const Rule& rule : state->rules) {
        // match holds iterators into line, so line must stay unchanged until the rule has run. The
        // search accepts a match anywhere in the line, and a line that fits no rule adds nothing
        // to the log.
        std::smatch match;
        if (!std::regex_search(line, match, rule.expression)) continue;
        rule.run(match);
        return;
    }
}

// One step along the path: the value and the declared type of one public field; none for anything else.
std::optional<ZuvCSValue> GetSub(const ZuvCSType* type, const std::optional<ZuvCSValue>& object,
                                 const std::string& identifier, const ZuvCSType*& fieldType) {
    fieldType = nullptr;
    if (identifier.find('(') != std::string::npos) return std::nullopt;  // Calls are not run.
    const auto [first, last] = type->members.equal_range(identifier);
    // The name must belong to exactly one member, and that member must be a field.
    if (first == last || std::next(first) != last || first->second.kind != ZuvCSType::MemberKind::Field) {
        return std::nullopt;
    }
    const ZuvCSType::Member& member = first->second;
    // Set before the read, so that the caller can tell a field without a value from a name that
    // was not found, which leaves the type null.
    fieldType = member.declared;
    return member.read(object ? &*object : nullptr);
}

}  // namespace

void ZuvCSreflector::Register(std::shared_ptr<ZuvCSType> type) {
    if (!type || types->byName.contains(type->name)) return;
    // The entry is made first, since the next line moves the pointer away.
    types->byName[type->name] = type.get();
    types->owned.push_back(std::move(type));
}

const ZuvCSType* ZuvCSreflector::GetSymbolType(const std::string& identifier) {
    const auto found = types->byName.find(identifier);
    return found == types->byName.end() ? nullptr : found->second;
}

// The first part must be a registered type; kept variables are not looked up. For {"App",
// "Version"} the walk starts at App, finds the field Version and returns its declared type String
// with the version text. Each further part is looked up in the declared type of the field before
// it, not in the run-time type of its value.
std::optional<ZuvCSsymbol> ZuvCSreflector::GetSymbol(const std::vector<std::string>& expr) {
    if (expr.empty()) return std::nullopt;
    const ZuvCSType* type = GetSymbolType(expr.front());
    if (!type) return ZuvCSsymbol{"can't find: " + expr.front()};
    Log::Info("{}", type->fullName);
    std::optional<ZuvCSValue> value;
    for (size_t index = 1; index < expr.size(); ++index) {
        const ZuvCSType* fieldType = nullptr;
        value = GetSub(type, value, expr[index], fieldType);
        if (!value && !fieldType) return ZuvCSsymbol{"can't find: " + expr[index]};
        type = fieldType;
    }
    return ZuvCSsymbol{type, value};
}

void ZuvCommandorCS::Parse(const std::string& cmd, boost::json::object& data) {
    state->data = &data;
    // The destructor drops the borrowed pointer on every way out, also when reading a field
    // throws.
    struct Clear {
        ~Clear() { state->data = nullptr; }
    } clear;
    DoParse(cmd);
}

const std::map<std::string, ZuvCSobj>& ZuvCommandorCS::Heap() {
    return state->heap;
}

}  // namespace Zuv
