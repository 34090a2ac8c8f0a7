#pragma once

#include "engine/render/LayerSet.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

// Looks along its object's forward direction. The enabled cameras draw in order of depth.
// Its conversions work the same when nothing is drawn.
class Camera : public Component {
public:
    enum class Clear { color, depth, nothing };
    NESTED_ENUM_NAMES(Clear, color, depth, nothing)

    static Ref<Camera> Main();  // The one tagged "MainCamera".

    bool orthographic = false;
    float orthographicSize = 5;  // Half the height of the view.
    float fieldOfView = 60;      // Vertical.
    float nearClip = 0.3f;       // May be negative when orthographic.
    float farClip = 1000;
    int depth = 0;
    LayerSet cullingMask = AllLayers;
    Clear clear = Clear::color;
    Color background{0, 0, 0};
    bool smoothEdges = true;
    TexturePtr target;  // Null for the screen.

    // Limits what the camera shows. The mask is its picture of the ground plane y = 0, white where all is in plain
    // view; whatever stands on a black part is tinted, or not shown at all.
    struct Veil {
        TexturePtr mask;  // Null for no veil.
        Color tint;
        LayerSet hides;   // Objects on these layers, and all below them, vanish.
        LayerSet spares;  // Objects on these are neither hidden nor tinted.
    } veil;

    // When it has a listener, it is raised at this camera's turn in each picture instead of Render. Never raised
    // while nothing is drawn, so no rule may depend on it.
    Event<> OnDraw;
    // Raised for this camera once the next picture is prepared, before the last one is shown: what it draws then, the
    // renderer draws while the last picture goes to the screen. Never raised while nothing is drawn.
    Event<> OnPrepare;

    // Draws now, with the scene as it is; with a replacement, every renderer takes that material. Nothing without
    // graphics.
    void Render(const Material& replacement = {});
    // Draws the sun's shadows for this camera's next Render in this picture, as the camera is set up now, so that the
    // renderer draws them while what comes between is prepared. Nothing without graphics.
    void CastShadows();

    // z is the distance in front of the camera. The viewport runs from 0 to 1.
    Vec3 WorldToScreen(Vec3 world) const;
    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 ScreenToWorld(Vec3 screen) const;
    Vec3 ScreenToViewport(Vec3 screen) const;
    Ray ScreenToRay(Vec2 screen) const;
    float Aspect() const;
    Mat4 ViewProjection() const;
    Mat4 ViewProjection(float aspect) const;

    COMPONENT(Camera, Component, orthographic, orthographicSize, fieldOfView, nearClip, farClip, depth, cullingMask,
              clear, background, smoothEdges)

private:
    Vec3 ViewportToWorld(Vec3 viewport) const;
    Vec2 HalfExtents(float distance) const;
    Vec2 PixelSize() const;
};
