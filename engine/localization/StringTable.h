#pragma once
// One string table: texts by key, one column per locale code.
//
// File format (content/strings/<Table>.tsv, UTF-8, a byte-order mark is skipped):
//   # comment lines and blank lines are ignored
//   key<TAB>en<TAB>ja<TAB>th<TAB>zh-CN<TAB>zh-TW<TAB>ko      (the header: "key", then locale codes)
//   Local_Day<TAB>{0}d<TAB>{0}日<TAB>...                      (one row per key)
// Cells are separated by one tab; a cell holds no tab or line break itself and
// writes them as "\t" and "\n", a backslash as "\\". Lines may end in CRLF.
// An empty cell means "no text in this language" (lookups fall back).
//
// Parsing never throws; faults are listed as issues with their line:
// a bad header, an empty or repeated key (the first row wins), a row with more
// cells than the header, an unknown escape (kept as written). A row with fewer
// cells is read with the missing ones empty, and reported too.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct StringTableIssue {
    int line = 0;  // 1-based line of the file; 0 for the file as a whole
    std::string message;
};

class StringTable {
  public:
    // Reads a table named `name` from file text. Issues are appended to *issues
    // when given. Returns nullopt only when there is no usable header.
    static std::optional<StringTable> Parse(std::string name, std::string_view text,
                                            std::vector<StringTableIssue>* issues = nullptr);

    const std::string& name() const { return _name; }
    // The locale codes of the header, in file order.
    const std::vector<std::string>& locales() const { return _locales; }
    // The keys in file order.
    const std::vector<std::string>& keys() const { return _keys; }
    bool Contains(std::string_view key) const { return _rows.find(std::string(key)) != _rows.end(); }
    // The text of key in locale: null when the key or the locale's column is absent;
    // an empty string when the cell is empty.
    const std::string* Find(std::string_view key, std::string_view locale) const;

  private:
    std::string _name;
    std::vector<std::string> _locales;
    std::vector<std::string> _keys;
    std::unordered_map<std::string, std::vector<std::string>> _rows;  // key -> one text per locale
};

}  // namespace engine
