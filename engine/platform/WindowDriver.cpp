#include <SDL.h>
#include <algorithm>

#include "engine/app/AppIdentity.h"
#include "engine/app/Driver.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/platform/FrameTimer.h"
#include "engine/platform/SdlEvents.h"
#include "engine/platform/SdlKeys.h"
#include "engine/platform/SdlRaster.h"
#include "engine/platform/SdlVideo.h"
#include "engine/platform/WindowLayout.h"
#include "engine/render/AppIcon.h"

namespace engine::platform {
namespace {

constexpr double kTargetFrameTime = 1.0 / 60.0;
// The window icon's side in pixels: sharp in a task switcher on a dense screen.
constexpr int kIconSide = 128;

class WindowDriver final : public Driver {
  public:
    ~WindowDriver() override {
        SdlVideo::Detach();
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_window) SDL_DestroyWindow(_window);
        if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(std::string& error) override {
        SDL_SetHint(SDL_HINT_APP_NAME, GetAppIdentity().name.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display to open a window on (") + SDL_GetError() +
                    "); run with --headless, or set DISPLAY";
            return false;
        }
        _video = true;
        // A video driver that shows nothing, picked only because there is no
        // display, would run an invisible window for ever: say so instead.
        // Asked for by name (SDL_VIDEODRIVER), it is the caller's choice.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
            !(asked && driver == asked)) {
            error = "no display to open a window on (only the '" + driver +
                    "' video driver started); run with --headless, or set DISPLAY";
            return false;
        }
        SDL_Rect usable{0, 0, 1280, 1024};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) Log::Warningf("No desktop size: {}", SDL_GetError());
        PixelSize size = InitialWindowSize({usable.w, usable.h});
        _window =
            SDL_CreateWindow(GetAppIdentity().name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(_window, 180, 320);
        _SetIcon();
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!_renderer) {
            Log::Warningf("No accelerated renderer ({}), drawing in software", SDL_GetError());
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!_renderer) {
            error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        SdlVideo::Attach(_window, _renderer);
        _UpdateLayout();
        // Creating the window and renderer queues hidden/shown events of its own; they are not the
        // user sending the app away, and must not reach the game as a pause before its first frame.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
        Log::Infof("Window {}x{}, screen {}x{}", size.width, size.height, Screen::width(), Screen::height());
        return true;
    }

    void Pump(std::vector<InputEvent>& input, const std::function<void(bool)>& onPause, bool& quit) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (HandleCommonEvent(e, quit)) continue;
            switch (e.type) {
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) _Button(e.button, input);
                    break;
                case SDL_MOUSEMOTION:
                    _Motion(e.motion, input);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.key.repeat) break;
                    if (auto key = KeyFromSdl(e.key.keysym.sym)) {
                        input.push_back(KeyEvent{*key, e.type == SDL_KEYDOWN});
                    }
                    break;
                case SDL_WINDOWEVENT:
                    _WindowEvent(e.window, onPause);
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    _SetAway(_windowAway, true, onPause);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    _SetAway(_windowAway, false, onPause);
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET:
                    SdlVideo::DropTextures();
                    break;
                default:
                    break;
            }
        }
    }

    bool paused() const override { return _paused; }
    void WaitWhilePaused() override { SDL_WaitEventTimeout(nullptr, 100); }

    double FrameTime() override {
        SdlVideo::BeginFrame();
        return _timer.BeginFrame(SDL_GetPerformanceCounter());
    }

    void EndFrame() override {
        if (!SdlVideo::PresentedThisFrame()) SdlVideo::PresentBackground();
        // Vsync usually holds the rate already; this covers displays above 60 Hz and no vsync.
        double spent = _timer.SinceFrameStart(SDL_GetPerformanceCounter());
        if (spent < kTargetFrameTime) SDL_Delay(static_cast<uint32_t>((kTargetFrameTime - spent) * 1000.0));
    }

  private:
    // The application's icon on the window (what a task switcher shows when the desktop
    // does not match the window to the installed entry). A missing or broken icon has been
    // logged by then, and the window goes on without one.
    void _SetIcon() {
        const Raster icon = LoadAppIcon(kIconSide);
        if (icon.empty()) return;
        SDL_Surface* surface = sdlraster::ToSurface(icon);
        if (surface == nullptr) {
            Log::Warningf("No window icon: {}", SDL_GetError());
            return;
        }
        SDL_SetWindowIcon(_window, surface);
        SDL_FreeSurface(surface);
    }

    void _UpdateLayout() {
        int dw = 0, dh = 0;
        if (SDL_GetRendererOutputSize(_renderer, &dw, &dh) != 0) SDL_GetWindowSize(_window, &dw, &dh);
        _drawable = {dw, dh};
        SDL_GetWindowSize(_window, &_windowSize.width, &_windowSize.height);
        PixelRect r = GameRect(_drawable);
        SdlVideo::SetGameRect(SDL_Rect{r.x, r.y, r.width, r.height});
        Screen::SetSize(r.width, r.height);
    }

    ScreenPoint _ToScreen(int x, int y, bool& inside) const {
        return WindowToScreen(static_cast<float>(x), static_cast<float>(y), _windowSize, _drawable, inside);
    }

    void _Button(const SDL_MouseButtonEvent& b, std::vector<InputEvent>& input) {
        bool inside = false;
        ScreenPoint p = _ToScreen(b.x, b.y, inside);
        // A press on the bars is a finger on the bezel: nothing. A release anywhere ends a press.
        if (b.type == SDL_MOUSEBUTTONDOWN && !inside) return;
        PointerPhase phase = b.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
        input.push_back(PointerEvent{phase, p});
    }

    void _Motion(const SDL_MouseMotionEvent& m, std::vector<InputEvent>& input) {
        bool inside = false;
        PointerEvent move{PointerPhase::Move, _ToScreen(m.x, m.y, inside)};
        // Several motions in a row within one frame say no more than the last one.
        if (!input.empty()) {
            auto* last = std::get_if<PointerEvent>(&input.back());
            if (last && last->phase == PointerPhase::Move) {
                *last = move;
                return;
            }
        }
        input.push_back(move);
    }

    void _WindowEvent(const SDL_WindowEvent& w, const std::function<void(bool)>& onPause) {
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                _UpdateLayout();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                _SetAway(_windowHidden, true, onPause);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_EXPOSED: {
                // The flags, not the event, say whether the window is still away: events queue up.
                uint32_t flags = SDL_GetWindowFlags(_window);
                _SetAway(_windowHidden, (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0, onPause);
                break;
            }
            default:
                break;
        }
    }

    // Pause follows "hidden or in the background"; only changes are reported, so calls pair up.
    void _SetAway(bool& flag, bool away, const std::function<void(bool)>& onPause) {
        flag = away;
        bool paused = _windowHidden || _windowAway;
        if (paused == _paused) return;
        _paused = paused;
        if (paused) {
            _timer.PauseStarted(SDL_GetPerformanceCounter());
        } else {
            _timer.PauseEnded(SDL_GetPerformanceCounter());
        }
        if (onPause) onPause(paused);
    }

    bool _video = false;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    PixelSize _windowSize;
    PixelSize _drawable;
    bool _windowHidden = false;  // minimised or hidden
    bool _windowAway = false;    // the OS sent the app to the background
    bool _paused = false;
    FrameTimer _timer{static_cast<double>(SDL_GetPerformanceFrequency())};
};

}  // namespace

std::unique_ptr<Driver> CreateWindowDriver() {
    return std::make_unique<WindowDriver>();
}

}  // namespace engine::platform
