/*
 * Makes and checks Ed25519 signatures through libcrypto functions that are looked up at run time.
 * Verify, Sign and GenerateKeyPair convert between hex and raw bytes, get a function table from
 * OpenCrypto, and hold OpenSSL objects in smart pointers that free them through the same table.
 * Tables are cached by library name under one mutex, which UseLibrary also takes to change the
 * name. Malformed hex, an absent library and OpenSSL errors come back as false, nullopt or an
 * empty string.
 */
#include "engine/assets/CatalogSignature.h"

#include <openssl/evp.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/assets/LoadedLibrary.h"
#include "engine/log/Log.h"

namespace engine::CatalogSignature {
namespace {

// libcrypto is opened on the first signature made or checked (a downloaded catalog's): a session
// that never downloads one does not map its pages.
struct Crypto {
    // The operand of decltype is not evaluated, so the header supplies the exact signatures
    // without the program needing these symbols at link time.
    decltype(&EVP_PKEY_new_raw_public_key) newPublicKey = nullptr;
    decltype(&EVP_PKEY_new_raw_private_key) newPrivateKey = nullptr;
    decltype(&EVP_PKEY_get_raw_public_key) getPublicKey = nullptr;
    decltype(&EVP_PKEY_get_raw_private_key) getPrivateKey = nullptr;
    decltype(&EVP_PKEY_Q_keygen) keygen = nullptr;
    decltype(&EVP_PKEY_free) freeKey = nullptr;
    decltype(&EVP_MD_CTX_new) newContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&EVP_DigestVerifyInit) verifyInit = nullptr;
    decltype(&EVP_DigestVerify) verify = nullptr;
    decltype(&EVP_DigestSignInit) signInit = nullptr;
    decltype(&EVP_DigestSign) sign = nullptr;
};

constexpr const char* kDefaultLibrary = "libcrypto.so.3";

// Guards both the library name and the cache in OpenCrypto. Being function-local, the mutex is
// built on first use, so a call made during static initialisation finds it ready.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
std::string& LibraryName() {
    static std::string name = kDefaultLibrary;
    return name;
}

// The functions of the library named now, bound once; null, with an error line logged (once a
// name), when it cannot be opened or lacks one of them.
const Crypto* OpenCrypto() {
    std::lock_guard<std::mutex> guard(Lock());
    // Entries are never erased or replaced, so the pointer handed out stays valid after the lock
    // is released, even once UseLibrary has picked another name.
    static std::map<std::string, std::unique_ptr<const Crypto>> bound;
    const std::string& name = LibraryName();
    if (auto found = bound.find(name); found != bound.end()) return found->second.get();
    std::string error;
    void* library = LoadedLibrary::Open(name, error);
    auto c = std::make_unique<Crypto>();
    using LoadedLibrary::Bind;
    if (library != nullptr &&
        !(Bind(library, "EVP_PKEY_new_raw_public_key", c->newPublicKey) &&
          Bind(library, "EVP_PKEY_new_raw_private_key", c->newPrivateKey) &&
          Bind(library, "EVP_PKEY_get_raw_public_key", c->getPublicKey) &&
          Bind(library, "EVP_PKEY_get_raw_private_key", c->getPrivateKey) &&
          Bind(library, "EVP_PKEY_Q_keygen", c->keygen) && Bind(library, "EVP_PKEY_free", c->freeKey) &&
          Bind(library, "EVP_MD_CTX_new", c->newContext) &&
          Bind(library, "EVP_MD_CTX_free", c->freeContext) &&
          Bind(library, "EVP_DigestVerifyInit", c->verifyInit) &&
          Bind(library, "EVP_DigestVerify", c->verify) && Bind(library, "EVP_DigestSignInit", c->signInit) &&
          Bind(library, "EVP_DigestSign", c->sign)))
        error = name + " lacks the Ed25519 functions";
    if (!error.empty()) {
        Log::Errorf("Catalog signatures cannot be made or checked: {}", error);
        // The null is cached as well: later calls under this name return it at the lookup above,
        // without a new attempt or a second log line.
        c.reset();
    }
    return bound.emplace(name, std::move(c)).first->second.get();
}

// Carries the table because the free function is itself a bound pointer; unique_ptr skips the call
// for a null key.
struct KeyFree {
    const Crypto* crypto;
    void operator()(EVP_PKEY* key) const { crypto->freeKey(key); }
};
struct ContextFree {
    const Crypto* crypto;
    void operator()(EVP_MD_CTX* ctx) const { crypto->freeContext(ctx); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CtxPtr = std::unique_ptr<EVP_MD_CTX, ContextFree>;

constexpr size_t kKeyBytes = 32;
constexpr size_t kSignatureBytes = 64;

// Each digit fills half a byte, high half first: "1f" gives 1 << 4 = 16, then 16 | 15 = 31.
// Upper-case digits are refused, and so is a length other than bytes * 2. After false, out may
// hold a partial result.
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

bool IsPublicKey(std::string_view hex) {
    std::vector<unsigned char> key;
    return FromHex(hex, kKeyBytes, key);
}

bool Verify(std::string_view publicKeyHex, std::string_view message, std::string_view signatureHex) {
    std::vector<unsigned char> key, signature;
    // Malformed hex is refused before OpenCrypto, so it does not cause the library to be opened.
    if (!FromHex(publicKeyHex, kKeyBytes, key) || !FromHex(signatureHex, kSignatureBytes, signature))
        return false;
    const Crypto* c = OpenCrypto();
    if (c == nullptr) return false;
    KeyPtr pkey(c->newPublicKey(EVP_PKEY_ED25519, nullptr, key.data(), key.size()), KeyFree{c});
    CtxPtr ctx(c->newContext(), ContextFree{c});
    // The digest argument is null because Ed25519 does its own hashing; OpenSSL rejects a named
    // digest here.
    if (!pkey || !ctx || c->verifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
    // Only 1 means a match: a wrong signature gives 0 and other errors may be negative, which a
    // plain boolean test would take for success.
    return c->verify(ctx.get(), signature.data(), signature.size(), Bytes(message), message.size()) == 1;
}

std::optional<KeyPair> GenerateKeyPair() {
    const Crypto* c = OpenCrypto();
    if (c == nullptr) return std::nullopt;
    KeyPtr pkey(c->keygen(nullptr, nullptr, "ED25519"), KeyFree{c});
    if (!pkey) return std::nullopt;
    unsigned char pub[kKeyBytes], priv[kKeyBytes];
    size_t pubLen = sizeof(pub), privLen = sizeof(priv);
    if (c->getPublicKey(pkey.get(), pub, &pubLen) != 1 || c->getPrivateKey(pkey.get(), priv, &privLen) != 1)
        return std::nullopt;
    return KeyPair{ToHex(pub, pubLen), ToHex(priv, privLen)};
}

std::string Sign(std::string_view privateKeyHex, std::string_view message) {
    std::vector<unsigned char> key;
    if (!FromHex(privateKeyHex, kKeyBytes, key)) return {};
    const Crypto* c = OpenCrypto();
    if (c == nullptr) return {};
    KeyPtr pkey(c->newPrivateKey(EVP_PKEY_ED25519, nullptr, key.data(), key.size()), KeyFree{c});
    CtxPtr ctx(c->newContext(), ContextFree{c});
    if (!pkey || !ctx || c->signInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return {};
    unsigned char signature[kSignatureBytes];
    // Goes in as the room available and comes back as the length used; 64 bytes become 128 hex
    // digits.
    size_t length = sizeof(signature);
    if (c->sign(ctx.get(), signature, &length, Bytes(message), message.size()) != 1) return {};
    return ToHex(signature, length);
}

// Takes effect from the next OpenCrypto call; a call already holding a table keeps using it. Going
// back to an earlier name reuses its cached outcome, including a failed one.
void UseLibrary(std::string fileName) {
    std::lock_guard<std::mutex> guard(Lock());
    LibraryName() = fileName.empty() ? kDefaultLibrary : std::move(fileName);
}

}  // namespace engine::CatalogSignature
