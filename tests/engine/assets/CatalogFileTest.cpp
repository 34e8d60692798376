// The catalog file and the name rules it relies on: whatever comes from the
// content build or a content server is refused before it can reach a path or a URL.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/CatalogFile.h"
#include "engine/assets/ContentPath.h"
#include "engine/assets/Sha256.h"

namespace {

using engine::CatalogFile;
namespace ContentPath = engine::ContentPath;

// A well-formed hash for entries whose file is never read, so a refused line fails on the field
// its case is about.
const std::string kHash = engine::Sha256::Hex("x");

// A path must be relative, split by single forward slashes, and have no "." or ".." part.
// Backslashes, percent signs, colons and line breaks are refused as well, since each could turn
// into another path on some system or once a URL is decoded.
TEST(ContentPath, SafeRelativePaths) {
    struct Case {
        const char* path;
        bool safe;
    };
    const Case cases[] = {
        {"CSVDataAssets/CatData.asset", true},
        {"01BuiltInAssets/UI/Prefabs/Common/Menu UI.png", true},
        {"a/../b", false},
        {"..", false},
        {"../secret", false},
        {"a/./b", false},
        {"/etc/passwd", false},
        {"a//b", false},
        {"a/", false},
        {"C:/x", false},
        {"a\\..\\b", false},
        {"a%2e%2e/b", false},
        {"a\nb", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentPath::IsSafeRelativePath(c.path), c.safe) << c.path;
}

// A sub-name is one non-empty pair of brackets at the very end, after a non-empty base. Brackets
// anywhere else refuse the address instead of becoming part of a file name.
TEST(ContentPath, SplitsSubAssetNames) {
    struct Case {
        const char* address;
        bool ok;
        const char* base;
        const char* sub;
    };
    const Case cases[] = {
        {"Assets/Atlas/Main.png[icon_gold]", true, "Assets/Atlas/Main.png", "icon_gold"},
        {"Assets/Atlas/Main.png", true, "Assets/Atlas/Main.png", ""},
        {"Assets/Atlas/Main.png[]", false, "", ""},
        {"Assets/Atlas/Main.png[a", false, "", ""},
        {"Assets/Atlas/Main.png[a]b", false, "", ""},
        {"Assets/Atlas/Main.png[a[b]]", false, "", ""},
        {"Assets/Atlas]/Main.png", false, "", ""},
        {"[a]", false, "", ""},
    };
    for (const auto& c : cases) {
        std::string base, sub;
        EXPECT_EQ(ContentPath::SplitAddress(c.address, base, sub), c.ok) << c.address;
        // What base and sub hold after a refusal is not checked, so callers should not rely on it.
        if (!c.ok) continue;
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(sub, c.sub);
    }
}

// The scheme may be in capitals, but a host must follow it, and a space is refused.
TEST(ContentPath, OnlyHttpUrlsAndEncodedPaths) {
    EXPECT_TRUE(ContentPath::IsHttpUrl("http://127.0.0.1:8080/content"));
    EXPECT_TRUE(ContentPath::IsHttpUrl("HTTPS://cdn.example/game"));
    for (const char* bad : {"file:///etc", "ftp://host/x", "/local/folder", "http://", "http:///x",
                            "http://a b/", "gopher://x"})
        EXPECT_FALSE(ContentPath::IsHttpUrl(bad)) << bad;
    // Slashes stay as separators. An unencoded "#" would start a fragment and "?" a query, and the
    // server would be asked for a shorter path.
    EXPECT_EQ(ContentPath::EncodeUrlPath("UI/Menu UI#1?.png"), "UI/Menu%20UI%231%3F.png");
}

TEST(CatalogFile, WritesAndReadsBackTheSameCatalog) {
    CatalogFile catalog;
    catalog.id = "catcards";
    // No file hash here, and one in the entry below, so both the four-field and the five-field
    // line go through the round trip. The other entry also shows that a size of 0 is valid.
    catalog.entries["Assets/01BuiltInAssets/CSVDataAssets/CatData.asset"] = {"CSVDataAssets/CatData.asset",
                                                                             12, kHash};
    catalog.entries["Assets/01BuiltInAssets/Atlas/Main.png"] = {"01BuiltInAssets/Atlas/Main.png", 0, kHash,
                                                                "0123456789abcdef"};
    std::string text = catalog.Serialize();
    CatalogFile back;
    std::string error;
    ASSERT_TRUE(CatalogFile::Parse(text, back, error)) << error;
    EXPECT_EQ(back.id, "catcards");
    EXPECT_EQ(back.entries, catalog.entries);
    EXPECT_EQ(back.Serialize(), text) << "the same catalog always gives the same bytes";
}

// Each text has a single fault, and the reason is matched as part of the message, so the rest of
// its wording may change.
TEST(CatalogFile, RefusesTheWholeFileOnABadLine) {
    // A valid start, so that these cases get past the header and id and fail at their entry lines.
    const std::string head = std::string(CatalogFile::kHeader) + "\nid\tcatcards\n";
    struct Case {
        std::string text;
        const char* reason;
    };
    // Sizes must fit the number that holds them: 99999999999999999999 is above the 64-bit limit of
    // about 1.8e19 and is refused, not wrapped. A file hash has exactly 16 lowercase digits, so
    // both "0123" and the one in capitals fail.
    const Case cases[] = {
        {head + "Assets/a\t../outside.txt\t1\t" + kHash + "\n", "unsafe file path"},
        {head + "Assets/a\t/etc/passwd\t1\t" + kHash + "\n", "unsafe file path"},
        {head + "Assets/a\tsub/../../x\t1\t" + kHash + "\n", "unsafe file path"},
        {head + "Assets/a\ta.txt\t-1\t" + kHash + "\n", "bad size"},
        {head + "Assets/a\ta.txt\t99999999999999999999\t" + kHash + "\n", "bad size"},
        {head + "Assets/a\ta.txt\t1\tnothex\n", "bad sha-256"},
        {head + "Assets/a\ta.txt\t1\n", "four or five tab-separated fields"},
        {head + "Assets/a\ta.txt\t1\t" + kHash + "\t0123\n", "bad file hash"},
        {head + "Assets/a\ta.txt\t1\t" + kHash + "\t0123456789ABCDEF\n", "bad file hash"},
        {head + "Assets/a\ta.txt\t1\t" + kHash + "\t0123456789abcdef\tx\n",
         "four or five tab-separated fields"},
        {head + "Assets/a[x]\ta.txt\t1\t" + kHash + "\n", "bad address"},
        {head + "Assets/a\ta.txt\t1\t" + kHash + "\nAssets/a\tb.txt\t1\t" + kHash + "\n",
         "duplicate address"},
        {"catalog\t2\nid\tcatcards\n", "bad header"},
        {std::string(CatalogFile::kHeader) + "\nid\t../x\n", "bad catalog id"},
        {"", "empty catalog"},
    };
    for (const auto& c : cases) {
        CatalogFile out;
        // Put there before parsing: a caller's earlier catalog has to survive a refused file. In
        // the duplicate case the first entry line is good, so Parse must not hand over entries as
        // it goes.
        out.entries["kept"] = {};
        std::string error;
        EXPECT_FALSE(CatalogFile::Parse(c.text, out, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(out.entries.count("kept"), 1u) << "a refused file changes nothing";
    }
}

}  // namespace
