#pragma once
// A fast 64-bit hash of a file's bytes (the XXH64 construction: four lanes of
// multiply-rotate rounds, then an avalanche), for checking the build's own
// content as it is read: several gigabytes a second, so every load can check
// its bytes at no noticeable cost. Not a defence against tampering (that is
// SHA-256's job for downloads): it catches a damaged or half-written file.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class FileHash {
  public:
    FileHash() = delete;

    static uint64_t Of(std::span<const uint8_t> bytes);
    // 16 lower-case hex digits (how the catalog writes it).
    static std::string Hex(std::span<const uint8_t> bytes);
    // True for 16 lower-case hex digits.
    static bool IsHex(std::string_view text);
};

}  // namespace engine
