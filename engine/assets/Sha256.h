#pragma once
// SHA-256 (FIPS 180-4), for checking content files against the catalog.
// Small and dependency-free; fast enough for the few megabytes of content a
// phone game ships. Thread-safe as long as each Sha256 object stays on one thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
  public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();
    // Feeds more bytes; may be called any number of times before Finish.
    void Update(std::span<const uint8_t> bytes);
    void Update(std::string_view text);
    // The digest of everything fed so far. The object must not be fed afterwards.
    Digest Finish();

    // Lower-case hex digest of bytes (64 characters).
    static std::string Hex(std::span<const uint8_t> bytes);
    static std::string Hex(std::string_view text);
    static std::string ToHex(const Digest& digest);
    // True for 64 lower-case hex digits (how the catalog writes a digest).
    static bool IsHexDigest(std::string_view text);

  private:
    void _Block(const uint8_t* block);

    std::array<uint32_t, 8> _state;
    std::array<uint8_t, 64> _buffer{};
    size_t _buffered = 0;
    uint64_t _length = 0;  // bytes fed
};

}  // namespace engine
