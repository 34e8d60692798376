// The content build's catalog: built from the manifest, every path checked, and
// read back by the engine's catalog as the game will read it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/assets/FileHash.h"
#include "engine/assets/Sha256.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "support/TestContent.h"
#include "tools/ContentCatalog/ContentCatalogBuilder.h"

namespace {

using ContentCatalogTool::ManifestLine;

// Two temporary folders keep inputs and output apart. source holds a hand-made file that the build
// has to copy, while out is the output folder and already holds a generated file, so the two
// manifest lines cover both ways a file can enter the catalog.
class ContentCatalogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The contents are short literals because the tests work out the expected hashes and sizes
        // from them: three bytes here, five in the table.
        testcontent::WriteText(source.Path() / "01BuiltInAssets/Atlas/Main.png", "png");
        testcontent::WriteText(out.Path() / "CSVDataAssets/CatData.asset", "table");
    }
    // Pairs each address with a file on disk. The table's address contains 01BuiltInAssets but its
    // file lies directly in out/CSVDataAssets, so the catalog path expected for it follows the
    // file and not the address.
    std::vector<ManifestLine> Manifest() const {
        return {
            {"Assets/01BuiltInAssets/Atlas/Main.png",
             (source.Path() / "01BuiltInAssets/Atlas/Main.png").string()},
            {"Assets/01BuiltInAssets/CSVDataAssets/CatData.asset",
             (out.Path() / "CSVDataAssets/CatData.asset").string()},
        };
    }
    TempFolder source, out;
};

TEST_F(ContentCatalogTest, PlacesHashesAndListsEveryFile) {
    engine::CatalogFile catalog;
    std::string error;
    // These are assertions because the lookups with at() below would throw if an entry were
    // absent, and Assets::Open needs the catalog.tsv that WriteCatalog leaves in out.
    ASSERT_TRUE(ContentCatalogTool::BuildCatalog(Manifest(), out.Path().string(), catalog, error)) << error;
    ASSERT_TRUE(ContentCatalogTool::WriteCatalog(catalog, out.Path().string(), error)) << error;

    const auto& atlas = catalog.entries.at("Assets/01BuiltInAssets/Atlas/Main.png");
    EXPECT_EQ(atlas.path, "01BuiltInAssets/Atlas/Main.png") << "copied under the output folder";
    EXPECT_TRUE(std::filesystem::exists(out.Path() / atlas.path));
    // Both hashes are worked out from the literal bytes, not from the copied file, so a damaged
    // copy can't agree with itself.
    EXPECT_EQ(atlas.sha256, engine::Sha256::Hex("png"));
    EXPECT_EQ(atlas.fileHash, engine::FileHash::Hex(std::vector<uint8_t>{'p', 'n', 'g'}));
    const auto& table = catalog.entries.at("Assets/01BuiltInAssets/CSVDataAssets/CatData.asset");
    EXPECT_EQ(table.path, "CSVDataAssets/CatData.asset") << "a generated file stays where it is";
    EXPECT_EQ(table.size, 5u);

    // The game reads it back by address.
    engine::Engine engine;
    ASSERT_TRUE(engine::Assets::Open((out.Path() / "catalog.tsv").string()));
    auto text = engine::Assets::Load<engine::TextAsset>("Assets/01BuiltInAssets/CSVDataAssets/CatData.asset");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "table");
    engine::Assets::Close();
}

TEST_F(ContentCatalogTest, RefusesBadManifests) {
    struct Case {
        std::vector<ManifestLine> lines;
        const char* reason;
    };
    std::string png = (source.Path() / "01BuiltInAssets/Atlas/Main.png").string();
    // The first three cases name a PNG that exists, so only the address or its repetition can
    // cause the refusal. The last has a plain address and a file that was never written.
    const Case cases[] = {
        {{{"Assets/../../escape.png", png}}, "unsafe file path"},
        {{{"Assets/a.png", png}, {"Assets/a.png", png}}, "listed twice"},
        {{{"Assets/a[b].png", png}}, "bad address"},
        {{{"Assets/missing.png", (source.Path() / "missing.png").string()}}, "cannot read"},
    };
    for (const auto& c : cases) {
        engine::CatalogFile catalog;
        std::string error;
        EXPECT_FALSE(ContentCatalogTool::BuildCatalog(c.lines, out.Path().string(), catalog, error));
        // Matches only a part of the message, which leaves the rest of the wording free to change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(source.Path().parent_path() / "escape.png"));
}

TEST_F(ContentCatalogTest, ManifestLinesNeedAnAddressAndAFile) {
    std::vector<ManifestLine> lines;
    std::string error;
    // The blank line in the middle is skipped and the last line counts without a newline, so three
    // lines give two entries.
    EXPECT_TRUE(ContentCatalogTool::ParseManifest("Assets/a\t/x/a\n\nAssets/b\t/x/b", lines, error));
    EXPECT_EQ(lines.size(), 2u);
    // In turn: no tab at all, an empty address, an empty file, and one tab too many.
    for (const char* bad : {"Assets/a\n", "\t/x/a\n", "Assets/a\t\n", "Assets/a\t/x\t/y\n"})
        EXPECT_FALSE(ContentCatalogTool::ParseManifest(bad, lines, error)) << bad;
}

}  // namespace
