/*
 * Writes and reads the primitive values of a table asset and guards them with a checksum. The
 * writer only appends; the reader moves a position forward through a borrowed span, and its
 * integer reads and string lengths go through _Get, where the bounds check and the lasting failure
 * state sit.
 */
#include "game/CSV/TableAssetCodec.h"

#include <bit>
#include <fstream>
#include <iterator>

namespace Tavo::CSVData {

void AssetWriter::_Put(uint64_t v, int count) {
    // Lowest byte first, whatever the machine's own order: 0x0102 with count 2 is stored as 02,
    // 01.
    for (int i = 0; i < count; ++i) _bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void AssetWriter::F32(float v) {
    U32(std::bit_cast<uint32_t>(v));
}
void AssetWriter::F64(double v) {
    _Put(std::bit_cast<uint64_t>(v), 8);
}

void AssetWriter::Str(std::string_view v) {
    U32(static_cast<uint32_t>(v.size()));
    _bytes.insert(_bytes.end(), v.begin(), v.end());
}

void AssetWriter::Seal() {
    // The hash is computed before U32 appends it, so it does not cover itself.
    U32(Fnv1a(_bytes));
}

void AssetReader::Fail(std::string reason) {
    if (_ok) _error = std::move(reason);
    _ok = false;
}

uint64_t AssetReader::_Get(int count) {
    if (!_ok) return 0;
    // A short read consumes nothing, and the failure it sets makes later reads return 0.
    if (Remaining() < static_cast<size_t>(count)) {
        Fail("the asset ends too early");
        return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < count; ++i)
        v |= static_cast<uint64_t>(_bytes[_pos + static_cast<size_t>(i)]) << (8 * i);
    _pos += static_cast<size_t>(count);
    return v;
}

uint8_t AssetReader::U8() {
    return static_cast<uint8_t>(_Get(1));
}
float AssetReader::F32() {
    return std::bit_cast<float>(U32());
}
double AssetReader::F64() {
    return std::bit_cast<double>(_Get(8));
}

std::string AssetReader::Str() {
    uint32_t size = U32();
    if (!_ok) return {};
    // Tested before the string is built, so a damaged length cannot cause a huge allocation.
    if (Remaining() < size) {
        Fail("the asset ends too early");
        return {};
    }
    std::string out(reinterpret_cast<const char*>(_bytes.data() + _pos), size);
    _pos += size;
    return out;
}

uint32_t AssetReader::Count() {
    uint32_t count = U32();
    if (_ok && count > Remaining()) {
        Fail("the asset ends too early");
        return 0;
    }
    return count;
}

uint32_t Fnv1a(std::span<const uint8_t> bytes) {
    uint32_t hash = 2166136261u;
    for (uint8_t b : bytes) {
        // XOR before multiply is the 1a order, and the product wraps at 32 bits; changing either
        // invalidates stored checksums.
        hash ^= b;
        hash *= 16777619u;
    }
    return hash;
}

bool CheckSeal(std::span<const uint8_t> bytes, std::span<const uint8_t>& body, std::string& error) {
    // first and last need at least four bytes; exactly four means an empty body.
    if (bytes.size() < 4) {
        error = "the asset ends too early";
        return false;
    }
    body = bytes.first(bytes.size() - 4);
    AssetReader tail(bytes.last(4));
    if (tail.U32() != Fnv1a(body)) {
        error = "the asset's checksum does not match its contents";
        return false;
    }
    return true;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    // An empty file succeeds here with no bytes, and CheckSeal refuses it later.
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

}  // namespace Tavo::CSVData
