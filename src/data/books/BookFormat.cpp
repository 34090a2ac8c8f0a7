/*
 * Parses and writes the small text forms of the rule books, and builds XML documents. The parsers
 * rest on Split and Parse, whose errors pass through to the caller.
 */
#include "data/books/BookFormat.h"

#include <sstream>

namespace BookFormat {

std::vector<std::string> Lines(std::string_view text) {
    // CR LF becomes LF first, so that no line keeps a trailing CR.
    return Split(Replace(text, "\r\n", "\n"), '\n');
}

std::vector<int> ParseList(std::string_view text) {
    std::vector<int> values;
    for (const std::string& piece : Split(text, ',')) values.push_back(Parse<int>(piece));
    return values;
}

std::vector<std::string> Pieces(std::string_view text, char separator, size_t count) {
    auto pieces = Split(text, separator);
    // Only a minimum is enforced; surplus pieces are returned as well.
    if (pieces.size() < count) throw FormatError{Format("expected {0} values in \"{1}\"", count, text)};
    return pieces;
}

DateTime ParseDate(std::string_view text) {
    const auto pieces = Pieces(text, ':', 6);
    const auto number = [&](size_t index) { return Parse<int>(pieces[index]); };
    // Year, month, day, hour, minute, second; a seventh piece would be ignored.
    return {number(0), number(1), number(2), number(3), number(4), number(5)};
}

std::string DateText(DateTime date) {
    return Format("{0}:{1}:{2}:{3}:{4}:{5}", date.Year(), date.Month(), date.Day(), date.Hour(), date.Minute(),
                  date.Second());
}

void RequireRoot(const XmlNode& root, std::string_view name) {
    if (root.Name() != name) root.Fail(Format("expected the root element <{0}>", name));
}

XmlWriter::XmlWriter(const char* rootName, const char* version) {
    // The declaration goes in before the root, and its presence keeps pugixml from writing a
    // default one on save.
    const pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    SetAttribute(declaration, "version", version);
    SetAttribute(declaration, "encoding", "UTF-8");
    document.append_child(rootName);
}

std::string XmlWriter::Text() const {
    std::ostringstream text;
    document.save(text, "  ");
    return text.str();
}

}  // namespace BookFormat
