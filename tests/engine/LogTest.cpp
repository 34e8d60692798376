/*
 * Follows log lines to their two destinations: captures held in memory, and a file that is rotated
 * whenever it is set. Captures nest without taking lines from each other, so a line logged inside
 * the inner scope reaches both. The file target belongs to the static logger, so it outlives any
 * single call and is shared by whatever logs next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/TempFolder.h"
#include "engine/log/Log.h"

using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CapturesNestAndSeeEveryLevel) {
    LogCapture outer;
    engine::Log::Info("one");
    {
        LogCapture inner;
        engine::Log::Errorf("{} is null", "Assets/x.prefab");
        EXPECT_EQ(inner.lines().size(), 1u);
        EXPECT_EQ(inner.lines()[0].level, LogLevel::Error);
    }
    auto lines = outer.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "one");
    EXPECT_EQ(lines[1].text, "Assets/x.prefab is null");
    EXPECT_EQ(outer.Count("null"), 1);
}

TEST(Log, TheLogFileKeepsTheLastFewRunsAndNoMore) {
    TempFolder folder;
    const std::string path = folder.File("game.log");
    // A file that cannot be opened reads as empty text, so a missing rotated file fails the
    // searches that expect its run.
    auto read = [](const std::string& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (int run = 1; run <= 7; ++run) {
        // Each call stands for a new start of the game. With 3 old files kept, seven runs end as
        // game.log = 7, .1 = 6, .2 = 5 and .3 = 4; runs 1 to 3 are gone.
        ASSERT_TRUE(engine::Log::SetFile(path, 3));
        engine::Log::Infof("run {}", run);
    }
    engine::Log::SetFile("");
    EXPECT_NE(read(path).find("run 7"), std::string::npos);
    EXPECT_EQ(read(path).find("run 6"), std::string::npos) << "each run starts its own file";
    EXPECT_NE(read(path + ".1").find("run 6"), std::string::npos);
    EXPECT_NE(read(path + ".3").find("run 4"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path + ".4")) << "older runs are dropped";
}
