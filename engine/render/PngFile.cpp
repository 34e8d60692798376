/*
 * Encodes a pixel block as a PNG in memory and then writes it to disk in one go. Rows are
 * converted to RGBA, filtered against the row above and fed one by one to a single zlib stream,
 * whose output becomes one IDAT chunk between IHDR and IEND. The target file is opened only after
 * compression has succeeded, so a failure before that leaves an existing file as it was.
 */
#include "engine/render/PngFile.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {
namespace {

// PNG stores its integers high byte first: 720 is written as 00 00 02 D0.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    PutBigEndian(out, static_cast<uint32_t>(size));
    // An index rather than a pointer, because the inserts below may move the vector's memory. The
    // CRC starts here and so leaves out the length field; its size + 4 counts the type.
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(size + 4));
    PutBigEndian(out, static_cast<uint32_t>(crc));
}

// Level 1 deflates a 720 × 1280 screen several times faster than the default level; the
// file grows by a few tens of kilobytes.
constexpr int kDeflateLevel = 1;

}  // namespace

bool WritePngFile(const std::string& path, const uint32_t* argb, int width, int height, int pitchPixels,
                  std::string& error) {
    if (width <= 0 || height <= 0 || argb == nullptr) {
        error = "no pixels";
        return false;
    }
    z_stream z{};
    if (deflateInit(&z, kDeflateLevel) != Z_OK) {
        error = "the compressor did not start";
        return false;
    }
    // Four bytes a pixel plus the leading filter byte: a row 720 pixels wide takes 2881 bytes.
    const size_t rowBytes = static_cast<size_t>(width) * 4 + 1;
    // previous starts as zeros because the format treats the row above the first as zero, which
    // stores the first row unchanged.
    std::vector<uint8_t> row(rowBytes), previous(rowBytes, 0), current(rowBytes);
    // Sized for the worst case of the whole picture, so the loop needs no code to grow the output
    // or drain it.
    std::vector<uint8_t> compressed(deflateBound(&z, static_cast<uLong>(rowBytes * height)));
    z.next_out = compressed.data();
    z.avail_out = static_cast<uInt>(compressed.size());
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        const uint32_t* src = argb + static_cast<size_t>(y) * pitchPixels;
        for (int x = 0; x < width; ++x) {
            uint32_t p = src[x];
            uint8_t* c = current.data() + 1 + static_cast<size_t>(x) * 4;
            // Shifts put the bytes in R, G, B, A order on any machine: 0xFF112233 becomes 11 22 33
            // FF.
            c[0] = static_cast<uint8_t>(p >> 16), c[1] = static_cast<uint8_t>(p >> 8);
            c[2] = static_cast<uint8_t>(p), c[3] = static_cast<uint8_t>(p >> 24);
        }
        // The "Up" filter: each byte less the one above, so flat screens deflate to almost nothing.
        row[0] = 2;
        // The difference wraps modulo 256: 5 below 10 is stored as 251, and a reader gets 5 back
        // from 251 + 10.
        for (size_t i = 1; i < rowBytes; ++i) row[i] = static_cast<uint8_t>(current[i] - previous[i]);
        // Keeps the unfiltered bytes, since the next row is compared with real pixel values and
        // not with this row's differences.
        std::swap(previous, current);
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(rowBytes);
        ok = deflate(&z, Z_NO_FLUSH) == Z_OK && z.avail_in == 0;
    }
    // Anything but Z_STREAM_END means the stream is incomplete and could not be decoded in full.
    ok = ok && deflate(&z, Z_FINISH) == Z_STREAM_END;
    size_t compressedSize = compressed.size() - z.avail_out;
    deflateEnd(&z);
    if (!ok) {
        error = "the compressor failed";
        return false;
    }

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", compressed.data(), compressedSize);
    PutChunk(file, "IEND", nullptr, 0);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Closing pushes out buffered bytes, so a full disk may show up only here; the stream is
    // therefore tested after it.
    out.close();
    if (!out) {
        error = "the file could not be written";
        return false;
    }
    return true;
}

}  // namespace engine
