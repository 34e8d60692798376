#include <gtest/gtest.h>

#include "engine/log/Log.h"

using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CapturesNestAndSeeEveryLevel) {
    LogCapture outer;
    engine::Log::Info("one");
    {
        LogCapture inner;
        engine::Log::Errorf("{} is null", "Assets/x.prefab");
        EXPECT_EQ(inner.Lines().size(), 1u);
        EXPECT_EQ(inner.Lines()[0].level, LogLevel::Error);
    }
    auto lines = outer.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "one");
    EXPECT_EQ(lines[1].text, "Assets/x.prefab is null");
    EXPECT_EQ(outer.Count("null"), 1);
}
