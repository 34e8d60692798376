/*
 * Frees path for a new run by shifting older files up one number, ignoring errors such as missing
 * files.
 */
#include "engine/log/RunFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

void KeepRunFiles(const std::string& path, int keepRuns) {
    std::error_code ignored;
    const int keep = std::max(keepRuns, 0);
    std::filesystem::remove(path + "." + std::to_string(keep), ignored);
    // Highest number first, so nothing still needed is overwritten: with keep 3, .2 becomes .3,
    // then .1 becomes .2.
    for (int i = keep - 1; i >= 1; --i) {
        std::filesystem::rename(path + "." + std::to_string(i), path + "." + std::to_string(i + 1), ignored);
    }
    if (keep > 0) {
        std::filesystem::rename(path, path + ".1", ignored);
    } else {
        std::filesystem::remove(path, ignored);
    }
}

}  // namespace engine
