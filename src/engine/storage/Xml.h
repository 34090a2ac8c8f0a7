#pragma once

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Errors.h"

// An element of a content file that knows where it stands, so that every complaint names file and line. It keeps its
// document alive. All failures are ContentErrors.
class XmlNode {
public:
    XmlNode() = default;

    // The root element of a resource.
    static XmlNode Load(std::string_view path);
    static XmlNode Parse(std::string text, std::string fileName);

    explicit operator bool() const { return !node.empty(); }
    std::string_view Name() const;
    std::string_view Text() const;

    struct Attribute {
        std::string_view name, value;
    };
    std::vector<Attribute> Attributes() const;
    std::optional<std::string_view> FindAttribute(std::string_view name) const;

    // Fails when there is an attribute of another name.
    void AllowOnly(std::initializer_list<std::string_view> attributeNames) const;

    // An attribute as a std::string, a number, a bool or a DateTime. Without a fallback it must be there.
    template <class T>
    T Get(std::string_view name) const;
    template <class T>
    T Get(std::string_view name, T fallback) const {
        return FindAttribute(name) ? Get<T>(name) : fallback;
    }

    // The child elements, or those of one name.
    std::vector<XmlNode> Children(std::string_view name = {}) const;
    XmlNode FindChild(std::string_view name) const;  // False when absent.
    XmlNode Child(std::string_view name) const;

    std::string Where() const;  // "file:line"
    [[noreturn]] void Fail(std::string_view message) const;

private:
    struct Document;
    std::shared_ptr<const Document> document;
    pugi::xml_node node;
};
