/*
 * Checks and makes Ed25519 signatures with OpenSSL, with keys and signatures passed as lower-case
 * hex. Hex from the caller goes through FromHex, which fixes its length, so the raw buffers given
 * to OpenSSL have the expected size; results go back through ToHex. The OpenSSL objects sit in
 * unique_ptrs, so an early return frees them. Failure shows as false, an empty string or nullopt,
 * without a reason.
 */
#include "engine/assets/CatalogSignature.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace engine::CatalogSignature {
namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CtxPtr = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

constexpr size_t kKeyBytes = 32;
constexpr size_t kSignatureBytes = 64;

// Two digits fill one byte, high half first: "a3" stores 10 << 4 = 160, then ORs in 3 to give 163.
// Upper-case digits are refused. After a bad digit out is partly filled, so use it only when the
// result is true.
bool FromHex(std::string_view hex, size_t bytes, std::vector<unsigned char>& out) {
    if (hex.size() != bytes * 2) return false;
    out.assign(bytes, 0);
    for (size_t i = 0; i < hex.size(); ++i) {
        char c = hex[i];
        int v = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (v < 0) return false;
        out[i / 2] = static_cast<unsigned char>(out[i / 2] | (i % 2 == 0 ? v << 4 : v));
    }
    return true;
}

std::string ToHex(const unsigned char* bytes, size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < n; ++i) {
        hex.push_back(kDigits[bytes[i] >> 4]);
        hex.push_back(kDigits[bytes[i] & 15]);
    }
    return hex;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

// Looks at length and digits only; OpenSSL is not asked whether the bytes make a usable key.
bool IsPublicKey(std::string_view hex) {
    std::vector<unsigned char> key;
    return FromHex(hex, kKeyBytes, key);
}

bool Verify(std::string_view publicKeyHex, std::string_view message, std::string_view signatureHex) {
    std::vector<unsigned char> key, signature;
    if (!FromHex(publicKeyHex, kKeyBytes, key) || !FromHex(signatureHex, kSignatureBytes, signature))
        return false;
    KeyPtr pkey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()),
                &EVP_PKEY_free);
    CtxPtr ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest argument stays null because Ed25519 does its own hashing and OpenSSL refuses a
    // separate digest for it.
    if (!pkey || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1)
        return false;
    // Compare with 1, not with "non-zero": OpenSSL can also return negative values for errors, and
    // those must not count as a valid signature.
    return EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), Bytes(message), message.size()) ==
           1;
}

std::optional<KeyPair> GenerateKeyPair() {
    KeyPtr pkey(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free);
    if (!pkey) return std::nullopt;
    unsigned char pub[kKeyBytes], priv[kKeyBytes];
    size_t pubLen = sizeof(pub), privLen = sizeof(priv);
    if (EVP_PKEY_get_raw_public_key(pkey.get(), pub, &pubLen) != 1 ||
        EVP_PKEY_get_raw_private_key(pkey.get(), priv, &privLen) != 1)
        return std::nullopt;
    return KeyPair{ToHex(pub, pubLen), ToHex(priv, privLen)};
}

std::string Sign(std::string_view privateKeyHex, std::string_view message) {
    std::vector<unsigned char> key;
    if (!FromHex(privateKeyHex, kKeyBytes, key)) return {};
    KeyPtr pkey(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()),
                &EVP_PKEY_free);
    CtxPtr ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!pkey || !ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return {};
    unsigned char signature[kSignatureBytes];
    // Goes in as the buffer size and comes back as the number of bytes written.
    size_t length = sizeof(signature);
    if (EVP_DigestSign(ctx.get(), signature, &length, Bytes(message), message.size()) != 1) return {};
    return ToHex(signature, length);
}

}  // namespace engine::CatalogSignature
