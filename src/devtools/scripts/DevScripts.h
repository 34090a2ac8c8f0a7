#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/widgets/Text.h"

// Small components a developer drops into a scene for checks by hand.

// The mean rate of the last ten frames, with one decimal, in the Text on its object.
class ShowFPS : public Component {
public:
    float Fps = 0;
    std::array<float, 10> FpsList{};
    int32_t Index = 0;

    void Tick(float frameTime);

    COMPONENT(ShowFPS, Component)

protected:
    void OnStep() override;
};

// The rate over windows of five frames, with no decimals, in the Text on its object.
class G_ShowFPS : public Component {
public:
    int32_t countNum = 5;
    float frameTime = 0;
    float FPS = 0;

    void Tick(float seconds);

    COMPONENT(G_ShowFPS, Component)

protected:
    void OnStep() override;
};

// F1 saves a picture of the screen as "ScreenShot<n>.png" in the data folder's "Screenshots", numbered from 0.
class SaveScreen : public Component {
public:
    int32_t pNum = 0;

    COMPONENT(SaveScreen, Component)

protected:
    void OnStep() override;
};

// Releasing F1 swaps the normal scene objects for the debug ones, and back.
class D_DebugSceneTest : public Component {
public:
    Ref<SceneObject> NormalScene, DebugScene;
    bool bShowDebug = false;

    COMPONENT(D_DebugSceneTest, Component, NormalScene, DebugScene)

protected:
    void OnStep() override;
};

// Lays an overlay picture over a base one, by the overlay's alpha, into a picture of 291 x 416 pixels; what lies
// outside the base is clear. The "Combine" overlay button writes it to the data folder as "<last picture>_des.png".
class Combine : public Component {
public:
    static constexpr Vec2i Size{291, 416};

    // Base first, then the overlay; the last one's name names the file.
    std::vector<std::string> textureArray;

    static Bitmap Blend(const Bitmap& base, const Bitmap& overlay);
    // The written file, or none when a picture is missing or the file could not be written.
    std::optional<std::filesystem::path> Run();

    COMPONENT(Combine, Component)

protected:
    void OnFirstFrame() override;

private:
    void Draw();
};
