#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/Material.h"

namespace Gpu {

class Image;

// A shader file, compiled for one set of features.
class Shader {
public:
    // Each is a macro that the source can test.
    enum Feature : unsigned { Shadows = 1, Veiled = 2, Hidden = 4, Textured = 8, SoftShadows = 16, Ground = 32 };
    static constexpr int MaxLamps = 8;

    // Makes the material's shader current with the material's values; one that it leaves out is zero or white.
    // A main texture takes the place of the material's. Throws ContentError when the source does not compile.
    static Shader& Use(const Material& material, const TexturePtr& mainTexture = {}, unsigned features = 0);

    Shader(const std::string& path, unsigned features);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // For the engine's own uniforms, which start with "u". One that the shader does not read is ignored.
    void Set(std::string_view name, const Mat4& matrix) const;
    void Set(std::string_view name, Vec4 vector) const;
    void Set(std::string_view name, std::span<const Vec4> vectors) const;
    void Set(std::string_view name, const Image& image) const;

private:
    struct Uniform {
        std::string name;
        int location = 0;
        unsigned type = 0;
        int textureUnit = -1;
    };

    void ListUniforms();
    const Uniform* Find(std::string_view name) const;
    static void Assign(const Uniform& uniform, Vec4 value);

    unsigned program = 0;
    std::vector<Uniform> uniforms;
};

}  // namespace Gpu
