#pragma once
// Shared records of the CSV converter: parsed texts, options and errors.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace BasePlatform::CSV {

using Record = std::vector<std::string>;
using Records = std::vector<Record>;

// Where and why a conversion failed. Lines and columns count from 1; 0 means
// the whole text (line) or the whole record (column).
struct CsvError {
    int line = 0;
    int column = 0;
    std::string columnName;
    std::string reason;

    // "file:line:column: reason", leaving out the parts that are 0.
    std::string Describe(std::string_view fileName) const;
};

// A parsed text: its records, the line on which each record starts, and the
// first construct of the text that the dialect reads but a person would not
// mean (a quote never closed, text right after a closing quote).
struct CsvSource {
    Records records;
    std::vector<int> lines;
    std::optional<CsvError> dialectError;
};

struct CsvOptions {
    // Strict conversion, for the importer: a dialect error, a column that names no field, a field
    // without a column, a record longer than the header, an empty cell for a field that is not a
    // string, and (id/value texts) a missing or unknown id all fail the conversion.
    bool strict = false;
};

// Column names of a header record mapped to their columns.
struct CsvHeader {
    std::unordered_map<std::string, int> columns;
    std::vector<std::string> names;
    int updateIndexColumn = -1;

    // The column of the exact name, or -1.
    int Find(std::string_view name) const;
};

}  // namespace BasePlatform::CSV
