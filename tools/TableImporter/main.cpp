// table_importer --source <folder of CSV tables> --out <folder of table assets> [--update-index N]
#include <iostream>
#include <optional>
#include <string>

#include "game/CustomDataType/InvariantNumber.h"
#include "tools/TableImporter/TableImporter.h"

// Exits with 2 on a bad command line, before any table is read; otherwise the importer's own
// result is the exit code.
int main(int argc, char** argv) {
    std::string source, out;
    TableImport::ImportOptions options;
    // The program name plus flag/value pairs makes argc odd: both folders alone give 5.
    bool usable = argc % 2 == 1;
    for (int i = 1; usable && i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        // Tried on every value, paths too; an empty result matters only for --update-index, which
        // then ends in the usage text.
        std::optional<int> index = Tavo::Numeric::ParseInt32(argv[i + 1]);
        if (flag == "--source")
            source = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--update-index" && index)
            options.updateIndex = *index;
        else
            usable = false;
    }
    // A run without arguments passes the parity test (argc 1) and is stopped here by the empty
    // paths.
    if (!usable || source.empty() || out.empty()) {
        std::cerr << "usage: table_importer --source <dir> --out <dir> [--update-index N]\n";
        return 2;
    }
    return TableImport::RunImporter(source, out, options, std::cerr);
}
