#pragma once

#include <boost/json.hpp>
#include <filesystem>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "buildtools/FileInPlace.h"

// An XML file edited in place: what lies around the root element (the declaration, the document type, comments) is
// written back byte for byte, and the root element as the same XML in its plain form (references resolved, values
// in double quotes, empty elements closed at once), with its white space and line endings as they were. The file is
// locked from its loading until the object goes, so that an edit of it at the same time waits.
class XmlInPlace {
public:
    // Throws std::runtime_error naming what is wrong with the file, such as a second root element.
    static XmlInPlace Load(const std::filesystem::path& path);
    // The text the file would have now.
    std::string Text() const;
    void Save(const std::filesystem::path& path) const;

    pugi::xml_node Root() const { return document->document_element(); }
    // "\r\n" or "\n", as the file has them.
    const std::string& LineEnding() const { return lineEnding; }

private:
    std::shared_ptr<pugi::xml_document> document = std::make_shared<pugi::xml_document>();
    // The parser drops the white space between top-level nodes, so the text around the root is kept as read.
    std::string head, tail, lineEnding = "\n";
    std::shared_ptr<FileInPlace::EditLock> lock;
};

// XML property lists, version 1.0, edited in place.
class PropertyList {
public:
    // Throws std::runtime_error naming what is wrong with the file: a value that does not read as its type (a date,
    // data, an integer, a real, true or false), a key given twice in one table, tables and lists nested deeper than
    // 256.
    static PropertyList Load(const std::filesystem::path& path);
    void Save(const std::filesystem::path& path) const { file.Save(path); }

    // The root table as JSON: text, integers (64-bit), reals, booleans, tables and lists as themselves; dates as
    // {"date": text} and data as {"data": base64 text}, so that neither turns into a plain text.
    boost::json::object Table() const;
    // Sets KEY of the root table to a value of TYPE (string, integer, real, date, true/false as "bool", data), in
    // place when the key is there, else at the end. The value must read as its type, or std::runtime_error says why
    // and nothing changes. Answers whether anything changed.
    bool Set(const std::string& key, const std::string& type, const std::string& value);
    bool Remove(const std::string& key);

private:
    XmlInPlace file;
    pugi::xml_node root;  // The root dict.
};

// A whole project file of scripts: its items, its two build configurations and its unconditional properties.
struct ScriptProject {
    static std::optional<ScriptProject> Parse(const std::filesystem::path& path);  // None: not a project file.
    boost::json::object Summary() const;
    // Adds an item group of its own at the end, indented as the file's other groups, and changes nothing else of the
    // text; false when the project has an analyzer of that name already.
    bool AddAnalyzer(const std::string& include);
    void WriteToFile() const;

    std::filesystem::path path;
    std::string text;  // As it will be written.
    std::shared_ptr<pugi::xml_document> document;
    std::shared_ptr<FileInPlace::EditLock> lock;  // From reading to writing back.
};

// An engine project folder's solution and its two script projects.
struct ScriptSolution {
    // None when the folder holds no solution named after it, or no main project. Says on standard error what is
    // missing. Its projects are read to be shown and hold no lock: they are not written back.
    static std::optional<ScriptSolution> Parse(const std::filesystem::path& folder);
    boost::json::object Summary() const;

    std::filesystem::path solution;
    std::optional<ScriptProject> mainProject, editorProject;
};
