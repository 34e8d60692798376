/*
 * Parses tab-separated text into a string table and looks texts up in it. The first line that is
 * neither blank nor a comment must be the header, which fixes the locale columns; each later row
 * is stored as a vector with one text per locale, in header order. Lookup depends on that shared
 * order: the position of a locale in the header is the index into the row. A header fault rejects
 * the whole table, while a row fault costs at most that row.
 */
#include "engine/localization/StringTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    // Yields at least one cell, even for an empty line, which is why the parser may read cells[0]
    // unchecked. Empty cells are kept: "a", two tabs and "b" give "a", "" and "b". The views point
    // into the line.
    while (true) {
        size_t tab = line.find('\t');
        cells.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return cells;
        line.remove_prefix(tab + 1);
    }
}

// "\n", "\t" and "\\" to their characters; an unknown escape stays as written.
std::string Unescape(std::string_view cell, int line, std::vector<StringTableIssue>* issues) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '\\' || i + 1 >= cell.size()) {
            if (cell[i] == '\\' && issues) issues->push_back({line, "a backslash at the end of a cell"});
            out += cell[i];
            continue;
        }
        char next = cell[i + 1];
        if (next == 'n')
            out += '\n';
        else if (next == 't')
            out += '\t';
        else if (next == '\\')
            out += '\\';
        else {
            if (issues) issues->push_back({line, fmt::format("unknown escape \"\\{}\"", next)});
            out += cell.substr(i, 2);
        }
        // Steps over the second character of the pair, so an escaped backslash followed by "n"
        // gives a backslash and an "n", not a line break.
        ++i;
    }
    return out;
}

}  // namespace

std::optional<StringTable> StringTable::Parse(std::string name, std::string_view text,
                                              std::vector<StringTableIssue>* issues) {
    auto report = [&](int line, std::string message) {
        if (issues) issues->push_back({line, std::move(message)});
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    StringTable table;
    table._name = std::move(name);
    bool haveHeader = false;
    int lineNo = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // Counted before blank and comment lines are skipped, so the reported numbers match the
        // file.
        ++lineNo;
        // Must come before the empty test, or a blank line ending in CRLF would be taken for a
        // row.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        std::vector<std::string_view> cells = SplitTabs(line);
        if (!haveHeader) {
            if (cells[0] != "key" || cells.size() < 2) {
                report(lineNo, "the header must be \"key\" followed by locale codes, separated by tabs");
                return std::nullopt;
            }
            std::unordered_set<std::string_view> seen;
            for (size_t c = 1; c < cells.size(); ++c) {
                if (cells[c].empty() || !seen.insert(cells[c]).second) {
                    report(lineNo, fmt::format("empty or repeated locale code in column {}", c + 1));
                    return std::nullopt;
                }
                table._locales.emplace_back(cells[c]);
            }
            haveHeader = true;
            continue;
        }

        size_t width = table._locales.size() + 1;
        // Dropped before its key is recorded, so a later row with the same key is still accepted.
        if (cells.size() > width) {
            report(lineNo, fmt::format("{} cells where the header has {}", cells.size(), width));
            continue;
        }
        if (cells.size() < width)
            report(lineNo, fmt::format("{} cells where the header has {}", cells.size(), width));
        // The key is taken as written; escapes are resolved in the text cells alone.
        std::string key(cells[0]);
        if (key.empty()) {
            report(lineNo, "empty key");
            continue;
        }
        if (table._rows.count(key)) {
            report(lineNo, fmt::format("repeated key \"{}\"", key));
            continue;
        }
        // Sized by the header, not by the row, so Find can index any column. With the header "key,
        // en, ja" a row of two cells fills texts[0] and leaves texts[1] empty.
        std::vector<std::string> texts(table._locales.size());
        for (size_t c = 1; c < cells.size(); ++c) texts[c - 1] = Unescape(cells[c], lineNo, issues);
        // The key is copied here before the next line moves it into the map. This list is what
        // keeps the file order, since the map has none.
        table._keys.push_back(key);
        table._rows.emplace(std::move(key), std::move(texts));
    }
    if (!haveHeader) {
        report(0, "no header line");
        return std::nullopt;
    }
    return table;
}

const std::string* StringTable::Find(std::string_view key, std::string_view locale) const {
    auto row = _rows.find(std::string(key));
    if (row == _rows.end()) return nullptr;
    auto column = std::find(_locales.begin(), _locales.end(), locale);
    if (column == _locales.end()) return nullptr;
    // In range because each stored row has one text per locale. The pointer refers to the table's
    // own string, so it must not outlive the table.
    return &row->second[static_cast<size_t>(column - _locales.begin())];
}

}  // namespace engine
