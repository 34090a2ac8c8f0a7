#include "buildtools/PropertyList.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace json = boost::json;

namespace {

constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration |
                                  pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("File doesn't exist: " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsElement(const pugi::xml_node& node) {
    return node.type() == pugi::node_element;
}

pugi::xml_node NextElement(pugi::xml_node node) {
    while (node && !IsElement(node)) node = node.next_sibling();
    return node;
}

json::value ReadValue(const pugi::xml_node& node);

json::object ReadDict(const pugi::xml_node& dict) {
    json::object table;
    for (auto key = NextElement(dict.first_child()); key; key = NextElement(key.next_sibling())) {
        if (std::string_view(key.name()) != "key") throw std::runtime_error("The plist being loaded may be corrupt.");
        const auto value = NextElement(key.next_sibling());
        if (!value) break;  // A key without a value is ignored.
        table[key.child_value()] = ReadValue(value);
        key = value;
    }
    return table;
}

json::value ReadValue(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const std::string text = node.child_value();
    if (name == "string") return json::value(text);
    if (name == "data") return json::object{{"data", text}};
    if (name == "date") return json::object{{"date", text}};
    if (name == "integer") {
        size_t used = 0;
        const long long number = std::stoll(text, &used);
        if (used != text.size()) throw std::runtime_error("Not an integer: " + text);
        return json::value(static_cast<int64_t>(number));
    }
    if (name == "real") return json::value(std::stod(text));
    if (name == "true") return json::value(true);
    if (name == "false") return json::value(false);
    if (name == "dict") return ReadDict(node);
    if (name == "array") {
        json::array list;
        for (auto child = NextElement(node.first_child()); child; child = NextElement(child.next_sibling())) {
            list.push_back(ReadValue(child));
        }
        return list;
    }
    throw std::runtime_error("Attempted to load a value from a non value type node: " + std::string(name));
}

std::string TextOf(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace

PropertyList PropertyList::Load(const std::filesystem::path& path) {
    const auto text = ReadFile(path);
    PropertyList list;
    // The DTD is not read nor its entities resolved: pugixml reads neither.
    const auto result = list.document.load_buffer(text.data(), text.size(), parseOptions, pugi::encoding_utf8);
    if (!result) throw std::runtime_error(std::string("Not XML: ") + result.description());
    const auto plist = list.document.document_element();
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
    const auto start = text.find("<plist"), end = text.rfind("</plist>");
    if (start != std::string::npos && end != std::string::npos && start < end) {
        list.head = text.substr(0, start);
        list.tail = text.substr(end + std::string_view("</plist>").size());
    } else {
        list.head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        list.tail = "\n";
    }
    return list;
}

void PropertyList::Save(const std::filesystem::path& path) const {
    std::ostringstream out;
    out << head;
    document.document_element().print(out, "", pugi::format_raw, pugi::encoding_utf8);
    out << tail;
    const auto temporary = std::filesystem::path(path.string() + ".new");
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file.flush()) throw std::runtime_error("Cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, path);  // A half-written list never replaces the old one.
}

json::object PropertyList::Table() const {
    return ReadDict(root);
}

void PropertyList::Set(const std::string& key, const std::string& type, const std::string& value) {
    if (key.empty()) throw std::runtime_error("An empty key");
    std::string element = type;
    if (type == "bool") {
        if (value != "true" && value != "false") throw std::runtime_error("A bool is true or false: " + value);
        element = value;
    } else if (type != "string" && type != "integer" && type != "real" && type != "date" && type != "data") {
        throw std::runtime_error("Not a value type: " + type);
    }
    if (type == "integer") (void)std::stoll(value);
    if (type == "real") (void)std::stod(value);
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
    ScriptProject project{path, std::make_shared<pugi::xml_document>()};
    const auto text = ReadFile(path);
    if (!project.document->load_buffer(text.data(), text.size(), parseOptions)) {
        throw std::runtime_error("Not XML: " + path.string());
    }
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

void ScriptProject::AddAnalyzer(const std::string& include) {
    auto root = document->document_element();
    auto group = root.append_child("ItemGroup");
    group.append_child("Analyzer").append_attribute("Include").set_value(include.c_str());
}

void ScriptProject::WriteToFile() const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    document->document_element().print(out, "  ", pugi::format_indent);
    if (!out.flush()) throw std::runtime_error("Cannot write " + path.string());
}
