// The asset catalog (tsv): any text is read or refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/CatalogFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::CatalogFile catalog;
    std::string error;
    bool ok = engine::CatalogFile::Parse(fuzz::Text(data, size), catalog, error);
    fuzz::Check(ok || !error.empty(), "a refused catalog says why");
    return 0;
}
