/*
 * Reads and writes whole binary files, reporting trouble as false plus a text in error. Filesystem
 * calls take an error_code, so a missing file or a refused folder comes back as a result, not as
 * an exception.
 */
#include "engine/assets/ContentFiles.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

namespace engine::ContentFiles {

namespace fs = std::filesystem;

bool Read(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    uint64_t size = fs::file_size(path, ec);
    if (ec) {
        error = fmt::format("cannot read {}: {}", path, ec.message());
        return false;
    }
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (size > maxBytes) {
        error = fmt::format("{} is larger than {} bytes", path, maxBytes);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot open {}", path);
        return false;
    }
    bytes.resize(size);
    // The read fails if fewer bytes arrive than file_size reported, so a file that shrank in
    // between is an error. An empty file skips the read and succeeds.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        error = fmt::format("cannot read {}", path);
        return false;
    }
    return true;
}

bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) {
        error = fmt::format("cannot create the folder of {}: {}", path, ec.message());
        return false;
    }
    // Placed next to the target because a rename cannot cross filesystems.
    std::string part = path + ".part";
    {
        // The inner block closes the stream before the rename, since Windows generally refuses to
        // rename an open file.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out ||
            !out.write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size())) ||
            !out.flush()) {
            error = fmt::format("cannot write {}", part);
            fs::remove(part, ec);
            return false;
        }
    }
    fs::rename(part, target, ec);
    if (ec) {
        // Format the message first: the remove below overwrites ec.
        error = fmt::format("cannot move {} into place: {}", part, ec.message());
        fs::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace engine::ContentFiles
