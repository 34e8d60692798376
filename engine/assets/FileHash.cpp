/*
 * Computes the XXH64 hash, with seed 0, of a byte span and writes it as 16 lower-case hex digits.
 * Of consumes 32-byte blocks in four lanes, then the remainder in steps of 8, 4 and 1 bytes, and
 * finally mixes the bits. It can show that content changed but is not a cryptographic digest.
 */
#include "engine/assets/FileHash.h"

#include <bit>
#include <cstring>

#include <fmt/format.h>

namespace engine {
namespace {

// Fixed by the algorithm: changing one would make hashes already written to catalogs stop
// matching.
constexpr uint64_t kP1 = 0x9E3779B185EBCA87ULL;
constexpr uint64_t kP2 = 0xC2B2AE3D27D4EB4FULL;
constexpr uint64_t kP3 = 0x165667B19E3779F9ULL;
constexpr uint64_t kP4 = 0x85EBCA77C2B2AE63ULL;
constexpr uint64_t kP5 = 0x27D4EB2F165667C5ULL;

// r must be 1 to 63: at 0 the right shift would be by 64, which is undefined.
constexpr uint64_t Rotl(uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}

// Little-endian reads, whatever the machine.
uint64_t Read64(const uint8_t* p) {
    uint64_t v = 0;
    // p may be unaligned, where a cast and dereference would be undefined; memcpy is not.
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

uint32_t Read32(const uint8_t* p) {
    uint32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
}

constexpr uint64_t Round(uint64_t acc, uint64_t lane) {
    return Rotl(acc + lane * kP2, 31) * kP1;
}

constexpr uint64_t Merge(uint64_t acc, uint64_t lane) {
    return (acc ^ Round(0, lane)) * kP1 + kP4;
}

}  // namespace

uint64_t FileHash::Of(std::span<const uint8_t> bytes) {
    const uint8_t* p = bytes.data();
    const uint8_t* end = p + bytes.size();
    uint64_t h = 0;
    if (bytes.size() >= 32) {
        uint64_t v1 = kP1 + kP2, v2 = kP2, v3 = 0, v4 = 0 - kP1;
        // An input of 45 bytes takes one pass here and leaves 13: one 8-byte step, one 4-byte step
        // and one single byte.
        for (; end - p >= 32; p += 32) {
            v1 = Round(v1, Read64(p));
            v2 = Round(v2, Read64(p + 8));
            v3 = Round(v3, Read64(p + 16));
            v4 = Round(v4, Read64(p + 24));
        }
        h = Rotl(v1, 1) + Rotl(v2, 7) + Rotl(v3, 12) + Rotl(v4, 18);
        h = Merge(h, v1);
        h = Merge(h, v2);
        h = Merge(h, v3);
        h = Merge(h, v4);
    } else {
        h = kP5;
    }
    h += bytes.size();
    for (; end - p >= 8; p += 8) h = Rotl(h ^ Round(0, Read64(p)), 27) * kP1 + kP4;
    if (end - p >= 4) {
        h = Rotl(h ^ (static_cast<uint64_t>(Read32(p)) * kP1), 23) * kP2 + kP3;
        p += 4;
    }
    for (; p < end; ++p) h = Rotl(h ^ (*p * kP5), 11) * kP1;
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    h ^= h >> 32;
    return h;
}

std::string FileHash::Hex(std::span<const uint8_t> bytes) {
    // Zero-padded, so a small hash still has the 16 digits IsHex demands.
    return fmt::format("{:016x}", Of(bytes));
}

bool FileHash::IsHex(std::string_view text) {
    if (text.size() != 16) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace engine
