#pragma once
// Shared pieces of the renderer and UI tests: a fresh Engine and an offscreen
// Renderer per test, UI builders and pixel probes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace rendertest {

struct Rgb {
    int r, g, b;
};

inline Rgb ToRgb(uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF)};
}

// Each channel within tolerance.
inline ::testing::AssertionResult Near(uint32_t argb, engine::Color expected, int tolerance = 3) {
    Rgb p = ToRgb(argb);
    int er = static_cast<int>(std::lround(expected.r * 255.0f)),
        eg = static_cast<int>(std::lround(expected.g * 255.0f)),
        eb = static_cast<int>(std::lround(expected.b * 255.0f));
    if (std::abs(p.r - er) <= tolerance && std::abs(p.g - eg) <= tolerance && std::abs(p.b - eb) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") expected ("
                                         << er << ", " << eg << ", " << eb << ")";
}

// A texture of one colour (straight alpha).
inline std::shared_ptr<engine::Texture> SolidTexture(int w, int h, uint32_t argb) {
    return engine::Texture::FromPixels(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb),
                                       "solid");
}

// Where the tests put PNGs to look at: $CATCARDS_TEST_PNG_DIR when set, else nothing is written.
inline std::string PngPath(const std::string& name) {
    const char* dir = std::getenv("CATCARDS_TEST_PNG_DIR");
    if (dir == nullptr || *dir == '\0') return {};
    std::filesystem::create_directories(dir);
    return (std::filesystem::path(dir) / name).string();
}

class RenderTest : public ::testing::Test {
  protected:
    explicit RenderTest(int width = 720, int height = 1280) {
        engine::Screen::Reset();
        renderer = engine::Renderer::Create(width, height, false);
        renderer->clearColor = engine::Color::black();
    }
    ~RenderTest() override {
        renderer.reset();
        engine::Screen::Reset();
    }

    // A root canvas with a scaler (reference 720 × 1280, match as given).
    engine::Canvas* MakeCanvas(float match = 0.0f, const std::string& name = "Canvas") {
        engine::GameObject* go = engine::GameObject::CreateUI(name);
        auto* canvas = go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(match);
        return canvas;
    }
    // A UI object centred on its anchor point at pos, of size, under parent.
    engine::GameObject* MakeUI(engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size,
                               const std::string& name = "ui") {
        engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
        auto* rt = go->rectTransform();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return go;
    }
    engine::Image* MakeImage(engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size,
                             engine::Color color) {
        auto* image = MakeUI(parent, pos, size, "image")->AddComponent<engine::Image>();
        image->color = color;
        return image;
    }
    void Frame() { engine.Frame(); }
    uint32_t At(int x, int y) const { return renderer->PixelAt(x, y); }
    void Save(const std::string& name) const {
        std::string path = PngPath(name);
        if (!path.empty()) renderer->WritePng(path);
    }

    engine::Engine engine;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace rendertest
