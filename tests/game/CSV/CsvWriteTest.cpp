/*
 * Checks that CSVSerializer writes text which its own parser reads back unchanged. ToCSVText is
 * tested against exact output, then by round trips through ParseCSV with chosen and generated
 * records. Cells that cannot survive the trip must be refused with an error, and WriteCSV must
 * replace a file completely or report why it failed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "game/CSV/CSVSerializer.h"

using BasePlatform::CSV::CSVSerializer;
using BasePlatform::CSV::Records;

namespace {

TEST(CsvWrite, QuotesOnlyTheCellsThatNeedIt) {
    std::string text;
    ASSERT_TRUE(CSVSerializer::ToCSVText(
        {{"id", "name"}, {"1", "a,b"}, {"2", "say \"hi\""}, {"3", "x\ny"}, {"4", ""}}, text));
    // The empty last cell of record 4 is written as "" because the parser drops an unquoted empty
    // cell at the end of a line.
    EXPECT_EQ(text, "id,name\n1,\"a,b\"\n2,\"say \"\"hi\"\"\"\n3,\"x\ny\"\n4,\"\"\n");
}

TEST(CsvWrite, RoundTripsTrickyCells) {
    // The record holding one empty cell matters: written bare it would be an empty line, which
    // parses to no record at all.
    Records records = {
        {"plain", "with,comma", "\"quoted\"", "line\nfeed", "cr\r\nlf", ""},
        {"", "", "middle empty", "", "end"},
        {"back\\slash", "\\n stays two characters", "a\"b"},
        {""},
        {" spaced ", "\t"},
    };
    std::string text;
    ASSERT_TRUE(CSVSerializer::ToCSVText(records, text));
    EXPECT_EQ(CSVSerializer::ParseCSV(text, ','), records);
}

TEST(CsvWrite, RoundTripsGeneratedRecords) {
    // Cells drawn from characters the dialect treats specially; cells it cannot carry are skipped.
    std::mt19937 gen(20240305);
    // The fixed seed makes each run produce the same records: 1 to 4 records of 1 to 4 cells, each
    // 0 to 5 characters long.
    const std::string alphabet = "ab,\"\n\r \\x";
    for (int round = 0; round < 300; ++round) {
        Records records(1 + gen() % 4);
        for (auto& record : records) {
            record.resize(1 + gen() % 4);
            for (auto& cell : record) {
                size_t length = gen() % 6;
                for (size_t i = 0; i < length; ++i) cell += alphabet[gen() % alphabet.size()];
            }
        }
        std::string text, error;
        if (!CSVSerializer::ToCSVText(records, text, &error)) {
            // Backslashes are the one accepted reason for a refusal; an error about anything else
            // fails the test.
            EXPECT_NE(error.find("backslash"), std::string::npos);
            continue;
        }
        ASSERT_EQ(CSVSerializer::ParseCSV(text, ','), records) << text;
    }
}

TEST(CsvWrite, RefusesCellsTheDialectCannotCarry) {
    std::string text, error;
    // The comma forces quotes, and inside quotes the parser would turn backslash-n into a line
    // feed.
    EXPECT_FALSE(CSVSerializer::ToCSVText({{"a,\\n"}}, text, &error));
    // The line feed in the second cell forces quotes, so its final backslash would stand before
    // the closing quote and be read as escaping it.
    EXPECT_FALSE(CSVSerializer::ToCSVText({{"ends in \\", "x\ny\\"}}, text, &error));
    EXPECT_FALSE(CSVSerializer::ToCSVText({{"q\\\"q"}}, text, &error));
    EXPECT_NE(error.find("cell 1"), std::string::npos);
}

TEST(CsvWrite, WritesAFileThatReplacesTheOldOne) {
    // The old contents are longer than the new, so a write that did not truncate would leave a
    // tail. The temporary stream closes at the end of its statement, before WriteCSV opens the
    // path.
    std::filesystem::path path = std::filesystem::temp_directory_path() / "catcards_write_test.csv";
    { std::ofstream(path) << "old contents that are longer than the new ones\n"; }
    ASSERT_TRUE(CSVSerializer::WriteCSV({{"id", "weight"}, {"1", "2.5"}}, path.string()));
    // Binary mode keeps line-ending translation from hiding a difference in the bytes.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "id,weight\n1,2.5\n");
    std::filesystem::remove(path);
    std::string error;
    EXPECT_FALSE(CSVSerializer::WriteCSV({{"a"}}, "/nonexistent-dir/x.csv", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
