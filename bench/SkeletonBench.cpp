// The cat skeleton at 10, 100 and 1,000 figures: advancing and posing (update)
// and drawing with the software painter (draw), measured apart. Time per figure
// should stay flat as the count grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/GameBoot.h"
#include "content/world/SkeletonAddresses.h"
#include "engine/anim/SkeletonRig.h"
#include "engine/anim/SkeletonText.h"
#include "engine/assets/Assets.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderAssets.h"

namespace {

// Figure i takes skin i % 4 and animation i % 5, so the pairs repeat only after 20 figures: ten
// cats are all different, and 1,000 hold 50 of each pair.
const char* kSkins[] = {"normal/cat_1005", "normal/cat_1029", "special/cat_2001", "normal/cat_1014"};
const char* kAnimations[] = {"Idle1", "Dance1", "Cry", "Punch", "Rotating"};

// Loaded once, on the first call, and shared by every rig of both benchmarks. The catalog must be
// open and the loaders registered before the load. A failed load is kept as null too, which is why
// each benchmark checks the result before making cats.
std::shared_ptr<engine::SkeletonModel> CatModel() {
    static std::shared_ptr<engine::SkeletonModel> model = [] {
        engine::Assets::Open(Content::GameBoot::BuildCatalogPath());
        engine::RegisterRenderAssetLoaders();
        engine::RegisterSkeletonAssetLoader();
        return engine::Assets::Load<engine::SkeletonModel>(Content::World::kCatSkeletonAddress);
    }();
    return model;
}

std::vector<std::unique_ptr<engine::SkeletonRig>> MakeCats(int count) {
    std::vector<std::unique_ptr<engine::SkeletonRig>> rigs;
    for (int i = 0; i < count; ++i) {
        rigs.push_back(
            std::make_unique<engine::SkeletonRig>(CatModel(), kSkins[i % 4], kAnimations[i % 5], true));
        // Figure 999 starts about 37 seconds in, so the cats do not all hold the same moment of an
        // animation.
        rigs.back()->Advance(0.037f * static_cast<float>(i));  // spread over their loops
    }
    return rigs;
}

void BM_SkeletonUpdate(benchmark::State& state) {
    if (!CatModel()) {
        state.SkipWithError("the cat skeleton did not load");
        return;
    }
    auto rigs = MakeCats(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A 60 Hz step with no drawing, so only advancing and posing is timed.
        for (auto& rig : rigs) rig->Advance(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SkeletonUpdate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SkeletonDraw(benchmark::State& state) {
    if (!CatModel()) {
        state.SkipWithError("the cat skeleton did not load");
        return;
    }
    auto rigs = MakeCats(static_cast<int>(state.range(0)));
    std::vector<uint32_t> pixels(720 * 1280, 0xFFAAD68Cu);
    // The pixels are not cleared between passes; every pass paints the same poses at the same
    // places over the last one.
    engine::Painter painter(pixels.data(), 720, 1280, 720);
    // Cats at map size (160 pixels tall) spread over the screen, as on the home map.
    std::vector<engine::Affine2> places;
    // The multipliers share no factor with 600 and 1100, so no two of 1,000 cats get the same
    // place. Cat 7 lands at x = 60 + 679 % 600 = 139 and y = 40 + 917 = 957.
    for (size_t i = 0; i < rigs.size(); ++i)
        places.push_back(engine::Affine2::Translation(
            {60.0f + static_cast<float>((i * 97) % 600), 40.0f + static_cast<float>((i * 131) % 1100)}));
    // An untimed pass first, so work that only a first draw needs stays out of the timing.
    for (size_t i = 0; i < rigs.size(); ++i) rigs[i]->pose().Draw(painter, places[i], engine::Color::white());
    for (auto _ : state) {
        // The rigs are never advanced here, so the loop measures painting fixed poses alone.
        for (size_t i = 0; i < rigs.size(); ++i)
            rigs[i]->pose().Draw(painter, places[i], engine::Color::white());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SkeletonDraw)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
