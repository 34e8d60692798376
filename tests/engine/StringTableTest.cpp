/*
 * Feeds tab-separated text to StringTable::Parse and checks the resulting table together with the
 * list of issues. Faulty rows are reported with their line while the rest of the table is still
 * built, but a faulty header yields no table. Lookups return pointers, so the tests can tell an
 * empty text from a missing one.
 */
#include <gtest/gtest.h>

#include "engine/localization/StringTable.h"

namespace {

using engine::StringTable;
using engine::StringTableIssue;

// Both conditions must hold for the same issue. The line has to match exactly, while the message
// needs only to contain the fragment.
bool HasIssue(const std::vector<StringTableIssue>& issues, int line, const std::string& fragment) {
    for (const auto& i : issues) {
        if (i.line == line && i.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// The byte order mark has to be dropped before the first line can be recognised as a comment. Line
// ends are mixed on purpose, CRLF then LF. A doubled backslash in these literals is a single one
// in the parsed text, so the parser sees a backslash and an n and must turn them into a newline.
TEST(StringTable, ReadsRowsCommentsEscapesAndCrlf) {
    std::vector<StringTableIssue> issues;
    auto table = StringTable::Parse("Common",
                                    "\xEF\xBB\xBF# a comment\r\n"
                                    "key\ten\tja\r\n"
                                    "\r\n"
                                    "Local_Day\t{0}d\t{0}日\r\n"
                                    "Two_Lines\tOne\\nTwo\tA\\tB \\\\ C\n"
                                    "No_Ja\tOnly English\t\n",
                                    &issues);
    ASSERT_TRUE(table);
    // The streamed message is evaluated only on failure, so front is not called on an empty list.
    EXPECT_TRUE(issues.empty()) << issues.front().message;
    EXPECT_EQ(table->name(), "Common");
    EXPECT_EQ(table->locales(), (std::vector<std::string>{"en", "ja"}));
    EXPECT_EQ(table->keys(), (std::vector<std::string>{"Local_Day", "Two_Lines", "No_Ja"}));
    EXPECT_EQ(*table->Find("Local_Day", "ja"), "{0}日");
    EXPECT_EQ(*table->Find("Two_Lines", "en"), "One\nTwo");
    EXPECT_EQ(*table->Find("Two_Lines", "ja"), "A\tB \\ C");
    // An empty cell is found as an empty text; an unknown locale or key gives null.
    EXPECT_EQ(*table->Find("No_Ja", "ja"), "");
    EXPECT_EQ(table->Find("No_Ja", "ko"), nullptr);
    EXPECT_EQ(table->Find("Missing", "en"), nullptr);
}

TEST(StringTable, FaultyRowsAreReportedWithTheirLine) {
    std::vector<StringTableIssue> issues;
    auto table = StringTable::Parse("T",
                                    "key\ten\tja\n"            // 1
                                    "A\ta1\ta2\n"              // 2
                                    "A\tagain\tagain\n"        // 3 repeated: first wins
                                    "\tno key\tx\n"            // 4
                                    "B\tb1\tb2\textra\n"       // 5 too many cells: skipped
                                    "C\tc1\n"                  // 6 too few: kept, ja empty
                                    "D\tbad \\q escape\td\n",  // 7
                                    &issues);
    ASSERT_TRUE(table);
    EXPECT_TRUE(HasIssue(issues, 3, "repeated key \"A\""));
    EXPECT_TRUE(HasIssue(issues, 4, "empty key"));
    EXPECT_TRUE(HasIssue(issues, 5, "4 cells"));
    EXPECT_TRUE(HasIssue(issues, 6, "2 cells"));
    EXPECT_TRUE(HasIssue(issues, 7, "unknown escape"));
    EXPECT_EQ(*table->Find("A", "en"), "a1");
    EXPECT_FALSE(table->Contains("B"));
    EXPECT_EQ(*table->Find("C", "ja"), "");
    // The unknown escape is reported, yet its backslash stays in the text.
    EXPECT_EQ(*table->Find("D", "en"), "bad \\q escape");
}

TEST(StringTable, ABadHeaderGivesNoTable) {
    // In order: no text, no header row, a first column not called key, no locale, a repeated
    // locale and a locale without a name.
    const char* texts[] = {"", "# only a comment\n", "id\ten\n", "key\n", "key\ten\ten\n", "key\ten\t\tja\n"};
    for (const char* text : texts) {
        std::vector<StringTableIssue> issues;
        EXPECT_FALSE(StringTable::Parse("T", text, &issues)) << text;
        EXPECT_FALSE(issues.empty()) << text;
    }
}

TEST(StringTable, AHeaderWithoutRowsIsAnEmptyTable) {
    auto table = StringTable::Parse("System", "key\ten\tja\tth\tzh-CN\tzh-TW\tko\n");
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->keys().empty());
    EXPECT_EQ(table->locales().size(), 6u);
}

}  // namespace
