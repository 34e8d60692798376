// A raster's pixels live on the heap when small and in a block of their own when large: a block
// that grows, is copied, moved or shrunk across that size keeps every pixel, and is given back
// the way it was taken (the sanitize build checks the second).
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "engine/render/Raster.h"

namespace {

using engine::RasterPixels;

constexpr size_t kLarge = engine::kMappedPixelBytes / sizeof(uint32_t);

void Fill(RasterPixels& p, size_t from) {
    for (size_t i = from; i < p.size(); ++i) p[i] = static_cast<uint32_t>(i * 2654435761u);
}

size_t FirstWrong(const RasterPixels& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i] != static_cast<uint32_t>(i * 2654435761u)) return i;
    return p.size();
}

TEST(RasterBlocks, PixelsSurviveEveryMoveAcrossTheSizeOfAMappedBlock) {
    const struct {
        size_t first, second;
    } sizes[] = {
        {16, kLarge - 1},          // stays on the heap
        {kLarge - 1, kLarge},      // grows into a block of its own at the very size
        {100, 3 * kLarge + 7},     // grows well past it
        {4 * kLarge, kLarge / 3},  // shrinks back onto the heap
        {kLarge, 2 * kLarge + 1},  // block to larger block
    };
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.first) + " -> " + std::to_string(s.second));
        RasterPixels p(s.first);
        Fill(p, 0);
        const size_t before = p.size();
        p.resize(s.second);
        if (s.second > before) Fill(p, before);
        p.shrink_to_fit();
        EXPECT_EQ(FirstWrong(p), p.size());

        RasterPixels copy = p;
        EXPECT_EQ(FirstWrong(copy), copy.size());
        RasterPixels moved = std::move(copy);
        EXPECT_EQ(moved.size(), p.size());
        EXPECT_EQ(FirstWrong(moved), moved.size());
        moved = RasterPixels(s.first);
        Fill(moved, 0);
        EXPECT_EQ(FirstWrong(moved), moved.size());
    }
}

TEST(RasterBlocks, ALargeRasterHalvesAndChecksItsRowsAsASmallOneDoes) {
    // 256 × 256 pixels is a block of its own; its half, 128 × 128, is on the heap.
    constexpr int kSide = 256;
    std::vector<uint32_t> straight(static_cast<size_t>(kSide) * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            straight[static_cast<size_t>(y) * kSide + x] = y < kSide / 2 ? 0xFF204080u : 0x00000000u;
    const engine::Raster r = engine::Raster::FromStraight(kSide, kSide, straight.data(), kSide);
    ASSERT_GE(r.pixels.size() * sizeof(uint32_t), engine::kMappedPixelBytes);
    EXPECT_TRUE(r.RowOpaque(0));
    EXPECT_FALSE(r.RowOpaque(kSide - 1));
    const engine::Raster half = r.HalfSize();
    ASSERT_EQ(half.width, kSide / 2);
    EXPECT_EQ(half.At(3, 3), 0xFF204080u);
    EXPECT_EQ(half.At(3, kSide / 2 - 1), 0u);
    engine::Raster kept = r;
    EXPECT_TRUE(kept.pixels == r.pixels);
}

}  // namespace
