// Screenshots through our PNG encoder, read back by the image decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/TempFolder.h"
#include "engine/render/FileBytes.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/PngFile.h"

namespace {

// Writes generated pixels to PNG files in a temporary folder, reads the bytes back through the
// image decoder and compares every pixel. The sizes, pitches and alpha vary by case, from one
// pixel to a whole screen. A second test checks that writing fails when the folder does not exist
// or the image has no width.
struct PngCase {
    const char* name;
    int width, height, pitch;
    bool seeThrough;  // some pixels not opaque
};

// Noise with flat runs, so both the row filter's differences and long repeats are exercised.
uint32_t PixelAt(int x, int y, bool seeThrough) {
    // Dividing x by 3 gives runs of three equal colours along a row.
    uint32_t h = static_cast<uint32_t>(x / 3) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h *= 2654435761u;
    uint32_t a = seeThrough && (x + y) % 5 == 0 ? (h >> 24) : 255u;
    return (a << 24) | (h & 0x00FFFFFFu);
}

TEST(PngFileTest, WhatIsWrittenReadsBackPixelForPixel) {
    const PngCase cases[] = {
        {"one_pixel", 1, 1, 1, false},
        {"odd_sizes_with_a_wider_pitch", 37, 23, 41, false},
        {"see_through_pixels", 64, 9, 64, true},
        {"a_screen", 720, 1280, 720, false},
    };
    TempFolder temp;
    for (const PngCase& c : cases) {
        // The columns between width and pitch keep this marker, so an encoder that ignored the
        // pitch would bring it into the picture.
        std::vector<uint32_t> px(static_cast<size_t>(c.pitch) * c.height, 0xDEADBEEFu);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                px[static_cast<size_t>(y) * c.pitch + x] = PixelAt(x, y, c.seeThrough);
        std::string path = temp.File(std::string(c.name) + ".png"), error;
        ASSERT_TRUE(engine::WritePngFile(path, px.data(), c.width, c.height, c.pitch, error))
            << c.name << error;
        std::string bytes;
        ASSERT_TRUE(engine::ReadFileBytes(path, bytes));
        engine::Raster back = engine::ImageDecoder::Decode(bytes, error);
        ASSERT_EQ(back.width, c.width) << c.name << ": " << error;
        ASSERT_EQ(back.height, c.height) << c.name;
        // Mismatches are counted and reported once, as the screen case alone has 921,600 pixels.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                wrong += back.At(x, y) != engine::Premultiply(PixelAt(x, y, c.seeThrough));
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST(PngFileTest, AFolderThatIsNotThereIsAnErrorNotAFile) {
    TempFolder temp;
    uint32_t pixel = 0xFF123456u;
    std::string error;
    EXPECT_FALSE(engine::WritePngFile(temp.File("no/such/folder/x.png"), &pixel, 1, 1, 1, error));
    EXPECT_FALSE(error.empty());
    // The folder exists this time, so the zero width alone has to make the call fail.
    EXPECT_FALSE(engine::WritePngFile(temp.File("empty.png"), &pixel, 0, 1, 1, error));
}

}  // namespace
