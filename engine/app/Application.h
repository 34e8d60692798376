#pragma once
// The app shell: opens the window (or runs headless), feeds input, pauses and
// the replay script to the game, and runs the frame loop until quit.
//
// Each loop turn: headless, the device clock is set to start + frame × step (plus the script's
// moves so far); platform events (pause changes call `pause` at once; a pause
// releases whatever is held), the script's background/clock steps for the frame,
// Input::BeginFrame with this frame's events (platform first, then script), then
// `frame(realDt)`, then the script's screenshot/quit steps, then present. While
// paused no frame runs. At the end: a pending pause is resumed (pause(false)),
// then `quit` runs once, whatever ended the run. One Application at a time.
//
// main, in short:
//   AppOptions options = ParseOptions(argc, argv, error);   // error: print it and UsageText(), exit 2
//   Application app;
//   if (int code = app.Open(options, error)) return code;   // before the engine: Screen is set
//   ...build the engine, wire AppCallbacks to it...
//   return app.Run(options, callbacks);
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/input/Input.h"

namespace engine {

namespace platform {
class Driver;
}
class ScriptPlayer;

// What the shell drives. Empty functions are skipped (a missing screenshot fails the step).
struct AppCallbacks {
    std::function<void(double realDt)> frame;                    // one engine frame, real seconds
    std::function<void(bool paused)> pause;                      // true then false, always paired
    std::function<void()> quit;                                  // once, after the last frame
    std::function<bool(const std::string& pngPath)> screenshot;  // writes the screen; false on failure
    std::function<void()> drawNextFrame;  // before a frame the script screenshots at its end
};

class Application {
  public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Loads the script, opens the window or headless driver, sets Screen and the language override.
    // Call before building the engine so it sees the real screen size. 0 when ready, else the exit
    // code with error set: 2 for a bad script, 1 when the window cannot open. Headless, the device
    // clock becomes virtual (see SystemClock) from options.clock or now, until the Application goes.
    int Open(const AppOptions& options, std::string& error);
    // Runs frames until quit, the script's quit, or options.frames frames. Opens first if needed
    // (an open error is logged). Returns the exit code: 0, 1 when a screenshot failed, or Open's code.
    int Run(const AppOptions& options, AppCallbacks& callbacks);

    // Frames run so far by Run.
    int64_t frameCount() const { return _frame; }

    // Asks the running loop to stop after the current frame. Any thread; also before Run
    // starts (no frame runs then). Constructing an Application forgets an earlier request.
    static void Quit();
    static bool quitRequested();

    // The C library allocator's settings the game runs with: large blocks straight from the system
    // and back to it, and two heaps for all threads. Open applies them; a test that boots the game
    // without the shell applies them too, so it meets the game's memory. Best before threads start.
    static void TuneAllocator();

  private:
    void _StartClock(const AppOptions& options);
    void _Pause(bool paused, AppCallbacks& callbacks);
    void _Background(double seconds, AppCallbacks& callbacks);
    bool _AfterFrame(AppCallbacks& callbacks);

    std::unique_ptr<platform::Driver> _driver;
    std::unique_ptr<ScriptPlayer> _script;
    std::vector<InputEvent> _pending;   // platform input for the next frame
    std::vector<InputEvent> _releases;  // what a pause let go of, delivered first
    int64_t _frame = 0;
    bool _paused = false;
    bool _languageSet = false;
    bool _screenshotFailed = false;
    bool _virtualClock = false;  // headless: this run owns the fixed device clock
    double _step = 0;
};

}  // namespace engine
