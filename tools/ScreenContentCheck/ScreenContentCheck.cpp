/*
 * Gathers what the screens show and compares it with the files of the content folder. CheckAll is
 * the path through it: VisitScreens builds the templates, the two collectors reduce them to plain
 * keys and labels, and the check functions turn those into fault lines. A fault does not stop the
 * run, so one run can report many, and an empty list means that none was found. Sprites named by
 * the screens and sprites named by the data tables are joined into one list before CheckSprites
 * looks them up.
 */
#include "tools/ScreenContentCheck/ScreenContentCheck.h"

#include <fmt/format.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "content/templates/ScreenTemplates.h"
#include "content/templates/UITemplates.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "game/UI/Common/UILocalText.h"
#include "tools/StringTableCheck/StringContentCheck.h"

namespace ScreenCheck {
namespace {

// std::getline drops an empty cell after a final separator, so that cell is added by hand. "a,b,"
// gives "a", "b" and "", and keeping the last one lets a row with an empty last column have its
// full count. An empty line gives no cells at all.
std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, sep)) cells.push_back(cell);
    if (!line.empty() && line.back() == sep) cells.emplace_back();
    return cells;
}

}  // namespace

namespace {

// Builds every screen template on a headless engine of its own and hands each root to visit.
void VisitScreens(const std::function<void(const std::string&, engine::GameObject&)>& visit) {
    // The engine lives only as long as this call, so visit has to copy out what it needs and must
    // not keep the GameObject it is given.
    engine::EngineConfig config;
    config.fixedStep = 1.0 / 60.0;
    // Without a catalog the templates' sounds and pictures do not load: that is
    // checked below from the files, so the loads' own lines are kept off stderr.
    engine::Log::SetStderrEnabled(false);
    engine::Engine engine(config);
    // Registered before the loop, which loads the templates by address.
    Content::UI::RegisterUITemplates();
    for (const Content::UI::ScreenTemplate& screen : Content::UI::ScreenTemplates())
        if (engine::GameObject* root = engine::Assets::LoadTemplate(screen.address))
            visit(screen.address, *root);
    // Switches the output on without looking at its earlier setting, so a caller that had it off
    // finds it on afterwards.
    engine::Log::SetStderrEnabled(true);
}

}  // namespace

std::map<std::string, std::set<std::string>> CollectScreenKeys() {
    std::map<std::string, std::set<std::string>> keys;
    VisitScreens([&](const std::string& address, engine::GameObject& root) {
        // Taking the reference creates the entry even when the template has no UILocalText; the
        // set also folds a key used by several labels into one.
        std::set<std::string>& found = keys[address];
        for (UILocalText* text : root.GetComponentsInChildren<UILocalText>(true)) found.insert(text->key);
    });
    // VisitScreens skips a template that does not load. Indexing the map here adds an empty set
    // for it, so CheckKeys reports that screen instead of passing over it.
    for (const Content::UI::ScreenTemplate& screen : Content::UI::ScreenTemplates()) keys[screen.address];
    return keys;
}

std::vector<FixedText> CollectFixedTexts() {
    // Each entry holds its own text and a shared pointer to the font, because the engine that
    // built the labels is gone when the list is returned.
    std::vector<FixedText> texts;
    VisitScreens([&](const std::string& address, engine::GameObject& root) {
        for (engine::Text* label : root.GetComponentsInChildren<engine::Text>(true))
            if (!label->text.empty())
                texts.push_back({address, label->gameObject()->name, label->text, label->font()});
    });
    return texts;
}

std::vector<std::string> CheckFixedTexts(const std::vector<FixedText>& texts) {
    std::vector<std::string> faults;
    for (const FixedText& t : texts) {
        if (!t.font) continue;
        // Laying the text out finds the characters that no glyph was found for. One fault is made
        // per label and it names just the first of them, printed with at least four hex digits,
        // such as U+2605 or U+1F431.
        std::vector<uint32_t> missing = engine::LayoutText(*t.font, t.text, {}).missingGlyphs;
        if (!missing.empty())
            faults.push_back(fmt::format("{}: the label {} \"{}\" has no glyph for U+{:04X} in {}", t.screen,
                                         t.label, t.text, missing.front(), t.font->name()));
    }
    return faults;
}

std::vector<std::string> CheckKeys(const std::map<std::string, std::set<std::string>>& keysByScreen,
                                   const std::filesystem::path& commonTsv) {
    std::vector<std::string> faults;
    std::ifstream in(commonTsv);
    if (!in) return {commonTsv.string() + ": cannot be read"};
    // The number of texts a row needs follows the game's language list, so adding a language makes
    // rows without its text fail.
    const size_t languages = StringCheck::GameLanguages().size();
    std::map<std::string, std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = Split(line, '\t');
        if (cells.empty() || cells[0] == "key") continue;
        // Stores the cells after the key, so the texts start at index 0. When a key occurs twice,
        // the later row replaces the earlier one.
        rows[cells[0]] = std::vector<std::string>(cells.begin() + 1, cells.end());
    }
    for (const auto& [screen, keys] : keysByScreen) {
        // A screen without keys is itself a fault, which is also how a template that failed to
        // load shows up.
        if (keys.empty()) faults.push_back(screen + ": the template shows no text of the string table");
        for (const std::string& key : keys) {
            auto it = rows.find(key);
            if (key.empty()) {
                faults.push_back(screen + ": a label has an empty key");
            } else if (it == rows.end()) {
                faults.push_back(screen + ": key " + key + " is not in " + commonTsv.filename().string());
            } else {
                // Empty cells do not count as texts. With three languages, a row with the texts
                // "A", "" and "C" has three cells but two filled ones, so it is a fault.
                size_t filled = 0;
                for (const std::string& text : it->second) filled += text.empty() ? 0 : 1;
                if (it->second.size() < languages || filled < languages)
                    faults.push_back(screen + ": key " + key + " lacks a text in some of the " +
                                     std::to_string(languages) + " languages");
            }
        }
    }
    return faults;
}

std::vector<std::string> CheckSprites(const std::vector<std::pair<std::string, std::string>>& sprites,
                                      const std::filesystem::path& contentDir) {
    std::vector<std::string> faults;
    std::map<std::string, std::map<std::string, std::string>> atlases;  // atlas -> sprite -> address
    // Reads a manifest at its first use and keeps it for later sprites of the same atlas. The
    // returned pointer stays valid while more atlases are added, since std::map does not move its
    // elements. A manifest that cannot be opened is not stored, so each sprite of that atlas gets
    // its own fault.
    auto atlasOf = [&](const std::string& atlas) -> const std::map<std::string, std::string>* {
        auto it = atlases.find(atlas);
        if (it != atlases.end()) return &it->second;
        // The manifest the game reads at "Atlas/<atlas>.png" is the text file "<atlas>.png.txt".
        const std::filesystem::path manifest =
            contentDir / "01BuiltInAssets" / "Atlas" / (atlas + ".png.txt");
        std::ifstream in(manifest);
        if (!in) return nullptr;
        auto& entries = atlases[atlas];
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> words = Split(line, ' ');
            // Lines of other kinds are ignored. Words are split at single spaces, so neither a
            // sprite name nor an address can contain one.
            if (words.size() >= 3 && words[0] == "file") entries[words[1]] = words[2];
        }
        return &entries;
    };
    for (const auto& [atlas, name] : sprites) {
        const auto* entries = atlasOf(atlas);
        if (!entries) {
            faults.push_back("atlas " + atlas + ": no manifest 01BuiltInAssets/Atlas/" + atlas + ".png.txt");
            continue;
        }
        auto it = entries->find(name);
        if (it == entries->end()) {
            faults.push_back("atlas " + atlas + ": no sprite " + name);
            continue;
        }
        const std::string prefix = "Assets/";
        const std::string& address = it->second;
        // The rfind at position 0 is a prefix test, and it comes first because the substr below
        // relies on it. "Assets/Cat/a.png" is looked up as Cat/a.png under contentDir; an address
        // containing ".." is refused before the disk is asked.
        if (address.rfind(prefix, 0) != 0 || address.find("..") != std::string::npos ||
            !std::filesystem::is_regular_file(contentDir / address.substr(prefix.size())))
            faults.push_back("atlas " + atlas + ": sprite " + name + " names a missing file " + address);
    }
    return faults;
}

std::vector<std::pair<std::string, std::string>> TableSprites(const std::filesystem::path& tablesDir,
                                                              std::vector<std::string>& faults) {
    std::vector<std::pair<std::string, std::string>> sprites;
    for (const char* table : {"CatData.csv", "DecoData.csv"}) {
        std::ifstream in(tablesDir / table);
        if (!in) {
            faults.push_back((tablesDir / table).string() + ": cannot be read");
            continue;
        }
        std::string header;
        std::getline(in, header);
        std::vector<std::string> columns = Split(header, ',');
        // The column count stands for "not found", as no real index can reach it. Columns are
        // found by their header names, so they may move within the table.
        size_t path = columns.size(), name = columns.size();
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i] == "icon_path") path = i;
            if (columns[i] == "icon_name") name = i;
        }
        if (path == columns.size() || name == columns.size()) {
            faults.push_back(std::string(table) + ": no icon_path and icon_name columns");
            continue;
        }
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> cells = Split(line, ',');
            // Both indexes must lie inside the row before they are used: with the columns at 2 and
            // 5, a row needs at least six cells.
            if (cells.size() > std::max(path, name)) sprites.emplace_back(cells[path], cells[name]);
        }
    }
    return sprites;
}

// Faults come out in a fixed order: string keys, fixed texts, unreadable tables, sprites, then
// whole pictures. TableSprites appends its faults to the same list while returning its sprites, so
// it must run before CheckSprites gets the joined list.
std::vector<std::string> CheckAll(const std::filesystem::path& contentDir) {
    std::vector<std::string> faults = CheckKeys(CollectScreenKeys(), contentDir / "strings" / "Common.tsv");
    for (std::string& fault : CheckFixedTexts(CollectFixedTexts())) faults.push_back(std::move(fault));
    std::vector<std::pair<std::string, std::string>> sprites = Content::UI::ScreenSprites();
    std::vector<std::pair<std::string, std::string>> rows = TableSprites(contentDir / "tables", faults);
    sprites.insert(sprites.end(), rows.begin(), rows.end());
    for (std::string& fault : CheckSprites(sprites, contentDir)) faults.push_back(std::move(fault));
    for (const std::string& address : Content::UI::ScreenPictures()) {
        const std::string prefix = "Assets/";
        if (address.rfind(prefix, 0) != 0 ||
            !std::filesystem::is_regular_file(contentDir / address.substr(prefix.size())))
            faults.push_back("picture " + address + " is missing");
    }
    return faults;
}

}  // namespace ScreenCheck
