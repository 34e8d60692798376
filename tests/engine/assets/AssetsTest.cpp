// Loading by address from a catalog: lookups, the per-type loaders, the cache,
// sub-asset names and the checks every file passes before a loader sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "support/TestContent.h"

namespace {

using engine::Assets;

// An asset type known to these tests alone. It keeps what the loader was handed, so a test can see
// which bytes and which sub-name arrived.
struct Glyph {
    std::string sheet;  // the atlas file's text
    std::string name;   // the sub-name asked for
};

// Each test gets its own folder with three small files and a catalog over them. Assets is shared
// by the whole program, so the catalog is opened before each test and closed after it.
class AssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each item is an address with its file path and contents. The two need not match:
        // CatData's address has a 01BuiltInAssets folder that its file path lacks.
        catalogPath = testcontent::WriteContent(
            folder.Path(),
            {
                {"Assets/01BuiltInAssets/Texts/Hello.txt", {"01BuiltInAssets/Texts/Hello.txt", "hello"}},
                {"Assets/01BuiltInAssets/Atlas/Main.png", {"01BuiltInAssets/Atlas/Main.png", "sheet-bytes"}},
                {"Assets/01BuiltInAssets/CSVDataAssets/CatData.asset",
                 {"CSVDataAssets/CatData.asset", "rows"}},
            });
        ASSERT_TRUE(Assets::Open(catalogPath));
        glyphLoads = 0;
        // The loader holds this fixture's pointer, so it must not stay registered once the test is
        // over; TearDown takes it out.
        Assets::RegisterLoader<Glyph>([this](const engine::AssetData& d) -> std::shared_ptr<Glyph> {
            // Counted before the failing return, so failed attempts show in the count too.
            ++glyphLoads;
            if (d.subName == "missing") return nullptr;
            return std::make_shared<Glyph>(Glyph{std::string(d.bytes.begin(), d.bytes.end()), d.subName});
        });
    }
    void TearDown() override {
        // Registering a null loader removes the one from SetUp, which would otherwise point at a
        // destroyed fixture.
        Assets::RegisterLoader<Glyph>(nullptr);
        Assets::Close();
    }

    TempFolder folder;
    // Declared after the folder and so destroyed before it: the files are still there while the
    // engine shuts down.
    engine::Engine engine;
    std::string catalogPath;
    int glyphLoads = 0;
};

TEST_F(AssetsTest, MissingAddressGivesNullAndAnErrorLine) {
    engine::LogCapture log;
    EXPECT_EQ(Assets::Load<engine::TextAsset>("Assets/01BuiltInAssets/Texts/Nope.txt"), nullptr);
    EXPECT_TRUE(log.Contains("Assets/01BuiltInAssets/Texts/Nope.txt"));
    EXPECT_FALSE(Assets::HasAddress("Assets/01BuiltInAssets/Texts/Nope.txt"));
    EXPECT_TRUE(Assets::HasAddress("Assets/01BuiltInAssets/Texts/Hello.txt"));
}

// The cache goes by address and type together. The same file read as text and as bytes gives two
// objects, and a repeated load gives back the first pointer.
TEST_F(AssetsTest, SameAddressAndTypeGiveTheSameObject) {
    auto first = Assets::Load<engine::TextAsset>("Assets/01BuiltInAssets/Texts/Hello.txt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "hello");
    EXPECT_EQ(Assets::Load<engine::TextAsset>("Assets/01BuiltInAssets/Texts/Hello.txt"), first);
    auto raw = Assets::Load<engine::BinaryAsset>("Assets/01BuiltInAssets/Texts/Hello.txt");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->bytes.size(), 5u) << "another type is another object";
}

TEST_F(AssetsTest, SubNamesReachTheLoaderWithTheBaseFile) {
    auto gold = Assets::Load<Glyph>("Assets/01BuiltInAssets/Atlas/Main.png[icon_gold]");
    auto fish = Assets::Load<Glyph>("Assets/01BuiltInAssets/Atlas/Main.png[icon_fish]");
    ASSERT_NE(gold, nullptr);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(gold->name, "icon_gold");
    EXPECT_EQ(gold->sheet, "sheet-bytes");
    EXPECT_EQ(fish->name, "icon_fish");
    EXPECT_EQ(Assets::Load<Glyph>("Assets/01BuiltInAssets/Atlas/Main.png[icon_gold]"), gold);
    // Three loads but two loader calls: gold and fish once each, the second gold from the cache.
    EXPECT_EQ(glyphLoads, 2);
    // The lookup checks just the base file against the catalog. Whether a sub-name exists is for
    // the loader to say, so a true here does not promise that a load succeeds.
    EXPECT_TRUE(Assets::HasAddress("Assets/01BuiltInAssets/Atlas/Main.png[anything]"));
}

TEST_F(AssetsTest, LoaderFailuresGiveNullAndAnErrorLine) {
    // Declared without a definition: asking for a type nobody registered needs no more than its
    // name.
    struct Unregistered;
    engine::LogCapture log;
    EXPECT_EQ(Assets::Load<Glyph>("Assets/01BuiltInAssets/Atlas/Main.png[missing]"), nullptr);
    // The message holds the type's full name, so moving or renaming Glyph changes the text
    // expected here.
    EXPECT_TRUE(log.Contains("could not be loaded as (anonymous namespace)::Glyph"));
    EXPECT_EQ(Assets::Load<Unregistered>("Assets/01BuiltInAssets/Texts/Hello.txt"), nullptr);
    EXPECT_TRUE(log.Contains("no loader is registered"));
    // The closing bracket is missing, so the address is refused before the Glyph loader is called.
    EXPECT_EQ(Assets::Load<Glyph>("Assets/01BuiltInAssets/Atlas/Main.png[bad"), nullptr);
    EXPECT_TRUE(log.Contains("malformed"));
    // A failure is not cached: a later load asks the loader again.
    EXPECT_EQ(Assets::Load<Glyph>("Assets/01BuiltInAssets/Atlas/Main.png[missing]"), nullptr);
    // The two loads of the missing sub-name. Neither the unregistered type nor the malformed
    // address reached this loader.
    EXPECT_EQ(glyphLoads, 2);
}

// The files are rewritten after the catalog was opened, so its entries still hold the old sizes: 4
// bytes against 11 now for the rows, 5 against 2 for the text.
TEST_F(AssetsTest, ABuiltInFileOfTheWrongSizeIsNotLoaded) {
    testcontent::WriteText(folder.Path() / "CSVDataAssets/CatData.asset", "longer rows");
    testcontent::WriteText(folder.Path() / "01BuiltInAssets/Texts/Hello.txt", "hi");
    engine::LogCapture log;
    EXPECT_EQ(Assets::Load<engine::TextAsset>("Assets/01BuiltInAssets/CSVDataAssets/CatData.asset"), nullptr);
    EXPECT_EQ(Assets::Load<engine::TextAsset>("Assets/01BuiltInAssets/Texts/Hello.txt"), nullptr);
    EXPECT_EQ(log.Count("does not match its catalog entry"), 2);
}

TEST_F(AssetsTest, ABuiltInFileWithAFlippedBitIsReportedLikeAMissingOne) {
    // The same size with other bytes: the fast file hash the build wrote catches what the size
    // cannot. A missing file is the other line of the table: both give null and a "could not be
    // read" line naming the address.
    struct Case {
        const char* address;
        const char* file;
        std::string bytes;  // empty: the file is removed
    };
    std::string sheet = "sheet-bytes";
    // Flips the lowest bit of the "t" in "sheet", making it "u"; the length stays 11. In the
    // table, "hellO" also differs from "hello" by a single bit.
    sheet[4] = static_cast<char>(sheet[4] ^ 0x01);
    const Case cases[] = {
        {"Assets/01BuiltInAssets/Texts/Hello.txt", "01BuiltInAssets/Texts/Hello.txt", "hellO"},
        {"Assets/01BuiltInAssets/Atlas/Main.png", "01BuiltInAssets/Atlas/Main.png", sheet},
        {"Assets/01BuiltInAssets/CSVDataAssets/CatData.asset", "CSVDataAssets/CatData.asset", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        if (c.bytes.empty())
            std::filesystem::remove(folder.Path() / c.file);
        else
            testcontent::WriteText(folder.Path() / c.file, c.bytes);
        // A new capture for each case, so the count of one below belongs to this address and not
        // to an earlier one.
        engine::LogCapture log;
        // The PNG and the CSV data are asked for as text as well: the file check comes before any
        // loader, so the type makes no difference here.
        EXPECT_EQ(Assets::Load<engine::TextAsset>(c.address), nullptr);
        EXPECT_EQ(log.Count(std::string("Asset ") + c.address + " could not be read"), 1);
    }
}

TEST_F(AssetsTest, BuiltInFilesAreCheckedWithoutTheirSha256) {
    // A catalog entry whose SHA-256 is wrong but whose size and file hash fit: the build wrote
    // both the file and its entry, so the slow hash is not worked out again at load (downloaded
    // files are: see CatalogCheckTest).
    engine::CatalogFile catalog;
    // EntryFor works out a fitting entry for these contents, and then the SHA-256 alone is
    // spoiled. The file itself is the one SetUp wrote, still unchanged in the folder.
    catalog.entries["Assets/01BuiltInAssets/Texts/Hello.txt"] =
        testcontent::EntryFor("01BuiltInAssets/Texts/Hello.txt", "hello");
    catalog.entries["Assets/01BuiltInAssets/Texts/Hello.txt"].sha256 = engine::Sha256::Hex("other");
    // The catalog from SetUp is closed first, so the load below goes through the new entry.
    Assets::Close();
    ASSERT_TRUE(Assets::Open(testcontent::WriteCatalog(folder.Path(), catalog)));
    auto text = Assets::Load<engine::TextAsset>("Assets/01BuiltInAssets/Texts/Hello.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "hello");
}

TEST_F(AssetsTest, ACatalogWithAPathOutsideItsFolderIsRefused) {
    engine::CatalogFile bad;
    // A good entry beside the bad one: the checks below show that it is not served either, as one
    // bad path refuses the whole catalog.
    bad.entries["Assets/01BuiltInAssets/Texts/Hello.txt"] =
        testcontent::EntryFor("01BuiltInAssets/Texts/Hello.txt", "hello");
    bad.entries["Assets/01BuiltInAssets/Secret.txt"] = testcontent::EntryFor("../secret.txt", "secret");
    TempFolder other;
    engine::LogCapture log;
    EXPECT_FALSE(Assets::Open(testcontent::WriteCatalog(other.Path(), bad)));
    EXPECT_TRUE(log.Contains("unsafe file path"));
    // SetUp's catalog was open until now. A refused Open leaves none open, so Hello.txt, which
    // could be loaded before, is gone too.
    EXPECT_FALSE(Assets::isOpen()) << "no half-open catalog";
    EXPECT_FALSE(Assets::HasAddress("Assets/01BuiltInAssets/Texts/Hello.txt"));
    EXPECT_EQ(Assets::Load<engine::TextAsset>("Assets/01BuiltInAssets/Texts/Hello.txt"), nullptr);
}

TEST_F(AssetsTest, FreeUnusedAssetsDropsOnlyWhatNobodyHolds) {
    auto held = Assets::Load<Glyph>("Assets/01BuiltInAssets/Atlas/Main.png[held]");
    // The returned pointer is dropped at once, which leaves the cache as the only holder.
    Assets::Load<Glyph>("Assets/01BuiltInAssets/Atlas/Main.png[dropped]");
    engine::AsyncOperation* op = Assets::FreeUnusedAssetsAsync();
    ASSERT_NE(op, nullptr);
    // The operation finishes over frames, so the engine has to be run. The limit of ten makes a
    // stuck one fail at the next check instead of looping forever.
    for (int i = 0; i < 10 && !op->isDone(); ++i) engine.Frame();
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(Assets::Load<Glyph>("Assets/01BuiltInAssets/Atlas/Main.png[held]"), held);
    // Still the two loads from the start: the held glyph came from the cache.
    EXPECT_EQ(glyphLoads, 2);
    Assets::Load<Glyph>("Assets/01BuiltInAssets/Atlas/Main.png[dropped]");
    EXPECT_EQ(glyphLoads, 3) << "the dropped one is loaded anew";
}

}  // namespace
