/*
 * Runs the string table check on small sets of files in a temporary folder, then on the real
 * content. The fixture writes a set without faults, and each test spoils one thing and looks for
 * the expected message in the joined faults. Messages carry a file and a line, so the position of
 * each row in the written text matters. The last test uses no fixture and expects the shipped
 * tables to give no fault.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/TempFolder.h"
#include "tools/StringTableCheck/StringContentCheck.h"

namespace {

namespace fs = std::filesystem;
using StringCheck::CheckStrings;

// A key column and six languages, seven cells in all, which is the count a short row is measured
// against. The names and their order are part of what is checked.
constexpr const char* kHeader = "key\ten\tja\tth\tzh-CN\tzh-TW\tko\n";

class StringCheckTest : public testing::Test {
  protected:
    // The smallest set that passes: a Common table with two keys, a System table with only its
    // header, and one design table whose local_name is in Common and whose local_desc is empty.
    void SetUp() override {
        fs::create_directories(Strings());
        fs::create_directories(Tables());
        Write(Strings() / "Common.tsv", std::string(kHeader) +
                                            "Cat_Name_1\tMochi\tもち\tโมจิ\t麻糬\t麻糬\t모찌\n"
                                            "Local_Day\t{0}d\t{0}日\t{0} วัน\t{0}天\t{0}天\t{0}일\n");
        Write(Strings() / "System.tsv", kHeader);
        Write(Tables() / "CatData.csv", "id,local_name,local_desc\n1,Cat_Name_1,\n");
    }
    fs::path Strings() const { return folder.Path() / "strings"; }
    fs::path Tables() const { return folder.Path() / "tables"; }
    static void Write(const fs::path& path, const std::string& text) {
        // Binary mode keeps each newline as written on every platform. Opening the file this way
        // also replaces what was there.
        std::ofstream(path, std::ios::binary) << text;
    }
    // The faults found, joined, for matching.
    std::string Faults() const {
        std::string all;
        // Runs the whole check again on each call, so it sees the files as they are at that
        // moment. No faults give an empty string.
        for (const auto& e : CheckStrings(Strings(), Tables())) all += e + "\n";
        return all;
    }

    TempFolder folder;
};

TEST_F(StringCheckTest, AGoodSetHasNoFaults) {
    EXPECT_EQ(Faults(), "");
}

TEST_F(StringCheckTest, EachFaultIsNamedWithItsFileAndLine) {
    struct Case {
        const char* name;
        const char* commonRows;  // appended to the good Common table (its rows are lines 2 and 3)
        const char* fault;
    } cases[] = {
        {"empty text", "Local_Hour\t{0}h\t\t{0} ชม.\t{0}小时\t{0}小時\t{0}시간\n",
         "Common.tsv:4: \"Local_Hour\" has no ja text"},
        {"missing item", "Local_Min\t{0}m\t{0}分\t{0} นาที\t{0}分钟\t{0}分鐘\t분\n",
         "Common.tsv:4: \"Local_Min\" (ko) uses other items than English"},
        {"extra item", "Local_Sec\t{0}s\t{0}秒\t{0}{1} วิ\t{0}秒\t{0}秒\t{0}초\n",
         "\"Local_Sec\" (th) uses other items"},
        {"malformed item", "Bad\t{0\t{0\t{0\t{0\t{0\t{0\n", "Common.tsv:4: \"Bad\" (en): a malformed item"},
        {"repeated key", "Cat_Name_1\tA\tA\tA\tA\tA\tA\n", "Common.tsv:4: repeated key \"Cat_Name_1\""},
        {"too few cells", "Short\tOnly English\n", "Common.tsv:4: 2 cells where the header has 7"},
        {"a glyph no font has", "Local_Cat\tCat\tねこ\tแมว\t猫\t貓\t고양이 \xF0\x9F\x98\xBA\n",
         "Common.tsv:4: \"Local_Cat\" (ko) has no glyph for U+1F63A in Noto Sans CJK KR"},
    };
    for (const Case& c : cases) {
        // Restores the good set before each case. Calling it again works because existing folders
        // are accepted and files are overwritten.
        SetUp();
        Write(Strings() / "Common.tsv",
              std::string(kHeader) + "Cat_Name_1\tMochi\tもち\tโมจิ\t麻糬\t麻糬\t모찌\n" +
                  "Local_Day\t{0}d\t{0}日\t{0} วัน\t{0}天\t{0}天\t{0}일\n" + c.commonRows);
        EXPECT_NE(Faults().find(c.fault), std::string::npos) << c.name << ":\n" << Faults();
    }
}

TEST_F(StringCheckTest, EveryTableNeedsTheSixLanguages) {
    Write(Strings() / "System.tsv", "key\ten\tja\tth\tzh-CN\tko\n");
    EXPECT_NE(Faults().find("System.tsv:0: the languages must be en ja th zh-CN zh-TW ko"),
              std::string::npos);
}

TEST_F(StringCheckTest, TextKeysOfTheDesignTablesMustBeInCommon) {
    Write(Tables() / "DecoData.csv", "id,local_name,local_desc\n10,Cat_Name_1,Deco_Desc_10\n11,Nope,\n");
    std::string faults = Faults();
    EXPECT_NE(faults.find("DecoData.csv:2: local_desc \"Deco_Desc_10\" is not a key of Common"),
              std::string::npos)
        << faults;
    EXPECT_NE(faults.find("DecoData.csv:3: local_name \"Nope\" is not a key of Common"), std::string::npos)
        << faults;
    EXPECT_EQ(faults.find("CatData"), std::string::npos) << "empty cells name no key";
}

TEST_F(StringCheckTest, ACommonTableIsRequired) {
    fs::remove(Strings() / "Common.tsv");
    EXPECT_NE(Faults().find("no string table Common.tsv"), std::string::npos);
}

TEST(RealStrings, TheShippedStringTablesPassTheCheck) {
    fs::path content = fs::path(CATCARDS_SOURCE_DIR) / "content";
    // Adds a failure for each fault, so one run shows all that needs correcting.
    for (const auto& e : CheckStrings(content / "strings", content / "tables")) ADD_FAILURE() << e;
}

}  // namespace
