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
    // A main texture takes the place of the material's. Throws ContentError when the source does not compile. The
    // target is bound first: the program chosen depends on whether it is the screen.
    static Shader& Use(const Material& material, const TexturePtr& mainTexture = {}, unsigned features = 0);

    Shader(const std::string& path, unsigned features);
    // The same from its texts as Read gives them: the files are read on the main thread, and the program may be
    // compiled on another, for a context of its own.
    struct Texts {
        std::string vertex, fragment;
    };
    static Texts Read(const std::string& path, unsigned features);
    Shader(const std::string& path, unsigned features, const Texts& texts);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // For the engine's own uniforms, which start with "u". One that the shader does not read is ignored.
    void Set(std::string_view name, const Mat4& matrix) const;
    void Set(std::string_view name, Vec4 vector) const;
    void Set(std::string_view name, std::span<const Vec4> vectors) const;
    void Set(std::string_view name, const Image& image) const;

    // Makes it current as it stands, with none of a material's values.
    void MakeCurrent() const;
    unsigned Program() const { return program; }
    const std::string& Path() const { return path; }
    unsigned Features() const { return features; }
    std::string SamplerAt(int unit) const;  // The name of the picture that it reads from that unit, or none.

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

    std::string path;
    unsigned features = 0;
    unsigned program = 0;
    std::vector<Uniform> uniforms;
};

}  // namespace Gpu
