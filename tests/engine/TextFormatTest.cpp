/*
 * Checks how FormatText fills numbered items such as {0} from a list of arguments, and what it
 * does with patterns it cannot read. It returns text in either case and describes a fault through
 * an optional string, so the tests compare both. Other tests cover the conversion of values to
 * text, the listing of the indices used and the limit on padding.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/localization/TextFormat.h"

namespace {

using engine::FormatText;
using engine::PlaceholderIndices;
using engine::TextArg;

TEST(TextFormat, FillsItemsLikeStringFormat) {
    const std::vector<TextArg> two = {"7", 42};
    // A positive width pads on the left and a negative one on the right: width 3 turns "7" into
    // two spaces and 7, width -3 into 7 and two spaces. Doubled braces give single ones.
    struct Case {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"{0}d", "7d"},           {"{1} more in {0}", "42 more in 7"},
        {"{0}{0}", "77"},         {"{{0}} is {0}", "{0} is 7"},
        {"}}{{", "}{"},           {"[{0,3}]", "[  7]"},
        {"[{0,-3}]", "[7  ]"},    {"{1:N0} fish", "42 fish"},
        {"no items", "no items"}, {"", ""},
    };
    for (const Case& c : cases) {
        // Starts filled in to show that a successful call clears it.
        std::string problem = "stale";
        EXPECT_EQ(FormatText(c.pattern, two, &problem), c.text) << c.pattern;
        EXPECT_EQ(problem, "") << c.pattern;
    }
}

TEST(TextFormat, FaultsKeepTheTextAsWrittenAndSayWhy) {
    const std::vector<TextArg> one = {"5"};
    // One faulty item does not stop the rest: with a single argument, "{0} of {1}" still fills the
    // first item and copies the second. The eleven-digit index does not fit a 32-bit int and
    // counts as malformed.
    struct Case {
        const char* pattern;
        const char* text;
        const char* problem;
    } cases[] = {
        {"{0} of {1}", "5 of {1}", "no argument for {1}"},
        {"{0} } {0}", "5 } 5", "lone '}'"},
        {"{ {0}", "{ 5", "malformed"},
        {"{x}", "{x}", "malformed"},
        {"{0", "{0", "malformed"},
        {"{99999999999}", "{99999999999}", "malformed"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(FormatText(c.pattern, one, &problem), c.text) << c.pattern;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.pattern << ": " << problem;
    }
    EXPECT_EQ(FormatText("{0}d", {}), "{0}d") << "no arguments at all";
}

TEST(TextFormat, AlignmentCountsCodePointsNotBytes) {
    const std::vector<TextArg> args = {"日本"};
    // The two characters take six bytes in UTF-8, so counting bytes would add no padding at width
    // 4.
    EXPECT_EQ(FormatText("[{0,4}]", args), "[  日本]");
}

TEST(TextFormat, ArgumentsTurnIntoText) {
    EXPECT_EQ(TextArg(12).text(), "12");
    EXPECT_EQ(TextArg(-3L).text(), "-3");
    EXPECT_EQ(TextArg(0.5).text(), "0.5");
    EXPECT_EQ(TextArg(10.0).text(), "10");
    // A float is written with its own precision; widened to double it would show 0.10000000149 or
    // so.
    EXPECT_EQ(TextArg(0.1f).text(), "0.1");
    EXPECT_EQ(TextArg(true).text(), "True");
    // The cast picks the C string constructor; a null pointer becomes empty text.
    EXPECT_EQ(TextArg(static_cast<const char*>(nullptr)).text(), "");
    EXPECT_EQ(TextArg(std::string_view("ab")).text(), "ab");
}

TEST(TextFormat, PlaceholderIndicesAreSortedAndUnique) {
    // The doubled braces around 2 are literal text, so 2 is not listed, and 1 appears once.
    EXPECT_EQ(PlaceholderIndices("{1} and {0} and {1} {{2}}"), (std::vector<int>{0, 1}));
    EXPECT_EQ(PlaceholderIndices("plain"), (std::vector<int>{}));
    std::string problem;
    PlaceholderIndices("{0} {", &problem);
    EXPECT_FALSE(problem.empty());
}

}  // namespace

TEST(TextFormat, AlignmentWidthsAreCappedSoAPatternCannotPadToMegabytes) {
    const std::vector<TextArg> args = {"7"};
    const size_t cap = static_cast<size_t>(engine::kMaxTextAlignment);
    // Width 128 fills the cap exactly without a fault, while 129 is cut to it and reported. The
    // sign does not matter.
    struct Case {
        std::string pattern;
        size_t length;
        bool problem;
    } cases[] = {
        {"{0,128}", cap, false},   {"{0,-128}", cap, false},   {"{0,129}", cap, true},
        {"{0,999999}", cap, true}, {"{0,-999999}", cap, true},
    };
    for (const Case& c : cases) {
        std::string problem;
        std::string text = FormatText(c.pattern, args, &problem);
        EXPECT_EQ(text.size(), c.length) << c.pattern;
        EXPECT_EQ(!problem.empty(), c.problem) << c.pattern << ": " << problem;
    }
    // A capped negative width still pads on the right, so the 7 stays in front.
    EXPECT_EQ(FormatText("{0,-999999}|", args).substr(0, 2), "7 ");
    // A 30 KB pattern of widest items, as a content server could send: bounded by the cap.
    std::string pattern;
    while (pattern.size() < 30'000) pattern += "{0,999999}";
    // Each item is 10 characters long, so 30,000 characters hold 3,000 items of at most cap
    // characters each.
    EXPECT_LE(FormatText(pattern, args).size(), pattern.size() / 10 * cap);
}
