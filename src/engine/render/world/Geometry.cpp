/*
 * Collects solids, quads and convex polygons as world-space triangles in one vertex list, one
 * index list and one bounding box. Add prepares a vertex with the values that a solid's corners
 * share, and leaves the faces to AddShape or AddCustom. These push the corners of a face and call
 * Shade, which sets the normal and has Join write the indices. Shade and Join take everything from
 * the given vertex to the end of the list as one face, so a face must be finished before the next
 * one starts.
 */
#include "engine/render/world/Geometry.h"

#include "engine/render/world/Shapes.h"

namespace Drawing {
namespace {

constexpr float BevelShare = 0.18f;  // Of a rounded box's shortest side.
// Keeps BevelOf from dividing by zero when an axis is scaled flat.
constexpr float MinScale = 1e-5f;
constexpr int8_t FullGlow = 127;

// Clips to 0..1 and rounds: 0.5 becomes 127.5 + 0.5 = 128. NaN fails the comparison and gives 0.
glm::u8vec4 Packed(Color color) {
    const auto byte = [](float value) {
        return static_cast<uint8_t>(value > 0 ? std::min(value, 1.0f) * 255 + 0.5f : 0);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// Divides by the scale of each axis, so that the matrix brings the bevel back to one width. Scales
// of 2, 1 and 4 give 0.09, 0.18 and 0.045, each 0.18 in the world.
Vec3 BevelOf(const Mat4& matrix) {
    const Vec3 scale =
        glm::max(Vec3{Length(Vec3{matrix[0]}), Length(Vec3{matrix[1]}), Length(Vec3{matrix[2]})}, MinScale);
    return BevelShare * std::min({scale.x, scale.y, scale.z}) / scale;
}

}  // namespace

Bounds Solid::GetBounds() const {
    Bounds local;
    if (custom) {
        for (const Vec3& position : custom->positions) local.Add(position);
    } else {
        // AddShape leaves the bottom at width 1 and brings the top to the taper, so the wider one
        // counts.
        const float half = std::max(1.0f, taper) / 2;
        local = {{-half, -0.5f, -half}, {half, 0.5f, half}};
    }
    return local.Transformed(matrix);
}

void Geometry::Add(const Solid& solid, Vec3 foot) {
    const WorldVertex vertex{.normal = {0, 0, 0, static_cast<int8_t>(Clamp01(solid.glow) * FullGlow)},
                             .color = Packed(solid.color),
                             .foot = {foot.x, foot.z}};
    // Such a matrix reverses the winding of the faces, which Shade then turns back.
    const bool isMirrored = glm::determinant(glm::mat3{solid.matrix}) < 0;
    solid.custom ? AddCustom(solid, vertex, isMirrored) : AddShape(solid, vertex, isMirrored);
}

void Geometry::AddShape(const Solid& solid, WorldVertex vertex, bool isMirrored) {
    const Polyhedron& shape = Polyhedron::Of(solid.shape, solid.sides);
    const Vec3 bevel = shape.insets.empty() ? Vec3{0} : BevelOf(solid.matrix);
    std::vector<Vec3> points = shape.points;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3 local = shape.insets.empty() ? points[i] : points[i] + shape.insets[i] * bevel;
        // Runs from 1 at the bottom to the taper at the top: a taper of 0.5 gives 0.75 halfway up.
        const float width = 1 + (solid.taper - 1) * (local.y + 0.5f);
        points[i] = solid.matrix * Vec4{local.x * width, local.y, local.z * width, 1};
        bounds.Add(points[i]);
    }
    for (const std::vector<int>& face : shape.faces) {
        const size_t first = vertices.size();
        // Faces don't share vertices, since each vertex holds the normal of one face.
        for (const int index : face) {
            vertex.position = points[index];
            vertex.uv = shape.uvs[index];
            vertices.push_back(vertex);
        }
        Shade(first, isMirrored);
    }
}

void Geometry::AddCustom(const Solid& solid, WorldVertex vertex, bool isMirrored) {
    const MeshData& mesh = *solid.custom;
    const Color tint = solid.color;
    // One or two indices left over at the end are ignored.
    for (size_t triangle = 0; triangle + 3 <= mesh.triangles.size(); triangle += 3) {
        const size_t first = vertices.size();
        for (const int index : std::span{mesh.triangles}.subspan(triangle, 3)) {
            vertex.position = solid.matrix * Vec4{mesh.positions.at(index), 1};
            if (!mesh.uvs.empty()) vertex.uv = mesh.uvs.at(index);
            if (!mesh.colors.empty()) {
                const Color own = mesh.colors.at(index);
                vertex.color = Packed({own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a});
            }
            bounds.Add(vertex.position);
            vertices.push_back(vertex);
        }
        Shade(first, isMirrored);
    }
}

void Geometry::AddQuad(const std::array<Vec3, 4>& corners, Color color, Vec3 foot, Rect uv) {
    const std::array<Vec2, 4> uvs{uv.min, {uv.min.x, uv.Max().y}, uv.Max(), {uv.Max().x, uv.min.y}};
    std::array<WorldVertex, 4> face;
    for (size_t i = 0; i < face.size(); ++i) {
        // Skips Shade, so the normal stays zero and a quad without area is kept.
        face[i] = {corners[i], {0, 0, 0, FullGlow}, Packed(color), uvs[i], {foot.x, foot.z}};
    }
    AddFace(face);
}

// The corners must not lie in this geometry's own vertices, which may move as the list grows.
void Geometry::AddFace(std::span<const WorldVertex> corners) {
    for (const WorldVertex& corner : corners) bounds.Add(corner.position);
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    Join(vertices.size() - corners.size());
}

void Geometry::Append(const Geometry& other) {
    const auto offset = static_cast<uint32_t>(vertices.size());
    const size_t first = indices.size();
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.insert(indices.end(), other.indices.begin(), other.indices.end());
    // With 4 vertices already here, the other's 0, 1, 2 become 4, 5, 6.
    for (uint32_t& index : std::span{indices}.subspan(first)) index += offset;
    bounds.Add(other.bounds);
}

void Geometry::Clear() {
    vertices.clear();
    indices.clear();
    bounds = {};
}

// Makes the vertices from this one on a fan of triangles.
void Geometry::Join(size_t firstVertex) {
    const auto first = static_cast<uint32_t>(firstVertex);
    // Five vertices from 10 on give 10 11 12, 10 12 13 and 10 13 14; fewer than three give
    // nothing.
    for (uint32_t last = first + 2; last < vertices.size(); ++last) {
        indices.push_back(first);
        indices.push_back(last - 1);
        indices.push_back(last);
    }
}

// Makes them one flat face, or drops them when they span no area.
void Geometry::Shade(size_t firstVertex, bool isMirrored) {
    const std::span face = std::span{vertices}.subspan(firstVertex);
    if (isMirrored) std::ranges::reverse(face);
    // The cross product of the diagonals. In a triangle the index 3 wraps to 0, which gives the
    // product of two sides.
    const Vec3 area = Cross(face[2].position - face[0].position, face[3 % face.size()].position - face[1].position);
    const float length = Length(area);
    // Written as a negation to catch NaN too. The dropped corners still count in the bounds.
    if (!(length > 0) || std::isinf(length)) return vertices.resize(firstVertex);

    // Scaled to the range of a signed byte, with the glow kept in w.
    const glm::i8vec4 normal{area * (127 / length), face[0].normal.w};
    for (WorldVertex& vertex : face) vertex.normal = normal;
    Join(firstVertex);
}

}  // namespace Drawing
