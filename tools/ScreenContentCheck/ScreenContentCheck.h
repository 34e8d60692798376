#pragma once
// The build-time check of what the screens show:
// - every key of a UILocalText in a screen template is a key of the string table
//   "Common" with a text in each of the game's languages;
// - every atlas sprite the screens name, and the picture of every row of the cat
//   and decoration tables, is a sprite of its atlas's manifest whose file exists;
// - every whole picture a screen loads exists;
// - every text a template writes into a label itself (a mark, a sign, a number)
//   draws in the label's font without a missing glyph.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Font;
}

namespace ScreenCheck {

// The text keys of each screen template, by its address. Builds every template of
// Content::UI::ScreenTemplates() on a headless engine of its own.
std::map<std::string, std::set<std::string>> CollectScreenKeys();

// A text a screen template writes into a label, with the label's font.
struct FixedText {
    std::string screen;
    std::string label;  // the label's object name
    std::string text;
    std::shared_ptr<engine::Font> font;
};

// Every non-empty label text of every screen template (built as for CollectScreenKeys).
std::vector<FixedText> CollectFixedTexts();

// Faults of texts with a character their font and its fallbacks cannot draw:
// "<screen>: the label <name> "<text>" has no glyph for U+XXXX in <font>".
std::vector<std::string> CheckFixedTexts(const std::vector<FixedText>& texts);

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
