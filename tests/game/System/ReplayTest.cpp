// Exact replays: the same build, seed and script give the same save, key by key, and
// the same screenshots, byte by byte, in this process or in separate runs of the
// executable, however fast the machine runs the frames.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/scenes/GameBoot.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "game/System/LaunchOptions.h"

namespace {

namespace fs = std::filesystem;

// Every row of every table of a save, keyed "table/first column" (the save's key).
std::map<std::string, std::string> ReadSave(const fs::path& db) {
    std::map<std::string, std::string> rows;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << db << ": " << sqlite3_errmsg(handle);
        sqlite3_close(handle);
        return rows;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& table : tables) {
        std::string sql = "SELECT * FROM \"" + table + "\"";
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto text = [&](int column) {
                const unsigned char* t = sqlite3_column_text(st, column);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string("NULL");
            };
            std::string rest;
            for (int c = 1; c < sqlite3_column_count(st); ++c) rest += (c > 1 ? "|" : "") + text(c);
            rows[table + "/" + text(0)] = rest;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(handle);
    return rows;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct RunResult {
    int exitCode = -1;
    std::map<std::string, std::string> save;
    std::string screenshot;
};

class Replay : public ::testing::Test {
  protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("catcards_replay_" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
    }
    void TearDown() override {
        engine::SaveStore::Close();
        engine::SystemClock::Reset();
        LaunchOptions::seed.reset();
        fs::remove_all(_root);
    }

    // A script in a run's own folder; "SHOT" in the text names the run's screenshot.
    fs::path WriteScript(const fs::path& dir, const std::string& text) {
        std::string body = text;
        for (size_t at; (at = body.find("SHOT")) != std::string::npos;)
            body.replace(at, 4, (dir / "shot.png").string());
        fs::path path = dir / "script.txt";
        std::ofstream(path) << body;
        return path;
    }

    // The whole game run as the executable runs it, inside this process.
    RunResult RunHere(const std::string& name, const std::string& script,
                      std::vector<std::string> extra = {}) {
        fs::path dir = _root / name;
        fs::create_directories(dir);
        std::vector<std::string> args{"catcards",   "--headless", "--save-dir",
                                      dir.string(), "--script",   WriteScript(dir, script).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        argv.reserve(args.size());
        for (std::string& a : args) argv.push_back(a.data());
        std::string error;
        engine::AppOptions options = engine::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
        EXPECT_EQ(error, "");
        RunResult result;
        engine::SaveStore::Close();
        EXPECT_TRUE(engine::SaveStore::Open((dir / "save.db").string()));
        if (options.seed) LaunchOptions::seed = static_cast<uint32_t>(*options.seed);
        {
            engine::Application app;
            if (app.Open(options, error) != 0) {
                ADD_FAILURE() << error;
                return result;
            }
            Content::GameBoot game(options.step);
            engine::AppCallbacks callbacks = game.Callbacks();
            result.exitCode = app.Run(options, callbacks);
        }
        engine::SaveStore::Close();
        LaunchOptions::seed.reset();
        result.save = ReadSave(dir / "save.db");
        result.screenshot = ReadBytes(dir / "shot.png");
        return result;
    }

    // The built executable in a process of its own.
    RunResult RunProcess(const std::string& name, const std::string& script,
                         std::vector<std::string> extra = {}) {
        fs::path dir = _root / name;
        fs::create_directories(dir);
        std::string binary = std::string(CATCARDS_BINARY_DIR) + "/catcards";
        std::vector<std::string> args{binary,       "--headless", "--save-dir",
                                      dir.string(), "--script",   WriteScript(dir, script).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        RunResult result;
        result.exitCode = RunBinary(args, dir / "output.txt");
        result.save = ReadSave(dir / "save.db");
        result.screenshot = ReadBytes(dir / "shot.png");
        return result;
    }

    // Runs the program with its output in a file; the exit code, or -1 when it did not exit.
    static int RunBinary(std::vector<std::string> args, const fs::path& output) {
        pid_t pid = ::fork();
        if (pid == 0) {
            FILE* out = std::freopen(output.c_str(), "w", stderr);
            if (out) ::dup2(::fileno(stderr), STDOUT_FILENO);
            std::vector<char*> argv;
            argv.reserve(args.size() + 1);
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    fs::path _root;
};

// Into the game, a tap, a stay in the background, a screenshot; time-dependent state
// (energy, gold, the save's times) is all read from the device clock.
const char* kSession =
    "at frame 30 tap 360 640\n"
    "at frame 60 background 45.5\n"
    "at frame 70 clock +3600\n"
    "at frame 110 screenshot SHOT\n"
    "at frame 120 quit\n";

const std::vector<std::string> kSameStart{"--seed", "7", "--clock", "2026-01-01T00:00:00Z"};

}  // namespace

TEST_F(Replay, TheSameScriptGivesTheSameSaveAndScreenshotInProcessAndInSeparateProcesses) {
    RunResult first = RunHere("first", kSession, kSameStart);
    RunResult second = RunHere("second", kSession, kSameStart);
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_FALSE(first.save.empty());
    ASSERT_FALSE(first.screenshot.empty());
    EXPECT_EQ(first.save, second.save);
    EXPECT_TRUE(first.screenshot == second.screenshot) << "the screenshots differ";

    RunResult a = RunProcess("process_a", kSession, kSameStart);
    RunResult b = RunProcess("process_b", kSession, kSameStart);
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(b.exitCode, 0);
    EXPECT_EQ(a.save, b.save);
    EXPECT_TRUE(a.screenshot == b.screenshot) << "the screenshots differ";
    // The executable and the in-process run are the same program; and the in-process
    // game draws every frame where the headless executable draws only the screenshot's,
    // so neither the save nor the picture depends on the frames drawn.
    EXPECT_EQ(a.save, first.save);
    EXPECT_TRUE(a.screenshot == first.screenshot) << "the screenshots differ";
}

TEST_F(Replay, TheTutorialsPicturesAreTheSameHoweverManyFramesWereDrawnBeforeThem) {
    // The tutorial's taps with screenshots along the way: the comic, the draws and
    // their popups, the cat inventory, the shop; each was once drawn from rasters
    // cached at another scale when every frame before it had been drawn.
    std::ifstream checkedIn(fs::path(CATCARDS_SOURCE_DIR) / "tests/game/Play/TutorialPlay.script");
    std::ostringstream taps;
    taps << checkedIn.rdbuf();
    const int shots[] = {125, 695, 1055, 1155, 1405, 1445};
    std::string script = taps.str();
    for (int frame : shots)
        script +=
            "at frame " + std::to_string(frame) + " screenshot SHOTS/" + std::to_string(frame) + ".png\n";
    const std::vector<std::string> start{"--seed", "20261227", "--clock",  "2026-03-02T09:00:00",
                                         "--lang", "en",       "--frames", "1455"};
    std::map<std::string, std::string> pictures[2];
    for (int drawn = 0; drawn < 2; ++drawn) {
        const fs::path dir = _root / (drawn ? "every_frame" : "shots_only");
        fs::create_directories(dir);
        std::string body = script;
        for (size_t at; (at = body.find("SHOTS")) != std::string::npos;) body.replace(at, 5, dir.string());
        std::ofstream(dir / "script.txt") << body;
        std::vector<std::string> args{std::string(CATCARDS_BINARY_DIR) + "/catcards",
                                      "--headless",
                                      "--save-dir",
                                      dir.string(),
                                      "--script",
                                      (dir / "script.txt").string()};
        args.insert(args.end(), start.begin(), start.end());
        if (drawn) args.emplace_back("--draw-every-frame");
        ASSERT_EQ(RunBinary(args, dir / "output.txt"), 0) << ReadBytes(dir / "output.txt");
        for (int frame : shots)
            pictures[drawn][std::to_string(frame)] = ReadBytes(dir / (std::to_string(frame) + ".png"));
    }
    for (int frame : shots) {
        const std::string key = std::to_string(frame);
        ASSERT_FALSE(pictures[0][key].empty()) << "frame " << frame;
        EXPECT_TRUE(pictures[0][key] == pictures[1][key])
            << "the screenshot at frame " << frame << " differs";
    }
}

TEST_F(Replay, TheBackgroundRestartFallsOnTheExactSecond) {
    // No --clock: the run starts at the real time, and still the pause lasts exactly what the
    // script says, never the script's seconds plus the time the frames took.
    struct Case {
        const char* seconds;
        bool restarts;
    };
    const Case cases[] = {{"590", false}, {"590.001", true}, {"0", false}, {"86400", true}};
    int run = 0;
    for (const Case& c : cases) {
        engine::LogCapture log;
        RunHere("background_" + std::to_string(run++),
                std::string("at frame 10 background ") + c.seconds + "\nat frame 20 quit\n", {"--seed", "3"});
        EXPECT_EQ(log.Contains("Restarting the game"), c.restarts) << "background " << c.seconds;
    }
}

TEST_F(Replay, TheExecutableRefusesAScriptThatIsNoFile) {
    fs::path folder = _root / "folder";
    fs::create_directories(folder);
    std::string binary = std::string(CATCARDS_BINARY_DIR) + "/catcards";
    EXPECT_EQ(RunBinary({binary, "--headless", "--save-dir", (_root / "save").string(), "--script",
                         folder.string()},
                        _root / "out.txt"),
              2);
    EXPECT_NE(ReadBytes(_root / "out.txt").find("not a regular file"), std::string::npos);
}
