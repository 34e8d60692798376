#include "engine/render/Renderer.h"

#include <fmt/format.h>

#include <algorithm>

#include <optional>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasDraw.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Painter.h"
#include "engine/render/PngFile.h"
#include "engine/render/Texture.h"
#include "engine/render/VideoOutput.h"
#include "engine/render/WorldRenderer.h"
#include "engine/thread/WorkCrew.h"
#include "engine/time/Stopwatch.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Renderer*& CurrentRenderer() {
    static Renderer* current = nullptr;
    return current;
}

// What a frame drew, in a few words: its fills and their pixels, the world's renderers, the
// screens open on the root canvases and the rasters it made.
std::string DescribeFrame(const Painter& p, size_t worldRenderers) {
    const std::string screens = DescribeOpenScreens();
    std::string what = std::to_string(p.fillCount()) + " fills over " + std::to_string(p.pixelCount()) +
                       " pixels, " + std::to_string(worldRenderers) +
                       " world renderers; screens: " + (screens.empty() ? "none" : screens);
    if (!p.rastersMade().empty()) {
        what += fmt::format("; rasters made in {:.2f} ms:", p.rasterMs());
        for (const std::string& made : p.rastersMade()) what += " " + made + ",";
        what.pop_back();
    }
    if (TextLayoutTally::layouts > 0)
        what +=
            fmt::format("; {} texts laid out in {:.2f} ms", TextLayoutTally::layouts, TextLayoutTally::ms);
    return what;
}
// The first raster of the last frame's hidden drawings that is still to be made, made now (one
// that cannot be drawn, logged, does not hold up the rest).
void MakeOneDeferred(const Painter& p) {
    for (const auto& [texture, scale] : p.deferredRasters())
        if (!texture->HasRasterFor(scale)) {
            texture->RasterFor(scale);
            if (texture->HasRasterFor(scale)) return;
        }
}
}  // namespace

struct Renderer::Impl {
    std::vector<uint32_t> pixels;  // the frame, 0xAARRGGBB, rows top-down
    int width = 0;
    int height = 0;
    std::unique_ptr<Painter> painter;
    bool windowMode = false;
    Engine* engine = nullptr;
    int hook = 0;
    int64_t frames = 0;
    bool asked = false;                                     // DrawNextFrame was called
    bool stale = false;                                     // the last Render step did not draw
    std::shared_ptr<int> alive = std::make_shared<int>(0);  // the hook runs only while this lives
    Renderer* previous = nullptr;
    std::unique_ptr<FrameStats> stats;
    std::optional<Stopwatch> sinceShown;  // from the end of the last frame shown in the window

    bool Resize(int w, int h) {
        if (painter && width == w && height == h) return true;
        if (w < 1 || h < 1) {
            Log::Errorf("Cannot make a {}x{} screen", w, h);
            return false;
        }
        painter.reset();
        pixels.assign(static_cast<size_t>(w) * h, 0xFF000000u);
        width = w;
        height = h;
        painter = std::make_unique<Painter>(pixels.data(), w, h, w);
        painter->SetTimingRasters(stats != nullptr);
        return true;
    }
};

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {}

std::unique_ptr<Renderer> Renderer::Create(int width, int height, bool windowMode) {
    // The Screen is set first because Resize below reads the size back from it. If either value is
    // below 1, the Screen keeps both of its own.
    if (width >= 1 && height >= 1) Screen::SetSize(width, height);
    std::unique_ptr<Renderer> r(new Renderer());
    r->_impl->windowMode = windowMode;
    // Failing here leaves the new object unhooked and not yet current, so its destructor has
    // nothing to undo.
    if (!r->_impl->Resize(Screen::width(), Screen::height())) return nullptr;
    if (Engine* e = Engine::Current()) r->Attach(*e);
    r->_impl->previous = CurrentRenderer();
    CurrentRenderer() = r.get();
    return r;
}

Renderer::~Renderer() {
    Detach();
    if (CurrentRenderer() == this) CurrentRenderer() = _impl->previous;
    // The painter's helpers go with the last renderer (a new one starts them again).
    if (CurrentRenderer() == nullptr) WorkCrew::Shared().StopHelpers();
}

Renderer* Renderer::Current() {
    return CurrentRenderer();
}

void Renderer::Attach(Engine& engine) {
    Detach();
    _impl->engine = &engine;
    // Detach leaves the hook in an engine that is no longer current. The token dies with Impl, so
    // such a hook does nothing once the renderer is gone.
    std::weak_ptr<int> alive = _impl->alive;
    _impl->hook = engine.AddPhaseHook(Phase::Render, [alive, this] {
        if (!alive.expired()) Render();
    });
}

void Renderer::Detach() {
    // Only an Engine that is still the current one can be touched safely here.
    if (_impl->engine != nullptr && Engine::Current() == _impl->engine)
        _impl->engine->RemovePhaseHook(_impl->hook);
    _impl->engine = nullptr;
    _impl->hook = 0;
}

void Renderer::DrawNextFrame() {
    _impl->asked = true;
}

void Renderer::Render() {
    if (!drawsEveryFrame && !_impl->windowMode && !_impl->asked) {
        _impl->stale = true;
        return;
    }
    _impl->asked = false;
    _Draw();
}

void Renderer::_DrawIfStale() const {
    if (_impl->stale) _Draw();
}

void Renderer::_Draw() const {
    _impl->stale = false;
    if (!_impl->Resize(Screen::width(), Screen::height())) return;
    Painter& p = *_impl->painter;
    const double before = _impl->sinceShown ? _impl->sinceShown->ElapsedMs() : 0.0;
    Stopwatch watch;
    p.ResetCounts();
    TextLayoutTally::Reset();
    Texture::TrimRasters();
    p.SetBands(bands);
    if (occludes) p.KeepDrawings();
    p.Clear(clearColor);
    std::vector<WorldRenderer*> world = WorldRenderer::DrawOrder();
    for (Camera* camera : Camera::allCameras()) {
        if (camera->clearBackground) p.Clear(camera->backgroundColor);
        if (camera->orthographicSize <= 0.0f) continue;
        WorldDrawContext context{p, *camera, camera->worldToScreenMatrix()};
        for (WorldRenderer* r : world)
            if (r->isActiveAndEnabled()) r->Draw(context);
    }
    DrawCanvases(p);
    p.DrawKept();
    p.Flush();
    ++_impl->frames;
    const double drawMs = watch.ElapsedMs();
    if (_impl->stats) {
        _impl->stats->Add(drawMs, Time::frameCount() - 1, [&] { return DescribeFrame(p, world.size()); });
        const Texture::RasterMemory rasters = Texture::rasterMemory();
        _impl->stats->AddRasters(rasters.sinceTrim, rasters.held, Time::frameCount() - 1);
    }
    // The moment a player first sees the game (scripts/measure-startup times it).
    if (_impl->frames == 1) Log::Info("Renderer: the first frame is drawn");
    if (_impl->windowMode) {
        watch.Restart();
        VideoOutput::Present(_impl->pixels.data(), _impl->width, _impl->height, _impl->width);
        if (_impl->stats && _impl->sinceShown) {
            const double presentMs = watch.ElapsedMs();
            _impl->stats->AddGap({before + drawMs + presentMs, before, drawMs, p.rasterMs(), presentMs},
                                 Time::frameCount() - 1);
        }
        _impl->sinceShown.emplace();
    }
    // Shown: the time left in the frame makes ahead one raster this frame left unmade under what
    // hid it (in a window it counts towards the next frame's gap).
    if (drawMs < makesAheadBelowMs) MakeOneDeferred(p);
    if (aheadTimeOfFrameMs > 0.0) Texture::WaitForRastersAhead(aheadTimeOfFrameMs - watch.ElapsedMs());
}

int Renderer::DefaultBands() {
    const int threads = std::min(Painter::kMostThreads, WorkCrew::Cores());
    return threads == 1 ? 1 : 3 * threads;
}

bool Renderer::WritePng(const std::string& path) const {
    _DrawIfStale();
    // Callers may have added layers through painter() since _Draw flushed, so it is flushed again
    // before the pixels are read directly.
    _impl->painter->Flush();
    std::string error;
    if (!WritePngFile(path, _impl->pixels.data(), _impl->width, _impl->height, _impl->width, error)) {
        Log::Errorf("Cannot write the screenshot {}: {}", path, error);
        return false;
    }
    return true;
}

int Renderer::width() const {
    return _impl->width;
}
int Renderer::height() const {
    return _impl->height;
}
bool Renderer::windowMode() const {
    return _impl->windowMode;
}
uint32_t Renderer::PixelAt(int x, int y) const {
    _DrawIfStale();
    return _impl->painter->PixelAt(x, y);
}
Painter& Renderer::painter() {
    _DrawIfStale();
    return *_impl->painter;
}
int64_t Renderer::frameCount() const {
    return _impl->frames;
}
void Renderer::SetFrameStats(bool on) {
    if (!on)
        _impl->stats.reset();
    else if (!_impl->stats)
        _impl->stats = std::make_unique<FrameStats>();
    if (_impl->painter) _impl->painter->SetTimingRasters(on);
    TextLayoutTally::timing = on;
}
const FrameStats* Renderer::frameStats() const {
    return _impl->stats.get();
}

}  // namespace engine
