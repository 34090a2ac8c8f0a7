/*
 * Builds the primitives as flat faces inside a unit cube around the origin and keeps each one
 * after its first use. Most are lathed: a profile of rings is turned about y, and its open ends
 * are capped where needed. The others list their faces by hand in either direction and let
 * FacingOutward settle the winding. Polyhedron::Of is the way in: it looks up the shape, has Make
 * build it if it's new, and adds the texture coordinates.
 */
#include "engine/render/world/Shapes.h"

#include <numeric>

namespace Drawing {
namespace {

constexpr int MaxSides = 64;
constexpr float SquareRadius = 0.70710678f;  // Reaches the corners of the unit square.

// Radius and height, from the bottom up.
using Profile = std::vector<Vec2>;

// Zero turns point toward +z and a quarter turn toward +x.
Vec3 OnCircle(float turns, float radius, float y) {
    return {std::sin(turns * 2 * Pi) * radius, y, std::cos(turns * 2 * Pi) * radius};
}

// Turns the profile about y, with a flat side toward +z.
Polyhedron Lathe(const Profile& profile, int sides) {
    // Points are stored ring by ring, so side s of ring r is at r * sides + s. A ring of radius 0
    // still has all its points, in one place, to keep this rule. The half step puts the corners of
    // four sides at 45 degrees, and so a flat side in front.
    Polyhedron shape;
    for (const Vec2& ring : profile) {
        for (int side = 0; side < sides; ++side)
            shape.points.push_back(OnCircle((side + 0.5f) / sides, ring.x, ring.y));
    }
    for (int ring = 0; ring + 1 < Count(profile); ++ring) {
        for (int side = 0; side < sides; ++side) {
            const int here = ring * sides + side;
            const int next = ring * sides + (side + 1) % sides;
            std::vector<int> face{here, next, next + sides, here + sides};
            // A ring of radius 0 is a tip, where the quad loses one of two equal corners and
            // becomes a triangle. The top corner goes first, as erasing the front one moves the
            // rest.
            if (profile[ring + 1].x == 0) face.pop_back();
            if (profile[ring].x == 0) face.erase(face.begin());
            shape.faces.push_back(std::move(face));
        }
    }
    return shape;
}

std::vector<int> Sequence(int first, int count) {
    std::vector<int> indices(count);
    std::iota(indices.begin(), indices.end(), first);
    return indices;
}

Polyhedron CappedLathe(const Profile& profile, int sides) {
    Polyhedron shape = Lathe(profile, sides);
    // The lower cap is seen from below, so its winding is reversed. An end that is a tip needs no
    // cap.
    if (profile.front().x > 0) std::ranges::reverse(shape.faces.emplace_back(Sequence(0, sides)));
    if (profile.back().x > 0) shape.faces.push_back(Sequence(Count(shape.points) - sides, sides));
    return shape;
}

// Part of an ellipse of half-width 0.5, between two latitudes.
Profile Arc(float fromDegrees, float toDegrees, int steps, float centreY, float halfHeight) {
    Profile profile;
    for (int step = 0; step <= steps; ++step) {
        const float degrees = fromDegrees + (toDegrees - fromDegrees) * step / steps;
        // The cosine of a rounded 90 degrees isn't exactly 0, but Lathe compares with 0 to find
        // the tips.
        const float radius = std::abs(degrees) == 90 ? 0 : 0.5f * std::cos(degrees * DegToRad);
        profile.emplace_back(radius, centreY + halfHeight * std::sin(degrees * DegToRad));
    }
    return profile;
}

// A quarter of the sides, rounded, makes the steps upward about as long as those around: 10 sides
// give 3.
int QuarterSteps(int sides) {
    return std::max(2, (sides + 2) / 4);
}

// The half-heights make the arcs end at -0.5 and 0.5 wherever their centres are. Centres at
// different heights leave a straight band between them, as in a capsule.
Polyhedron TwoArcs(int sides, float lowerY, float upperY) {
    Profile profile = Arc(-90, 0, QuarterSteps(sides), lowerY, 0.5f + lowerY);
    // Both arcs hold the widest ring, and keeping it twice would give a band of faces without
    // height.
    if (lowerY == upperY) profile.pop_back();
    for (const Vec2& ring : Arc(0, 90, QuarterSteps(sides), upperY, 0.5f - upperY)) profile.push_back(ring);
    return Lathe(profile, sides);
}

Polyhedron Egg(int sides) {
    Polyhedron shape = TwoArcs(sides, -0.08f, -0.08f);
    for (Vec3& point : shape.points) {
        // Narrows only the part above the middle: at a height of 0.4 the width is 0.9.
        const float width = 1 - 0.25f * std::max(0.0f, point.y);
        point *= Vec3{width, 1, width};
    }
    return shape;
}

Polyhedron Torus(int sides) {
    // The last ring repeats the first to close the tube. Going down on the inside and up on the
    // outside turns its faces outward.
    return Lathe({{0.25f, 0}, {0.31f, -0.5f}, {0.44f, -0.5f}, {0.5f, 0}, {0.44f, 0.5f}, {0.31f, 0.5f}, {0.25f, 0}},
                 sides);
}

// For shapes whose faces can all be seen from the inner point.
Polyhedron FacingOutward(Polyhedron shape, Vec3 inner = {}) {
    for (std::vector<int>& face : shape.faces) {
        // The first three corners stand for the whole face, so they must not lie on one line.
        const Vec3 a = shape.points[face[0]], b = shape.points[face[1]], c = shape.points[face[2]];
        if (Dot(Cross(b - a, c - a), a - inner) < 0) std::ranges::reverse(face);
    }
    return shape;
}

// A block whose top has shrunk to the edge between two points.
Polyhedron Ridged(Vec3 from, Vec3 to, std::vector<std::vector<int>> faces) {
    // The faces use 0 to 3 for the base, in order around it, and 4 and 5 for the ends of the
    // ridge.
    faces.push_back({0, 1, 2, 3});
    const std::vector<Vec3> points{
        {-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}, from, to};
    // The slope of a wedge passes through the origin, from where its direction couldn't be told,
    // so a lower point is used.
    return FacingOutward({.points = points, .faces = std::move(faces)}, {0, -0.25f, 0});
}

// Each corner of the cube becomes three points, one on each face that meets there.
Polyhedron RoundedBox() {
    Polyhedron shape;
    const auto point = [](int corner, int axis) { return corner * 3 + axis; };
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner choose the side on x, y and z: corner 5 is at +x, -y, +z
        // and has points 15 to 17.
        const Vec3 sign{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
        for (int axis = 0; axis < 3; ++axis) {
            shape.insets.push_back(-sign);
            // The point for an axis stays on the face across that axis and retreats along the
            // other two.
            shape.insets.back()[axis] = 0;
            // A provisional bevel that gives the narrow faces an area, without which FacingOutward
            // couldn't judge them.
            shape.points.push_back(sign * 0.5f + shape.insets.back() * 0.25f);
        }
        shape.faces.push_back(Sequence(point(corner, 0), 3));
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        const std::array corners{0, 1 << u, 1 << u | 1 << v, 1 << v};
        for (const int side : {0, 1 << axis}) {
            std::vector<int>& face = shape.faces.emplace_back();
            for (const int corner : corners) face.push_back(point(corner | side, axis));
        }
        for (const int from : corners) {
            const int to = from | 1 << axis;
            // A strip along one edge, between the two faces that meet there. With 8 corners and 6
            // sides, the 12 strips make 26 faces.
            shape.faces.push_back({point(from, u), point(to, u), point(to, v), point(from, v)});
        }
    }
    shape = FacingOutward(std::move(shape));
    // Back to the plain corners. AddShape applies the insets later, when the scale is known.
    for (Vec3& each : shape.points) each = glm::sign(each) * 0.5f;
    return shape;
}

// Upright in the xy plane and thickest in the middle.
Polyhedron Star(int tips) {
    Polyhedron shape;
    const int rim = tips * 2;
    for (int i = 0; i < rim; ++i) {
        const Vec3 flat = OnCircle(static_cast<float>(i) / rim, i % 2 == 0 ? 0.5f : 0.24f, 0);
        shape.points.emplace_back(flat.x, flat.z, 0);
        // The two centres are added after the loop, as points rim and rim + 1. Five tips give 10
        // rim points, centres 10 and 11, and 20 faces.
        shape.faces.push_back({i, (i + 1) % rim, rim});
        shape.faces.push_back({i, (i + 1) % rim, rim + 1});
    }
    shape.points.insert(shape.points.end(), {{0, 0, -0.5f}, {0, 0, 0.5f}});
    return FacingOutward(std::move(shape));
}

Polyhedron Disc(float radius, int sides) {
    // A single ring gives points but no faces.
    Polyhedron shape = Lathe({{radius, 0}}, sides);
    shape.faces.push_back(Sequence(0, sides));
    return shape;
}

Polyhedron Make(Shape shape, int sides) {
    // Zero or less means the usual number; 1 becomes 3 and 200 becomes 64.
    const auto sidesOr = [&](int usual) { return sides > 0 ? Clamp(sides, 3, MaxSides) : usual; };
    switch (shape) {
        case Shape::box: return CappedLathe({{SquareRadius, -0.5f}, {SquareRadius, 0.5f}}, 4);
        case Shape::roundedBox: return RoundedBox();
        case Shape::sphere: return TwoArcs(sidesOr(10), 0, 0);
        case Shape::egg: return Egg(sidesOr(10));
        case Shape::dome: return CappedLathe(Arc(0, 90, QuarterSteps(sidesOr(10)), -0.5f, 1), sidesOr(10));
        case Shape::cylinder: return CappedLathe({{0.5f, -0.5f}, {0.5f, 0.5f}}, sidesOr(10));
        case Shape::cone: return CappedLathe({{0.5f, -0.5f}, {0, 0.5f}}, sidesOr(10));
        case Shape::capsule: return TwoArcs(sidesOr(8), -0.25f, 0.25f);
        case Shape::torus: return Torus(sidesOr(12));
        case Shape::wedge:
            return Ridged({-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {{0, 1, 5, 4}, {3, 2, 5, 4}, {0, 3, 4}, {1, 2, 5}});
        case Shape::prism:
            return Ridged({0, 0.5f, -0.5f}, {0, 0.5f, 0.5f}, {{0, 3, 5, 4}, {1, 2, 5, 4}, {0, 1, 4}, {3, 2, 5}});
        case Shape::pyramid: return CappedLathe({{SquareRadius, -0.5f}, {0, 0.5f}}, 4);
        case Shape::star: return Star(sidesOr(5));
        case Shape::plane: return Disc(SquareRadius, 4);
        case Shape::disc: return Disc(0.5f, sidesOr(24));
        // The outer edge comes first, which makes the band face up like a disc.
        case Shape::ring: return Lathe({{0.5f, 0}, {0.42f, 0}}, sidesOr(32));
        case Shape::quad:
            return {.points = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}},
                    .faces = {{0, 1, 2, 3}}};
    }
    // A value without a case gets no faces, so nothing is drawn for it.
    return {};
}

AppStatic<std::map<std::pair<Shape, int>, Polyhedron>> made;

}  // namespace

const Polyhedron& Polyhedron::Of(Shape shape, int sides) {
    // References into a map stay valid as it grows, so callers may keep the result while other
    // shapes are added.
    const auto [entry, isNew] = made->try_emplace({shape, sides});
    Polyhedron& polyhedron = entry->second;
    if (isNew) {
        polyhedron = Make(shape, sides);
        const bool liesFlat = shape == Shape::plane || shape == Shape::disc || shape == Shape::ring;
        for (const Vec3& point : polyhedron.points) {
            // Maps -0.5..0.5 to 0..1. Flat shapes have no height, so z takes the place of y.
            polyhedron.uvs.emplace_back(point.x + 0.5f, (liesFlat ? point.z : point.y) + 0.5f);
        }
    }
    return polyhedron;
}

}  // namespace Drawing
