// String tables: any text gives a table or nullopt; every key of a table finds
// a text (or none) in every locale of its header.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/localization/StringTable.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::vector<engine::StringTableIssue> issues;
    std::optional<engine::StringTable> table =
        engine::StringTable::Parse("Fuzz", fuzz::Text(data, size), &issues);
    if (!table) return 0;
    for (const std::string& key : table->keys()) {
        fuzz::Check(table->Contains(key), "a listed key is in the table");
        for (const std::string& locale : table->locales()) (void)table->Find(key, locale);
    }
    return 0;
}
