#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/render/Texture.h"

enum class Blend { opaque, alpha, add, multiply };
ENUM_NAMES(Blend, opaque, alpha, add, multiply)

// A shader with its values. It is copied by value, so each renderer has its own. In content: the path of a material
// file, such as "Materials/Glow". An empty one stands for its user's default.
class Material {
public:
    // What a material file fixes besides the values.
    struct Style {
        std::string shader;
        Blend blend = Blend::opaque;
        bool depthTest = true;
        bool twoSided = false;
        int order = 0;        // Among blended things, a lower order is drawn first, whatever the distance.
        std::string picture;  // A sprite that meshes show as "_MainTex".
    };

    Material() = default;
    static Material Parse(std::string_view path);  // Throws FormatError when there is no such file.

    explicit operator bool() const;

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, TexturePtr texture);
    float GetFloat(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    TexturePtr GetTexture(std::string_view name) const;

    const Style& GetStyle() const;
    // This material; or when it is empty, the fallback with the values that were set on this one.
    Material Or(const Material& fallback) const;

    friend bool operator==(const Material&, const Material&) = default;

private:
    struct Value {
        std::string name;
        Vec4 vector;
        TexturePtr texture;
        friend bool operator==(const Value&, const Value&) = default;
    };

    static Material Load(std::string_view path);
    Value& Entry(std::string_view name);
    const Value* Find(std::string_view name) const;

    std::shared_ptr<const Style> style;
    std::vector<Value> values;
};
