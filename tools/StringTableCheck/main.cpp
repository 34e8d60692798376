// string_table_check --strings <content/strings> --tables <content/tables> [--stamp <file>]
// Prints every fault of the string tables and fails; writes the stamp file when all is well.
#include <fstream>
#include <iostream>
#include <string>

#include "tools/StringTableCheck/StringContentCheck.h"

int main(int argc, char** argv) {
    std::string strings, tables, stamp;
    bool usable = argc % 2 == 1;
    for (int i = 1; usable && i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--strings")
            strings = argv[i + 1];
        else if (flag == "--tables")
            tables = argv[i + 1];
        else if (flag == "--stamp")
            stamp = argv[i + 1];
        else
            usable = false;
    }
    if (!usable || strings.empty() || tables.empty()) {
        std::cerr << "usage: string_table_check --strings <dir> --tables <dir> [--stamp <file>]\n";
        return 2;
    }
    auto errors = StringCheck::CheckStrings(strings, tables);
    for (const std::string& e : errors) std::cerr << e << "\n";
    if (!errors.empty()) return 1;
    if (!stamp.empty() && !(std::ofstream(stamp) << "ok\n")) {
        std::cerr << "cannot write " << stamp << "\n";
        return 1;
    }
    return 0;
}
