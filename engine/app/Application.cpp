#include "engine/app/Application.h"

#include <malloc.h>

#include <atomic>

#include "engine/app/AppInfo.h"
#include "engine/app/Driver.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"

namespace engine {
namespace {

std::atomic<bool> g_quitRequested{false};

}  // namespace

// A request from before this Application existed (a game that asked to quit with no
// loop running) belongs to no run of this one.
Application::Application() {
    g_quitRequested = false;
}

Application::~Application() {
    if (_languageSet) AppInfo::SetSystemLanguageOverride("");
    if (_virtualClock) SystemClock::Reset();
}

void Application::Quit() {
    g_quitRequested = true;
}
bool Application::quitRequested() {
    return g_quitRequested;
}

void Application::TuneAllocator() {
    // Large blocks (rasters, decoded images) come straight from the system and go
    // back to it when freed, so that memory drawn once for a screen is not kept.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Pictures are rasterised on several threads, and the C library gives a thread that finds the
    // heaps busy a heap of its own, where what is freed stays resident apart from the others': the
    // more threads meet, the more heaps hold memory. Two heaps keep about 2.5 MB less at the peak
    // of a newcomer's play, and bound what restarts can leave, for a few per cent longer in making
    // a large picture (mostly made ahead on a thread, away from the frames).
    mallopt(M_ARENA_MAX, 2);
}

int Application::Open(const AppOptions& options, std::string& error) {
    error.clear();
    if (_driver) return 0;
    TuneAllocator();
    // The script is checked before anything starts, so a typo never runs half a session.
    if (!options.scriptPath.empty()) {
        auto script = Script::Load(options.scriptPath, error);
        if (!script) return 2;
        Log::Infof("Script {}: {} steps", options.scriptPath, script->steps().size());
        _script = std::make_unique<ScriptPlayer>(std::move(*script));
    } else {
        _script = std::make_unique<ScriptPlayer>();
    }
    if (!options.lang.empty()) {
        AppInfo::SetSystemLanguageOverride(options.lang);
        _languageSet = true;
    }
    _StartClock(options);
    auto driver =
        options.headless ? platform::CreateHeadlessDriver(options.step) : platform::CreateWindowDriver();
    if (!driver->Open(error)) return 1;
    _driver = std::move(driver);
    return 0;
}

void Application::_StartClock(const AppOptions& options) {
    if (options.headless) {
        // Headless, the device clock is virtual: it runs by the step and the script only, so
        // energy, gold and the background restart do not depend on the machine's speed.
        DateTime start = options.clock ? *options.clock : SystemClock::UtcNow();
        SystemClock::SetFixed(start);
        _virtualClock = true;
        _step = options.step;
        Log::Infof("Headless clock starts at {} UTC", start.ToInvariantString());
    } else if (options.clock) {
        // A window runs on the real clock, moved once to start at the given time.
        SystemClock::Advance(options.clock->SecondsSince(SystemClock::UtcNow()));
    }
}

void Application::_Pause(bool paused, AppCallbacks& callbacks) {
    if (paused == _paused) return;
    _paused = paused;
    if (paused) {
        // Whatever was held is let go: a press across a pause is no tap. Input that came before the
        // pause belonged to a frame that will not run.
        _releases = Input::ReleaseEvents();
        _pending.clear();
    }
    if (callbacks.pause) callbacks.pause(paused);
    // A game in the background may never come back (the system ends it, the
    // battery dies): what it saved goes to the disk now, not at the next checkpoint.
    if (paused) SaveStore::Flush();
}

void Application::_Background(double seconds, AppCallbacks& callbacks) {
    _Pause(true, callbacks);
    SystemClock::Advance(seconds);
    _Pause(false, callbacks);
}

bool Application::_AfterFrame(AppCallbacks& callbacks) {
    bool quit = false;
    for (const ScriptStep* step : _script->Take(_frame, ScriptStage::AfterFrame)) {
        if (const auto* shot = std::get_if<ScriptScreenshot>(&step->action)) {
            bool ok = callbacks.screenshot && callbacks.screenshot(shot->path);
            if (!ok) {
                Log::Errorf("Script line {}: screenshot '{}' failed", step->line, shot->path);
                _screenshotFailed = true;
            }
        } else if (std::holds_alternative<ScriptQuit>(step->action)) {
            quit = true;
        }
    }
    return quit;
}

int Application::Run(const AppOptions& options, AppCallbacks& callbacks) {
    if (!_driver) {
        std::string error;
        if (int code = Open(options, error); code != 0) {
            Log::Error(error);
            return code;
        }
    }
    auto onPause = [this, &callbacks](bool paused) { _Pause(paused, callbacks); };
    bool platformQuit = false;
    // A headless replay given no frame count ends with its script, or it would run for ever.
    const bool endsWithScript = options.headless && !options.frames && !options.scriptPath.empty();
    while (!options.frames || _frame < *options.frames) {
        _driver->Pump(_pending, onPause, platformQuit);
        if (platformQuit || quitRequested()) break;
        if (_driver->paused()) {
            _pending.clear();  // nothing the game gets while in the background
            _driver->WaitWhilePaused();
            continue;
        }
        // Frame F starts at F steps of run time, computed rather than summed.
        if (_virtualClock) SystemClock::SetRunSeconds(static_cast<double>(_frame) * _step);
        for (const ScriptStep* step : _script->Take(_frame, ScriptStage::BeforeFrame)) {
            if (const auto* bg = std::get_if<ScriptBackground>(&step->action)) {
                _Background(bg->seconds, callbacks);
            } else if (const auto* clock = std::get_if<ScriptClock>(&step->action)) {
                SystemClock::Advance(clock->seconds);
            }
        }
        std::vector<InputEvent> events = std::move(_releases);
        _releases.clear();
        events.insert(events.end(), _pending.begin(), _pending.end());
        _pending.clear();
        std::vector<InputEvent> scripted = _script->TakeInput(_frame);
        events.insert(events.end(), scripted.begin(), scripted.end());
        double dt = _driver->FrameTime();
        if (callbacks.drawNextFrame && _script->ScreenshotAfter(_frame)) callbacks.drawNextFrame();
        Input::BeginFrame(events);
        if (callbacks.frame) callbacks.frame(dt);
        bool scriptQuit = _AfterFrame(callbacks);
        _driver->EndFrame();
        ++_frame;
        if (scriptQuit || quitRequested()) break;
        if (endsWithScript && _script->isFinished()) {
            Log::Infof("Script: played to its last step, in frame {}", _frame - 1);
            break;
        }
    }
    // Every pause is paired, even when the run ends in the background.
    _Pause(false, callbacks);
    if (callbacks.quit) callbacks.quit();
    if (size_t left = _script->remaining(); left > 0) {
        Log::Warningf("Script: {} steps after frame {} were not played", left, _frame - 1);
    }
    Log::Infof("Ran {} frames", _frame);
    g_quitRequested = false;
    return _screenshotFailed ? 1 : 0;
}

}  // namespace engine
