// The game's window icon is the installed desktop icon, built into its content
// where the engine looks for it: drawn whole, with nothing logged.
#include <gtest/gtest.h>

#include "content/GameIdentity.h"
#include "engine/log/Log.h"
#include "engine/render/AppIcon.h"
#include "tests/support/ScopedAppIdentity.h"

TEST(GameIcon, TheWindowIconIsInTheBuiltContent) {
    engine::LogCapture log;
    const engine::Raster icon = [] {
        ScopedAppIdentity game(Content::GameIdentity());
        return engine::LoadAppIcon(128);
    }();

    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(icon.width, icon.height);
    ASSERT_GE(icon.width, 128);
    ASSERT_LE(icon.width, 256);
    const int middle = icon.width / 2;
    EXPECT_EQ(icon.At(middle, middle) >> 24, 0xFFu) << "the cat's face is opaque";
    EXPECT_EQ(icon.At(0, 0), 0u) << "the rounded corners are clear";
}
