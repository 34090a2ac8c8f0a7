#pragma once

#include <string>
#include <string_view>

#include "engine/render/Texture.h"

// A shader with its values. It is copied by value, so each renderer has its own. In content: the path of a material
// file, such as "Materials/Glow". An empty one stands for its user's default.
class Material {
public:
    Material() = default;
    static Material Parse(std::string_view path);

    explicit operator bool() const;

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Vec4 value);
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, TexturePtr texture);
    float GetFloat(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
};
