#include <SDL.h>

#include "engine/app/Driver.h"
#include "engine/app/Screen.h"
#include "engine/log/Log.h"
#include "engine/platform/SdlEvents.h"

namespace engine::platform {
namespace {

// No display. SDL's event queue only (no video): it carries audio device changes
// and turns Ctrl-C into a quit, so a headless run still shuts down cleanly.
class HeadlessDriver final : public Driver {
  public:
    explicit HeadlessDriver(double step) : _step(step) {}
    ~HeadlessDriver() override {
        if (_events) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    bool Open(std::string&) override {
        _events = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
        if (!_events) Log::Warningf("Headless: no SDL event queue ({})", SDL_GetError());
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Log::Infof("Headless run: screen {}x{}, step {:.6f} s", Screen::width(), Screen::height(), _step);
        return true;
    }

    void Pump(std::vector<InputEvent>&, const std::function<void(bool)>&, bool& quit) override {
        if (!_events) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleCommonEvent(e, quit);
    }

    bool paused() const override { return false; }
    void WaitWhilePaused() override {}
    double FrameTime() override { return _step; }
    void EndFrame() override {}

  private:
    double _step;
    bool _events = false;
};

}  // namespace

std::unique_ptr<Driver> CreateHeadlessDriver(double step) {
    return std::make_unique<HeadlessDriver>(step);
}

}  // namespace engine::platform
