#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Drawing {
struct SolidCache;
}

// Whatever a camera draws. It shows while it is active and enabled and its object's layer is in the camera's mask.
class Renderer : public Component {
public:
    Color color;  // An alpha below 1 blends.
    Material material;
    Vec2 textureOffset;
    bool castsShadow = true;
    COMPONENT(Renderer, Component, color, material, textureOffset, castsShadow)

private:
    friend struct Drawing::SolidCache;
    mutable std::shared_ptr<Drawing::SolidCache> solidCache;  // Made when it is first drawn.
};

// Each fills the unit cube around the origin and stands along y; the object's scale gives it its size. A plane and a
// disc face up, a quad faces -z, a wedge rises toward +z, a prism is a roof with its ridge along z, a dome is half a
// sphere, an egg is a sphere that narrows upward, and a rounded box has bevelled edges.
enum class Shape {
    box,
    roundedBox,
    sphere,
    egg,
    dome,
    cylinder,
    cone,
    capsule,
    torus,
    wedge,
    prism,
    pyramid,
    star,
    plane,
    disc,
    ring,
    quad
};
ENUM_NAMES(Shape, box, roundedBox, sphere, egg, dome, cylinder, cone, capsule, torus, wedge, prism, pyramid, star,
           plane, disc, ring, quad)

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;       // Optional.
    std::vector<Color> colors;   // Optional.
    std::vector<int> triangles;  // Clockwise seen from the front.
};

// One flat-shaded, coloured primitive, or a mesh made at run time.
class Mesh : public Renderer {
public:
    Shape shape = Shape::box;
    int sides = 0;     // Of a round shape; 0 for its default.
    float taper = 1;   // Width of the top against the bottom.
    float glow = 0;    // 0 is lit by the scene, 1 shows its full colour in the dark.
    std::string slot;  // Takes its colour from this entry of its model's palette, when there is one.
    std::shared_ptr<const MeshData> custom;  // In place of the shape.
    COMPONENT(Mesh, Renderer, shape, sides, taper, glow, slot)
};

// "body:cream comb:red"
struct ModelPalette {
    static ModelPalette Parse(std::string_view text);
    std::map<std::string, Color, std::less<>> colors;
};

// Makes the meshes on and below its object, down to the next Model, one renderer: they show while it is enabled, lie
// on its layer and are tinted by its colour. A model inside another falls back on that one's palette.
class Model : public Renderer {
public:
    ModelPalette palette;
    // Its parts never move or change, so they are merged once into a few large, culled batches.
    bool isStatic = false;
    COMPONENT(Model, Renderer, palette, isStatic)
};

// An unlit picture in the object's xy plane.
class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Vec2 extents{1, 1};
    bool facesCamera = false;
    COMPONENT(SpriteRenderer, Renderer, sprite, extents, facesCamera)
};

// An unlit, outlined line of text in the object's xy plane, centred and always shown literally.
class WorldText : public Renderer {
public:
    std::string text;
    float height = 1;
    bool facesCamera = true;
    COMPONENT(WorldText, Renderer, text, height, facesCamera)

    float Width() const;  // In the units of `height`.
};

class Camera;
// Where the text lies on that camera's screen, in pixels from the bottom left; empty when it is behind the camera.
std::optional<Rect> ScreenRectOf(const WorldText& text, const Camera& camera);

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> points;
    bool inWorldSpace = true;
    float startWidth = 0.1f, endWidth = 0.1f;
    COMPONENT(LineRenderer, Renderer, points, inWorldSpace, startWidth, endWidth)
};

// A fading ribbon behind the object.
class TrailRenderer : public Renderer {
public:
    float time = 0.5f;
    float startWidth = 0.3f, endWidth = 0;
    COMPONENT(TrailRenderer, Renderer, time, startWidth, endWidth)

    struct Mark {
        Vec3 position;
        float time = 0;
    };
    const std::deque<Mark>& Marks() const { return marks; }  // Oldest first.
    void Clear() { marks.clear(); }

protected:
    void OnLateStep() override;
    void OnDisable() override { Clear(); }

private:
    std::deque<Mark> marks;
};
