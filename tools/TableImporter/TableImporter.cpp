/*
 * Turns the design tables from CSV files into asset files, and writes nothing unless the whole set
 * is in order. RunImporter calls LoadTables, then CheckContent if the load had no errors, then
 * WriteAssets if the error list is still empty. That one list is passed through all the steps and
 * decides the exit code. TableSet keeps the parsed source beside the typed rows, so that
 * DescribeIssue can trace a broken rule back to its line and column.
 */
#include "tools/TableImporter/TableImporter.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "game/CSV/TableAsset.h"

namespace TableImport {

namespace fs = std::filesystem;
using BasePlatform::CSV::CsvError;
using BasePlatform::CSV::CsvOptions;
using BasePlatform::CSV::CSVSerializer;
using BasePlatform::CSV::CsvSource;
using namespace Tavo::CSVData;

namespace {

constexpr CsvOptions kStrict{.strict = true};

// Reads the bytes unchanged, without newline translation. An empty file counts as read and gives
// an empty string; false means that it couldn't be opened or that reading broke off.
bool ReadText(const fs::path& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    out = text.str();
    return !file.bad();
}

template <class T>
bool LoadRows(TableSet& set, const ImportOptions& options, std::vector<T>& rows,
              std::vector<std::string>& errors) {
    std::string name(T::TableName);
    fs::path path = set.sourceDir / (name + ".csv");
    std::string text;
    if (!ReadText(path, text)) {
        errors.push_back(path.string() + ": cannot read the table");
        return false;
    }
    // The parsed source is stored in the set before the rows are built from it, because
    // DescribeIssue later needs its line numbers. A file that can't be read leaves no entry.
    CsvSource& source = set.sources[name];
    source = CSVSerializer::ParseCSVWithLines(text, ',');
    CsvError error;
    auto result = CSVSerializer::Deserialize<T>(name, source, options.updateIndex, kStrict, &error);
    if (!result) {
        errors.push_back(error.Describe(path.string()));
        return false;
    }
    rows = std::move(*result);
    return true;
}

// Like LoadRows, but for a table with one constant on each line: the name in the first column, the
// value in the second. DescribeIssue counts on the same layout.
bool LoadConstants(TableSet& set, std::vector<std::string>& errors) {
    std::string name(ConstantDatas::TableName);
    fs::path path = set.sourceDir / (name + ".csv");
    std::string text;
    if (!ReadText(path, text)) {
        errors.push_back(path.string() + ": cannot read the table");
        return false;
    }
    CsvSource& source = set.sources[name];
    source = CSVSerializer::ParseCSVWithLines(text, ',');
    CsvError error;
    auto result = CSVSerializer::DeserializeIdValue<ConstantDatas>(source, 0, 1, kStrict, &error);
    if (!result) {
        errors.push_back(error.Describe(path.string()));
        return false;
    }
    set.tables.constants = *result;
    return true;
}

// The column of a field in a header record: its exact name, else its loose key.
int ColumnOf(const BasePlatform::CSV::Record& header, const std::string& field) {
    for (size_t c = 0; c < header.size(); ++c)
        if (header[c] == field) return static_cast<int>(c);
    return -1;
}

// Writes to a temporary name beside the target and then renames it, so a write that reports
// failure leaves an existing asset as it was.
template <class H>
bool WriteOne(const H& holder, const fs::path& outDir, std::vector<std::string>& errors) {
    std::vector<uint8_t> bytes = WriteTableAsset(holder);
    fs::path target = outDir / TableAssetFileName<H>();
    fs::path temp = target;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename, so the data still buffered goes to
        // the file under its temporary name.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            errors.push_back(temp.string() + ": cannot write the table asset");
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        errors.push_back(target.string() + ": " + ec.message());
        return false;
    }
    return true;
}

// Wraps plain rows in the holder type that WriteOne expects. H can't be deduced from the
// arguments, so the caller has to name it.
template <class H, class T>
H Holder(const std::vector<T>& rows) {
    H holder;
    holder.SetData(rows);
    return holder;
}

}  // namespace

// The names double as the file names without ".csv". The list is static so that each call returns
// the same vector; LoadTables combines begin() and end() from separate calls.
const std::vector<std::string>& TableNames() {
    static const std::vector<std::string> names = {"CatData",           "CatSummonData", "CatWeightData",
                                                   "CatCollectionData", "CardData",      "CardDrawWeightData",
                                                   "EnemyData",         "DecoData",      "ConstantDatas"};
    return names;
}

// Fills out from scratch and tries every table even after one fails, so a single run shows the
// faults of all the files.
bool LoadTables(const fs::path& sourceDir, const ImportOptions& options, TableSet& out,
                std::vector<std::string>& errors) {
    out = TableSet{};
    out.sourceDir = sourceDir;
    // The caller's list may already hold errors, so success is judged by whether it grew. That is
    // also why the results of LoadRows are ignored below.
    size_t before = errors.size();
    std::error_code ec;
    // With the error code, a folder that can't be opened gives an empty loop instead of an
    // exception; ec is reported after it.
    for (const fs::directory_entry& entry : fs::directory_iterator(sourceDir, ec)) {
        if (entry.path().extension() != ".csv") continue;
        std::string stem = entry.path().stem().string();
        if (std::find(TableNames().begin(), TableNames().end(), stem) == TableNames().end())
            errors.push_back(entry.path().string() + ": not a table of the game");
    }
    if (ec) errors.push_back(sourceDir.string() + ": " + ec.message());
    ContentTables& t = out.tables;
    LoadRows(out, options, t.cats, errors);
    LoadRows(out, options, t.catSummons, errors);
    LoadRows(out, options, t.catWeights, errors);
    LoadRows(out, options, t.catCollections, errors);
    LoadRows(out, options, t.cards, errors);
    LoadRows(out, options, t.cardWeights, errors);
    LoadRows(out, options, t.enemies, errors);
    LoadRows(out, options, t.decos, errors);
    LoadConstants(out, errors);
    return errors.size() == before;
}

// Adds the file, line and column to an issue as far as they can be found. If the source is absent
// or empty, only the file and the reason are given.
std::string DescribeIssue(const TableSet& set, const ContentIssue& issue) {
    CsvError where;
    where.reason = "[" + issue.rule + "] " + issue.reason;
    auto it = set.sources.find(issue.table);
    if (it != set.sources.end() && !it->second.records.empty()) {
        const CsvSource& source = it->second;
        if (issue.table == ConstantDatas::TableName) {
            for (size_t i = 1; i < source.records.size(); ++i)
                if (!source.records[i].empty() && source.records[i][0] == issue.field) {
                    where.line = source.lines[i];
                    where.column = 2;
                }
        } else {
            // Record 0 is the header, so data row 4 is record 5, and an issue about the whole
            // table points at the header line.
            size_t record = issue.row >= 0 ? static_cast<size_t>(issue.row) + 1 : 0;
            if (record < source.records.size()) where.line = source.lines[record];
            int column = ColumnOf(source.records[0], issue.field);
            // Columns are counted from 1 in the message; a field that the header doesn't name
            // leaves the column unset.
            if (column >= 0) where.column = column + 1;
        }
    }
    return where.Describe((set.sourceDir / (issue.table + ".csv")).string());
}

bool WriteAssets(const ContentTables& t, const fs::path& outDir, std::vector<std::string>& errors) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        errors.push_back(outDir.string() + ": " + ec.message());
        return false;
    }
    bool ok = WriteOne(Holder<CatDatas>(t.cats), outDir, errors);
    // The call stands before "&& ok" so that it still runs after an earlier failure; the other way
    // round, the first failure would skip the remaining tables.
    ok = WriteOne(Holder<CatSummonDatas>(t.catSummons), outDir, errors) && ok;
    ok = WriteOne(Holder<CatWeightDatas>(t.catWeights), outDir, errors) && ok;
    ok = WriteOne(Holder<CatCollectionDatas>(t.catCollections), outDir, errors) && ok;
    ok = WriteOne(Holder<CardDatas>(t.cards), outDir, errors) && ok;
    ok = WriteOne(Holder<CardDrawWeightDatas>(t.cardWeights), outDir, errors) && ok;
    ok = WriteOne(Holder<EnemyDatas>(t.enemies), outDir, errors) && ok;
    ok = WriteOne(Holder<DecoDatas>(t.decos), outDir, errors) && ok;
    ok = WriteOne(t.constants, outDir, errors) && ok;
    return ok;
}

int RunImporter(const fs::path& sourceDir, const fs::path& outDir, const ImportOptions& options,
                std::ostream& err) {
    TableSet set;
    std::vector<std::string> errors;
    // The rules compare tables with each other, so a table that failed to load would look empty
    // and bring a flood of false issues.
    if (LoadTables(sourceDir, options, set, errors)) {
        for (const ContentIssue& issue : CheckContent(set.tables))
            errors.push_back(DescribeIssue(set, issue));
    }
    // The result can be ignored because a failed write adds to errors, which the exit code below
    // reads.
    if (errors.empty()) WriteAssets(set.tables, outDir, errors);
    for (const std::string& e : errors) err << e << "\n";
    return errors.empty() ? 0 : 1;
}

}  // namespace TableImport
