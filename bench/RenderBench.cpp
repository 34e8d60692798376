/*
 * Measures the cost of drawing a crowded UI, the bare memory copy that cost is compared with, and
 * the routing of a tap through a deep UI. The two UI benchmarks build their trees in code from the
 * same small helpers, under a fresh canvas and engine. Drawing happens inside the engine's frame
 * through the renderer created beside it, while the tap is handed straight to the event system
 * with no frame run. Both reset the global screen state before building and again once their
 * engine is gone, so neither depends on which benchmark ran before.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchArea.h"

namespace {

constexpr const char* kIconSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
    "<defs><radialGradient id='g'><stop offset='0' stop-color='#ffd27a'/><stop offset='1' "
    "stop-color='#f08a24'/>"
    "</radialGradient></defs><circle cx='32' cy='32' r='30' fill='url(#g)' stroke='#7a3b00' "
    "stroke-width='3'/></svg>";

// Positions are offsets from the parent's middle: {0, 0} on the 720 × 1280 canvas is the point a
// pointer reports as {360, 640}.
engine::GameObject* Ui(engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI("ui", parent);
    go->rectTransform()->SetAnchoredPosition(pos);
    go->rectTransform()->SetSizeDelta(size);
    return go;
}

engine::Transform* MakeCanvas() {
    engine::GameObject* go = engine::GameObject::CreateUI("Canvas");
    go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::CanvasScaler>();
    return go->transform();
}

}  // namespace

// One frame of a busy screen drawn offscreen: a full-screen background, 200
// images (plain, SVG icons, nine-sliced panels) and 50 labels in two scripts.
static void BM_FrameWith200ImagesAnd50Labels(benchmark::State& state) {
    // Screen is global, so it is reset on both sides of the inner block. The block's end destroys
    // the renderer and then the engine before the last reset.
    engine::Screen::Reset();
    {
        engine::Engine engine;
        // Nothing below calls Render: the renderer stays attached, so each engine.Frame() draws
        // through it.
        auto renderer = engine::Renderer::Create(720, 1280, false);
        engine::Transform* canvas = MakeCanvas();
        auto background = Ui(canvas, {0, 0}, {720, 1280})->AddComponent<engine::Image>();
        background->color = engine::Color::FromBytes(255, 244, 230);
        auto icon = engine::Sprite::FromTexture(engine::Texture::FromSvg(kIconSvg, "icon"));
        engine::SpriteSettings sliced;
        // Borders of 16 on the 64-pixel art leave a 32 × 32 middle to stretch, while the corners
        // keep their shape.
        sliced.border = {16, 16, 16, 16};
        auto panel = engine::Sprite::Create(engine::Texture::FromSvg(kIconSvg, "panel"), {0, 0, 64, 64},
                                            "panel", sliced);
        for (int i = 0; i < 200; ++i) {
            // Ten columns and twenty rows. The last image, i = 199, is in column 9 and row 19, at
            // x = 294 and y = -504. Steps of 66 by 56 around 60 × 50 images leave gaps of 6, so
            // the images do not cover one another.
            float x = -300.0f + static_cast<float>(i % 10) * 66.0f,
                  y = 560.0f - static_cast<float>(i / 10) * 56.0f;
            auto* image = Ui(canvas, {x, y}, {60, 50})->AddComponent<engine::Image>();
            // The remainder picks the kind: 0 stays a plain coloured box, 1 is the icon, 2 the
            // sliced panel, which makes 67, 67 and 66 of them.
            if (i % 3 == 1) image->sprite = icon;
            if (i % 3 == 2) {
                image->sprite = panel;
                image->type = engine::ImageType::Sliced;
            }
            // Red runs from 120 to 219 and blue from 255 down to 136, so the tints vary and stay
            // within a byte.
            image->color = engine::Color::FromBytes(120 + i % 100, 200, 255 - i % 120);
        }
        for (int i = 0; i < 50; ++i) {
            // Two columns of 25 rows, added after the images and lying over them; the last row is
            // at y = -552.
            auto* label =
                Ui(canvas,
                   {-180.0f + static_cast<float>(i % 2) * 360.0f, 600.0f - static_cast<float>(i / 2) * 48.0f},
                   {340, 44})
                    ->AddComponent<engine::Text>();
            // Odd labels are Japanese and need the matching font set; even ones are Latin with a
            // number that varies in length, from 0 to 1776 at i = 48.
            label->text = i % 2 ? "ねこカード " + std::to_string(i) : "Cat Cards " + std::to_string(i * 37);
            if (i % 2) label->SetFont(engine::Fonts::ForLanguage("ja"));
            label->fontSize = 28;
            label->color = engine::Color::black();
        }
        engine.Frame();  // warm the rasters and glyph caches
        for (auto _ : state) {
            engine.Frame();
            // Reading a pixel back makes the drawn result count as used.
            benchmark::DoNotOptimize(renderer->PixelAt(360, 640));
        }
    }
    engine::Screen::Reset();
}
BENCHMARK(BM_FrameWith200ImagesAnd50Labels)->Unit(benchmark::kMillisecond);

// The floor for the frame above: one 720 × 1280 screen of pixels copied, nothing drawn.
static void BM_FullScreenMemcpy(benchmark::State& state) {
    // 921,600 pixels of 4 bytes, so each pass copies 3,686,400 bytes.
    std::vector<uint32_t> from(720 * 1280, 0xFF336699u), to(720 * 1280);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler assume the copied bytes are read, so it cannot drop the repeated
        // copies.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenMemcpy)->Unit(benchmark::kMillisecond);

// One tap (down and up) routed through a UI of 500 elements: 50 panels of 10
// touch areas, the button under the finger in the last panel.
static void BM_PointerDispatchThrough500Elements(benchmark::State& state) {
    engine::Screen::Reset();
    {
        engine::Engine engine;
        engine::EventSystem events(engine);
        engine::Transform* canvas = MakeCanvas();
        for (int p = 0; p < 50; ++p) {
            // All 50 panels share one place, so their contents pile up and the panel added last is
            // on top.
            engine::GameObject* panel = Ui(canvas, {0, 0}, {700, 1200});
            // These nine sit in a row at y = 500, from x = -300 to 180. A tap in the middle misses
            // them, yet they still count among the 500 elements.
            for (int i = 0; i < 9; ++i)
                Ui(panel->transform(), {-300.0f + 60.0f * i, 500.0f}, {50, 50})
                    ->AddComponent<engine::TouchArea>();
            // The tenth area of every panel covers the middle, so the tap point lies within 50
            // stacked areas; only the topmost carries a button.
            engine::GameObject* last = Ui(panel->transform(), {0, 0}, {200, 100});
            last->AddComponent<engine::TouchArea>();
            if (p == 49) last->AddComponent<engine::Button>();
        }
        // Down and up go in as one batch, so each pass ends with the pointer released and the next
        // starts from the same state.
        std::vector<engine::PointerEvent> tap = {{engine::PointerPhase::Down, {360, 640}},
                                                 {engine::PointerPhase::Up, {360, 640}}};
        for (auto _ : state) {
            events.Process(tap);
            benchmark::DoNotOptimize(events.isPointerPressed());
        }
    }
    engine::Screen::Reset();
}
BENCHMARK(BM_PointerDispatchThrough500Elements)->Unit(benchmark::kMicrosecond);
