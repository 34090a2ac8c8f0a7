#include <benchmark/benchmark.h>

#include "engine/render/Typeface.h"

namespace {

// Letters that a screen's first picture has not drawn yet, as a name or a count does: each at another size than the
// one before, as in the first picture of the character select, so that none is found among those drawn before.
void DrawNewGlyphs(benchmark::State& state) {
    constexpr char32_t Letters[] = U"GuestHenriaPckyoh0123456789";
    constexpr int Sizes[] = {16, 25, 29, 58};
    const Typeface& bold = Typeface::Text(true, false);
    int size = 0;
    for (auto _ : state) {
        for (const char32_t code : Letters) {
            if (code == 0) continue;
            benchmark::DoNotOptimize(bold.Draw(code, Sizes[size++ % std::size(Sizes)]));
        }
    }
    state.SetItemsProcessed(state.iterations() * (std::size(Letters) - 1));
}
BENCHMARK(DrawNewGlyphs)->Unit(benchmark::kMicrosecond);

}  // namespace
