/*
 * Keeps a vertex array with its vertex and index buffers and draws ranges of triangles from them.
 * Each Fill replaces the contents through Upload, then describes its kind of vertex to the
 * shaders; Draw binds the array again and reports the call to the statistics. A context must be
 * current throughout, from construction to destruction.
 */
#include "engine/render/gpu/Buffers.h"

#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/Gpu.h"

namespace Gpu {
namespace {

// As the shaders' prelude numbers them.
enum Input : GLuint { Position, Uv, Tint, Custom0, Custom1, Normal, Foot };

template <class Vertex>
void Describe(Input input, int count, GLenum type, size_t offset) {
    // Types other than float are normalised, so a colour byte of 255 reaches the shader as 1.0 and
    // a normal's 127 as 1.0.
    Gl().glEnableVertexAttribArray(input);
    Gl().glVertexAttribPointer(input, count, type, type != GL_FLOAT, sizeof(Vertex),
                               reinterpret_cast<const void*>(offset));
}

}  // namespace

Buffers::Buffers() {
    Gl().glGenVertexArrays(1, &vertexArray);
    Gl().glGenBuffers(1, &vertexBuffer);
    Gl().glGenBuffers(1, &indexBuffer);
}

Buffers::~Buffers() {
    Gl().glDeleteVertexArrays(1, &vertexArray);
    Gl().glDeleteBuffers(1, &vertexBuffer);
    Gl().glDeleteBuffers(1, &indexBuffer);
}

void Buffers::Fill(std::span<const WorldVertex> vertices, std::span<const uint32_t> indices) {
    // Upload comes first because it binds the vertex array and buffer that the attribute pointers
    // below are recorded against.
    Upload(std::as_bytes(vertices), indices);
    // The number is an index into LayoutNames in Gpu.cpp: 0 is "world", 1 is "painter".
    vertexLayout = 0;
    Describe<WorldVertex>(Position, 3, GL_FLOAT, offsetof(WorldVertex, position));
    Describe<WorldVertex>(Uv, 2, GL_FLOAT, offsetof(WorldVertex, uv));
    Describe<WorldVertex>(Tint, 4, GL_UNSIGNED_BYTE, offsetof(WorldVertex, color));
    Describe<WorldVertex>(Normal, 4, GL_BYTE, offsetof(WorldVertex, normal));
    Describe<WorldVertex>(Foot, 2, GL_FLOAT, offsetof(WorldVertex, foot));
}

void Buffers::Fill(std::span<const Painter::Vertex> vertices, std::span<const uint32_t> indices) {
    using Painter::Vertex;
    Upload(std::as_bytes(vertices), indices);
    vertexLayout = 1;
    Describe<Vertex>(Position, 3, GL_FLOAT, offsetof(Vertex, position));
    Describe<Vertex>(Uv, 2, GL_FLOAT, offsetof(Vertex, uv));
    Describe<Vertex>(Tint, 4, GL_FLOAT, offsetof(Vertex, color));
    Describe<Vertex>(Custom0, 4, GL_FLOAT, offsetof(Vertex, custom0));
    Describe<Vertex>(Custom1, 4, GL_FLOAT, offsetof(Vertex, custom1));
}

void Buffers::Draw(size_t firstIndex, size_t indexCount) const {
    Gl().glBindVertexArray(vertexArray);
    // The start is given in bytes: index 6 lies at byte 24.
    Gl().glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)));
    NoteDraw(vertexLayout, static_cast<int>(indexCount / 3));
}

void Buffers::Upload(std::span<const std::byte> vertices, std::span<const uint32_t> indices) {
    Gl().glBindVertexArray(vertexArray);
    Gl().glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    Gl().glBufferData(GL_ARRAY_BUFFER, std::ssize(vertices), vertices.data(), GL_DYNAMIC_DRAW);
    // The vertex array remembers this binding, so it must be bound before, and Draw need not bind
    // the indices again.
    Gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    Gl().glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                      GL_DYNAMIC_DRAW);
}

}  // namespace Gpu
