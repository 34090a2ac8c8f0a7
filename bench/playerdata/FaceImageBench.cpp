#include <random>

#include "engine/render/Bitmaps.h"
#include "engine/storage/DataFolder.h"
#include "playerdata/system/PD_FaceImage.h"
#include "support/BenchApp.h"
#include "support/BenchGame.h"

namespace {

using PlayerData::PD_FaceImage;

// A picture that the backend served and the data folder keeps, read back at once on the main thread, as the
// bulletin's limited-time reward asks for its picture: at the size of the whole screen, the most it can cover, and with
// pixels that hardly compress, the worst for decoding.
void LoadCachedPicture(benchmark::State& state) {
    BenchApp app;
    const Vec2i size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    Bitmap picture = Bitmaps::Blank(size);
    std::mt19937 noise{1};
    for (size_t index = 0; index < picture.pixels.size(); ++index)
        picture.pixels[index] = index % 4 == 3 ? 255 : static_cast<unsigned char>(noise() % 64 + 96);
    const std::filesystem::path file = DataFolder::Path() / "FaceImage/Activity_100.png";
    std::filesystem::create_directories(file.parent_path());
    if (!Bitmaps::SavePng(picture, file)) return state.SkipWithError("the picture was not saved");
    for (auto _ : state) {
        if (!PD_FaceImage::LoadLocalImage(100, PD_FaceImage::FileType::activity))
            state.SkipWithError("the picture was not read");
    }
}

BENCHMARK(LoadCachedPicture)->Args({1334, 750})->Args({640, 360})->Apply(InMilliseconds);

}  // namespace
