/*
 * Wraps pugixml so that content errors carry a file name and line. Load finds and reads a
 * resource, and Parse builds one shared Document that the root and every node reached from it
 * hold. Name, Text and the attribute calls return views into that document, valid only while some
 * node still holds it. Failed lookups and conversions end in Fail, which throws.
 */
#include "engine/storage/Xml.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"

struct XmlNode::Document {
    std::string fileName;
    // The byte offset at which each line begins, ascending; the first line begins at 0.
    std::vector<ptrdiff_t> lineStarts{0};
    pugi::xml_document tree;

    std::string Where(ptrdiff_t offset) const {
        return fmt::format("{}:{}", fileName, std::ranges::upper_bound(lineStarts, offset) - lineStarts.begin());
    }
};

XmlNode XmlNode::Load(std::string_view path) {
    std::string fileName = std::string{path} + ".xml";
    const auto file = Resources::Locate(path, ".xml");
    auto text = file ? Files::Read(*file) : std::nullopt;
    if (!text) throw ContentError{fmt::format("{}:1: {}", fileName, file ? "cannot be read" : "no such file")};
    return Parse(std::move(*text), std::move(fileName));
}

XmlNode XmlNode::Parse(std::string text, std::string fileName) {
    const auto document = std::make_shared<Document>();
    document->fileName = std::move(fileName);
    // Filled before parsing, because a syntax error already needs Where.
    for (size_t end = text.find('\n'); end != text.npos; end = text.find('\n', end + 1)) {
        document->lineStarts.push_back(static_cast<ptrdiff_t>(end) + 1);
    }
    // load_buffer copies the text, so `text` may end with this call. Naming UTF-8 avoids a
    // conversion, which keeps pugixml's offsets in step with lineStarts.
    const auto result = document->tree.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) throw ContentError{fmt::format("{}: {}", document->Where(result.offset), result.description())};

    XmlNode root;
    root.document = document;
    root.node = document->tree;
    const std::vector<XmlNode> elements = root.Children();
    if (elements.size() > 1) elements[1].Fail("a file has one root element");
    // Cannot be out of range: by default pugixml reports a document without an element as an
    // error, which has thrown above.
    return elements.at(0);
}

std::string_view XmlNode::Name() const {
    return node.name();
}

std::string_view XmlNode::Text() const {
    // The first text directly inside the element, or an empty view when there is none.
    return node.text().get();
}

std::vector<XmlNode::Attribute> XmlNode::Attributes() const {
    std::vector<Attribute> attributes;
    for (const pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        // pugixml accepts repeated attributes, so they are caught here. FindAttribute does not
        // check and returns the first; AllowOnly does check, as it goes through this method.
        if (std::ranges::count(attributes, name, &Attribute::name) > 0)
            Fail(fmt::format("\"{}\" is given twice", name));
        attributes.push_back({name, attribute.value()});
    }
    return attributes;
}

std::optional<std::string_view> XmlNode::FindAttribute(std::string_view name) const {
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (name == attribute.name()) return attribute.value();
    }
    return {};
}

template <class T>
T XmlNode::Get(std::string_view name) const {
    const auto text = FindAttribute(name);
    if (!text) Fail(fmt::format("<{}> needs the attribute \"{}\"", Name(), name));
    std::optional<T> value;
    if constexpr (std::same_as<T, std::string>) {
        value = *text;
    } else if constexpr (std::same_as<T, DateTime>) {
        value = DateTime::TryParse(*text);
    } else {
        value = TryParse<T>(*text);
    }
    // Present but unreadable text fails even in the overload with a fallback, which covers only a
    // missing attribute.
    if (!value) Fail(fmt::format("cannot read {}=\"{}\"", name, *text));
    return *value;
}

// The template's body is visible only in this source, so other sources can link only against the
// types listed here. A new type needs its own line.
template std::string XmlNode::Get(std::string_view) const;
template DateTime XmlNode::Get(std::string_view) const;
template bool XmlNode::Get(std::string_view) const;
template int8_t XmlNode::Get(std::string_view) const;
template uint8_t XmlNode::Get(std::string_view) const;
template int16_t XmlNode::Get(std::string_view) const;
template uint16_t XmlNode::Get(std::string_view) const;
template int32_t XmlNode::Get(std::string_view) const;
template uint32_t XmlNode::Get(std::string_view) const;
template int64_t XmlNode::Get(std::string_view) const;
template uint64_t XmlNode::Get(std::string_view) const;
template float XmlNode::Get(std::string_view) const;
template double XmlNode::Get(std::string_view) const;

std::vector<XmlNode> XmlNode::Children(std::string_view name) const {
    std::vector<XmlNode> children;
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element || (!name.empty() && name != child.name())) continue;
        // Copying this node shares the document; only the position in the tree is then replaced.
        children.emplace_back(*this).node = child;
    }
    return children;
}

XmlNode XmlNode::FindChild(std::string_view name) const {
    XmlNode child = *this;
    // pugixml wants a terminated string, which a string_view does not promise.
    child.node = node.child(std::string{name}.c_str());
    return child;
}

XmlNode XmlNode::Child(std::string_view name) const {
    XmlNode child = FindChild(name);
    // Fails on the parent, because the empty child has no line to report.
    if (!child) Fail(fmt::format("<{}> needs the element <{}>", Name(), name));
    return child;
}

void XmlNode::AllowOnly(std::initializer_list<std::string_view> attributeNames) const {
    for (const Attribute& attribute : Attributes()) {
        if (std::ranges::find(attributeNames, attribute.name) == attributeNames.end()) {
            Fail(std::string{Name()} + " has no attribute \"" + std::string{attribute.name} + "\"");
        }
    }
}

std::string XmlNode::Where() const {
    // A default-constructed node has no document.
    return document ? document->Where(node.offset_debug()) : "(no file):0";
}

void XmlNode::Fail(std::string_view message) const {
    throw ContentError{fmt::format("{}: {}", Where(), message)};
}
