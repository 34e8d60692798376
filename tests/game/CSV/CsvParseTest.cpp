/*
 * Pins down the CSV dialect that CSVSerializer reads. A table of named cases goes through ParseCSV
 * by way of one parameterized test, which compares the complete set of records. Two plain tests
 * cover what the table cannot express: the line numbers and dialectError that ParseCSVWithLines
 * adds, and a separator other than the comma.
 */
#include <gtest/gtest.h>

#include "game/CSV/CSVSerializer.h"

using BasePlatform::CSV::CSVSerializer;
using BasePlatform::CSV::Records;

namespace {

// The text is a C string, so a case cannot hold a NUL byte: parsing would stop there.
struct ParseCase {
    const char* name;
    const char* text;
    Records expected;
};

// Keeps the case's name, not its bytes, in test listings.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

class CsvParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, GivesTheRecords) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(CSVSerializer::ParseCSV(c.text, ','), c.expected) << c.name;
}

// The lambda turns the case name into the test name, so each name must be unique and made of
// letters, digits and underscores. In these literals "\\n" is a backslash and an n, which becomes
// a line feed only inside quotes.
INSTANTIATE_TEST_SUITE_P(
    Dialect, CsvParse,
    testing::Values(ParseCase{"separator_inside_quotes", "a,\"b,c\",d", {{"a", "b,c", "d"}}},
                    ParseCase{"doubled_quote", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
                    ParseCase{"backslash_quote", "\"say \\\"hi\\\"\",x", {{"say \"hi\"", "x"}}},
                    ParseCase{"backslash_n_inside_quotes", "\"one\\ntwo\"", {{"one\ntwo"}}},
                    ParseCase{"backslash_n_outside_quotes", "one\\ntwo", {{"one\\ntwo"}}},
                    ParseCase{
                        "line_break_inside_quotes", "\"one\r\ntwo\",3\n4", {{"one\r\ntwo", "3"}, {"4"}}},
                    ParseCase{"crlf_lines", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
                    ParseCase{"lone_cr_ends_a_record", "a\rb", {{"a"}, {"b"}}},
                    ParseCase{"trailing_separator_drops_last_empty_cell", "a,b,", {{"a", "b"}}},
                    ParseCase{"two_separators_give_two_empty_cells", ",,", {{"", ""}}},
                    ParseCase{"empty_lines_give_no_record", "a\n\n\r\n\nb\n", {{"a"}, {"b"}}},
                    ParseCase{"quoted_empty_cell", "a,\"\",b", {{"a", "", "b"}}},
                    ParseCase{"quoted_empty_last_cell_is_kept", "a,\"\"\n", {{"a", ""}}},
                    ParseCase{"text_before_a_quote_stays_in_the_cell", "ab\"c,d\"e", {{"abc,d", "e"}}},
                    ParseCase{"nothing_is_trimmed", " a , b ", {{" a ", " b "}}},
                    ParseCase{"unclosed_quote_keeps_the_rest", "a,\"b\nc", {{"a", "b\nc"}}},
                    ParseCase{"empty_text", "", {}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(CsvParseLines, RecordsKnowTheirLineAndDoubtfulText) {
    auto source = CSVSerializer::ParseCSVWithLines("h1,h2\n\n\"a\nb\",c\nd,e\n", ',');
    ASSERT_EQ(source.records.size(), 3u);
    EXPECT_EQ(source.lines, (std::vector<int>{1, 3, 5}));
    EXPECT_FALSE(source.dialectError);

    auto unclosed = CSVSerializer::ParseCSVWithLines("h\nx\n\"never closed\nmore\n", ',');
    ASSERT_TRUE(unclosed.dialectError);
    EXPECT_EQ(unclosed.dialectError->line, 3);

    auto glued = CSVSerializer::ParseCSVWithLines("h\n\"ab\"cd\n", ',');
    ASSERT_TRUE(glued.dialectError);
    EXPECT_EQ(glued.dialectError->line, 2);
}

TEST(CsvParseLines, OtherSeparator) {
    // With ';' as separator the comma is ordinary text, so "d,e" stays one cell.
    EXPECT_EQ(CSVSerializer::ParseCSV("a;\"b;c\";d,e", ';'), (Records{{"a", "b;c", "d,e"}}));
}

}  // namespace
