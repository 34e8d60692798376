/*
 * Checks ParseOptions by giving it made-up command lines and comparing the AppOptions and error
 * text that come back. Parsing without a save folder option creates the default one, so the
 * fixture points the data home at a temporary folder and restores the environment afterwards. A
 * good command line leaves the error empty and a bad one fills it with a message. Values are tried
 * at the edges of their ranges, and both as a separate argument and after an equals sign.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "engine/app/AppIdentity.h"
#include "engine/app/AppOptions.h"

using namespace engine;

namespace {

// Points XDG_DATA_HOME at a temporary folder so the default save folder is created there.
class AppOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        _root = std::filesystem::temp_directory_path() / ("catcards_opts_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root);
        // The text is copied now because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("XDG_DATA_HOME")) _oldXdg = old;
        ::setenv("XDG_DATA_HOME", _root.c_str(), 1);
    }
    void TearDown() override {
        // A variable that was unset must go back to unset, not to empty, as later tests in this
        // process see the same environment.
        if (_oldXdg)
            ::setenv("XDG_DATA_HOME", _oldXdg->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(_root);
    }

    // Builds an argv as main would get it, with the program name first because parsing skips that
    // entry. The pointers are taken after the insert, which moves the strings, and stay valid
    // during the call because args is this function's own copy.
    AppOptions Parse(std::vector<std::string> args, std::string& error) {
        args.insert(args.begin(), "catcards");
        std::vector<char*> argv;
        argv.reserve(args.size());
        for (std::string& a : args) argv.push_back(a.data());
        return ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
    }

    std::filesystem::path _root;
    std::optional<std::string> _oldXdg;
};

}  // namespace

TEST_F(AppOptionsTest, GoodOptions) {
    std::string error;
    AppOptions o = Parse({}, error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.audioDevice);
    EXPECT_FALSE(o.frames);
    EXPECT_DOUBLE_EQ(o.step, 1.0 / 60.0);
    EXPECT_EQ(o.saveDir, (_root / engine::GetAppIdentity().id).string()) << "named after the application";
    EXPECT_TRUE(std::filesystem::is_directory(o.saveDir));  // created

    // Neither level exists yet, so the parent folder has to be created too.
    std::string dir = (_root / "a" / "b").string();
    o = Parse({"--headless", "--frames", "600", "--seed=-42", "--lang", "zh_TW.UTF-8", "--script", "s.txt",
               "--step", "0.02", "--save-dir", dir},
              error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_EQ(o.seed, -42);
    // A POSIX locale name is accepted: the encoding suffix is dropped and the underscore becomes a
    // hyphen, so zh_TW.UTF-8 gives zh-TW.
    EXPECT_EQ(o.lang, "zh-TW");
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_DOUBLE_EQ(o.step, 0.02);
    EXPECT_EQ(o.saveDir, dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir));

    // Asking for the audio device does not conflict with running headless.
    o = Parse({"--headless", "--audio-device", "--draw-every-frame", "--frame-stats"}, error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(o.audioDevice);
    EXPECT_TRUE(o.drawEveryFrame);
    EXPECT_TRUE(o.frameStats);
    // The step's whole range, and a start time for the device clock.
    o = Parse({"--step", "0.001", "--clock", "2026-01-01T00:00:00Z"}, error);
    EXPECT_EQ(error, "");
    EXPECT_DOUBLE_EQ(o.step, 0.001);
    ASSERT_TRUE(o.clock);
    EXPECT_EQ(o.clock->ToInvariantString(), "2026-01-01 00:00:00");
    // The upper end of the step's range. The time has no Z here and is accepted all the same.
    o = Parse({"--step=1", "--clock=2030-12-31T23:59:59"}, error);
    EXPECT_EQ(error, "");
    EXPECT_DOUBLE_EQ(o.step, 1.0);
    EXPECT_EQ(o.clock->ToInvariantString(), "2030-12-31 23:59:59");

    // Zero is a real count, unlike leaving the option out, which leaves frames empty.
    o = Parse({"--frames=0", "--lang=ja"}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(o.frames, 0);
    EXPECT_EQ(o.lang, "ja");
}

// Help has to return before the default save folder is made. The data home is therefore moved to a
// path that must still be absent at the end.
TEST_F(AppOptionsTest, HelpCreatesNothing) {
    ::setenv("XDG_DATA_HOME", (_root / "unused").c_str(), 1);
    std::string error;
    for (const char* flag : {"--help", "-h"}) {
        AppOptions o = Parse({flag}, error);
        EXPECT_EQ(error, "");
        EXPECT_TRUE(o.help);
    }
    EXPECT_FALSE(std::filesystem::exists(_root / "unused"));
    std::string usage = UsageText();
    // A new option needs its name added here, or its absence from the help text goes unnoticed.
    for (const char* word : {"--headless", "--audio-device", "--draw-every-frame", "--frames", "--save-dir",
                             "--seed", "--lang", "--script", "--step", "--clock", "--frame-stats"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

TEST_F(AppOptionsTest, BadOptionsGiveAnError) {
    struct Case {
        std::vector<std::string> args;
        // Only the start of the expected message, so a case may leave out the rest.
        const char* error;
    };
    // A plain file stands where the last case asks for a folder, which makes creating that folder
    // fail.
    std::string file = (_root / "file").string();
    std::filesystem::create_directories(_root);
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    // Several values sit just past a limit. 99999999999999999999 overflows 64 bits, 4.9e-324 is
    // above zero yet far below the 0.001 minimum, and 1.0000001 is just over the maximum.
    // 2026-02-30 has the right shape but names no real day.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"extra"}, "unexpected argument 'extra'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames", "1.5"}, "--frames needs a whole number"},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
        {{"--step", "0"}, "--step needs seconds"},
        {{"--step", "inf"}, "--step needs seconds"},
        {{"--step", "2"}, "--step needs seconds"},
        {{"--step", "4.9e-324"}, "--step needs seconds from 0.001 to 1"},
        {{"--step", "0.0009"}, "--step needs seconds"},
        {{"--step", "1.0000001"}, "--step needs seconds"},
        {{"--step", "-0.5"}, "--step needs seconds"},
        {{"--clock", "2026-01-01"}, "--clock needs a UTC time"},
        {{"--clock", "2026-01-01 00:00:00Z"}, "--clock needs a UTC time"},
        {{"--clock", "2026-02-30T00:00:00Z"}, "--clock needs a UTC time"},
        {{"--clock", "2026-01-01T24:00:00Z"}, "--clock needs a UTC time"},
        {{"--clock", "2026-01-01T00:00:00+09"}, "--clock needs a UTC time"},
        {{"--clock"}, "--clock needs a value"},
        {{"--lang", "C"}, "--lang needs a language code"},
        {{"--lang", ""}, "--lang needs a language code"},
        {{"--script="}, "--script needs a non-empty path"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--audio-device=on"}, "--audio-device takes no value"},
        {{"--save-dir", file}, "cannot create the save folder"},
    };
    for (const Case& c : cases) {
        // Starts empty for each case, so an earlier message cannot pass for a new one.
        std::string error;
        Parse(c.args, error);
        EXPECT_TRUE(error.starts_with(c.error)) << c.args[0] << " gave: " << error;
    }
}

TEST_F(AppOptionsTest, DefaultSaveDirFallsBackToHome) {
    ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    const char* home = std::getenv("HOME");
    // The expected path is built from HOME, so without it there is nothing to compare.
    if (!home) GTEST_SKIP() << "no HOME";
    EXPECT_EQ(DefaultSaveDir(),
              (std::filesystem::path(home) / ".local/share" / engine::GetAppIdentity().id).string());
}

// Date and time may be joined by a T or by a space. The table of bad options shows that the space
// form is refused when a Z follows.
TEST_F(AppOptionsTest, TheClockIsFixedAtAUtcTimeInEitherForm) {
    std::string error;
    AppOptions o = Parse({"--clock", "2026-03-02T09:00:00"}, error);
    EXPECT_EQ(error, "");
    ASSERT_TRUE(o.clock);
    EXPECT_EQ(o.clock->ToInvariantString(), "2026-03-02 09:00:00");
    o = Parse({"--clock=2026-03-02 09:30:15"}, error);
    EXPECT_EQ(error, "");
    ASSERT_TRUE(o.clock);
    EXPECT_EQ(o.clock->ToInvariantString(), "2026-03-02 09:30:15");
    EXPECT_FALSE(Parse({}, error).clock) << "the real clock unless asked";
    // A word, a month that does not exist, and a date without a time of day.
    for (const char* bad : {"tomorrow", "2026-13-02T09:00:00", "2026-03-02"}) {
        Parse({"--clock", bad}, error);
        EXPECT_NE(error.find("--clock needs a UTC time"), std::string::npos) << bad;
    }
}
