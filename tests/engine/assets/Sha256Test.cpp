/*
 * Checks the hash against known digests, then shows that the result does not depend on how the
 * input is split, and last which strings count as a digest.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Sha256.h"

namespace {

using engine::Sha256;

TEST(Sha256, KnownDigests) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first padded block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Sha256::Hex(c.input), c.digest) << c.input.size() << " bytes";
}

TEST(Sha256, PiecesGiveTheSameDigestAsTheWhole) {
    std::string text;
    // The cast keeps the low byte of i * 7. As 7 and 256 share no factor, 300 steps reach all 256
    // byte values, zero included.
    for (int i = 0; i < 300; ++i) text.push_back(static_cast<char>(i * 7));
    // Sizes on both sides of the 64-byte block, plus 200, which spans several blocks in one call.
    // The last piece may be shorter: 300 bytes split as 200 and 100.
    for (size_t piece : {1u, 3u, 63u, 64u, 65u, 200u}) {
        Sha256 h;
        for (size_t at = 0; at < text.size(); at += piece) h.Update(std::string_view(text).substr(at, piece));
        EXPECT_EQ(Sha256::ToHex(h.Finish()), Sha256::Hex(text)) << "pieces of " << piece;
    }
}

TEST(Sha256, HexDigestShape) {
    EXPECT_TRUE(Sha256::IsHexDigest(Sha256::Hex("x")));
    EXPECT_FALSE(Sha256::IsHexDigest(std::string(63, 'a')));
    EXPECT_FALSE(Sha256::IsHexDigest(std::string(64, 'A')));  // the catalog writes lower case
    EXPECT_FALSE(Sha256::IsHexDigest(std::string(64, 'g')));
}

}  // namespace
