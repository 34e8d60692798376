// The window's icon: a PNG or SVG file of the content folder, named by the
// application's identity, drawn through the engine's own image loading. A
// missing or broken icon costs one log line and nothing else.
#include "engine/render/AppIcon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/render/PngFile.h"
#include "tests/support/ScopedAppIdentity.h"

namespace {

// Binary mode keeps the bytes as given. The temporary stream closes at the end of the statement,
// so the file is complete before anything reads it.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(AppIcon, DrawsTheFileNearTheSizeAskedForOrSaysWhyNotInOneLine) {
    TempFolder folder;
    WriteText(folder.File("square.svg"),
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256">)"
              R"(<rect width="256" height="256" fill="#ff9648"/></svg>)");
    // Well-formed SVG, but with no width or height to scale from.
    WriteText(folder.File("unsized.svg"), R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)");
    // The name says PNG and the bytes do not, so the failure has to come from reading the
    // contents.
    WriteText(folder.File("words.png"), "not a picture");
    const std::vector<uint32_t> blue(size_t{48} * 48, 0xFF336699u);
    std::string error;
    ASSERT_TRUE(engine::WritePngFile(folder.File("square.png"), blue.data(), 48, 48, 48, error)) << error;

    const struct {
        const char* file;
        int side;
        // The size asked for is the lower bound and twice that the upper, so 128 accepts 128 to
        // 256. The 48 pixel PNG is not enlarged: asked for 64, it stays at 48.
        int minSide, maxSide;  // of the longer side; 0: no icon
        // Packed as alpha, red, green, blue: the SVG's #ff9648 is expected as 0xFFFF9648.
        uint32_t centre;       // premultiplied
    } cases[] = {
        {"square.svg", 128, 128, 256, 0xFFFF9648u},
        {"square.svg", 32, 32, 64, 0xFFFF9648u},
        {"square.png", 24, 24, 48, 0xFF336699u},
        {"square.png", 64, 48, 48, 0xFF336699u},
        {"missing.svg", 64, 0, 0, 0},
        {"unsized.svg", 64, 0, 0, 0},
        {"words.png", 64, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.file << " at " << c.side);
        // A new capture for each case, so a line logged for one file cannot count for the next.
        engine::LogCapture log;
        const engine::Raster icon = engine::LoadIcon(folder.File(c.file), c.side);
        if (c.maxSide == 0) {
            EXPECT_TRUE(icon.empty());
            ASSERT_EQ(log.lines().size(), 1u) << "one line says why";
            EXPECT_TRUE(log.Contains(c.file)) << "and names the file";
            continue;
        }
        EXPECT_TRUE(log.lines().empty());
        ASSERT_FALSE(icon.empty());
        const int longer = std::max(icon.width, icon.height);
        EXPECT_GE(longer, c.minSide);
        EXPECT_LE(longer, c.maxSide);
        // Both pictures are one opaque colour, so scaling must leave the centre exact, and
        // premultiplying by full alpha changes nothing.
        EXPECT_EQ(icon.At(icon.width / 2, icon.height / 2), c.centre);
    }
}

TEST(AppIcon, TheIdentityNamesTheIconOrNone) {
    engine::LogCapture log;
    {
        // This identity ends with the block, before the one with a missing icon is set.
        ScopedAppIdentity app(
            {.name = "Test", .id = "test", .version = {}, .about = {}, .userAgent = {}, .icon = {}});
        EXPECT_TRUE(engine::LoadAppIcon(64).empty());
        EXPECT_TRUE(log.lines().empty()) << "no icon named is no fault";
    }
    ScopedAppIdentity app({.name = "Test",
                           .id = "test",
                           .version = {},
                           .about = {},
                           .userAgent = {},
                           .icon = "no-such-icon.svg"});
    EXPECT_TRUE(engine::LoadAppIcon(64).empty());
    EXPECT_EQ(log.Count("no-such-icon.svg"), 1);
    // The capture spans both halves of the test, so this total also shows that the empty icon name
    // logged nothing.
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
