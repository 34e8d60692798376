// Rasterising the game's SVG art the first time it is drawn at a size: the map's
// backdrop loaded (drawn whole at its own size) and at the largest size a zoom makes
// (drawn in bands),
// the cat sheet whole beside one of its parts (what a cat's head costs now), and a
// backdrop of one colour. Each iteration makes the raster afresh (a set number of them:
// the untimed part of each, making the texture, outweighs the timed one).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/FileBytes.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace {

std::string ContentFile(const std::string& relative) {
    std::string bytes;
    engine::ReadFileBytes(std::string(CATCARDS_BINARY_DIR) + "/content/" + relative, bytes);
    return bytes;
}

// The raster of a fresh texture of the document at scale, the document's natural raster
// (made to learn its size) made outside the timing.
void RasterOf(benchmark::State& state, const std::string& svg, float scale) {
    for (auto _ : state) {
        state.PauseTiming();
        auto texture = engine::Texture::FromSvg(svg, "bench");
        state.ResumeTiming();
        benchmark::DoNotOptimize(texture->RasterFor(scale).pixels.data());
        state.PauseTiming();
        texture.reset();
        state.ResumeTiming();
    }
}

void BM_SvgBackdropLoadedAtItsOwnSize(benchmark::State& state) {
    // Loading draws it at its own size (to learn the size), the raster then drawn at scale 1.
    const std::string svg = ContentFile("01BuiltInAssets/Texture/theme_20005.png");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Texture::FromSvg(svg, "bench")->RasterFor(1.0f).width);
}
BENCHMARK(BM_SvgBackdropLoadedAtItsOwnSize)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SvgBackdropZoomedToTheLargestRaster(benchmark::State& state) {
    RasterOf(state, ContentFile("01BuiltInAssets/Texture/theme_20005.png"), 2.0f);
}
BENCHMARK(BM_SvgBackdropZoomedToTheLargestRaster)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SvgOneColourDimAtTenTimes(benchmark::State& state) {
    RasterOf(state, ContentFile("01BuiltInAssets/Atlas/Map/fever_dim.svg"), 10.0f);
}
BENCHMARK(BM_SvgOneColourDimAtTenTimes)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SvgCatSheetWholeAtTwice(benchmark::State& state) {
    RasterOf(state, ContentFile("Spine/SkeletonParts.svg"), 2.0f);
}
BENCHMARK(BM_SvgCatSheetWholeAtTwice)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SvgCatHeadFromTheSheetAtTwice(benchmark::State& state) {
    auto sheet = engine::Texture::FromSvg(ContentFile("Spine/SkeletonParts.svg"), "sheet");
    auto atlas = engine::SpriteAtlas::FromSheet(sheet, ContentFile("Spine/SkeletonParts.atlas"), "parts");
    for (auto _ : state) {
        state.PauseTiming();
        atlas = engine::SpriteAtlas::FromSheet(sheet, ContentFile("Spine/SkeletonParts.atlas"), "parts");
        auto head = atlas->GetSprite("head");
        state.ResumeTiming();
        benchmark::DoNotOptimize(head->texture()->RasterFor(2.0f).pixels.data());
    }
}
BENCHMARK(BM_SvgCatHeadFromTheSheetAtTwice)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
