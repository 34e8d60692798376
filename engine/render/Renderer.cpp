#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/SdlVideo.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/CanvasDraw.h"

namespace engine {
namespace {
Renderer*& CurrentRenderer() {
    static Renderer* current = nullptr;
    return current;
}
}  // namespace

struct Renderer::Impl {
    SDL_Surface* surface = nullptr;
    std::unique_ptr<Painter> painter;
    bool windowMode = false;
    Engine* engine = nullptr;
    int hook = 0;
    int64_t frames = 0;
    std::shared_ptr<int> alive = std::make_shared<int>(0);  // the hook runs only while this lives
    Renderer* previous = nullptr;

    bool Resize(int w, int h) {
        if (surface && surface->w == w && surface->h == h) return true;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s == nullptr) {
            Log::Errorf("Cannot make the {}x{} screen surface: {}", w, h, SDL_GetError());
            return false;
        }
        if (surface) SDL_FreeSurface(surface);
        surface = s;
        SDL_FillRect(surface, nullptr, 0xFF000000u);
        painter =
            std::make_unique<Painter>(static_cast<uint32_t*>(surface->pixels), w, h, surface->pitch / 4);
        return true;
    }
};

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {}

std::unique_ptr<Renderer> Renderer::Create(int width, int height, bool windowMode) {
    if (width >= 1 && height >= 1) Screen::SetSize(width, height);
    std::unique_ptr<Renderer> r(new Renderer());
    r->_impl->windowMode = windowMode;
    if (!r->_impl->Resize(Screen::Width(), Screen::Height())) return nullptr;
    if (Engine* e = Engine::Current()) r->Attach(*e);
    r->_impl->previous = CurrentRenderer();
    CurrentRenderer() = r.get();
    return r;
}

Renderer::~Renderer() {
    Detach();
    if (CurrentRenderer() == this) CurrentRenderer() = _impl->previous;
    if (_impl->surface) SDL_FreeSurface(_impl->surface);
}

Renderer* Renderer::Current() {
    return CurrentRenderer();
}

void Renderer::Attach(Engine& engine) {
    Detach();
    _impl->engine = &engine;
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

void Renderer::Render() {
    if (!_impl->Resize(Screen::Width(), Screen::Height())) return;
    Painter& p = *_impl->painter;
    Texture::TrimRasters();
    p.Clear(clearColor);
    std::vector<WorldRenderer*> world = WorldRenderer::DrawOrder();
    for (Camera* camera : Camera::allCameras()) {
        if (camera->clearBackground) p.Clear(camera->backgroundColor);
        if (camera->orthographicSize <= 0.0f) continue;
        WorldDrawContext context{p, *camera, camera->WorldToScreenMatrix()};
        for (WorldRenderer* r : world)
            if (r->isActiveAndEnabled()) r->Draw(context);
    }
    DrawCanvases(p);
    p.Flush();
    ++_impl->frames;
    if (_impl->windowMode) platform::SdlVideo::PresentSurface(_impl->surface);
}

bool Renderer::WritePng(const std::string& path) const {
    _impl->painter->Flush();
    if (IMG_SavePNG(_impl->surface, path.c_str()) != 0) {
        Log::Errorf("Cannot write the screenshot {}: {}", path, SDL_GetError());
        return false;
    }
    return true;
}

int Renderer::width() const {
    return _impl->surface->w;
}
int Renderer::height() const {
    return _impl->surface->h;
}
bool Renderer::windowMode() const {
    return _impl->windowMode;
}
uint32_t Renderer::PixelAt(int x, int y) const {
    return _impl->painter->PixelAt(x, y);
}
Painter& Renderer::painter() {
    return *_impl->painter;
}
int64_t Renderer::frameCount() const {
    return _impl->frames;
}

}  // namespace engine
