#pragma once
// The build-time table importer: reads the nine CSV texts of a folder with the
// strict converter, checks the content rules over all of them, and writes one
// table asset per table ("<Name>.asset"). Every problem is reported as
// "file:line:column: reason"; no asset is written unless every table is sound.
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/CSV/CSVSerializer.h"
#include "tools/TableImporter/ContentRules.h"
#include "tools/TableImporter/ContentTables.h"

namespace TableImport {

// The tables with the parsed texts they came from, to place issues in the files.
struct TableSet {
    ContentTables tables;
    std::filesystem::path sourceDir;
    // Parsed source of each table by its name (what is left after the update_index filter).
    std::map<std::string, BasePlatform::CSV::CsvSource> sources;
};

struct ImportOptions {
    int updateIndex = -1;  // keep records whose update_index is 0 to this; negative keeps all
};

// The nine table names, in the order the importer handles them.
const std::vector<std::string>& TableNames();

// Reads and converts every table of sourceDir. False, with one message per problem, when a file is
// missing, is not a table of the game, or breaks the dialect or the converter's rules.
bool LoadTables(const std::filesystem::path& sourceDir, const ImportOptions& options, TableSet& out,
                std::vector<std::string>& errors);

// "file:line:column: [rule] reason" of a content issue, placed in its table's text.
std::string DescribeIssue(const TableSet& set, const ContentIssue& issue);

// Writes the nine assets into outDir (created if needed), each through a temporary file.
bool WriteAssets(const ContentTables& tables, const std::filesystem::path& outDir,
                 std::vector<std::string>& errors);

// The whole run: load, check, write. Problems go to `err`, one per line; returns the exit code (0 success).
int RunImporter(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir,
                const ImportOptions& options, std::ostream& err);

}  // namespace TableImport
