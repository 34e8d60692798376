/*
 * Reads CSV text into records, maps a header record to column numbers, drops records by update
 * index, and writes records back as text. ParseCSVWithLines walks the text once and fills records
 * and lines in step, so entry i of both describes the same record; code that removes a record has
 * to remove its line too. _FilterByUpdateIndex depends on the updateIndexColumn found by
 * _BuildHeader, so the header must be built first. Failures come back as false with an optional
 * error filled, while doubtful quoting is only noted and parsing goes on.
 */
#include "game/CSV/CSVSerializer.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>

#include "engine/log/Log.h"
#include "game/CustomDataType/InvariantNumber.h"

namespace BasePlatform::CSV {

std::string CsvError::Describe(std::string_view fileName) const {
    std::string out(fileName);
    if (line > 0) out += fmt::format(":{}", line);
    if (line > 0 && column > 0) out += fmt::format(":{}", column);
    return fmt::format("{}: {}", out, reason);
}

int CsvHeader::Find(std::string_view name) const {
    auto it = columns.find(std::string(name));
    return it == columns.end() ? -1 : it->second;
}

namespace detail {

std::optional<int64_t> RoundFloatCell(std::string_view cell, int64_t min, int64_t max) {
    std::optional<float> f = Tavo::Numeric::ParseFloat(cell);
    if (!f) return std::nullopt;
    // The default rounding mode rounds halves to the even neighbour.
    double rounded = std::nearbyint(static_cast<double>(*f));
    if (rounded < static_cast<double>(min) || rounded > static_cast<double>(max)) return std::nullopt;
    return static_cast<int64_t>(rounded);
}

std::string Quoted(std::string_view cell) {
    return fmt::format("'{}'", cell);
}

}  // namespace detail

// Drops the line numbers and dialectError, so a caller that must notice doubtful quoting needs
// ParseCSVWithLines.
Records CSVSerializer::ParseCSV(std::string_view text, char separator) {
    return ParseCSVWithLines(text, separator).records;
}

CsvSource CSVSerializer::ParseCSVWithLines(std::string_view text, char separator) {
    CsvSource out;
    bool quoted = false;
    bool fresh = true;  // nothing of the current record read yet
    int line = 1;
    int recordLine = 1;
    int quoteLine = 0;
    std::string cell;
    Record record;
    // Keeps the first doubt only. The column is the number of finished cells plus one: for "a"b
    // the cell a is already stored, so the error points at column 2.
    auto doubt = [&](int at, std::string reason) {
        if (!out.dialectError)
            out.dialectError = CsvError{at, static_cast<int>(record.size()) + 1, "", std::move(reason)};
    };
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        char next = i + 1 < n ? text[i + 1] : '\0';
        if (fresh && (quoted || (c != '\r' && c != '\n'))) {
            fresh = false;
            recordLine = line;
        }
        if (quoted) {
            // Both escapes must be tested before the lone quote below, which would otherwise end
            // the cell. The extra step of i consumes the second character.
            if ((c == '\\' && next == '"') || (c == '"' && next == '"')) {
                cell += '"';
                ++i;
            } else if (c == '\\' && next == 'n') {
                cell += '\n';
                ++i;
            } else if (c == '"') {
                record.push_back(std::move(cell));
                cell.clear();
                quoted = false;
                // The separator is skipped here because the closing quote has already stored the
                // cell; reading it again would turn "a",b into three cells with an empty one in
                // the middle.
                if (next == separator)
                    ++i;
                else if (i + 1 < n && next != '\r' && next != '\n')
                    doubt(line, "text follows a closing quote");
            } else {
                cell += c;
            }
        } else if (c == '\r' || c == '\n') {
            // An empty last cell is not stored, so "a," gives one cell and a blank line none,
            // which is why the record is tested for emptiness before it is kept.
            if (!cell.empty()) record.push_back(std::move(cell));
            cell.clear();
            if (!record.empty()) {
                out.records.push_back(std::move(record));
                out.lines.push_back(recordLine);
            }
            record.clear();
            fresh = true;
        } else if (c == separator) {
            record.push_back(std::move(cell));
            cell.clear();
        } else if (c == '"') {
            quoted = true;
            quoteLine = line;
        } else {
            cell += c;
        }
        // Counts CR LF as one break, at its LF, and a lone CR as one too. It runs for quoted
        // breaks as well, so records after a multi-line cell keep their true line.
        if (c == '\n' || (c == '\r' && next != '\n')) ++line;
    }
    // Reports the opening quote's line, since line has moved on to the end of the text by now. The
    // unfinished cell is still stored below.
    if (quoted) doubt(quoteLine, "a quote opened here is never closed");
    if (!cell.empty()) record.push_back(std::move(cell));
    if (!record.empty()) {
        out.records.push_back(std::move(record));
        out.lines.push_back(recordLine);
    }
    return out;
}

bool CSVSerializer::_Fail(CsvError* error, int line, int column, std::string columnName, std::string reason) {
    if (error) *error = CsvError{line, column, std::move(columnName), std::move(reason)};
    return false;
}

bool CSVSerializer::_BuildHeader(std::string_view dataName, const Record& header, int headerLine,
                                 CsvHeader& out, CsvError* error) {
    // Clears what a reused header held. updateIndexColumn stays -1 unless a column has exactly
    // that name, and the filter then keeps everything.
    out = CsvHeader{};
    for (size_t c = 0; c < header.size(); ++c) {
        const std::string& name = header[c];
        // The loose key: ASCII letters and digits only, lower case ("Card_Type" gives "cardtype").
        std::string key;
        for (char ch : name) {
            if (ch >= 'A' && ch <= 'Z')
                key += static_cast<char>(ch - 'A' + 'a');
            else if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'))
                key += ch;
        }
        if (out.columns.count(name)) {
            engine::Log::Errorf("{} : {} 키가 이미 존재합니다.", dataName, name);
            return _Fail(error, headerLine, static_cast<int>(c) + 1, name,
                         "the column name " + name + " appears twice");
        }
        out.columns[name] = static_cast<int>(c);
        out.columns.emplace(key, static_cast<int>(c));
        out.names.push_back(name);
        if (name == UpdateIndexColumnName) out.updateIndexColumn = static_cast<int>(c);
    }
    return true;
}

// Compacts rows in place, keeping their order. With target 3 and indexes 1, 5, 2 after the header,
// the last record moves into slot 2 and the size becomes 3. An unreadable index stops midway, when
// earlier records may already have moved, so rows should not be used after a failure.
bool CSVSerializer::_FilterByUpdateIndex(const CsvHeader& header, int targetIndex, Records& rows,
                                         std::vector<int>* lines, CsvError* error) {
    if (targetIndex < 0 || header.updateIndexColumn < 0) return true;
    size_t col = static_cast<size_t>(header.updateIndexColumn);
    // Starts at 1 because record 0 is the header and is kept.
    size_t kept = 1;
    for (size_t i = 1; i < rows.size(); ++i) {
        bool keep = true;
        // A record too short to reach the column has no index to test and is kept.
        if (rows[i].size() > col) {
            std::optional<int32_t> value = Tavo::Numeric::ParseInt32(rows[i][col]);
            if (!value)
                return _Fail(error, lines ? (*lines)[i] : static_cast<int>(i + 1), static_cast<int>(col) + 1,
                             std::string(UpdateIndexColumnName),
                             detail::Quoted(rows[i][col]) + " is not an update index");
            keep = *value >= 0 && *value <= targetIndex;
        }
        if (!keep) continue;
        if (kept != i) {
            rows[kept] = std::move(rows[i]);
            if (lines) (*lines)[kept] = (*lines)[i];
        }
        ++kept;
    }
    rows.resize(kept);
    if (lines) lines->resize(kept);
    return true;
}

bool CSVSerializer::ToCSVText(const Records& data, std::string& out, std::string* error) {
    out.clear();
    for (size_t r = 0; r < data.size(); ++r) {
        const Record& record = data[r];
        for (size_t c = 0; c < record.size(); ++c) {
            const std::string& cell = record[c];
            bool last = c + 1 == record.size();
            // An empty last cell is quoted because the parser drops a bare one: {"a", ""} written
            // as a, would read back as one cell.
            bool needsQuotes = cell.find_first_of(",\"\r\n") != std::string::npos || (last && cell.empty());
            if (c > 0) out += ',';
            if (!needsQuotes) {
                out += cell;
                continue;
            }
            // Inside quotes a backslash before 'n' or a quote is an escape, and the dialect has no
            // escape for the backslash itself: such a cell cannot be written so that it reads back.
            if (cell.find("\\n") != std::string::npos || cell.find("\\\"") != std::string::npos ||
                (!cell.empty() && cell.back() == '\\')) {
                if (error)
                    *error = "record " + std::to_string(r + 1) + ", cell " + std::to_string(c + 1) +
                             ": a backslash before 'n', a quote or the cell's end cannot be written in a "
                             "quoted cell";
                return false;
            }
            out += '"';
            for (char ch : cell) {
                if (ch == '"') out += '"';
                out += ch;
            }
            out += '"';
        }
        out += '\n';
    }
    return true;
}

// The text is built before the file is opened, so a cell that cannot be written leaves an existing
// file untouched.
bool CSVSerializer::WriteCSV(const Records& data, const std::string& filePath, std::string* error) {
    std::string text;
    if (!ToCSVText(data, text, error)) return false;
    // Binary mode keeps "\n" as a single byte on platforms that would translate it.
    std::ofstream file(filePath, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing first flushes the buffer, so the test below also catches late write errors, besides
    // a failed open.
    file.close();
    if (!file) {
        if (error) *error = "cannot write " + filePath;
        return false;
    }
    return true;
}

}  // namespace BasePlatform::CSV
