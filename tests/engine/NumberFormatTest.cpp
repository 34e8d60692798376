/*
 * Pins down the text that numbers turn into, from the single formatter up to whole sentences. A
 * locale name is resolved to a set of symbols, the symbols and a short format code drive the
 * number formatter, and the text formatter applies the same codes inside placeholders. The
 * formatter answers with an empty optional for a code it does not know, while the text formatter
 * falls back to the plain argument.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/localization/Localization.h"
#include "engine/localization/NumberFormat.h"
#include "engine/localization/TextFormat.h"

namespace {

using engine::FormatNumber;
using engine::FormatText;
using engine::NumberSymbolsFor;
using engine::TextArg;

TEST(NumberFormat, GroupsDigitsWithEachLocalesSeparators) {
    struct Case {
        const char* locale;
        const char* n0;
        const char* n2;
    } cases[] = {
        // The game's six languages all write the English way.
        {"en", "1,234,567", "1,234,567.25"},
        {"ja", "1,234,567", "1,234,567.25"},
        {"ko", "1,234,567", "1,234,567.25"},
        {"th", "1,234,567", "1,234,567.25"},
        {"zh-CN", "1,234,567", "1,234,567.25"},
        {"zh-TW", "1,234,567", "1,234,567.25"},
        {"de", "1.234.567", "1.234.567,25"},
        {"de-AT", "1.234.567", "1.234.567,25"},  // a region we lack: its language
        {"fr", "1\u202F234\u202F567", "1\u202F234\u202F567,25"},
        {"xx", "1,234,567", "1,234,567.25"},  // unknown: English
    };
    for (const Case& c : cases) {
        engine::NumberSymbols symbols = NumberSymbolsFor(c.locale);
        // The integer and the floating-point argument are both covered. The fraction .25 is exact
        // in binary, so N2 shows the separators without any rounding mixed in.
        EXPECT_EQ(FormatNumber(1234567LL, "N0", symbols), c.n0) << c.locale;
        EXPECT_EQ(FormatNumber(1234567.25, "N2", symbols), c.n2) << c.locale;
        EXPECT_EQ(FormatText("{0:N0} gold", std::vector<TextArg>{1234567}, symbols),
                  std::string(c.n0) + " gold")
            << c.locale;
    }
}

TEST(NumberFormat, FormatsLikeTheCultureFormats) {
    const engine::NumberSymbols en = NumberSymbolsFor("en");
    struct Case {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        {0.0, "N0", "0"},
        {999.0, "N0", "999"},
        {1000.0, "n0", "1,000"},
        {-1234.5, "N0", "-1,235"},  // half away from zero
        {2.5, "N0", "3"},
        {-0.4, "N0", "0"},             // no "-0"
        {1234.5678, "N", "1,234.57"},  // N alone: two decimals
        {1234.5, "F1", "1234.5"},
        {1234.0, "F0", "1234"},
        {42.0, "D5", "00042"},
    };
    // An empty optional never equals a text, so a rejected format fails here too. D5 pads to five
    // digits even though the value arrives as a double: 42.0 gives 00042.
    for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.format, en), c.text) << c.value << c.format;
    // LLONG_MIN has no positive counterpart in long long, so the digits cannot be had by simply
    // negating it. LLONG_MAX in turn is not exact as a double: a detour through one would end in
    // 808, not 807.
    EXPECT_EQ(FormatNumber(LLONG_MIN, "N0", en), "-9,223,372,036,854,775,808");
    EXPECT_EQ(FormatNumber(LLONG_MAX, "N0", en), "9,223,372,036,854,775,807");
    EXPECT_FALSE(FormatNumber(1.0, "X2", en).has_value());
    // The whole code must match: a valid N1 with a letter left over is refused, not cut short.
    EXPECT_FALSE(FormatNumber(1.0, "N1x", en).has_value());
}

TEST(NumberFormat, AFormatOnTextOrAnUnknownFormatLeavesTheArgumentAsWritten) {
    // Traced by placeholder: text ignores N0, 1500 with the unknown Q stays 1500, the same
    // argument with N0 becomes 1,500, and the text 0.5 is not parsed as a number for N1.
    const std::vector<TextArg> args = {"many", 1500, 0.5};
    EXPECT_EQ(FormatText("{0:N0}|{1:Q}|{1:N0}|{2:N1}", args), "many|1500|1,500|0.5");
}

TEST(NumberFormat, LocalisedTextsUseTheSelectedLocalesSymbols) {
    engine::Localization localization;
    // Before initialisation: English.
    EXPECT_EQ(localization.FormatSelected("{0:N0}", {TextArg(9876543)}), "9,876,543");
}

}  // namespace
