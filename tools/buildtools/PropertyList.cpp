#include "buildtools/PropertyList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "buildtools/FileInPlace.h"

namespace json = boost::json;

namespace {

// Line endings are kept as they are: without parse_eol the parser leaves "\r\n" in the text it reads.
constexpr unsigned parseOptions = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata |
                                  pugi::parse_declaration | pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi;

bool IsElement(const pugi::xml_node& node) {
    return node.type() == pugi::node_element;
}

pugi::xml_node NextElement(pugi::xml_node node) {
    while (node && !IsElement(node)) node = node.next_sibling();
    return node;
}

// A value from a file, shortened for a message.
std::string Shortened(std::string_view text) {
    return text.size() <= 60 ? std::string(text) : std::string(text.substr(0, 60)) + "...";
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// Read by hand rather than by a pattern: the library's patterns recurse once a character, and a file may hold
// megabytes of digits.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int64_t IntegerOf(const std::string& text) {
    const std::string_view digits = std::string_view(text).substr(!text.empty() && (text[0] == '+' || text[0] == '-'));
    if (!AllDigits(digits)) throw std::runtime_error("Not an integer: \"" + Shortened(text) + "\"");
    int64_t number = 0;
    const char* start = text.data() + (text[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(start, text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw std::runtime_error("An integer out of the 64-bit range: " + Shortened(text));
    }
    return number;
}

// A decimal real: digits with a point somewhere among or around them, and a decimal exponent.
double RealOf(const std::string& text) {
    std::string_view rest = text;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.remove_prefix(1);
    const size_t exponent = rest.find_first_of("eE");
    std::string_view mantissa = rest.substr(0, exponent);
    const size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
    bool valid =
        (AllDigits(whole) || whole.empty()) && (AllDigits(part) || part.empty()) && !(whole.empty() && part.empty());
    if (exponent != std::string_view::npos) {
        std::string_view power = rest.substr(exponent + 1);
        if (!power.empty() && (power[0] == '+' || power[0] == '-')) power.remove_prefix(1);
        valid = valid && AllDigits(power);
    }
    if (!valid) throw std::runtime_error("Not a real number: \"" + Shortened(text) + "\"");
    const double number = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(number)) throw std::runtime_error("A real number out of range: " + Shortened(text));
    return number;
}

// A date as property lists write them: 2026-06-10T12:00:00Z, in UTC.
void CheckDate(const std::string& text) {
    static const std::regex form{R"(([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})Z)"};
    std::smatch parts;
    const auto bad = [&] {
        return std::runtime_error("Not a date of the form 2026-06-10T12:00:00Z: \"" + Shortened(text) + "\"");
    };
    if (text.size() != 20 || !std::regex_match(text, parts, form)) throw bad();
    const auto part = [&](int index) { return std::stoi(parts[index].str()); };
    const int year = part(1), month = part(2), day = part(3);
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > days[month - 1] + (month == 2 && leap ? 1 : 0) || part(4) > 23 ||
        part(5) > 59 || part(6) > 59) {
        throw bad();
    }
}

// Base64, in lines or not: groups of four of its letters, the last one padded with "=" where it is short.
void CheckData(const std::string& text) {
    std::string packed;
    std::copy_if(text.begin(), text.end(), std::back_inserter(packed),
                 [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
    const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/'; };
    const size_t size = packed.size();
    bool valid = size % 4 == 0;
    for (size_t at = 0; valid && at < size; ++at) {
        // "=" only at the end: the last letter, or the last two.
        const bool padding = packed[at] == '=' && (at == size - 1 || (at == size - 2 && packed[size - 1] == '='));
        valid = letter(packed[at]) || padding;
    }
    if (!valid) throw std::runtime_error("Not base64 data: \"" + Shortened(text) + "\"");
}

// What XML 1.0 can carry: well-formed UTF-8 of its characters, which leave out the controls other than tab and line
// breaks, the surrogates, U+FFFE and U+FFFF.
void CheckString(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        bool valid = length > 0 && at + length <= text.size();
        uint32_t code = length == 1 ? byte : byte & (0x7F >> length);
        for (int next = 1; valid && next < length; ++next) {
            valid = (text[at + next] & 0xC0) == 0x80;
            code = code << 6 | (text[at + next] & 0x3F);
        }
        constexpr uint32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= Least[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) &&
                code != 0xFFFE && code != 0xFFFF && (code >= 0x20 || code == '\t' || code == '\n' || code == '\r');
        if (!valid) throw std::runtime_error("A text that XML cannot carry, at byte " + std::to_string(at));
        at += length;
    }
}

// Deeper than any property list of a build, and shallow enough that reading it cannot run out of stack.
constexpr int MaxDepth = 256;

std::string At(const pugi::xml_node& node) {
    return " (at byte " + std::to_string(node.offset_debug()) + ")";
}

// The text of a value's element, which may hold nothing else: a value that holds an element is not what its tag says.
std::string ScalarText(const pugi::xml_node& node) {
    std::string text;
    for (const auto child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
        if (IsElement(child)) {
            throw std::runtime_error("<" + std::string(node.name()) + "> holds the element <" + child.name() + ">");
        }
    }
    return text;
}

json::value ReadValue(const pugi::xml_node& node, int depth);

json::object ReadDict(const pugi::xml_node& dict, int depth) {
    json::object table;
    for (auto key = NextElement(dict.first_child()); key; key = NextElement(key.next_sibling())) {
        if (std::string_view(key.name()) != "key") throw std::runtime_error("The plist being loaded may be corrupt.");
        const auto value = NextElement(key.next_sibling());
        if (!value) break;  // A key without a value is ignored.
        // With a key given twice, one command would change the first and another read the second.
        if (table.contains(key.child_value())) {
            throw std::runtime_error(std::string("The key \"") + key.child_value() + "\" is given twice in one dict");
        }
        table[key.child_value()] = ReadValue(value, depth + 1);
        key = value;
    }
    return table;
}

json::value ReadValue(const pugi::xml_node& node, int depth) {
    if (depth > MaxDepth) {
        throw std::runtime_error("Tables and lists nested deeper than " + std::to_string(MaxDepth) + At(node));
    }
    const std::string_view name = node.name();
    if (name == "dict") return ReadDict(node, depth);
    if (name == "array") {
        json::array list;
        for (auto child = NextElement(node.first_child()); child; child = NextElement(child.next_sibling())) {
            list.push_back(ReadValue(child, depth + 1));
        }
        return list;
    }
    try {
        const std::string text = ScalarText(node);
        if (name == "string") return json::value(text);
        if (name == "data") {
            CheckData(text);
            return json::object{{"data", text}};
        }
        if (name == "date") {
            CheckDate(Trimmed(text));
            return json::object{{"date", text}};
        }
        if (name == "integer") return json::value(IntegerOf(Trimmed(text)));
        if (name == "real") return json::value(RealOf(Trimmed(text)));
        if (name == "true" || name == "false") {
            if (!Trimmed(text).empty()) {
                throw std::runtime_error("<" + std::string(name) + "> holds \"" + Shortened(Trimmed(text)) + "\"");
            }
            return json::value(name == "true");
        }
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string(error.what()) + At(node));
    }
    throw std::runtime_error("Attempted to load a value from a non value type node: " + std::string(name));
}

// Refuses a value that does not read as its type, so that what is written can be read back.
void CheckValue(const std::string& type, const std::string& value) {
    if (type == "integer") {
        (void)IntegerOf(value);
    } else if (type == "real") {
        (void)RealOf(value);
    } else if (type == "date") {
        CheckDate(value);
    } else if (type == "data") {
        CheckData(value);
    } else if (type == "bool") {
        if (value != "true" && value != "false") throw std::runtime_error("A bool is true or false: \"" + value + "\"");
    } else if (type == "string") {
        CheckString(value);
    } else {
        throw std::runtime_error("Not a value type: " + type);
    }
}

std::string TextOf(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

// Where the one root element stands in the text that was read: from its "<" to just after its last ">". The parser
// takes a second root element, or text beside the root, without a word, and a comment may hold anything, so the root
// is found from the parsed nodes rather than by its name in the text.
std::pair<size_t, size_t> RootSpan(const pugi::xml_document& document, std::string_view text,
                                   const std::filesystem::path& path) {
    pugi::xml_node root, after;  // After: the first piece of markup that follows the root.
    for (auto node = document.first_child(); node; node = node.next_sibling()) {
        if (IsElement(node)) {
            if (root) {
                throw std::runtime_error("A second root element, <" + std::string(node.name()) + ">" + At(node) + ": " +
                                         path.string());
            }
            root = node;
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            if (!Trimmed(node.value()).empty()) {
                throw std::runtime_error("Text outside the root element" + At(node) + ": " + path.string());
            }
        } else if (root && !after) {
            after = node;
        }
    }
    if (!root) throw std::runtime_error("No root element: " + path.string());
    const auto offset = root.offset_debug();
    const std::string_view name = root.name();
    if (offset < 1 || static_cast<size_t>(offset) + name.size() > text.size() || text[offset - 1] != '<' ||
        text.substr(static_cast<size_t>(offset), name.size()) != name) {
        throw std::runtime_error("Cannot find the root element in the text of " + path.string());
    }
    const size_t start = static_cast<size_t>(offset) - 1;
    // The markup after the root opens with the last "<" before its own offset; the root ends at the last ">" before.
    size_t next = text.size();
    if (after && after.offset_debug() > 0) next = text.rfind('<', static_cast<size_t>(after.offset_debug()) - 1);
    const size_t close =
        next == std::string_view::npos || next <= start ? std::string_view::npos : text.rfind('>', next - 1);
    if (close == std::string_view::npos || close < start ||
        !Trimmed(text.substr(close + 1, next - close - 1)).empty()) {
        throw std::runtime_error("Text after the root element, or no end of it: " + path.string());
    }
    return {start, close + 1};
}

// The parser resolves the five entities of XML and character references, and leaves a reference to any other entity
// as its text: read so, the value is not the file's, and written back it would turn into that text ("&amp;me;"), so a
// file that holds one is refused. Looked for in a reading that resolves nothing, in texts and attribute values only:
// comments, CDATA and the document type may hold anything.
class ReferenceFinder : public pugi::xml_tree_walker {
public:
    bool for_each(pugi::xml_node& node) override {
        if (node.type() == pugi::node_pcdata) Look(node.value(), node);
        for (const auto attribute : node.attributes()) Look(attribute.value(), node);
        return found.empty();
    }
    std::string found;

private:
    void Look(std::string_view text, const pugi::xml_node& node) {
        for (size_t at = text.find('&'); at != std::string_view::npos && found.empty(); at = text.find('&', at + 1)) {
            const size_t end = text.find(';', at + 1);
            if (end == std::string_view::npos) return;
            const std::string_view name = text.substr(at + 1, end - at - 1);
            const bool isName = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ':' ||
                       static_cast<unsigned char>(c) >= 0x80;
            });
            if (!isName || name == "lt" || name == "gt" || name == "amp" || name == "quot" || name == "apos") continue;
            found = "&" + std::string(name) + ";" + At(node);
        }
    }
};

void RefuseUnreadReferences(std::string_view text, const std::filesystem::path& path) {
    pugi::xml_document raw;
    if (!raw.load_buffer(text.data(), text.size(), parseOptions & ~pugi::parse_escapes, pugi::encoding_utf8)) return;
    ReferenceFinder finder;
    raw.traverse(finder);
    if (!finder.found.empty()) {
        throw std::runtime_error("A reference to an entity that is not read, " + finder.found + ": " + path.string());
    }
}

}  // namespace

XmlInPlace XmlInPlace::Load(const std::filesystem::path& path) {
    XmlInPlace file;
    file.lock = std::make_shared<FileInPlace::EditLock>(path);
    const auto text = FileInPlace::Read(path);
    // The DTD is not read nor its entities resolved: pugixml reads neither.
    const auto result = file.document->load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_utf8);
    if (!result) throw std::runtime_error(std::string("Not XML: ") + result.description() + ": " + path.string());
    const auto [start, end] = RootSpan(*file.document, text, path);
    RefuseUnreadReferences(text, path);
    file.lineEnding = FileInPlace::LineEnding(text);
    file.head = text.substr(0, start);
    file.tail = text.substr(end);
    return file;
}

std::string XmlInPlace::Text() const {
    std::ostringstream out;
    out << head;
    Root().print(out, "", pugi::format_raw, pugi::encoding_utf8);
    out << tail;
    return out.str();
}

namespace {

// What is about to be written must read again as one root element, or nothing is written.
void CheckReadsBack(const std::string& text, const std::filesystem::path& path) {
    pugi::xml_document again;
    const auto result = again.load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_utf8);
    if (!result) {
        throw std::runtime_error(std::string("The edit would not be XML, so nothing is written: ") +
                                 result.description() + ": " + path.string());
    }
    RootSpan(again, text, path);
}

}  // namespace

void XmlInPlace::Save(const std::filesystem::path& path) const {
    const std::string text = Text();
    CheckReadsBack(text, path);
    FileInPlace::Replace(path, text);
}

PropertyList PropertyList::Load(const std::filesystem::path& path) {
    PropertyList list;
    list.file = XmlInPlace::Load(path);
    const auto plist = list.file.Root();
    if (std::string_view(plist.name()) != "plist") {
        throw std::runtime_error("plist file missing <plist> nodes." + path.string());
    }
    const std::string version = plist.attribute("version").value();
    if (version != "1.0") {
        throw std::runtime_error("This is an unsupported plist version: " + version + ". Required version: 1.0");
    }
    list.root = NextElement(plist.first_child());
    if (std::string_view(list.root.name()) != "dict") {
        throw std::runtime_error("Missing root dict from plist file: " + path.string());
    }
    list.Table();  // Every value must read.
    return list;
}

json::object PropertyList::Table() const {
    return ReadDict(root, 0);
}

bool PropertyList::Set(const std::string& key, const std::string& type, const std::string& value) {
    if (key.empty()) throw std::runtime_error("An empty key");
    CheckString(key);
    CheckValue(type, value);
    const std::string element = type == "bool" ? value : type;
    pugi::xml_node old, lastValue;
    for (auto node = NextElement(root.first_child()); node; node = NextElement(node.next_sibling())) {
        const auto next = NextElement(node.next_sibling());
        if (!next) break;  // A key without a value, which a new pair goes before.
        if (std::string_view(node.name()) == "key" && node.child_value() == key) {
            old = next;
            break;
        }
        node = lastValue = next;
    }
    if (old && old.name() == element && (type == "bool" || old.child_value() == value)) return false;
    pugi::xml_node fresh;
    if (old) {
        fresh = root.insert_child_before(element.c_str(), old);
        root.remove_child(old);
    } else {
        auto keyNode = lastValue ? root.insert_child_after("key", lastValue) : root.prepend_child("key");
        keyNode.text().set(key.c_str());
        fresh = root.insert_child_after(element.c_str(), keyNode);
        // The new lines take the indent of the one before them.
        if (const auto indent = lastValue.previous_sibling(); indent.type() == pugi::node_pcdata) {
            root.insert_copy_before(indent, keyNode);
            root.insert_copy_before(indent, fresh);
        }
    }
    if (type != "bool") fresh.text().set(value.c_str());
    return true;
}

bool PropertyList::Remove(const std::string& key) {
    for (auto node = NextElement(root.first_child()); node; node = NextElement(node.next_sibling())) {
        const auto value = NextElement(node.next_sibling());
        if (std::string_view(node.name()) == "key" && node.child_value() == key) {
            // The white space before the key goes with it.
            if (auto before = node.previous_sibling(); before && before.type() == pugi::node_pcdata) {
                root.remove_child(before);
            }
            if (value) root.remove_child(value);
            root.remove_child(node);
            return true;
        }
        node = value;
        if (!node) break;
    }
    return false;
}

std::optional<ScriptProject> ScriptProject::Parse(const std::filesystem::path& path) {
    auto extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    if (path.empty() || extension != ".csproj" || !std::filesystem::exists(path)) return std::nullopt;
    auto lock = std::make_shared<FileInPlace::EditLock>(path);
    ScriptProject project{path, FileInPlace::Read(path), std::make_shared<pugi::xml_document>(), std::move(lock)};
    const auto result = project.document->load_buffer(project.text.data(), project.text.size(), parseOptions);
    if (!result || !project.document->document_element()) {
        throw std::runtime_error(std::string("Not XML: ") + result.description() + ": " + path.string());
    }
    RootSpan(*project.document, project.text, path);
    return project;
}

json::object ScriptProject::Summary() const {
    json::object summary;
    json::array compile, references, analyzers;
    const auto root = document->document_element();
    for (const auto group : root.children("ItemGroup")) {
        for (const auto item : group.children("Compile")) {
            if (item.attribute("Include")) compile.push_back(json::value(item.attribute("Include").value()));
        }
        for (const auto item : group.children("Reference")) {
            if (!item.attribute("Include")) throw std::runtime_error("A reference without Include");
            json::object reference{{"name", item.attribute("Include").value()}};
            if (const auto hint = item.child("HintPath")) reference["hintPath"] = hint.child_value();
            references.push_back(std::move(reference));
        }
        for (const auto item : group.children("Analyzer")) {
            if (item.attribute("Include")) analyzers.push_back(json::value(item.attribute("Include").value()));
        }
    }
    static constexpr std::array unconditional{"AssemblyName",  "BaseDirectory",         "FileAlignment",
                                              "OutputType",    "ProductVersion",        "ProjectGuid",
                                              "SchemaVersion", "TargetFrameworkVersion"};
    for (const auto group : root.children("PropertyGroup")) {
        const std::string condition = group.attribute("Condition").value();
        if (condition.empty()) {
            for (const char* name : unconditional) {
                const auto child = group.child(name);
                summary[name] = child ? json::value(child.child_value()) : json::value(nullptr);
            }
        } else if (condition.find("Debug") != std::string::npos) {
            summary["debug"] = TextOf(group);
        } else if (condition.find("Release") != std::string::npos) {
            summary["release"] = TextOf(group);
        }
    }
    summary["compile"] = std::move(compile);
    summary["references"] = std::move(references);
    summary["analyzers"] = std::move(analyzers);
    return summary;
}

bool ScriptProject::AddAnalyzer(const std::string& include) {
    CheckString(include);
    const auto root = document->document_element();
    for (const auto group : root.children("ItemGroup")) {
        for (const auto item : group.children("Analyzer")) {
            if (item.attribute("Include").value() == include) return false;
        }
    }
    // The new group goes before the white space that ends the root, indented as the root's last child element is, and
    // its item one step further in, by that element's own indent; the rest of the text stays as it is.
    const size_t rootEnd = RootSpan(*document, text, path).second;
    if (text.compare(rootEnd - 2, 2, "/>") == 0) {
        throw std::runtime_error("The project's root has no closing tag: " + path.string());
    }
    size_t at = text.rfind("</", rootEnd - 1);
    while (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1]))) --at;
    pugi::xml_node last;
    for (auto child = root.last_child(); child && !last; child = child.previous_sibling()) {
        if (IsElement(child)) last = child;
    }
    const auto before = last ? last.previous_sibling() : pugi::xml_node{};
    std::string indent = before.type() == pugi::node_pcdata ? before.value() : "";
    if (indent.find('\n') == std::string::npos) indent.clear();
    const std::string step = indent.empty() ? "" : indent.substr(indent.rfind('\n') + 1);
    pugi::xml_document item;
    item.append_child("Analyzer").append_attribute("Include").set_value(include.c_str());
    std::ostringstream analyzer;
    item.document_element().print(analyzer, "", pugi::format_raw);
    std::string element = analyzer.str();
    if (text.find(" />") != std::string::npos) element.insert(element.size() - 2, " ");  // As the file writes them.
    text.insert(at, indent + "<ItemGroup>" + indent + (step.empty() ? "" : step) + element + indent + "</ItemGroup>");
    document->load_buffer(text.data(), text.size(), parseOptions);
    return true;
}

void ScriptProject::WriteToFile() const {
    CheckReadsBack(text, path);
    FileInPlace::Replace(path, text);
}

namespace {

// The names that this engine gives the script projects of a project folder.
constexpr std::string_view MainProjectName = "Game.Scripts.csproj", EditorProjectName = "Game.Scripts.Editor.csproj";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::optional<ScriptSolution> ScriptSolution::Parse(const std::filesystem::path& given) {
    if (given.empty()) return std::nullopt;
    const auto folder = given.has_filename() ? given : given.parent_path();
    const std::string name = folder.filename().string();
    ScriptSolution solution{folder / (name + ".sln"), {}, {}};
    if (!std::filesystem::is_regular_file(solution.solution)) return std::nullopt;
    const bool namesFixedProject =
        Lower(FileInPlace::Read(solution.solution)).find(Lower(std::string(MainProjectName))) != std::string::npos;
    if (!std::filesystem::is_directory(folder / "Assets")) {
        std::cerr << folder.string() << " is not a valid engine project folder: it has no Assets folder\n";
        return std::nullopt;
    }
    const auto main = folder / (namesFixedProject ? std::string(MainProjectName) : name + ".csproj");
    const auto editor = folder / (namesFixedProject ? std::string(EditorProjectName) : name + ".Editor.csproj");
    if (!std::filesystem::exists(main)) {
        std::cerr << "Missing " << main.string() << "\n";
        return std::nullopt;
    }
    if (!std::filesystem::exists(editor)) std::cerr << "Missing " << editor.string() << "\n";
    // A solution is shown, not written: each project is locked only while it is read, so that an editor project that
    // is the main one under another name does not wait for the main one's lock.
    solution.mainProject = ScriptProject::Parse(main);
    if (solution.mainProject) solution.mainProject->lock.reset();
    solution.editorProject = ScriptProject::Parse(editor);
    if (solution.editorProject) solution.editorProject->lock.reset();
    return solution;
}

json::object ScriptSolution::Summary() const {
    json::object summary{{"solution", solution.string()}};
    const auto of = [](const std::optional<ScriptProject>& project) {
        if (!project) return json::value(nullptr);
        auto item = project->Summary();
        item["path"] = project->path.string();
        return json::value(std::move(item));
    };
    summary["main"] = of(mainProject);
    summary["editor"] = of(editorProject);
    return summary;
}
