/*
 * Puts GLSL together from resource files and feature macros, compiles it into programs and sets
 * their uniforms by name. Use is the usual way in: it drops features the shader never tests, finds
 * or builds the program, makes it current and fills in the material's values. The caller then adds
 * the engine's own values with Set. GL writes uniforms to the current program, so Set must come
 * before another program is made current.
 */
#include "engine/render/gpu/Shader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <tuple>

#include "engine/core/AppStatic.h"
#include "engine/core/Strings.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/Gpu.h"
#include "engine/render/gpu/Image.h"
#include "engine/storage/Resources.h"

namespace Gpu {
namespace {

// The sampler of this name reads the texture handed to Use, if there is one, ahead of the
// material's own.
constexpr std::string_view MainTexture = "_MainTex";
// The index is the bit in a feature mask, so the order is part of the meaning: 9 is bits 0 and 3,
// SHADOWS and TEXTURED.
constexpr std::string_view FeatureMacros[] = {"SHADOWS", "VEILED", "HIDDEN", "TEXTURED", "SOFT_SHADOWS", "GROUND"};

// By the shader, its features and whether it draws onto the screen: see Use.
AppStatic<std::map<std::tuple<std::string, unsigned, bool>, Shader>> shaders;
// By the shader's path, so that its files are scanned for macros only once.
AppStatic<std::map<std::string, unsigned>> testedFeatures;
AppStatic<TexturePtr> whiteTexture;

// One opaque white pixel, made when first needed, for samplers that the material gives no texture:
// multiplying by it changes nothing.
const TexturePtr& White() {
    if (!*whiteTexture) *whiteTexture = Texture::FromBitmap({{1, 1}, {255, 255, 255, 255}});
    return *whiteTexture;
}

// The lines before the first section belong to both stages.
struct Source {
    std::string shared, vertex, fragment;

    // Each file starts in the shared section, an included one too, even when the include stands
    // below #vertex or #fragment. Afterwards the outer file goes on in the section it was in.
    void Append(const std::string& path) {
        const auto file = Resources::Locate(path, ".glsl");
        if (!file) throw ContentError{path + ".glsl: there is no such shader"};
        std::ifstream stream{*file};
        std::string* section = &shared;
        // Written as a #line before each line, so the compiler's complaints count lines as the
        // file itself does, whatever was put in front.
        int number = 0;
        for (std::string line; std::getline(stream, line);) {
            ++number;
            if (line == "#vertex" || line == "#fragment") {
                section = line == "#vertex" ? &vertex : &fragment;
            } else if (line.starts_with("#include ")) {
                // The path is given like the one to Append, without its extension, and is not
                // relative to the including file.
                Append(std::string{Trim(line.substr(line.find(' ')))});
            } else {
                *section += "#line " + std::to_string(number) + "\n" + line + "\n";
            }
        }
    }
};

// The fragment stage's own main runs inside the engine's, which clears the alpha of an additive draw.
constexpr std::string_view FragmentStart = "#define main ShadeFragment\n";
// With uAdditive at 1 the alpha becomes 0; at 0 it is left alone. The #undef comes first, or this
// main would be renamed as well.
constexpr std::string_view FragmentEnd = R"(#undef main
uniform float uAdditive;
void main() {
    ShadeFragment();
    fragColor.a *= 1.0 - uAdditive;
}
)";

// The order matters: #version has to be the first line, and the macros must precede the prelude
// and the shader, which may test them.
Source ReadSource(const std::string& path, unsigned features) {
    Source source{"#version 300 es\n#define MAX_LAMPS " + std::to_string(Shader::MaxLamps) + "\n", "",
                  std::string{FragmentStart}};
    for (size_t bit = 0; bit < std::size(FeatureMacros); ++bit) {
        if (features >> bit & 1) source.shared += "#define " + std::string{FeatureMacros[bit]} + "\n";
    }
    source.Append("Shaders/Common/Prelude");
    source.Append(path);
    // Asked after both files are in, so a shader without a vertex stage gets the plain one and one
    // with its own does not get a second main.
    if (!Contains(source.vertex, "void main")) source.Append("Shaders/Common/PlainVertex");
    source.fragment += FragmentEnd;
    return source;
}

// Any other feature would only have the same program compiled again.
unsigned FeaturesTestedBy(const std::string& path) {
    if (const auto known = testedFeatures->find(path); known != testedFeatures->end()) return known->second;
    // Read without features, since the #define lines of those switched on would be found as if the
    // shader tested them.
    const Source source = ReadSource(path, 0);
    const std::string text = source.shared + source.vertex + source.fragment;
    unsigned features = 0;
    for (size_t bit = 0; bit < std::size(FeatureMacros); ++bit) {
        // A plain search for the text: a shader that names SOFT_SHADOWS counts as testing SHADOWS
        // too.
        if (Contains(text, FeatureMacros[bit])) features |= 1u << bit;
    }
    return (*testedFeatures)[path] = features;
}

// Answers the compiler's complaints.
std::string AttachStage(GLuint program, GLenum stage, const std::string& text) {
    const GLuint shader = Gl().glCreateShader(stage);
    const char* characters = text.c_str();
    Gl().glShaderSource(shader, 1, &characters, nullptr);
    Gl().glCompileShader(shader);
    Gl().glAttachShader(program, shader);
    char log[1024] = "";
    Gl().glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    // Only marks the shader for deletion; GL keeps it while it is attached, so it goes with the
    // program.
    Gl().glDeleteShader(shader);
    return log;
}

// True for uAdditive, false for _MainTex and for uv, whose second letter is small.
bool IsEngineUniform(std::string_view name) {
    return name.size() > 1 && name[0] == 'u' && name[1] >= 'A' && name[1] <= 'Z';
}

}  // namespace

Shader& Shader::Use(const Material& material, const TexturePtr& mainTexture, unsigned features) {
    const std::string& path = material.GetStyle().shader;
    // If a shader tests SHADOWS alone, masks 1 and 9 both become 1 here and share a program.
    features &= FeaturesTestedBy(path);
    // The software renderer builds code for each state that a program is drawn in, and stores it under the program's
    // intermediate form, which it rewrites in place as it builds. A state that another context readied ahead (see
    // Graphics::WarmUp) is found only while the program has had no code built here, so the pictures of a scene keep
    // apart from the screen's programs, which the scene before has already built code for.
    const auto [entry, isNew] = shaders->try_emplace({path, features, DrawsOnTheScreen()}, path, features);
    // A map never moves its entries, so the reference holds while others are added. If building
    // throws, no entry is left and the next Use tries again.
    Shader& shader = entry->second;
    if (isNew) Stats().shadersMade += 1;
    shader.MakeCurrent();
    NoteProgram(shader);
    if (DescribesDraws()) Making().shader = path + "#" + std::to_string(features);
    // A program keeps its uniforms between draws, so the value of an earlier additive draw has to
    // be cleared.
    shader.Set("uAdditive", Vec4{0});
    for (const Uniform& uniform : shader.uniforms) {
        if (IsEngineUniform(uniform.name)) continue;
        // Only samplers are given a unit; a negative one marks a plain value.
        if (uniform.textureUnit < 0) {
            Assign(uniform, material.GetVector(uniform.name));
            continue;
        }
        const TexturePtr texture =
            mainTexture && uniform.name == MainTexture ? mainTexture : material.GetTexture(uniform.name);
        const Image& image = (texture ? texture : White())->OnGpu();
        image.BindToUnit(uniform.textureUnit);
        NoteTexture(uniform.textureUnit, image);
        if (DescribesDraws()) Making().shader += " " + uniform.name + "=" + image.Describe();
    }
    return shader;
}

// Makes the texts without calling GL. Features are cut down here as well, for callers that do not
// come through Use.
Shader::Texts Shader::Read(const std::string& path, unsigned features) {
    const Source source = ReadSource(path, features & FeaturesTestedBy(path));
    return {source.shared + source.vertex, source.shared + source.fragment};
}

Shader::Shader(const std::string& path, unsigned features) : Shader{path, features, Read(path, features)} {}

Shader::Shader(const std::string& path, unsigned features, const Texts& texts) : path(path), features(features) {
    program = Gl().glCreateProgram();
    std::string complaints = AttachStage(program, GL_VERTEX_SHADER, texts.vertex);
    complaints += AttachStage(program, GL_FRAGMENT_SHADER, texts.fragment);
    Gl().glLinkProgram(program);

    GLint isLinked = GL_FALSE;
    Gl().glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    // A stage that failed to compile cannot link, so this one test covers both stages, and their
    // logs go into the message.
    if (!isLinked) {
        char log[1024] = "";
        Gl().glGetProgramInfoLog(program, sizeof log, nullptr, log);
        // No destructor runs when this constructor throws, so the program is deleted by hand.
        Gl().glDeleteProgram(program);
        throw ContentError{path + ".glsl: " + complaints + log};
    }
    ListUniforms();
}

Shader::~Shader() {
    Gl().glDeleteProgram(program);
}

// A name the program lacks is passed over, as compilers drop uniforms that have no effect. The
// matrix goes over as it lies in memory, column by column.
void Shader::Set(std::string_view name, const Mat4& matrix) const {
    if (const Uniform* uniform = Find(name)) Gl().glUniformMatrix4fv(uniform->location, 1, GL_FALSE, &matrix[0].x);
}

void Shader::Set(std::string_view name, Vec4 vector) const {
    if (const Uniform* uniform = Find(name)) Assign(*uniform, vector);
}

// The span must not be empty when the uniform exists, because its first element is read.
void Shader::Set(std::string_view name, std::span<const Vec4> vectors) const {
    const Uniform* uniform = Find(name);
    if (uniform) Gl().glUniform4fv(uniform->location, static_cast<GLsizei>(vectors.size()), &vectors.front().x);
}

void Shader::Set(std::string_view name, const Image& image) const {
    const Uniform* uniform = Find(name);
    if (!uniform) return;
    image.BindToUnit(uniform->textureUnit);
    NoteTexture(uniform->textureUnit, image);
    if (DescribesDraws()) Making().shader += " " + uniform->name + "=" + image.Describe();
}

void Shader::MakeCurrent() const {
    Gl().glUseProgram(program);
}

// Plain values have negative units, so a search for -1 could find one; the test of the unit turns
// that into an empty name.
std::string Shader::SamplerAt(int unit) const {
    const auto found = std::ranges::find(uniforms, unit, &Uniform::textureUnit);
    return found == uniforms.end() || unit < 0 ? std::string{} : found->name;
}

void Shader::ListUniforms() {
    // glUniform1i below writes to the current program, so this one must be current first.
    Gl().glUseProgram(program);
    GLint count = 0;
    Gl().glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (int index = 0; index < count; ++index) {
        char name[128] = "";
        GLint arraySize = 0;
        GLenum type = 0;
        Gl().glGetActiveUniform(program, index, sizeof name, nullptr, &arraySize, &type, name);
        // GL reports an array as name[0]. The suffix is dropped so that Find takes the bare name,
        // while the location is asked for with the full one.
        Uniform uniform{Replace(name, "[0]", ""), Gl().glGetUniformLocation(program, name), type};
        if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW) {
            // Units count up from 0 in the order GL lists the samplers and stay with the program,
            // so later only textures are bound. Unit 15 is the one Image uploads through, which
            // leaves 0 to 14 for samplers.
            uniform.textureUnit = nextUnit++;
            Gl().glUniform1i(uniform.location, uniform.textureUnit);
        }
        uniforms.push_back(std::move(uniform));
    }
}

// The pointer leads into the list, which does not change once the constructor is done.
const Shader::Uniform* Shader::Find(std::string_view name) const {
    const auto found = std::ranges::find(uniforms, name, &Uniform::name);
    return found == uniforms.end() ? nullptr : &*found;
}

// Passes on as many components as the type holds: a vec2 takes x and y and ignores the rest. A
// uniform of another type keeps its value.
void Shader::Assign(const Uniform& uniform, Vec4 value) {
    switch (uniform.type) {
        case GL_FLOAT: return Gl().glUniform1f(uniform.location, value.x);
        case GL_FLOAT_VEC2: return Gl().glUniform2fv(uniform.location, 1, &value.x);
        case GL_FLOAT_VEC3: return Gl().glUniform3fv(uniform.location, 1, &value.x);
        case GL_FLOAT_VEC4: return Gl().glUniform4fv(uniform.location, 1, &value.x);
    }
}

}  // namespace Gpu
