#pragma once
// The build-time check of what the screens show:
// - every key of a UILocalText in a screen template is a key of the string table
//   "Common" with a text in each of the game's languages;
// - every atlas sprite the screens name, and the picture of every row of the cat
//   and decoration tables, is a sprite of its atlas's manifest whose file exists;
// - every whole picture a screen loads exists.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ScreenCheck {

// The text keys of each screen template, by its address. Builds every template of
// Content::UI::ScreenTemplates() on a headless engine of its own.
std::map<std::string, std::set<std::string>> CollectScreenKeys();

// Faults of keys against the string table file: "<screen>: key <k> ..." lines.
std::vector<std::string> CheckKeys(const std::map<std::string, std::set<std::string>>& keysByScreen,
                                   const std::filesystem::path& commonTsv);

// Faults of sprites {atlas, name} against the manifests "<atlas>.png.txt" of atlasDir,
// whose "file <name> <address>" lines point under contentDir ("Assets/" + path).
std::vector<std::string> CheckSprites(const std::vector<std::pair<std::string, std::string>>& sprites,
                                      const std::filesystem::path& contentDir);

// The {icon_path, icon_name} of every row of CatData.csv and DecoData.csv in tablesDir.
std::vector<std::pair<std::string, std::string>> TableSprites(const std::filesystem::path& tablesDir,
                                                              std::vector<std::string>& faults);

// Everything above for the content folder; the faults found.
std::vector<std::string> CheckAll(const std::filesystem::path& contentDir);

}  // namespace ScreenCheck
