#pragma once

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/storage/Xml.h"

// The small text forms that the rule books and their records share. Whatever reads a text throws FormatError.
namespace BookFormat {

// Without their line ends, which may be LF or CR LF. There is always a first line.
std::vector<std::string> Lines(std::string_view text);

// "1,2,3": every piece must be a number.
std::vector<int> ParseList(std::string_view text);
// "1,2,3,": empty pieces are dropped.
template <class Number = int>
std::vector<Number> ParseTerminatedList(std::string_view text) {
    std::vector<Number> values;
    for (const std::string& piece : Split(text, ',')) {
        if (!piece.empty()) values.push_back(Parse<Number>(piece));
    }
    return values;
}
std::string TerminatedList(const auto& values) {
    return values.empty() ? "" : Join(values, ",") + ",";
}

// Throws when there are fewer than `count`.
std::vector<std::string> Pieces(std::string_view text, char separator, size_t count);

// "2019:8:1:0:0:0"
DateTime ParseDate(std::string_view text);
std::string DateText(DateTime date);

// Reads an attribute with one of the parsers above; a failure names file and line.
template <class Parser>
auto ParseAttribute(const XmlNode& element, std::string_view name, Parser parse) {
    const auto text = element.Get<std::string>(name);
    try {
        return parse(text);
    } catch (const FormatError& error) {
        element.Fail(Format("{0}: {1}", name, error.what()));
    }
}

// For the few attributes that may be missing or malformed.
template <class Number>
Number NumberOrZero(const XmlNode& element, std::string_view name) {
    return TryParse<Number>(element.FindAttribute(name).value_or("")).value_or(0);
}

void RequireRoot(const XmlNode& root, std::string_view name);

class XmlWriter {
public:
    explicit XmlWriter(const char* rootName, const char* version = "1.0");

    pugi::xml_node Root() const { return document.document_element(); }
    std::string Text() const;

private:
    pugi::xml_document document;
};

void SetAttribute(pugi::xml_node element, const char* name, const auto& value) {
    element.append_attribute(name).set_value(ToText(value).c_str());
}

}  // namespace BookFormat
