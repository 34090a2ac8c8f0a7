/*
 * Reads material files and keeps the named values of a material. Parse takes a path through the
 * map of loaded files to Load, which fills the style with ReadStyle and the values with ReadValue.
 * Copies share the style by pointer but own their list of values, so setting a value on one leaves
 * the loaded material as it was. Setters go through Entry, which adds a missing name, and getters
 * through Find, which does not.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <map>

#include "engine/core/AppStatic.h"
#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"
#include "engine/storage/Xml.h"

namespace {

AppStatic<std::map<std::string, Material, std::less<>>> loadedMaterials;

Material::Style ReadStyle(const XmlNode& root) {
    Material::Style style;
    for (const auto [name, value] : root.Attributes()) {
        if (name == "shader") {
            style.shader = value;
        } else if (name == "blend") {
            const std::optional<Blend> blend = ParseEnum<Blend>(value);
            if (!blend) root.Fail("unknown blend " + std::string{value});
            style.blend = *blend;
        } else if (name == "depthTest") {
            style.depthTest = root.Get<bool>(name);
        } else if (name == "twoSided") {
            style.twoSided = root.Get<bool>(name);
        } else if (name == "order") {
            style.order = root.Get<int>(name);
        } else if (name == "picture") {
            style.picture = Sprite::Parse(value).Source();
        } else {
            root.Fail("a material has no " + std::string{name});
        }
    }
    if (!Resources::Locate(style.shader, ".glsl")) root.Fail("there is no shader \"" + style.shader + "\"");
    return style;
}

// Numbers left out stay 0: "1 2" gives (1, 2, 0, 0).
Vec4 ParseVector(std::string_view text) {
    const std::vector<std::string_view> words = SplitWords(text);
    if (words.size() > 4) throw FormatError{"a vector has at most four numbers"};
    Vec4 vector{0};
    for (size_t i = 0; i < words.size(); ++i) vector[static_cast<int>(i)] = Parse<float>(words[i]);
    return vector;
}

void ReadValue(const XmlNode& node, Material& material) {
    const auto name = node.Get<std::string>("name");
    const auto text = node.Get<std::string>("value");
    if (node.Name() == "Float") return material.SetFloat(name, Parse<float>(text));
    if (node.Name() == "Vector") return material.SetVector(name, ParseVector(text));
    if (node.Name() == "Color") return material.SetColor(name, Color::Parse(text));
    node.Fail("a material holds only Float, Vector and Color");
}

}  // namespace

Material Material::Parse(std::string_view path) {
    // An empty path gives a material without a style, which Or replaces by its fallback.
    if (path.empty()) return {};
    auto found = loadedMaterials->find(path);
    // Load runs before anything is added, so a file that fails leaves no entry and is read again
    // next time.
    if (found == loadedMaterials->end()) found = loadedMaterials->emplace(path, Load(path)).first;
    return found->second;
}

Material Material::Load(std::string_view path) {
    if (!Resources::Locate(path, ".xml")) throw FormatError{"there is no material \"" + std::string{path} + "\""};
    const XmlNode root = XmlNode::Load(path);
    Material material;
    XmlNode current = root;
    try {
        material.style = std::make_shared<Style>(ReadStyle(root));
        // The assignment keeps the node in hand for the catch below, so a bad number is reported
        // at its own element and not at the root.
        for (const XmlNode& child : root.Children()) ReadValue(current = child, material);
    } catch (const FormatError& error) {
        current.Fail(error.what());
    }
    return material;
}

Material::operator bool() const {
    return style != nullptr;
}

// A float lives in x, so this also sets y, z and w of that name to 0.
void Material::SetFloat(std::string_view name, float value) {
    SetVector(name, {value, 0, 0, 0});
}

void Material::SetVector(std::string_view name, Vec4 value) {
    Entry(name).vector = value;
}

void Material::SetColor(std::string_view name, Color value) {
    SetVector(name, {value.r, value.g, value.b, value.a});
}

void Material::SetTexture(std::string_view name, TexturePtr texture) {
    Entry(name).texture = std::move(texture);
}

float Material::GetFloat(std::string_view name) const {
    return GetVector(name).x;
}

Vec4 Material::GetVector(std::string_view name) const {
    const Value* value = Find(name);
    return value ? value->vector : Vec4{0};
}

Color Material::GetColor(std::string_view name) const {
    const Vec4 value = GetVector(name);
    return {value.r, value.g, value.b, value.a};
}

TexturePtr Material::GetTexture(std::string_view name) const {
    const Value* value = Find(name);
    return value ? value->texture : nullptr;
}

const Material::Style& Material::GetStyle() const {
    // Static, so the reference returned for an empty material outlives the call.
    static const Style none;
    return style ? *style : none;
}

// With a style, the fallback plays no part. Without one, each entry set here replaces the whole
// entry of that name, vector and texture together, and the fallback's other entries stay.
Material Material::Or(const Material& fallback) const {
    if (style) return *this;
    Material merged = fallback;
    for (const Value& value : values) merged.Entry(value.name) = value;
    return merged;
}

// The reference holds only until another name is added, since the vector may then move its
// entries.
Material::Value& Material::Entry(std::string_view name) {
    const auto found = std::ranges::find(values, name, &Value::name);
    return found != values.end() ? *found : values.emplace_back(Value{std::string{name}});
}

const Material::Value* Material::Find(std::string_view name) const {
    const auto found = std::ranges::find(values, name, &Value::name);
    return found != values.end() ? &*found : nullptr;
}
