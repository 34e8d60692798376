#include "content/GameApp.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "content/GameIdentity.h"
#include "content/scenes/GameBoot.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Renderer.h"
#include "engine/save/SaveStore.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/BackendSdk.h"
#include "game/System/LaunchOptions.h"

namespace Content {

namespace {

// Logs how long each start-up stage took. Wall-clock time is right here: this
// measures the process, not the game (whose time comes from the engine's clocks).
class StageTimer {
  public:
    void Done(const char* stage) {
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - _last).count();
        engine::Log::Infof("Start-up: {} {:.1f} ms", stage, ms);
        _total += ms;
        _last = now;
    }
    double Total() const { return _total; }

  private:
    std::chrono::steady_clock::time_point _last = std::chrono::steady_clock::now();
    double _total = 0;
};

// The log file of this run, closed last.
struct LogFile {
    explicit LogFile(const std::string& folder, const std::string& name) {
        if (!engine::Log::SetFile(folder + "/" + name + ".log")) {
            engine::Log::Warningf("Cannot write the log file in {}", folder);
        }
    }
    ~LogFile() { engine::Log::SetFile(""); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
};

// The save store, closed (and fully synced) when the run ends.
struct Save {
    explicit Save(const std::string& folder) {
        if (!engine::SaveStore::Open(folder + "/save.db")) {
            engine::Log::Errorf("Cannot open the save in {}; progress will not be kept", folder);
        }
    }
    ~Save() { engine::SaveStore::Close(); }
    Save(const Save&) = delete;
    Save& operator=(const Save&) = delete;
};

// The publisher SDK's events, as JSON lines in the save folder, and the back
// end's worker, joined at the end.
struct Sdks {
    explicit Sdks(const std::string& folder) {
        engine::AnalyticsSdk::Initialize(folder + "/" + engine::AnalyticsSdk::kFileName);
    }
    ~Sdks() {
        engine::BackendSdk::Shutdown();
        engine::AnalyticsSdk::Shutdown();
    }
    Sdks(const Sdks&) = delete;
    Sdks& operator=(const Sdks&) = delete;
};

// Content updates: off unless CATCARDS_CONTENT_URL names a content server;
// downloads are kept in the save folder.
void SetUpContent(const std::string& folder) {
    engine::Assets::SetCacheFolder(folder + "/ContentCache");
    if (const char* url = std::getenv("CATCARDS_CONTENT_URL")) engine::Assets::SetContentServer(url);
    if (const char* key = std::getenv("CATCARDS_CONTENT_PUBLIC_KEY"))
        engine::Assets::SetCatalogPublicKey(key);
}

}  // namespace

int RunGame(int argc, char** argv) {
    engine::SetAppIdentity(GameIdentity());
    const std::string program = engine::GetAppIdentity().id;
    std::string error;
    engine::AppOptions options = engine::ParseOptions(argc, argv, error);
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s (see %s --help)\n", program.c_str(), error.c_str(), program.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(engine::UsageText().c_str(), stdout);
        return 0;
    }

    // A file-size limit would end the process at the first write past it; ignored, the write fails
    // as on a full disk, and the game says once that progress cannot be saved and plays on.
    std::signal(SIGXFSZ, SIG_IGN);
    StageTimer timer;
    LogFile log(options.saveDir, program);
    Save save(options.saveDir);
    timer.Done("save");
    Sdks sdks(options.saveDir);
    SetUpContent(options.saveDir);
    if (options.seed) LaunchOptions::seed = static_cast<uint32_t>(*options.seed);
    LaunchOptions::language = options.lang;
    timer.Done("services");

    engine::Application app;
    if (int code = app.Open(options, error)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return code;
    }
    timer.Done("app shell");
    // Headless runs render their sound offline unless asked for the device: opening one
    // costs start-up time and, with no sound card, fills the console with the audio library's lines.
    auto output = options.headless && !options.audioDevice ? engine::AudioSystem::Output::Offline
                                                           : engine::AudioSystem::Output::Auto;
    std::optional<GameBoot> game;
    game.emplace(options.headless ? options.step : 0.0, GameBoot::BuildCatalogPath(), output);
    // Headless, nobody sees a frame the script does not take a picture of.
    if (options.headless && !options.drawEveryFrame) game->Renderer()->drawsEveryFrame = false;
    if (options.frameStats) game->Renderer()->SetFrameStats(true);
    // Drawn back to back, the frames leave the threads making pictures ahead the time frames at
    // the step would: the run then meets the frames a shown game meets.
    if (options.headless && options.drawEveryFrame)
        game->Renderer()->aheadTimeOfFrameMs = options.step * 1000.0;
    timer.Done("game boot");
    // The first frame shows the title: its pictures and texts are made now, on a few threads,
    // rather than in that frame, where they were most of its drawing.
    if (!options.headless || options.drawEveryFrame) {
        game->MakeFirstFrameAhead();
        timer.Done("title's pictures");
    }
    engine::Log::Infof("Start-up: {:.1f} ms in all before the first frame", timer.Total());
    engine::AppCallbacks callbacks = game->Callbacks();
    const int code = app.Run(options, callbacks);
    if (const engine::FrameStats* stats = game->Renderer()->frameStats()) {
        const std::string line = stats->Summary();
        engine::Log::Info(line);
        std::printf("%s\n", line.c_str());
        if (const std::string gaps = stats->GapSummary(); !gaps.empty()) {
            engine::Log::Info(gaps);
            std::printf("%s\n", gaps.c_str());
            const std::string hitches = stats->HitchSummary();
            engine::Log::Info(hitches);
            std::printf("%s\n", hitches.c_str());
        }
        if (const std::string rasters = stats->RasterSummary(); !rasters.empty()) {
            engine::Log::Info(rasters);
            std::printf("%s\n", rasters.c_str());
        }
        const std::string slow = stats->SlowSummary();
        engine::Log::Info(slow);
        std::printf("%s\n", slow.c_str());
    }
    game.reset();  // the game goes before the shell, the SDKs, the save and the log
    return code;
}

}  // namespace Content
