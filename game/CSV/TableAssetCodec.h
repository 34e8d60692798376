#pragma once
// Byte-level pieces of the table asset format: little-endian numbers, IEEE
// floats by their bits, strings as a 32-bit length and their UTF-8 bytes, and
// an FNV-1a checksum over everything before it. The reader never reads past its
// input and fails (ok() false) on the first short or malformed read.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo::CSVData {

class AssetWriter {
  public:
    void U8(uint8_t v) { _bytes.push_back(v); }
    void U16(uint16_t v) { _Put(v, 2); }
    void U32(uint32_t v) { _Put(v, 4); }
    void I16(int16_t v) { _Put(static_cast<uint16_t>(v), 2); }
    void I32(int32_t v) { _Put(static_cast<uint32_t>(v), 4); }
    void I64(int64_t v) { _Put(static_cast<uint64_t>(v), 8); }
    void F32(float v);
    void F64(double v);
    void Str(std::string_view v);
    // Appends the checksum of everything written so far; the last write of an asset.
    void Seal();

    const std::vector<uint8_t>& Bytes() const { return _bytes; }
    std::vector<uint8_t> Take() { return std::move(_bytes); }

  private:
    void _Put(uint64_t v, int count);
    std::vector<uint8_t> _bytes;
};

class AssetReader {
  public:
    explicit AssetReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    // Each read gives 0 / empty after a failure; check ok() once at the end or at branches.
    uint8_t U8();
    uint16_t U16() { return static_cast<uint16_t>(_Get(2)); }
    uint32_t U32() { return static_cast<uint32_t>(_Get(4)); }
    int16_t I16() { return static_cast<int16_t>(_Get(2)); }
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(_Get(4))); }
    int64_t I64() { return static_cast<int64_t>(_Get(8)); }
    float F32();
    double F64();
    std::string Str();
    // A count of items that each take at least one byte; fails when the rest of the input is shorter.
    uint32_t Count();

    bool ok() const { return _ok; }
    const std::string& error() const { return _error; }
    // Marks the read failed with this reason (the first reason is kept).
    void Fail(std::string reason);
    size_t Remaining() const { return _bytes.size() - _pos; }

  private:
    uint64_t _Get(int count);
    std::span<const uint8_t> _bytes;
    size_t _pos = 0;
    bool _ok = true;
    std::string _error;
};

// 32-bit FNV-1a.
uint32_t Fnv1a(std::span<const uint8_t> bytes);

// Checks the trailing checksum; on success `body` is the input without it.
bool CheckSeal(std::span<const uint8_t> bytes, std::span<const uint8_t>& body, std::string& error);

// The whole file, or false with a reason.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string& error);

}  // namespace Tavo::CSVData
