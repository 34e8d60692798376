#pragma once
// The design tables' CSV dialect and its converter to rows. Only the table
// importer calls it: the game reads the table assets made from its results.
//
// Dialect (ParseCSV): inside quotes, "" and \" give one quote and \n a line
// feed, any other character (separators, line breaks) is kept, and any other
// quote ends the cell (a separator right after it is skipped). Outside quotes
// a CR or LF ends the record (an empty last cell is dropped, empty lines give
// no record), the separator ends a cell, a quote starts quoting within the same
// cell, and \n stays two characters. Nothing is trimmed.
//
// Conversion: the first record is the header; a field is filled from the column
// of its exact name (see CsvCell.h for the cell rules). Failures return nullopt
// and describe themselves in *error; nothing throws.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/CSV/CsvCell.h"
#include "game/CSV/CsvTypes.h"
#include "game/CSV/FieldTraits.h"

namespace BasePlatform::CSV {

class CSVSerializer {
  public:
    static constexpr std::string_view UpdateIndexColumnName = "update_index";

    CSVSerializer() = default;

    // Rows of T from a CSV text: ParseCSV(text, ','), then CreateArray. index ≥ 0 keeps only
    // records whose "update_index" is 0 to index (when the column exists); a negative index keeps all.
    template <class T>
    static std::optional<std::vector<T>> Deserialize(std::string_view dataName, std::string_view text,
                                                     int index, const CsvOptions& options = {},
                                                     CsvError* error = nullptr);
    // The same from records already parsed; records filtered out by update_index are removed from rows.
    template <class T>
    static std::optional<std::vector<T>> Deserialize(std::string_view dataName, Records& rows, int index,
                                                     const CsvOptions& options = {},
                                                     CsvError* error = nullptr);
    // The same from a parsed source, whose lines make the errors point at the text; filtered records
    // are removed from source, so source.records[i + 1] is the record of row i afterwards.
    template <class T>
    static std::optional<std::vector<T>> Deserialize(std::string_view dataName, CsvSource& source, int index,
                                                     const CsvOptions& options = {},
                                                     CsvError* error = nullptr);

    // One T from a two-column id/value text: the first record is skipped, each later record's
    // id_col cell (trailing blanks cut) names a field and its value_col cell fills it.
    // A field without a record logs "Miss <name>" and keeps its value.
    template <class T>
    static std::optional<T> DeserializeIdValue(std::string_view text, int id_col, int value_col,
                                               const CsvOptions& options = {}, CsvError* error = nullptr);
    template <class T>
    static std::optional<T> DeserializeIdValue(const CsvSource& source, int id_col, int value_col,
                                               const CsvOptions& options = {}, CsvError* error = nullptr);

    // The records of a text in the dialect above.
    static Records ParseCSV(std::string_view text, char separator);
    // ParseCSV that also keeps each record's line and the first doubtful construct.
    static CsvSource ParseCSVWithLines(std::string_view text, char separator);

    // Records as CSV text, one line per record ending in "\n", cells joined with ','. Cells with a
    // separator, quote, CR or LF are quoted (quotes doubled), and so is an empty last cell, so that
    // ParseCSV gives the records back. Fails (false, *error) for a cell the dialect cannot carry:
    // one that needs quoting and holds a backslash before an 'n', a quote or its end.
    static bool ToCSVText(const Records& data, std::string& out, std::string* error = nullptr);
    // ToCSVText written to a new UTF-8 file (no byte-order mark) replacing any at filePath.
    static bool WriteCSV(const Records& data, const std::string& filePath, std::string* error = nullptr);

    // Every float field of a record by its name (tuning numbers seen as stats); no caller in the game.
    template <class T>
    static std::unordered_map<std::string, float> GetStatDataDic(const T& statData);

  private:
    // Header names to columns; fails on a duplicate name after logging it.
    static bool _BuildHeader(std::string_view dataName, const Record& header, int headerLine, CsvHeader& out,
                             CsvError* error);
    // Drops records whose update_index is outside 0..targetIndex.
    static bool _FilterByUpdateIndex(const CsvHeader& header, int targetIndex, Records& rows,
                                     std::vector<int>* lines, CsvError* error);
    static bool _Fail(CsvError* error, int line, int column, std::string columnName, std::string reason);

    template <class T>
    static std::optional<std::vector<T>> _CreateArray(std::string_view dataName, Records& rows,
                                                      std::vector<int>* lines, int targetIndex,
                                                      const CsvOptions& options, CsvError* error);
    template <class T>
    static bool _Create(const Record& cols, int line, const CsvHeader& header, T& out,
                        const CsvOptions& options, CsvError* error);
    template <class T>
    static bool _CheckStrictHeader(std::string_view dataName, const CsvHeader& header, int line,
                                   CsvError* error);
};

}  // namespace BasePlatform::CSV

#include "game/CSV/CSVSerializer.inl"
