/*
 * Projects each vertex onto the chosen direction and blends its colour by where it lies between
 * the two extremes.
 */
#include "match/world/screen/MeshGradient.h"

DEFINE_COMPONENT(MeshGradient)

void MeshGradient::Modify(std::vector<WidgetVertex>& triangles) {
    if (triangles.empty()) return;
    // The order must match GradientDic, whose value is the index. For TopToBottom, heights 10 and
    // 0 project to -10 and 0, so the top gets startColor.
    constexpr std::array<Vec2, 4> Directions{{{0, -1}, {0, 1}, {1, 0}, {-1, 0}}};
    const Vec2& direction = Directions.at(static_cast<size_t>(dic));
    const auto along = [&](const WidgetVertex& vertex) { return Dot(vertex.position, direction); };
    const auto [first, last] = std::ranges::minmax(triangles, {}, along);
    for (WidgetVertex& vertex : triangles) {
        vertex.color = Lerp(startColor, endColor, InverseLerp(along(first), along(last), along(vertex)));
    }
}
