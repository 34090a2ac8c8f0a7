#include "engine/render/world/StaticBatch.h"

namespace Drawing {
namespace {

constexpr float CellSide = 8;
constexpr int OutermostCell = 12;  // Takes all that lies beyond it.
constexpr int AxisX = 0, AxisZ = 2;

using Face = std::vector<WorldVertex>;
using Grid = std::map<std::pair<int, int>, Geometry>;  // By row, then column.

int CellAt(float coordinate) {
    return static_cast<int>(std::floor(Clamp(coordinate / CellSide, -OutermostCell, OutermostCell)));
}

// The same for both faces that share the edge, so that no crack opens between them.
WorldVertex Crossing(WorldVertex a, WorldVertex b, int axis, float line) {
    if (a.position[axis] > b.position[axis]) std::swap(a, b);
    const float t = (line - a.position[axis]) / (b.position[axis] - a.position[axis]);
    a.position += (b.position - a.position) * t;
    a.position[axis] = line;
    a.uv += (b.uv - a.uv) * t;
    a.color = glm::round(glm::mix(Vec4{a.color}, Vec4{b.color}, t));
    return a;
}

// Answers the part below the line and leaves the rest.
Face CutOff(Face& face, int axis, float line) {
    Face below, above;
    for (size_t i = 0; i < face.size(); ++i) {
        const WorldVertex &here = face[i], &next = face[(i + 1) % face.size()];
        const float from = here.position[axis] - line, to = next.position[axis] - line;
        if (from <= 0) below.push_back(here);
        if (from >= 0) above.push_back(here);
        if (from * to < 0) above.push_back(below.emplace_back(Crossing(here, next, axis, line)));
    }
    face = std::move(above);
    return below;
}

// Calls take(cell, part) for each strip of cells along the axis that the face reaches.
template <class Take>
void Slice(Face face, int axis, Take take) {
    const auto [low, high] = std::ranges::minmax(face, {}, [&](const WorldVertex& v) { return v.position[axis]; });
    const int last = CellAt(high.position[axis]);
    for (int cell = CellAt(low.position[axis]); cell <= last; ++cell) {
        Face part = cell == last ? std::exchange(face, {}) : CutOff(face, axis, (cell + 1) * CellSide);
        if (part.size() >= 3) take(cell, std::move(part));
    }
}

Grid CutIntoCells(const Geometry& geometry) {
    Grid grid;
    // A face is a fan: a run of vertices whose triangles all start at its first.
    for (size_t triangle = 0; triangle < geometry.indices.size();) {
        const uint32_t first = geometry.indices[triangle];
        while (triangle < geometry.indices.size() && geometry.indices[triangle] == first) triangle += 3;
        Face face{geometry.vertices.begin() + first, geometry.vertices.begin() + geometry.indices[triangle - 1] + 1};
        Slice(std::move(face), AxisZ, [&](int row, Face strip) {
            Slice(std::move(strip), AxisX, [&](int column, const Face& part) { grid[{row, column}].AddFace(part); });
        });
    }
    return grid;
}

}  // namespace

StaticBatch::StaticBatch(const Geometry& geometry) {
    Geometry ordered;
    for (const auto& [place, cell] : CutIntoCells(geometry)) {
        cells.push_back({cell.bounds, ordered.indices.size(), cell.indices.size()});
        ordered.Append(cell);
    }
    buffers.Fill(ordered.vertices, ordered.indices);
}

}  // namespace Drawing
