/*
 * Makes Ed25519 key pairs, signs a catalog's text and checks that a signature holds for just those
 * bytes and that key. The crypto library is opened by name at run time, and UseLibrary changes
 * that name for the whole program. The second test therefore makes its keys and signature first,
 * swaps in libraries that cannot work, and ends by choosing the usual one again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/CatalogFile.h"
#include "engine/assets/CatalogSignature.h"
#include "engine/log/Log.h"

namespace {

namespace Signature = engine::CatalogSignature;

TEST(CatalogSignature, OnlyTheSignedBytesUnderTheRightKeyVerify) {
    auto keys = Signature::GenerateKeyPair();
    auto other = Signature::GenerateKeyPair();
    ASSERT_TRUE(keys && other);
    EXPECT_TRUE(Signature::IsPublicKey(keys->publicKey));
    const std::string catalog = std::string(engine::CatalogFile::kHeader) + "\nid\tcatcards\n";
    std::string sig = Signature::Sign(keys->privateKey, catalog);
    // An Ed25519 signature is 64 bytes, written as two hex digits each.
    ASSERT_EQ(sig.size(), 128u);
    EXPECT_TRUE(Signature::Verify(keys->publicKey, catalog, sig));
    EXPECT_FALSE(Signature::Verify(keys->publicKey, catalog + "x", sig)) << "changed bytes";
    EXPECT_FALSE(Signature::Verify(other->publicKey, catalog, sig)) << "another key";
    std::string flipped = sig;
    // Swapped for another valid digit, so the signature stays well formed and fails on its value,
    // not on its shape.
    flipped[0] = flipped[0] == '0' ? '1' : '0';
    EXPECT_FALSE(Signature::Verify(keys->publicKey, catalog, flipped));
    // Malformed ones: nothing, 126 digits, 130 digits, and the right length in letters that are
    // not hex.
    for (const std::string& bad : {std::string(), sig.substr(2), sig + "00", std::string(128, 'z')})
        EXPECT_FALSE(Signature::Verify(keys->publicKey, catalog, bad)) << bad;
    EXPECT_FALSE(Signature::IsPublicKey(keys->publicKey.substr(1)));
    EXPECT_EQ(Signature::Sign("not a key", catalog), "");
}

TEST(CatalogSignature, WithoutLibcryptoNothingVerifiesAndAnErrorLineSaysWhy) {
    // libcrypto is opened on the first signature: a player whose system lacks it gets a clear
    // error and no catalog that verifies, not a crash.
    auto keys = Signature::GenerateKeyPair();
    ASSERT_TRUE(keys);
    const std::string catalog = std::string(engine::CatalogFile::kHeader) + "\nid\tcatcards\n";
    const std::string sig = Signature::Sign(keys->privateKey, catalog);
    // Shows that the signature is good before the library is swapped, so the failures below come
    // from the swap.
    ASSERT_TRUE(Signature::Verify(keys->publicKey, catalog, sig));

    engine::LogCapture log;
    Signature::UseLibrary("libcatcards-no-such-crypto.so.3");
    EXPECT_FALSE(Signature::Verify(keys->publicKey, catalog, sig));
    EXPECT_FALSE(Signature::GenerateKeyPair());
    EXPECT_EQ(Signature::Sign(keys->privateKey, catalog), "");
    // Three calls failed, but the error is logged once and not at every attempt.
    EXPECT_EQ(log.Count("Catalog signatures cannot be made or checked: libcatcards-no-such-crypto.so.3 could "
                        "not be opened"),
              1)
        << "one error line, naming the library";
    // A library that opens but is not libcrypto is turned away the same way.
    Signature::UseLibrary("libz.so.1");
    EXPECT_FALSE(Signature::Verify(keys->publicKey, catalog, sig));
    EXPECT_TRUE(log.Contains("libz.so.1 lacks the Ed25519 functions"));

    // The last step has to stay: the choice of library outlasts this test.
    Signature::UseLibrary("");
    EXPECT_TRUE(Signature::Verify(keys->publicKey, catalog, sig)) << "the usual library again";
}

}  // namespace
