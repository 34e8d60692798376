/*
 * Checks the analytics log by reading back the files it writes, and checks JSON string quoting
 * separately. The fixture resets the static AnalyticsSdk around each test and pins the system
 * clock, so timestamps are exact and no listener or queued event carries over. Most tests record
 * events or subscribe, call Initialize with a path, and compare the resulting lines or callbacks.
 * Initialize may fail and be called again, and what was queued before has to survive that.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/TempFolder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakCallback.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/JsonText.h"
#include "engine/time/DateTime.h"

using engine::AnalyticsSdk;

namespace {

// Gives one entry per line, without the newline. A file that cannot be opened yields an empty
// vector, so a missing log shows up as a failed comparison.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsSdkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AnalyticsSdk::Reset();
        // The one-digit second also shows that times are padded, as 5 must come out as 05.
        engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 1, 1, 12, 0, 5));
    }
    void TearDown() override {
        AnalyticsSdk::Reset();
        engine::SystemClock::Reset();
    }
    TempFolder _folder;
    // Built from _folder, so it must stay declared after it: members are initialised in
    // declaration order.
    std::string _path = _folder.File(AnalyticsSdk::kFileName);
};

TEST_F(AnalyticsSdkTest, EventsAreJsonLinesWithUtcTime) {
    ASSERT_TRUE(AnalyticsSdk::Initialize(_path));
    AnalyticsSdk::GameStarted(0);
    // One hour in seconds. The second event must read 13:00:05, which shows that the time is taken
    // per event.
    engine::SystemClock::Advance(3600);
    // The smallest 32-bit int, written as a subtraction because 2147483648 alone does not fit an
    // int.
    AnalyticsSdk::GameFinished(-2147483647 - 1);
    // Whole lines are compared, so key order and spacing are part of the format. There is no
    // Shutdown first: each event must already be in the file when its call returns.
    EXPECT_EQ(ReadLines(_path),
              (std::vector<std::string>{
                  R"({"event":"game_started","level":0,"time":"2026-01-01T12:00:05Z"})",
                  R"({"event":"game_finished","score":-2147483648,"time":"2026-01-01T13:00:05Z"})",
              }));
}

TEST_F(AnalyticsSdkTest, EachRunHasAFileAndOnlyTheLastFewRunsBeforeAreKept) {
    // Seven runs of one event each: this run's file and the four before it stay, the older go.
    for (int run = 1; run <= 7; ++run) {
        // The path is the same for each run, so Initialize has to set the former log aside and
        // neither append to it nor lose it.
        ASSERT_TRUE(AnalyticsSdk::Initialize(_path));
        AnalyticsSdk::GameStarted(run);
        AnalyticsSdk::Shutdown();
    }
    for (int back = 0; back <= 4; ++back) {
        // The plain path holds the newest run and a higher suffix an older one: run 7 - back, so
        // .1 holds run 6 and .4 holds run 3.
        const std::string file = back == 0 ? _path : _path + "." + std::to_string(back);
        const auto lines = ReadLines(file);
        ASSERT_EQ(lines.size(), 1u) << file;
        EXPECT_NE(lines[0].find("\"level\":" + std::to_string(7 - back)), std::string::npos) << lines[0];
    }
    // Run 2 would be here if a fifth old file were kept.
    EXPECT_FALSE(std::filesystem::exists(_path + ".5"));
}

TEST_F(AnalyticsSdkTest, EventsBeforeInitializeAreWrittenWhenItSucceeds) {
    AnalyticsSdk::GameStarted(3);
    // The parent folder does not exist, so this start fails. The event recorded above must stay
    // queued for the next attempt.
    EXPECT_FALSE(AnalyticsSdk::Initialize(_folder.File("no-such-folder/analytics.jsonl")));
    EXPECT_FALSE(AnalyticsSdk::isInitialized());
    ASSERT_TRUE(AnalyticsSdk::Initialize(_path));
    AnalyticsSdk::GameFinished(3);
    auto lines = ReadLines(_path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("level":3)"), std::string::npos);
    EXPECT_NE(lines[1].find(R"("score":3)"), std::string::npos);
}

TEST_F(AnalyticsSdkTest, InitFinishedReachesEarlyAndLateListeners) {
    std::vector<std::pair<bool, bool>> early, late;
    // The two flags differ, so swapped arguments would show.
    AnalyticsSdk::SetSimulatedConsent(true, false);
    AnalyticsSdk::SubscribeInitFinished([&](bool ad, bool tracking) { early.emplace_back(ad, tracking); });
    EXPECT_FALSE(AnalyticsSdk::Initialize(_folder.File("no-such-folder/a.jsonl")));
    EXPECT_TRUE(early.empty());  // a failed start never finishes initialising
    ASSERT_TRUE(AnalyticsSdk::Initialize(_path));
    EXPECT_EQ(early, (std::vector<std::pair<bool, bool>>{{true, false}}));
    // Initialising is already over, so the callback has to run inside this call.
    AnalyticsSdk::SubscribeInitFinished([&](bool ad, bool tracking) { late.emplace_back(ad, tracking); });
    EXPECT_EQ(late, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

namespace {

class ConsentListener : public engine::Behaviour {
  public:
    int calls = 0;
    void OnInitFinished(bool, bool) { ++calls; }
};

}  // namespace

TEST_F(AnalyticsSdkTest, AWeakListenerIsDroppedOnceItsOwnerIsGone) {
    engine::Engine e;
    auto* kept = engine::GameObject::Create("kept")->AddComponent<ConsentListener>();
    AnalyticsSdk::SubscribeInitFinished(engine::BindWeak(kept, &ConsentListener::OnInitFinished));
    // One listener per life of an owner, as each restart makes a new one.
    for (int life = 0; life < 10; ++life) {
        auto* owner = engine::GameObject::Create("owner")->AddComponent<ConsentListener>();
        AnalyticsSdk::SubscribeInitFinished(engine::BindWeak(owner, &ConsentListener::OnInitFinished));
        // The owner goes while its listener is still subscribed, which leaves a dead entry behind.
        engine::DestroyImmediate(owner->gameObject());
        e.Frame();
    }
    // Eleven subscriptions leave two entries: dead ones are cleared along the way, but no later
    // subscription came to clear the last.
    EXPECT_EQ(AnalyticsSdk::listenerCount(), 2u) << "the live one and the last dead one";
    ASSERT_TRUE(AnalyticsSdk::Initialize(_path));
    EXPECT_EQ(AnalyticsSdk::listenerCount(), 1u);
    EXPECT_EQ(kept->calls, 1);
}

TEST(JsonText, QuoteEscapesAndAlwaysGivesValidUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"game_started", R"("game_started")"},
        {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
        {"a\nb\tc\r\b\f", R"("a\nb\tc\r\b\f")"},
        {std::string("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
        {"ภาษาไทย 日本語 🐱", "\"ภาษาไทย 日本語 🐱\""},
        {"\x80", R"("\ufffd")"},                                // stray continuation byte
        {"\xe0\xa0", R"("\ufffd\ufffd")"},                      // cut short
        {"\xc0\xaf", R"("\ufffd\ufffd")"},                      // overlong '/'
        {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},            // UTF-16 surrogate
        {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // beyond U+10FFFF
        {"ok\xff", R"("ok\ufffd")"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(engine::JsonText::Quote(in), out) << out;
}

}  // namespace
