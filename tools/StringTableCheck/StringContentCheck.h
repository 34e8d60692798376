#pragma once
// The build-time check of the string tables in content/strings:
// - every table reads without a fault (header, keys, cells, escapes);
// - every table has exactly the game's six languages;
// - "Common" exists, and every text of it is there in every language;
// - the "{0}" items of a key are the same in every language, and well formed;
// - every local_name and local_desc of the design tables is a key of "Common";
// - every text draws in its language's font and in the number font (with their
//   fallbacks) without a missing glyph.
#include <filesystem>
#include <string>
#include <vector>

namespace StringCheck {

// The languages every table carries.
const std::vector<std::string>& GameLanguages();

// Every fault found, as "file:line: message" (line 0 for the file as a whole).
std::vector<std::string> CheckStrings(const std::filesystem::path& stringsDir,
                                      const std::filesystem::path& tablesDir);

}  // namespace StringCheck
