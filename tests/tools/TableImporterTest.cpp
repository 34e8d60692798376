/*
 * Runs the table importer on a copy of the game's tables and checks its return code, its messages
 * and the files it leaves. A good set must give an asset for each table; a broken one must return
 * 1, name the place of the fault and leave no output folder. The faults are made by replacing text
 * in the real tables, so an edit to those rows can mean changing the cases here as well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/CSV/TableAsset.h"
#include "tools/TableImporter/TableImporter.h"

namespace fs = std::filesystem;
using namespace TableImport;

namespace {

// A scratch copy of the game's tables that a test may break.
class Importer : public testing::Test {
  protected:
    // The process id and the test's name keep tests that run at the same time in separate folders.
    // Whatever is there is removed first, which also lets a test call this again to undo its
    // damage.
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("catcards_importer_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir / "tables");
        for (const auto& entry : fs::directory_iterator(fs::path(CATCARDS_SOURCE_DIR) / "content" / "tables"))
            if (entry.path().extension() == ".csv")
                fs::copy_file(entry.path(), _dir / "tables" / entry.path().filename());
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Changes the first match only. The assertion stops a case whose text is no longer in the
    // table from running on an unbroken copy. It returns from this helper alone, so the calling
    // test still goes on to its other checks.
    void Replace(const std::string& table, const std::string& from, const std::string& to) {
        fs::path path = _dir / "tables" / (table + ".csv");
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        size_t at = s.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        s.replace(at, from.size(), to);
        std::ofstream(path, std::ios::trunc) << s;
    }

    // Reads from tables and writes to out, which SetUp does not create, so the folder exists only
    // if the importer made it.
    int Run(std::string& messages) {
        std::ostringstream err;
        int code = RunImporter(_dir / "tables", _dir / "out", {}, err);
        messages = err.str();
        return code;
    }

    fs::path _dir;
};

TEST_F(Importer, WritesOneAssetPerTable) {
    std::string messages;
    ASSERT_EQ(Run(messages), 0) << messages;
    for (const std::string& name : TableNames())
        EXPECT_TRUE(fs::exists(_dir / "out" / (name + ".asset"))) << name;
    Tavo::CSVData::DecoDatas decos;
    std::string error;
    ASSERT_TRUE(Tavo::CSVData::LoadTableAssetFile((_dir / "out" / "DecoData.asset").string(), decos, error))
        << error;
    // The table lists 10010 ahead of 10001, so sorting by id on import would put another row first
    // and fail here.
    EXPECT_EQ(decos.datas.front().id, 10010);  // table order; the store sorts by order, not the importer
}

TEST_F(Importer, ReportsFileLineColumnAndReasonAndWritesNothing) {
    struct Case {
        const char* table;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"CardData", "\n1003,Normal,", "\n1003,Rare,",
         "CardData.csv:4:2: 'Rare' is not a CardType name or number"},
        {"CatData", "1002,normal,cat_1002,Normal", "1002,normal,cat_1002,Normal,\"oops", "CatData.csv:3:"},
        {"EnemyData", "min_fish", "min_fishes", "EnemyData.csv:1: no column for the field min_fish"},
        {"ConstantDatas", "attempt_max_count,50", "attempt_max_count,4",
         "ConstantDatas.csv:2:2: [constants]"},
        {"DecoData", "\n10001,2,Tomb,Mul_Fish_Get,1000,150", "\n10001,2,Tomb,Mul_Fish_Get,1000,900",
         "DecoData.csv:3:6: [deco-first]"},
        {"CatSummonData", "\n0,10\n", "\n0,10.5\n1,9\n", "CatSummonData.csv:4:1: [unique-id]"},
    };
    for (const Case& c : cases) {
        // Brings back whole tables and removes out, so neither the damage nor the output of one
        // case reaches the next.
        SetUp();
        Replace(c.table, c.from, c.to);
        std::string messages;
        EXPECT_EQ(Run(messages), 1) << c.table;
        EXPECT_NE(messages.find(c.expected), std::string::npos) << messages;
        EXPECT_FALSE(fs::exists(_dir / "out")) << c.table;
    }
}

TEST_F(Importer, RefusesStrayAndMissingTables) {
    std::ofstream(_dir / "tables" / "Cats.csv") << "id\n1\n";
    fs::remove(_dir / "tables" / "EnemyData.csv");
    std::string messages;
    // Both faults are expected from a single run, so the importer may not stop at the first bad
    // table.
    EXPECT_EQ(Run(messages), 1);
    EXPECT_NE(messages.find("Cats.csv: not a table of the game"), std::string::npos) << messages;
    EXPECT_NE(messages.find("EnemyData.csv: cannot read the table"), std::string::npos) << messages;
}

}  // namespace
