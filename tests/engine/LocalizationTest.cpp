/*
 * Checks string lookup by table, key and selected locale against small tab-separated files written
 * to a temporary folder. Loading runs on a worker and its result takes effect when the main thread
 * asks or waits for it, so most tests call Ready before looking anything up. A lookup tries the
 * selected locale, then English, then gives an empty string, and faults are logged once instead of
 * on every call. Changes of locale reach handlers through subscription objects, whose lifetime
 * decides how long a handler is called.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "TempFolder.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"

namespace {

using engine::Localization;

class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder has to exist first, since opening an output file does not create its
        // directories.
        std::filesystem::create_directories(folder.Path() / "strings");
        // Each row covers one case: fully translated, English only, empty everywhere, a
        // placeholder, and a placeholder with no closing brace.
        Write("Common.tsv",
              "key\ten\tja\tko\n"
              "Hello\tHello\tこんにちは\t안녕\n"
              "Only_En\tEnglish only\t\t\n"
              "Nothing\t\t\t\n"
              "Local_Min\t{0}m\t{0}分\t{0}분\n"
              "Broken\t{0} of {1\t\t\n");
        // Brings in a locale that Common lacks and puts en second, so columns have to be matched
        // by header and not by position.
        Write("Other.tsv", "key\tth\ten\nK\tข\tk\n");
        loc.SetContentRoot(folder.Path().string());
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and complete before any load. Binary mode keeps the line ends as written.
        std::ofstream(folder.Path() / "strings" / name, std::ios::binary) << text;
    }
    void Ready() {
        loc.InitializeAsync();
        loc.WaitForInitialization();
        ASSERT_TRUE(loc.IsInitialized());
    }
    std::string Selected() const { return loc.selectedLocale() ? loc.selectedLocale()->code : "(none)"; }

    // Declared before loc and therefore destroyed after it, so the files outlast the service that
    // reads them.
    TempFolder folder;
    Localization loc;
};

TEST_F(LocalizationTest, InitialisationComesIntoForceOnTheMainThread) {
    // Without a load under way there is nothing to wait for, and the answer is simply no.
    EXPECT_FALSE(loc.IsInitialized());
    EXPECT_EQ(loc.GetLocalizedString("Common", "Hello"), "") << "no string database yet";
    loc.InitializeAsync();
    EXPECT_TRUE(loc.IsInitialized()) << "the first call after the start waits for the worker";
    EXPECT_TRUE(loc.hasStringDatabase());
    std::vector<std::string> codes;
    for (const auto& l : loc.availableLocales()) codes.push_back(l.code);
    // Common.tsv gives en, ja and ko; Other.tsv then adds only th, because its en is already
    // known.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "ja", "ko", "th"})) << "tables in name order, first met";
    EXPECT_EQ(Selected(), "en");
    EXPECT_EQ(loc.GetLocale("zh-TW"), nullptr);
    EXPECT_EQ(loc.GetLocale("EN"), nullptr) << "codes compare exactly";
}

TEST_F(LocalizationTest, LookupsFallBackToEnglishThenEmptyAndLogOncePerKey) {
    Ready();
    engine::LogCapture log;
    ASSERT_TRUE(loc.SetSelectedLocale("ja"));
    EXPECT_EQ(loc.GetLocalizedString("Common", "Hello"), "こんにちは");
    EXPECT_EQ(loc.GetLocalizedString("Common", "Only_En"), "English only");
    EXPECT_EQ(loc.GetLocalizedString("Common", "Only_En"), "English only");
    // Two lookups fell back to English, but the message is written for the first alone.
    EXPECT_EQ(log.Count("no ja text for \"Only_En\""), 1);
    // The English cell is empty too, so the fallback has nothing to offer.
    EXPECT_EQ(loc.GetLocalizedString("Common", "Nothing"), "");
    EXPECT_EQ(loc.GetLocalizedString("Common", "Missing"), "");
    EXPECT_EQ(loc.GetLocalizedString("Common", "Missing"), "");
    EXPECT_EQ(log.Count("no key \"Missing\" in table \"Common\""), 1);
    EXPECT_EQ(loc.GetLocalizedString("Nope", "Hello"), "");
    EXPECT_EQ(loc.GetLocalizedString("Nope", "Other"), "");
    // A missing table is reported once for the table, even though two different keys were asked
    // for.
    EXPECT_EQ(log.Count("no string table \"Nope\""), 1);
    EXPECT_EQ(loc.GetLocalizedString("Other", "K"), "k") << "a table without a ja column falls back too";
}

TEST_F(LocalizationTest, FormattedLookupsFillArgumentsAndLogFaultsOnce) {
    Ready();
    engine::LogCapture log;
    loc.SetSelectedLocale("ko");
    EXPECT_EQ(loc.GetLocalizedString("Common", "Local_Min", {5}), "5분");
    // With no argument for it the placeholder stays in the text, so the fault is visible and not
    // silently blank.
    EXPECT_EQ(loc.GetLocalizedString("Common", "Local_Min", {}), "{0}분");
    EXPECT_EQ(log.Count("\"Local_Min\""), 1);
    // The ko cell is empty, so the English "{0} of {1" is used: {0} becomes 1, and the unclosed
    // "{1" is left as it is although a second argument was given.
    EXPECT_EQ(loc.GetLocalizedString("Common", "Broken", {1, 2}), "1 of {1");
    EXPECT_EQ(loc.GetLocalizedString("Common", "Broken", {1, 2}), "1 of {1");
    EXPECT_EQ(log.Count("malformed"), 1);
    EXPECT_EQ(loc.GetLocalizedString("Common", "Missing", {1}), "");
}

TEST_F(LocalizationTest, SelectionChangesNotifyOnceAndUnknownCodesKeepTheSelection) {
    Ready();
    std::vector<std::string> seen;
    auto sub = loc.SubscribeSelectedLocaleChanged([&](const engine::Locale& l) { seen.push_back(l.code); });
    engine::LogCapture log;
    EXPECT_TRUE(loc.SetSelectedLocale("ja"));
    // Choosing the current locale again succeeds but notifies nobody, which is why "ja" appears
    // only once in seen.
    EXPECT_TRUE(loc.SetSelectedLocale("ja"));
    EXPECT_FALSE(loc.SetSelectedLocale("fr"));
    EXPECT_TRUE(log.Contains("no locale \"fr\""));
    // The failed request for "fr" leaves the earlier choice in force.
    EXPECT_EQ(Selected(), "ja");
    EXPECT_TRUE(loc.SetSelectedLocale("th"));
    EXPECT_EQ(seen, (std::vector<std::string>{"ja", "th"}));
    sub.Reset();
    EXPECT_FALSE(sub.IsActive());
    loc.SetSelectedLocale("en");
    EXPECT_EQ(seen.size(), 2u) << "no call after the subscription ended";
}

TEST_F(LocalizationTest, HandlersMayEndSubscriptionsDuringADelivery) {
    Ready();
    int first = 0, second = 0;
    // Declared ahead of the first handler, which captures it by reference and ends it during
    // delivery.
    Localization::Subscription b;
    auto a = std::make_unique<Localization::Subscription>();
    *a = loc.SubscribeSelectedLocaleChanged([&](const engine::Locale&) {
        ++first;
        a->Reset();  // itself
        b.Reset();   // the next one, not yet called
    });
    b = loc.SubscribeSelectedLocaleChanged([&](const engine::Locale&) { ++second; });
    // The first handler runs and ends both subscriptions, so the second is skipped in this same
    // delivery. The change to "ko" then finds no handler left, which keeps first at 1.
    loc.SetSelectedLocale("ja");
    loc.SetSelectedLocale("ko");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    {
        auto scoped = loc.SubscribeSelectedLocaleChanged([&](const engine::Locale&) { ++second; });
    }
    loc.SetSelectedLocale("en");
    EXPECT_EQ(second, 0) << "a dropped subscription ends itself";
}

TEST_F(LocalizationTest, ASubscriptionOutlivingTheServiceIsHarmless) {
    // Lives outside the inner scope so that it outlasts the service it was obtained from.
    Localization::Subscription sub;
    {
        Localization other;
        other.SetContentRoot(folder.Path().string());
        sub = other.SubscribeSelectedLocaleChanged([](const engine::Locale&) {});
        EXPECT_TRUE(sub.IsActive());
    }
    // The subscription notices that its service has gone, so ending it afterwards does nothing.
    EXPECT_FALSE(sub.IsActive());
    sub.Reset();
}

TEST_F(LocalizationTest, MissingContentInitialisesWithoutADatabase) {
    engine::LogCapture log;
    // Set before Ready, since the root has to be in place when loading begins. Initialisation
    // still completes; it merely ends without tables.
    loc.SetContentRoot((folder.Path() / "nowhere").string());
    Ready();
    EXPECT_FALSE(loc.hasStringDatabase());
    EXPECT_TRUE(loc.availableLocales().empty());
    EXPECT_EQ(loc.selectedLocale(), nullptr);
    EXPECT_EQ(loc.GetLocalizedString("Common", "Hello"), "");
    EXPECT_TRUE(log.Contains("no string tables"));
}

TEST_F(LocalizationTest, ContentFaultsAreLoggedWithFileAndLine) {
    Write("Bad.tsv", "key\ten\nX\tx\nX\ty\n");
    engine::LogCapture log;
    Ready();
    EXPECT_TRUE(log.Contains("Bad.tsv:3: repeated key \"X\""));
    EXPECT_EQ(loc.GetLocalizedString("Bad", "X"), "x");
}

TEST_F(LocalizationTest, ShutdownAllowsAFreshInitialisation) {
    Ready();
    loc.SetSelectedLocale("ko");
    // Drops the loaded tables and the selection, so the next Ready reads the changed files afresh.
    loc.Shutdown();
    EXPECT_FALSE(loc.IsInitialized());
    EXPECT_EQ(loc.selectedLocale(), nullptr);
    Write("Common.tsv", "key\tja\nHello\tやあ\n");
    // This table has an en column, and leaving it in place would make English available and
    // selected again.
    std::filesystem::remove(folder.Path() / "strings" / "Other.tsv");
    Ready();
    EXPECT_EQ(Selected(), "ja") << "no English: the first locale";
    EXPECT_EQ(loc.GetLocalizedString("Common", "Hello"), "やあ");
}

}  // namespace
