// The screens' content check: keys against a string table, sprites against atlas
// manifests, and the real content passing.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/TempFolder.h"
#include "engine/render/Fonts.h"
#include "tools/ScreenContentCheck/ScreenContentCheck.h"

namespace {

// Makes the parent folders first, since the atlas files lie several levels below an empty
// temporary folder. The stream is a temporary, so the file is flushed and closed before the check
// reads it.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

TEST(ScreenContentCheckTest, KeysMissingOrWithoutEveryLanguageAreReportedWithTheirScreen) {
    TempFolder folder;
    const auto tsv = folder.Path() / "Common.tsv";
    // Local_Ok has a text in all six languages. Local_Half has two tabs in a row after its English
    // text, which leaves its ja cell empty.
    Write(tsv,
          "# comment\nkey\ten\tja\tth\tzh-CN\tzh-TW\tko\n"
          "Local_Ok\tOK\tOK\tตกลง\t确定\t確定\t확인\n"
          "Local_Half\tHalf\t\tครึ่ง\t半\t半\t반\n");
    // The map sorts its screens, so the faults are expected as Detail, Empty, Shop and not in the
    // order written here. A screen without keys counts as a fault of its own.
    const std::map<std::string, std::set<std::string>> keys = {
        {"Shop", {"Local_Ok", "Local_Missing"}}, {"Detail", {"Local_Half"}}, {"Empty", {}}};
    const std::vector<std::string> faults = ScreenCheck::CheckKeys(keys, tsv);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("Detail: key Local_Half lacks a text"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("Empty: the template shows no text"), std::string::npos) << faults[1];
    EXPECT_NE(faults[2].find("Shop: key Local_Missing is not in Common.tsv"), std::string::npos) << faults[2];
}

TEST(ScreenContentCheckTest, SpritesMustBeInTheirAtlasManifestWithTheirFile) {
    TempFolder folder;
    const auto content = folder.Path();
    // The manifest lists three sprites, but only deco_1 gets a file. The path of deco_3 climbs out
    // of the content folder and must be reported like a missing file.
    Write(content / "01BuiltInAssets/Atlas/Deco.png.txt",
          "# manifest\nfile deco_1 Assets/01BuiltInAssets/Atlas/Deco/deco_1.svg\n"
          "file deco_2 Assets/01BuiltInAssets/Atlas/Deco/deco_2.svg\n"
          "file deco_3 Assets/../../etc/passwd\n");
    Write(content / "01BuiltInAssets/Atlas/Deco/deco_1.svg", "<svg width=\"1\" height=\"1\"/>");
    // One good sprite and four bad ones: a listed file that is absent, a path that leaves the
    // content, a name the manifest lacks, and an atlas with no manifest.
    const std::vector<std::string> faults = ScreenCheck::CheckSprites(
        {{"Deco", "deco_1"}, {"Deco", "deco_2"}, {"Deco", "deco_3"}, {"Deco", "deco_9"}, {"Main9", "x"}},
        content);
    ASSERT_EQ(faults.size(), 4u);
    EXPECT_EQ(faults[0],
              "atlas Deco: sprite deco_2 names a missing file Assets/01BuiltInAssets/Atlas/Deco/deco_2.svg");
    EXPECT_NE(faults[1].find("sprite deco_3 names a missing file"), std::string::npos)
        << "no way out of the content";
    EXPECT_EQ(faults[2], "atlas Deco: no sprite deco_9");
    EXPECT_EQ(faults[3], "atlas Main9: no manifest 01BuiltInAssets/Atlas/Main9.png.txt");
}

TEST(ScreenContentCheckTest, ATemplatesOwnTextNeedsEveryGlyphInItsLabelsFont) {
    // The bytes E2 9C 93 are U+2713, the tick, and F0 9F 98 BA are U+1F63A. Both labels use the
    // same font, so the single fault shows that the tick has a glyph there and the cat face has
    // not.
    const std::vector<std::string> faults =
        ScreenCheck::CheckFixedTexts({{"MenuUI", "Tick", "\xE2\x9C\x93", engine::Fonts::Numbers()},
                                      {"MenuUI", "Cat", "x \xF0\x9F\x98\xBA", engine::Fonts::Numbers()}});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0],
              "MenuUI: the label Cat \"x \xF0\x9F\x98\xBA\" has no glyph for U+1F63A in Noto Sans Bold");
    bool tick = false;
    for (const ScreenCheck::FixedText& t : ScreenCheck::CollectFixedTexts()) tick |= t.text == "\xE2\x9C\x93";
    EXPECT_TRUE(tick) << "the inventories' tick is among the templates' own texts";
}

TEST(ScreenContentCheckTest, TheGamesContentPasses) {
    const std::filesystem::path content = std::filesystem::path(CATCARDS_SOURCE_DIR) / "content";
    std::vector<std::string> faults;
    // A lower bound, so the tables may gain sprites. It also stops the test from passing because
    // nothing was read.
    EXPECT_GE(ScreenCheck::TableSprites(content / "tables", faults).size(), 36u + 19u);
    EXPECT_TRUE(faults.empty());
    const std::vector<std::string> all = ScreenCheck::CheckAll(content);
    // Adds one failure per fault, so a single run lists them all.
    for (const std::string& fault : all) ADD_FAILURE() << fault;
    const auto keys = ScreenCheck::CollectScreenKeys();
    // An exact count: adding or dropping a screen template means changing this number.
    EXPECT_EQ(keys.size(), 10u) << "every screen template built";
}

}  // namespace
