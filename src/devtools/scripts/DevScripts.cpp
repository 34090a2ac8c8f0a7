#include "devtools/scripts/DevScripts.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/Bitmaps.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"

DEFINE_COMPONENT(ShowFPS)
DEFINE_COMPONENT(G_ShowFPS)
DEFINE_COMPONENT(Combine)
DEFINE_COMPONENT(SaveScreen)
DEFINE_COMPONENT(D_DebugSceneTest)

namespace {

void Show(Component& owner, const std::string& text) {
    if (const Ref<Text> label = owner.Get<Text>()) label->SetText(text);
}

}  // namespace

void ShowFPS::OnStep() {
    Tick(Time::RealFrameTime());
}

void ShowFPS::Tick(float frameTime) {
    Fps = 1 / frameTime;
    FpsList[Index] = Fps;
    Index = Index + 1 == static_cast<int32_t>(FpsList.size()) ? 0 : Index + 1;
    float sum = 0;
    for (const float each : FpsList) sum += each;
    Show(*this, fmt::format("FPS: {:.1f}", sum / FpsList.size()));
}

void G_ShowFPS::OnStep() {
    Tick(Time::RealFrameTime());
}

void G_ShowFPS::Tick(float seconds) {
    frameTime += seconds;
    if (--countNum > 0) return;
    FPS = 1 / (frameTime * 0.2f);
    Show(*this, fmt::format("FPS: {:.0f}", FPS));
    countNum = 5;
    frameTime = 0;
}

void SaveScreen::OnStep() {
    if (!Input::KeyWentDown(Key::F1)) return;
    const std::filesystem::path folder = DataFolder::Path() / "Screenshots";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const auto file = folder / ("ScreenShot" + std::to_string(pNum) + ".png");
    if (!Graphics::SaveScreenshot(file)) Log::Warning("The screenshot {} could not be written", file.string());
    ++pNum;
}

void D_DebugSceneTest::OnStep() {
    if (!Input::KeyWentUp(Key::F1)) return;
    bShowDebug = !bShowDebug;
    if (DebugScene) DebugScene->SetActive(bShowDebug);
    if (NormalScene) NormalScene->SetActive(!bShowDebug);
}

Bitmap Combine::Blend(const Bitmap& base, const Bitmap& overlay) {
    Bitmap out = Bitmaps::Blank(Size);
    const auto inside = [](const Bitmap& bitmap, int x, int y) { return x < bitmap.size.x && y < bitmap.size.y; };
    for (int y = 0; y < Size.y; ++y) {
        for (int x = 0; x < Size.x; ++x) {
            if (!inside(base, x, y)) continue;  // clear
            const uint8_t* from = &base.pixels[Bitmaps::Offset(base, x, y)];
            const uint8_t clear[4] = {0, 0, 0, 0};
            const uint8_t* to = inside(overlay, x, y) ? &overlay.pixels[Bitmaps::Offset(overlay, x, y)] : clear;
            const float alpha = to[3] / 255.0f;
            uint8_t* pixel = &out.pixels[Bitmaps::Offset(out, x, y)];
            for (int channel = 0; channel < 4; ++channel) {
                pixel[channel] = static_cast<uint8_t>(from[channel] + (to[channel] - from[channel]) * alpha + 0.5f);
            }
        }
    }
    return out;
}

std::optional<std::filesystem::path> Combine::Run() {
    if (textureArray.size() < 2) return std::nullopt;
    std::vector<Bitmap> pictures;
    for (const std::string& name : {textureArray[0], textureArray[1]}) {
        const auto file = Resources::Locate(name, ".png");
        const auto bytes = file ? Files::Read(*file) : std::nullopt;
        auto bitmap = bytes ? Bitmaps::Decode(AsBytes(*bytes)) : std::nullopt;
        if (!bitmap) {
            Log::Warning("Combine: no picture {}", name);
            return std::nullopt;
        }
        pictures.push_back(std::move(*bitmap));
    }
    const std::filesystem::path last{textureArray.back()};
    const std::filesystem::path file = DataFolder::Path() / (last.filename().string() + "_des.png");
    if (!Bitmaps::SavePng(Blend(pictures[0], pictures[1]), file)) return std::nullopt;
    return file;
}

void Combine::OnFirstFrame() {
    Graphics::OnOverlay().Add(this, &Combine::Draw);
}

void Combine::Draw() {
    if (Graphics::OverlayButton({{0, 0}, {200, 120}}, "Combine")) Run();
}
