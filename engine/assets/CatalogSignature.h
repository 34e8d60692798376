#pragma once
// Ed25519 signatures over the exact bytes of a server catalog (catalog.tsv), so a
// catalog is used only when the holder of our private key published it. Keys and
// signatures are lower-case hex: a public key is 64 digits, a signature 128.
// Thread-safe (OpenSSL's libcrypto, opened on first use, no shared state). When libcrypto cannot
// be opened, an error line says so and nothing verifies (a downloaded catalog is then not used).
#include <optional>
#include <string>
#include <string_view>

namespace engine::CatalogSignature {

// 64 lower-case hex digits.
bool IsPublicKey(std::string_view hex);
// True only when signatureHex is a valid signature of message by publicKeyHex.
bool Verify(std::string_view publicKeyHex, std::string_view message, std::string_view signatureHex);

// For the content publishing step (and tests).
struct KeyPair {
    std::string publicKey;   // hex, 64 digits
    std::string privateKey;  // hex, 64 digits: keep it secret, never in the repository
};
std::optional<KeyPair> GenerateKeyPair();
// The signature of message in hex, or "" when the key is not usable.
std::string Sign(std::string_view privateKeyHex, std::string_view message);

// The file name of the libcrypto opened on first use ("" for the usual one); tests name one that
// is not there to see what a player without it gets.
void UseLibrary(std::string fileName);

}  // namespace engine::CatalogSignature
