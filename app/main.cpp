// catcards: the game's executable. Everything it does is set up in GameBoot.
#include <cstdio>
#include <cstdlib>

#include "content/scenes/GameBoot.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/BackendSdk.h"
#include "engine/time/DateTime.h"
#include "game/System/LaunchOptions.h"

int main(int argc, char** argv) {
    std::string error;
    engine::AppOptions options = engine::ParseOptions(argc, argv, error);
    if (!error.empty()) {
        std::fprintf(stderr, "catcards: %s\n\n%s", error.c_str(), engine::UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(engine::UsageText().c_str(), stdout);
        return 0;
    }
    if (!engine::Log::SetFile(options.saveDir + "/catcards.log")) {
        engine::Log::Warningf("Cannot write the log file in {}", options.saveDir);
    }
    if (!engine::SaveStore::Open(options.saveDir + "/save.db")) {
        engine::Log::Errorf("Cannot open the save in {}; progress will not be kept", options.saveDir);
    }
    // The publisher SDK's events go to the save folder as JSON lines.
    engine::AnalyticsSdk::Initialize(options.saveDir + "/" + engine::AnalyticsSdk::kFileName);
    // Content updates: off unless CATCARDS_CONTENT_URL names a content server;
    // downloads are kept in the save folder.
    engine::Assets::SetCacheFolder(options.saveDir + "/ContentCache");
    if (const char* url = std::getenv("CATCARDS_CONTENT_URL")) engine::Assets::SetContentServer(url);
    if (const char* key = std::getenv("CATCARDS_CONTENT_PUBLIC_KEY"))
        engine::Assets::SetCatalogPublicKey(key);
    if (options.clock) engine::SystemClock::SetFixed(*options.clock);
    if (options.seed) LaunchOptions::seed = static_cast<uint32_t>(*options.seed);

    engine::Application app;
    if (int code = app.Open(options, error)) {
        std::fprintf(stderr, "catcards: %s\n", error.c_str());
        return code;
    }
    Content::GameBoot game(options.headless ? options.step : 0.0);
    engine::AppCallbacks callbacks = game.Callbacks();
    int code = app.Run(options, callbacks);
    engine::BackendSdk::Shutdown();
    engine::AnalyticsSdk::Shutdown();
    engine::SaveStore::Close();
    return code;
}
