// The fast file hash the catalog keeps for the build's own files: the published
// XXH64 values (seed 0), so a catalog written on one machine checks on any
// other, and a single flipped bit anywhere in a file changes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/FileHash.h"

namespace {

using engine::FileHash;

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(FileHash, MatchesTheReferenceValues) {
    EXPECT_EQ(FileHash::Of(Bytes("")), 0xEF46DB3751D8E999ULL);
    EXPECT_EQ(FileHash::Of(Bytes("abc")), 0x44BC2CF5AD770999ULL);
    EXPECT_EQ(FileHash::Hex(Bytes("")), "ef46db3751d8e999");
    EXPECT_TRUE(FileHash::IsHex(FileHash::Hex(Bytes("abc"))));
    EXPECT_FALSE(FileHash::IsHex("EF46DB3751D8E999"));
    EXPECT_FALSE(FileHash::IsHex("ef46db3751d8e99"));
}

TEST(FileHash, EveryFlippedBitChangesIt) {
    // Lengths across the lane, word and byte steps of the hash.
    for (size_t length : {1u, 7u, 31u, 32u, 33u, 100u, 1000u}) {
        std::vector<uint8_t> bytes(length);
        for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
        const uint64_t whole = FileHash::Of(bytes);
        for (size_t i = 0; i < length; ++i)
            for (int bit = 0; bit < 8; ++bit) {
                bytes[i] ^= static_cast<uint8_t>(1u << bit);
                EXPECT_NE(FileHash::Of(bytes), whole)
                    << "length " << length << ", byte " << i << ", bit " << bit;
                bytes[i] ^= static_cast<uint8_t>(1u << bit);
            }
    }
}

}  // namespace
