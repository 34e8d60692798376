/*
 * Computes SHA-256 as a stream. Update cuts its input into 64-byte blocks, runs _Block on each and
 * holds the remainder in _buffer; Finish pads through Update itself, then writes _state out.
 * Between calls _buffered stays below 64, since a full buffer is hashed at once.
 */
#include "engine/assets/Sha256.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr std::array<uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must be from 1 to 31: with 0 the left shift would be by 32, which is undefined for a 32-bit
// value.
constexpr uint32_t Rotr(uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

}  // namespace

Sha256::Sha256()
    : _state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {
}

// Reads exactly 64 bytes from p, which needs no alignment because the words are put together byte
// by byte.
void Sha256::_Block(const uint8_t* p) {
    uint32_t w[64];
    // The first byte is the highest: 61 62 63 80 becomes 0x61626380 on a machine of either byte
    // order.
    for (size_t i = 0; i < 16; ++i)
        w[i] = (uint32_t(p[4 * i]) << 24) | (uint32_t(p[4 * i + 1]) << 16) | (uint32_t(p[4 * i + 2]) << 8) |
               uint32_t(p[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = _state[0], b = _state[1], c = _state[2], d = _state[3];
    uint32_t e = _state[4], f = _state[5], g = _state[6], h = _state[7];
    for (int i = 0; i < 64; ++i) {
        uint32_t s1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
        uint32_t ch = (e & f) ^ (~e & g);
        uint32_t t1 = h + s1 + ch + kRound[i] + w[i];
        uint32_t s0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
        uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        uint32_t t2 = s0 + maj;
        // Shifts from h upwards, so each value is copied before it is overwritten; e must take the
        // old d before d takes c.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    _state[0] += a;
    _state[1] += b;
    _state[2] += c;
    _state[3] += d;
    _state[4] += e;
    _state[5] += f;
    _state[6] += g;
    _state[7] += h;
}

void Sha256::Update(std::span<const uint8_t> bytes) {
    const uint8_t* p = bytes.data();
    size_t n = bytes.size();
    _length += n;
    // Completes a partial block first. With 60 bytes held and 10 arriving, 4 fill the block and
    // the other 6 start the next one.
    if (_buffered > 0) {
        size_t take = std::min(n, _buffer.size() - _buffered);
        std::memcpy(_buffer.data() + _buffered, p, take);
        _buffered += take;
        p += take;
        n -= take;
        if (_buffered < _buffer.size()) return;
        _Block(_buffer.data());
        _buffered = 0;
    }
    // Whole blocks are hashed straight from the caller's memory, without a copy.
    for (; n >= 64; p += 64, n -= 64) _Block(p);
    if (n > 0) {
        std::memcpy(_buffer.data(), p, n);
        _buffered = n;
    }
}

void Sha256::Update(std::string_view text) {
    Update(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Sha256::Digest Sha256::Finish() {
    // Taken before the padding, because the Update calls below add to _length too.
    const uint64_t bits = _length * 8;
    const uint8_t one = 0x80;
    Update(std::span<const uint8_t>(&one, 1));
    // Zeros run up to byte 56, leaving 8 for the length. After a 3-byte message and the 0x80, that
    // is 52 zeros; with 60 bytes held, 3 zeros end that block and 56 more go into another.
    const uint8_t zero = 0;
    while (_buffered != 56) Update(std::span<const uint8_t>(&zero, 1));
    uint8_t tail[8];
    for (int i = 0; i < 8; ++i) tail[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    // Brings the buffer to exactly 64 bytes, so the last block is hashed here and _state is final.
    Update(std::span<const uint8_t>(tail, 8));
    Digest out{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j) out[4 * i + j] = static_cast<uint8_t>(_state[i] >> (24 - 8 * j));
    return out;
}

std::string Sha256::ToHex(const Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (uint8_t b : digest) {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 15]);
    }
    return hex;
}

std::string Sha256::Hex(std::span<const uint8_t> bytes) {
    Sha256 h;
    h.Update(bytes);
    return ToHex(h.Finish());
}

std::string Sha256::Hex(std::string_view text) {
    Sha256 h;
    h.Update(text);
    return ToHex(h.Finish());
}

bool Sha256::IsHexDigest(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace engine
