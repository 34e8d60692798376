/*
 * Tests dependency checks that run a continuation on another thread, and the SDK's event log. Each
 * test starts checks with CheckAndFixDependenciesAsync, then calls Shutdown before it reads what
 * the continuations wrote through their reference captures. The SDK's state is static, so the
 * fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/log/Log.h"
#include "engine/sdk/BackendSdk.h"

using engine::BackendSdk;
using engine::DependencyStatus;

namespace {

class BackendSdkTest : public ::testing::Test {
  protected:
    void SetUp() override { BackendSdk::Reset(); }
    void TearDown() override { BackendSdk::Reset(); }
};

TEST_F(BackendSdkTest, ContinuationRunsOnAWorkerWithTheOutcome) {
    for (DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::UnavailableUpdateRequired}) {
        BackendSdk::SetSimulatedStatus(status);
        std::mutex m;
        std::thread::id ranOn;
        // Neither pass of the loop expects this value, so a continuation that never ran fails the
        // comparison below.
        DependencyStatus got = DependencyStatus::UnavailableOther;
        engine::BackendApp app;
        BackendSdk::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            std::lock_guard lock(m);
            ranOn = std::this_thread::get_id();
            got = s;
            if (s == DependencyStatus::Available) app = BackendSdk::defaultApp();
        });
        BackendSdk::Shutdown();  // joins: the continuation has run
        std::lock_guard lock(m);
        // A default id belongs to no thread, so this also fails if the continuation never ran.
        EXPECT_NE(ranOn, std::thread::id());
        EXPECT_NE(ranOn, std::this_thread::get_id());
        EXPECT_EQ(got, status);
        EXPECT_EQ(app.isValid(), status == DependencyStatus::Available);
    }
}

TEST_F(BackendSdkTest, ManyChecksAreAllJoinedAndAThrowingContinuationIsContained) {
    engine::LogCapture log;
    std::atomic<int> runs{0};
    for (int i = 0; i < 16; ++i) {
        BackendSdk::CheckAndFixDependenciesAsync([&](DependencyStatus) {
            ++runs;
            BackendSdk::LogEvent("check");
        });
    }
    // An exception that left a std::thread's function would end the process; here its text has to
    // reach the log instead.
    BackendSdk::CheckAndFixDependenciesAsync([](DependencyStatus) { throw std::runtime_error("boom"); });
    BackendSdk::Shutdown();
    EXPECT_EQ(runs.load(), 16);
    // The events outlast Shutdown; the throwing check logs none, hence 16 and not 17.
    EXPECT_EQ(BackendSdk::loggedEvents().size(), 16u);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(BackendSdkTest, LogEventRecordsTheName) {
    engine::LogCapture log;
    BackendSdk::LogEvent("level_up");
    EXPECT_EQ(BackendSdk::loggedEvents(), std::vector<std::string>{"level_up"});
    EXPECT_TRUE(log.Contains("level_up"));
}

}  // namespace
