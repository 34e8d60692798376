/*
 * Looks for built content in two places derived from the executable's folder and returns the first
 * match, so a copy beside the program wins over an installed one. FindContentFolder looks for
 * catalog.tsv, FindContentFile for a file the caller names.
 */
#include "engine/assets/ContentFolder.h"

#include <filesystem>
#include <system_error>

#include "engine/app/PlatformPaths.h"
#include "engine/log/Log.h"

namespace engine {

std::vector<std::string> ContentFolderCandidates(std::string_view appId,
                                                 const std::string& executableFolder) {
    namespace fs = std::filesystem;
    const fs::path exe(executableFolder);
    // For "/opt/game/bin" and "demo" these are "/opt/game/bin/content" and
    // "/opt/game/share/demo/content".
    return {(exe / "content").string(),
            (exe.parent_path() / "share" / std::string(appId) / "content").string()};
}

namespace {

std::vector<std::string> CandidatesHere(std::string_view appId) {
    const std::string exe = platform::ExecutableFolder();
    // With "." the second candidate for "demo" becomes "share/demo/content", so both are relative
    // to the working directory.
    return ContentFolderCandidates(appId, exe.empty() ? "." : exe);
}

}  // namespace

std::string FindContentFolder(std::string_view appId) {
    std::string tried;
    for (const std::string& folder : CandidatesHere(appId)) {
        std::error_code error;
        // The error_code overload returns false for a missing folder instead of throwing, so the
        // search goes on.
        if (std::filesystem::is_regular_file(std::filesystem::path(folder) / "catalog.tsv", error)) {
            return std::filesystem::weakly_canonical(folder, error).string();
        }
        tried += (tried.empty() ? "" : ", ") + folder;
    }
    Log::Errorf("No content found (looked for catalog.tsv in {})", tried);
    return {};
}

std::string FindContentFile(std::string_view appId, std::string_view file) {
    for (const std::string& folder : CandidatesHere(appId)) {
        std::error_code error;
        const std::filesystem::path path = std::filesystem::path(folder) / std::string(file);
        if (std::filesystem::is_regular_file(path, error)) return path.string();
    }
    return {};
}

}  // namespace engine
