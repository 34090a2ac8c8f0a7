/*
 * Turns the text and child elements of content into field values. FieldSlot::Read passes a source
 * to the slot's codec, which comes back to the helpers here: ReadRecord for records, Entries for
 * lists, ReadText for single values. Nested fields go through FieldSlot::Read again. The helpers
 * throw FormatError knowing only the text; FieldSlot::Read adds the field's name and reports it at
 * the source's node.
 */
#include "engine/scene/Fields.h"

#include <fmt/format.h>

#include "engine/core/Strings.h"
#include "engine/scene/loader/Links.h"

namespace Detail {
namespace {

template <class T>
T ReadWord(std::string_view text, std::string_view wanted) {
    if (const std::optional<T> value = TryParse<T>(text)) return *value;
    throw FormatError{fmt::format("\"{}\" is not {}", text, wanted)};
}

template <class Vector>
void ReadVector(std::string_view text, Vector& vector) {
    const std::vector<std::string_view> words = SplitWords(text);
    // The count must match exactly: "1 2" is refused for a Vec3, before any part of it is written.
    if (std::ssize(words) != Vector::length()) {
        throw FormatError{fmt::format("\"{}\" is not {} numbers", text, Vector::length())};
    }
    for (int i = 0; i < Vector::length(); ++i) ReadText(words[i], vector[i]);
}

// ReadFields and ReadAttribute make sources without links, so a Ref in a plain record ends here.
const Links& LinksOf(const FieldSource& source) {
    if (!source.links) throw FormatError{"only a component can hold references and handlers"};
    return *source.links;
}

}  // namespace

std::string_view FieldSource::Text() const {
    if (attribute) return *attribute;
    if (!node.Attributes().empty() || !node.Children().empty()) throw FormatError{"expected plain text in the element"};
    return node.Text();
}

std::string_view FieldSource::Word() const {
    return Trim(Text());
}

// Child elements are the entries if there are any; an attribute or an element without children is
// cut at commas. With splitAtSpaces "1 2, 3" gives three entries, without it "1 2" and "3", as a
// list of vectors needs. The pieces are views, so the text must outlive them.
std::vector<FieldSource> FieldSource::Entries(bool splitAtSpaces) const {
    std::vector<FieldSource> entries;
    if (!attribute) {
        if (!node.Attributes().empty()) throw FormatError{"a list has entries, not attributes"};
        for (XmlNode& child : node.Children()) entries.push_back({std::move(child), std::nullopt, links});
        if (!entries.empty()) return entries;
    }

    const std::string_view text = Word();
    // With no comma left, end is the size and not npos, since npos + 1 would wrap to 0 and start
    // over. The <= lets "1," give a second, empty entry.
    for (size_t start = 0; !text.empty() && start <= text.size();) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string_view piece = Trim(text.substr(start, end - start));
        if (splitAtSpaces && !piece.empty()) {
            for (const std::string_view word : SplitWords(piece)) entries.push_back({node, word, links});
        } else {
            entries.push_back({node, piece, links});
        }
        start = end + 1;
    }
    return entries;
}

ObjectId FieldSource::Target(const std::type_info& pointerType) const {
    return LinksOf(*this).Target(Word(), pointerType);
}

std::vector<HandlerBinding> FieldSource::Bindings(ArgumentKind offered) const {
    return LinksOf(*this).Bindings(Word(), offered);
}

ObjectId CloneMap::Map(ObjectId id) const {
    const auto found = copies.find(id.Resolve());
    return found == copies.end() ? id : found->second;
}

void FieldSlot::Read(const FieldSource& source) const {
    try {
        codec->read(address, source);
    } catch (const FormatError& error) {
        // A float field "speed" set to "fast" gives: speed: "fast" is not a number. List entries
        // and whole records are read through a slot without a name and get no prefix.
        source.node.Fail(name.empty() ? error.what() : fmt::format("{}: {}", name, error.what()));
    }
}

void ReadRecord(const FieldSource& source, std::span<const FieldSlot> fields) {
    if (source.attribute) throw FormatError{"a record is written as an element"};
    if (!Trim(source.node.Text()).empty()) throw FormatError{"a record has fields, not text"};

    const auto read = [&](std::string_view name, const FieldSource& value) {
        const auto field = std::ranges::find(fields, name, &FieldSlot::name);
        if (field == fields.end()) value.node.Fail(fmt::format("<{}> has no field \"{}\"", source.node.Name(), name));
        field->Read(value);
    };
    // Attributes come first, so a field written both ways ends with the value of its element.
    // Fields that neither names are not touched.
    for (const auto& [name, value] : source.node.Attributes()) read(name, {source.node, value, source.links});
    for (const XmlNode& child : source.node.Children()) read(child.Name(), {child, std::nullopt, source.links});
}

int64_t ReadInteger(std::string_view text, int64_t min, int64_t max) {
    const auto value = ReadWord<int64_t>(text, "a whole number");
    if (value < min || value > max) throw FormatError{fmt::format("{} is not between {} and {}", value, min, max)};
    return value;
}

void ThrowUnknownEnumerator(std::string_view name) {
    throw FormatError{fmt::format("unknown value \"{}\"", name)};
}

void RequireEntryCount(size_t found, size_t wanted) {
    if (found != wanted) throw FormatError{fmt::format("expected {} entries, found {}", wanted, found)};
}

void ReadText(std::string_view text, bool& value) {
    value = ReadWord<bool>(text, "true or false");
}

// The integral template would pass the largest uint64_t on as an int64_t, where it turns into -1
// and leaves an empty range.
void ReadText(std::string_view text, uint64_t& value) {
    value = ReadWord<uint64_t>(text, "a whole number without a sign");
}

void ReadText(std::string_view text, float& value) {
    value = ReadWord<float>(text, "a number");
}

void ReadText(std::string_view text, double& value) {
    value = ReadWord<double>(text, "a number");
}

void ReadText(std::string_view text, Vec2& value) {
    ReadVector(text, value);
}

void ReadText(std::string_view text, Vec2i& value) {
    ReadVector(text, value);
}

void ReadText(std::string_view text, Vec3& value) {
    ReadVector(text, value);
}

void ReadText(std::string_view text, Vec4& value) {
    ReadVector(text, value);
}

// Written as three angles in degrees, so four components are refused.
void ReadText(std::string_view text, Quat& value) {
    Vec3 degrees;
    ReadVector(text, degrees);
    value = Euler(degrees);
}

}  // namespace Detail
