/*
 * Drives the SDK wrapper through its static interface and checks that nothing is delivered until
 * Pump is called: init completion and show or hide reports wait for it. The state is static, so
 * the fixture resets it on both sides of each test. Simulate calls stand in for events of the
 * platform.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/Log.h"
#include "engine/sdk/SocialSdk.h"

using engine::SocialSdk;

namespace {

class SocialSdkTest : public ::testing::Test {
  protected:
    void SetUp() override { SocialSdk::Reset(); }
    void TearDown() override { SocialSdk::Reset(); }
};

TEST_F(SocialSdkTest, InitCompletesOnTheNextPumpAndCallbacksMayReenter) {
    int completions = 0;
    SocialSdk::Init(
        [&] {
            // Runs inside Pump, and isInitialized is already true here, so the activation counts.
            ++completions;
            // The wrapper's completion activates the app: calling back in must not deadlock.
            if (SocialSdk::isInitialized()) SocialSdk::ActivateApp();
        },
        [](bool) {});
    EXPECT_FALSE(SocialSdk::isInitialized());
    EXPECT_EQ(completions, 0);
    SocialSdk::Pump();
    EXPECT_TRUE(SocialSdk::isInitialized());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SocialSdk::activationCount(), 1);
    // A completion is delivered once; a further pump must not repeat it.
    SocialSdk::Pump();
    EXPECT_EQ(completions, 1);
}

TEST_F(SocialSdkTest, ActivateBeforeInitIsIgnored) {
    engine::LogCapture log;
    SocialSdk::ActivateApp();
    EXPECT_EQ(SocialSdk::activationCount(), 0);
    EXPECT_TRUE(log.Contains("before initialisation"));
}

TEST_F(SocialSdkTest, FailedInitStillCallsBackButStaysUninitialised) {
    SocialSdk::SimulateInitFailure(true);
    bool called = false;
    // The second callback is null, and the pump must still complete.
    SocialSdk::Init([&] { called = true; }, nullptr);
    SocialSdk::Pump();
    EXPECT_TRUE(called);
    EXPECT_FALSE(SocialSdk::isInitialized());
}

TEST_F(SocialSdkTest, HideAndShowReportsArriveOnPumpInOrder) {
    std::vector<bool> reports;
    SocialSdk::Init([] {}, [&](bool shown) { reports.push_back(shown); });
    SocialSdk::Pump();
    SocialSdk::SimulateGameShown(false);
    SocialSdk::SimulateGameShown(true);
    // Both reports are queued by now but not delivered.
    EXPECT_TRUE(reports.empty());
    SocialSdk::Pump();
    EXPECT_EQ(reports, (std::vector<bool>{false, true}));
    SocialSdk::Pump();
    EXPECT_EQ(reports.size(), 2u);
}

}  // namespace
