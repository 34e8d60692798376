// content_catalog --manifest FILE --out DIR [--id ID]: writes DIR/catalog.tsv and
// DIR/catalog.hash; ID names the catalog (the application's id).
#include <cstdio>
#include <string>

#include "engine/assets/CatalogFile.h"
#include "engine/assets/ContentFiles.h"
#include "tools/ContentCatalog/ContentCatalogBuilder.h"

namespace {
bool SetId(engine::CatalogFile& catalog, const std::string& id, std::string& error) {
    // Tested before the assignment, so a refused id leaves the catalog as it was.
    if (!engine::CatalogFile::IsValidId(id)) {
        error = "bad catalog id " + id;
        return false;
    }
    catalog.id = id;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::string manifest, out, id;
    // Walks in pairs of flag and value. An unknown flag is skipped together with its value, and a
    // last flag without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--manifest")
            manifest = argv[i + 1];
        else if (flag == "--out")
            out = argv[i + 1];
        else if (flag == "--id")
            id = argv[i + 1];
    }
    if (manifest.empty() || out.empty()) {
        std::fprintf(stderr, "usage: content_catalog --manifest FILE --out DIR [--id ID]\n");
        return 2;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    // The manifest may be up to 64 MiB (67,108,864 bytes).
    if (!engine::ContentFiles::Read(manifest, 64ull << 20, bytes, error)) {
        std::fprintf(stderr, "content_catalog: %s\n", error.c_str());
        return 1;
    }
    std::vector<ContentCatalogTool::ManifestLine> lines;
    engine::CatalogFile catalog;
    // The chain runs the steps in order and stops at the first failure, whose reason is then in
    // error. The id comes after BuildCatalog, which resets the catalog, and before WriteCatalog,
    // which serialises it. Without --id that step is skipped and the catalog keeps its default id.
    if (!ContentCatalogTool::ParseManifest(std::string(bytes.begin(), bytes.end()), lines, error) ||
        !ContentCatalogTool::BuildCatalog(lines, out, catalog, error) ||
        !(id.empty() || SetId(catalog, id, error)) ||
        !ContentCatalogTool::WriteCatalog(catalog, out, error)) {
        std::fprintf(stderr, "content_catalog: %s: %s\n", manifest.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
