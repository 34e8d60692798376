#pragma once
// Finding the built content (the asset catalog, tables, sounds, string tables)
// at run time, wherever the game was built or installed: never by a path
// compiled into the program.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The folders searched for the content of the application `appId`, in order:
// "<executable folder>/content" (a build tree, or a portable copy), then
// "<executable folder>/../share/<appId>/content" (an installed prefix).
std::vector<std::string> ContentFolderCandidates(std::string_view appId, const std::string& executableFolder);

// The first candidate folder that holds a "catalog.tsv", for the running
// executable; empty (after an error line naming the folders tried) when none does.
std::string FindContentFolder(std::string_view appId);

// The path of `file` (relative to a content folder) in the first candidate
// folder that holds it, for the running executable; empty when none does
// (nothing logged: the caller says what it was looking for).
std::string FindContentFile(std::string_view appId, std::string_view file);

}  // namespace engine
