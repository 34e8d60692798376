#pragma once
// Small file helpers for the catalog. Thread-safe (no shared state).
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ContentFiles {

// Reads the whole file; false with a reason when it cannot be read or is larger than maxBytes.
bool Read(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes, std::string& error);
// Writes path.part, then renames it over path, so a reader sees the old file or the
// whole new one, never a half-written file. Creates the folder. False with a reason.
bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace engine::ContentFiles
