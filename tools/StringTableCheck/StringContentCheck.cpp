/*
 * Checks the string tables and the design tables that refer to them, gathering faults in one list
 * instead of stopping at the first. CheckStrings reads and parses each .tsv file in sorted order,
 * compares its languages with GameLanguages and tries its texts in the fonts. The table named
 * Common gets further checks on its texts and is then the key list against which CheckTableKeys
 * holds the .csv files. The raw text is kept beside a parsed table because LineOfKey searches it
 * to place a message.
 */
#include "tools/StringTableCheck/StringContentCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/localization/StringTable.h"
#include "engine/localization/TextFormat.h"
#include "engine/render/Fonts.h"
#include "engine/ui/TextLayout.h"
#include "game/CSV/CSVSerializer.h"

namespace StringCheck {
namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// The 1-based line of a key's row (for messages), found again in the text.
int LineOfKey(const std::string& text, const std::string& key) {
    // Returns 0 when no row starts with the key, which the messages use for the file as a whole.
    int line = 1;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view row(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
        // The tab belongs to the match, so that looking for "win" does not stop at a row for
        // "win_big".
        if (row.substr(0, key.size() + 1) == key + "\t") return line;
        if (end == std::string::npos) break;
        start = end + 1;
        ++line;
    }
    return 0;
}

void CheckCommonTexts(const engine::StringTable& table, const std::string& text, const std::string& file,
                      std::vector<std::string>& errors) {
    for (const std::string& key : table.keys()) {
        int line = LineOfKey(text, key);
        std::vector<int> english;
        // Goes through the game's languages and not the table's own, so a column the table lacks
        // is reported for every key.
        for (const std::string& lang : GameLanguages()) {
            const std::string* cell = table.Find(key, lang);
            if (!cell || cell->empty()) {
                errors.push_back(fmt::format("{}:{}: \"{}\" has no {} text", file, line, key, lang));
                continue;
            }
            std::string problem;
            std::vector<int> items = engine::PlaceholderIndices(*cell, &problem);
            if (!problem.empty())
                errors.push_back(fmt::format("{}:{}: \"{}\" ({}): {}", file, line, key, lang, problem));
            // Relies on "en" being first in GameLanguages: its items must be stored before another
            // language is compared. If the English cell is missing, the list stays empty and a
            // translation that has items is reported as well.
            if (lang == "en")
                english = items;
            else if (items != english)
                errors.push_back(
                    fmt::format("{}:{}: \"{}\" ({}) uses other items than English", file, line, key, lang));
        }
    }
}

// Every text drawn in each face it can be shown in: its language's font and the number font
// (number labels also show words); a character that neither face nor their fallbacks draw
// is a fault.
void CheckGlyphs(const engine::StringTable& table, const std::string& text, const std::string& file,
                 std::vector<std::string>& errors) {
    engine::TextLayoutSettings settings;
    // Only the missing glyphs of the layout are used, so the text needs no line breaking.
    settings.wrap = false;
    for (const std::string& key : table.keys()) {
        for (const std::string& lang : table.locales()) {
            const std::string* cell = table.Find(key, lang);
            // An empty cell draws nothing; in Common, CheckCommonTexts has already reported it.
            if (cell == nullptr || cell->empty()) continue;
            for (const auto& font : {engine::Fonts::ForLanguage(lang), engine::Fonts::Numbers()}) {
                std::vector<uint32_t> missing = engine::LayoutText(*font, *cell, settings).missingGlyphs;
                // A face that does not open is reported in place of the missing glyphs. Otherwise
                // just the first missing character is named for this text and font, so another may
                // show up once it is dealt with; 0xE9 prints as U+00E9.
                if (font->Face(settings.pixelSize) == nullptr)
                    errors.push_back(fmt::format("{}:0: cannot open the font {}", file, font->name()));
                else if (!missing.empty())
                    errors.push_back(fmt::format("{}:{}: \"{}\" ({}) has no glyph for U+{:04X} in {}", file,
                                                 LineOfKey(text, key), key, lang, missing.front(),
                                                 font->name()));
            }
        }
    }
}

// Every local_name / local_desc cell of the design tables that names no key of Common.
void CheckTableKeys(const engine::StringTable& common, const fs::path& tablesDir,
                    std::vector<std::string>& errors) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(tablesDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".csv") files.push_back(it->path());
    }
    if (ec)
        errors.push_back(
            fmt::format("{}:0: cannot list the design tables: {}", tablesDir.string(), ec.message()));
    // Directory order is unspecified; sorting keeps the messages in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string text;
        if (!ReadFile(file, text)) {
            errors.push_back(fmt::format("{}:0: cannot read", file.string()));
            continue;
        }
        auto source = BasePlatform::CSV::CSVSerializer::ParseCSVWithLines(text, ',');
        // Guards front() below, which needs at least one record.
        if (source.records.empty()) continue;
        const auto& header = source.records.front();
        // Columns are found by their header name, so they may stand anywhere in a table, and a
        // table without them passes.
        for (size_t col = 0; col < header.size(); ++col) {
            if (header[col] != "local_name" && header[col] != "local_desc") continue;
            for (size_t r = 1; r < source.records.size(); ++r) {
                const auto& record = source.records[r];
                // Short records and empty cells name no key and are passed over.
                if (col >= record.size() || record[col].empty() || common.Contains(record[col])) continue;
                // The line comes from the parser, as a record's index need not match its line in
                // the file; 0 stands in when the parser gave none.
                int line = r < source.lines.size() ? source.lines[r] : 0;
                errors.push_back(fmt::format("{}:{}: {} \"{}\" is not a key of Common", file.string(), line,
                                             header[col], record[col]));
            }
        }
    }
}

}  // namespace

const std::vector<std::string>& GameLanguages() {
    // English must stay first, because CheckCommonTexts measures the languages after it against
    // it. The list is built on the first call and the reference stays valid afterwards.
    static const std::vector<std::string> languages = {"en", "ja", "th", "zh-CN", "zh-TW", "ko"};
    return languages;
}

std::vector<std::string> CheckStrings(const fs::path& stringsDir, const fs::path& tablesDir) {
    std::vector<std::string> errors;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(stringsDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".tsv") files.push_back(it->path());
    }
    if (ec)
        errors.push_back(
            fmt::format("{}:0: cannot list the string tables: {}", stringsDir.string(), ec.message()));
    std::sort(files.begin(), files.end());

    // Tables are kept until every file is read, since the design tables can be checked only once
    // Common has been found.
    std::map<std::string, std::pair<engine::StringTable, std::string>> tables;  // name -> table, text
    for (const fs::path& path : files) {
        std::string file = path.string(), text;
        if (!ReadFile(path, text)) {
            errors.push_back(fmt::format("{}:0: cannot read", file));
            continue;
        }
        std::vector<engine::StringTableIssue> issues;
        auto table = engine::StringTable::Parse(path.stem().string(), text, &issues);
        for (const auto& issue : issues)
            errors.push_back(fmt::format("{}:{}: {}", file, issue.line, issue.message));
        // Issues are reported whether or not a table came out of the parse; without one there is
        // nothing further to check in this file.
        if (!table) continue;
        // Both lists are copies, so sorting them leaves the order of GameLanguages alone. Column
        // order in the file therefore does not matter, but a missing or an extra language does.
        std::vector<std::string> have = table->locales(), want = GameLanguages();
        std::sort(have.begin(), have.end());
        std::sort(want.begin(), want.end());
        if (have != want)
            errors.push_back(
                fmt::format("{}:0: the languages must be {}", file, fmt::join(GameLanguages(), " ")));
        if (table->name() == "Common") CheckCommonTexts(*table, text, file, errors);
        CheckGlyphs(*table, text, file, errors);
        // The name is copied out first because the table itself is moved in the next statement.
        std::string name = table->name();
        tables.emplace(std::move(name), std::make_pair(std::move(*table), std::move(text)));
    }
    auto common = tables.find("Common");
    // Without Common every key in the design tables would count as unknown, so one message is
    // given and that check is skipped.
    if (common == tables.end()) {
        errors.push_back(fmt::format("{}:0: no string table Common.tsv", stringsDir.string()));
        return errors;
    }
    CheckTableKeys(common->second.first, tablesDir, errors);
    return errors;
}

}  // namespace StringCheck
