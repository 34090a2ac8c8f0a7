#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/render/Camera.h"

// The root of a tree of widgets, which draw in the order of the hierarchy. It sizes its object to the screen. A canvas
// inside another only changes the sorting.
class Canvas : public Component {
public:
    // An overlay's world coordinates are screen pixels. In camera mode it stands in front of its camera and draws
    // right after it; without a camera that is an overlay too.
    enum class Mode { overlay, camera };
    NESTED_ENUM_NAMES(Mode, overlay, camera)

    Mode mode = Mode::overlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    bool overrideSorting = false;

    float ScaleFactor() const;  // Pixels to a unit.
    bool IsRoot() const;
    Ref<Camera> ActiveCamera() const;  // Empty for an overlay.
    // Follows the screen, the scaler and the camera now, rather than late in the frame.
    void Fit();

    // The enabled ones, oldest first.
    static const std::vector<Ref<Canvas>>& All();

    COMPONENT(Canvas, Component, mode, worldCamera, planeDistance, sortingOrder, overrideSorting)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1334, 750};
    // 0 keeps the width and 1 the height. Empty: whichever fits the whole reference size on the screen.
    std::optional<float> matchWidthOrHeight;
    COMPONENT(CanvasScaler, Component, referenceResolution, matchWidthOrHeight)
};

// Fades or locks all that lies below it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;
    COMPONENT(CanvasGroup, Component, alpha, interactable, blocksInput)
};

class Image;
class Sprite;
class Text;

// Conversions through the camera of the widget's own canvas.
namespace Widgets {
Ref<Canvas> RootCanvas(Ref<SceneObject> widget);  // Empty when it is under none.
Vec2 ToScreen(Ref<SceneObject> widget);           // Its pivot.
Rect ScreenRect(Ref<SceneObject> widget);
// Relative to the widget's pivot. Empty when it has no extent on the screen.
std::optional<Vec2> ScreenToLocal(Ref<SceneObject> widget, Vec2 screen);
Vec3 ScreenToWorld(Ref<SceneObject> widget, Vec2 screen);

// The scale of pixels to units at which a widget of the canvas draws its pictures and glyphs: the canvas's own,
// stepped by the widget's scale within it.
float RasterScaleIn(const Canvas& canvas, Ref<SceneObject> widget);

// How a prefab's template will stand once it is made: the room that its root will fill, where its anchors stretch it,
// and the words that a component beside a text will give it (empty for the text's own).
struct ToBeMade {
    Vec2 room{0};
    std::function<std::optional<std::string>(const Text&)> wordsOf;
};
// Has the pictures and glyphs that the widgets below the root will draw, shown or not, made ahead (see
// Graphics::Prepare), as a canvas of that scale would draw them: the sprites of images whose size their own or their
// parents' rectangles tell, and the characters of texts at their font size. The root may be a prefab's template.
void PrepareToShow(const Owner& owner, Ref<SceneObject> root, float canvasScale, const ToBeMade& made = {});
// The same for a sprite that the image is yet to be given, at the size that it would draw it at in its canvas now.
void PrepareToShow(const Owner& owner, const Image& image, const Sprite& sprite);
// The same for the words that a text is yet to be given, at the size that it would draw them at in its canvas now.
void PrepareToShow(const Owner& owner, const Text& text, std::string words);
// The same for an image of a prefab's template, as it would draw the sprite once the prefab is made.
void PrepareToShow(const Owner& owner, const Image& image, const Sprite& sprite, float canvasScale,
                   const ToBeMade& made);
}  // namespace Widgets
