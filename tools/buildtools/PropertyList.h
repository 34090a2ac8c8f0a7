#pragma once

#include <boost/json.hpp>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>

// XML property lists, version 1.0, edited in place: what is not changed is written back byte for byte.
class PropertyList {
public:
    // Throws std::runtime_error naming what is wrong with the file.
    static PropertyList Load(const std::filesystem::path& path);
    void Save(const std::filesystem::path& path) const;

    // The root table as JSON: text, integers (64-bit), reals, booleans, tables and lists as themselves; dates as
    // {"date": text} and data as {"data": base64 text}, so that neither turns into a plain text.
    boost::json::object Table() const;
    // Sets KEY of the root table to a value of TYPE (string, integer, real, date, true/false as "bool", data), in
    // place when the key is there, else at the end.
    void Set(const std::string& key, const std::string& type, const std::string& value);
    bool Remove(const std::string& key);

private:
    pugi::xml_document document;
    pugi::xml_node root;  // The root dict.
    // What lies around the plist element, kept as read: the parser drops the white space between top-level nodes.
    std::string head, tail;
};

// A whole project file of scripts: its items, its two build configurations and its unconditional properties.
struct ScriptProject {
    static std::optional<ScriptProject> Parse(const std::filesystem::path& path);  // None: not a project file.
    boost::json::object Summary() const;
    void AddAnalyzer(const std::string& include);
    void WriteToFile() const;

    std::filesystem::path path;
    std::shared_ptr<pugi::xml_document> document;
};
