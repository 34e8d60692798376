// The three SDK wrappers over the engine's local stand-ins.
#include <gtest/gtest.h>

#include "engine/TempFolder.h"
#include "engine/core/Destroy.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/BackendSdk.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/time/Time.h"
#include "game/GameTestEnv.h"
#include "game/System/FacebookManager.h"
#include "game/System/FirebaseManager.h"
#include "game/System/OndrelManager.h"

namespace {

// The SDKs are static and outlive the objects of any one test, so their state is reset at both
// ends: before, so that no earlier activation or logged event is counted, and after, so that none
// is handed on.
class SdkWrappersTest : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        engine::SocialSdk::Reset();
        engine::BackendSdk::Reset();
        engine::AnalyticsSdk::Reset();
    }
    void TearDown() override {
        engine::SocialSdk::Reset();
        engine::BackendSdk::Reset();
        engine::AnalyticsSdk::Reset();
        // A test may end with the game still hidden, and so with a scale of 0, which would
        // otherwise stop game time for whatever runs next in this process.
        engine::Time::SetTimeScale(1.0f);
        GameTestEnv::TearDown();
    }
};

TEST_F(SdkWrappersTest, TheSocialSdkStartsActivatesAndStopsGameTimeWhileItHidesTheGame) {
    Make<FacebookManager>("FacebookManager");
    Frames(1);  // Start
    EXPECT_FALSE(engine::SocialSdk::isInitialized());
    // The manager's Start has only asked for initialisation; Pump delivers the result, and the one
    // activation counted below follows from it.
    engine::SocialSdk::Pump();
    EXPECT_TRUE(engine::SocialSdk::isInitialized());
    EXPECT_EQ(engine::SocialSdk::activationCount(), 1);

    engine::SocialSdk::SimulateGameShown(false);
    engine::SocialSdk::Pump();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::SocialSdk::SimulateGameShown(true);
    engine::SocialSdk::Pump();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SdkWrappersTest, AfterARestartTheNewManagerActivatesAndHidingStillStopsTime) {
    auto* first = Make<FacebookManager>("FacebookManager");
    Frames(1);
    // Completes the first initialisation, and with it activation 1, while the first manager still
    // exists. The second manager adds its own activation from its first frame, with no further
    // Pump, which makes 2.
    engine::SocialSdk::Pump();
    engine::DestroyImmediate(first->gameObject());
    Make<FacebookManager>("FacebookManager");
    Frames(1);
    EXPECT_EQ(engine::SocialSdk::activationCount(), 2) << "already initialised: only activated";
    engine::SocialSdk::SimulateGameShown(false);
    engine::SocialSdk::Pump();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the hide callback outlives the first manager";
}

// The manager is destroyed between its Start and the Pump that reports the result, so the report
// finds nobody to call: no activation is counted and the time scale stays at 1.
TEST_F(SdkWrappersTest, AFailedSocialInitLeavesTheGameRunning) {
    engine::SocialSdk::SimulateInitFailure(true);
    auto* facebook = Make<FacebookManager>("FacebookManager");
    Frames(1);
    engine::DestroyImmediate(facebook->gameObject());
    engine::SocialSdk::Pump();  // the init-complete callback is bound weakly: nothing runs
    EXPECT_EQ(engine::SocialSdk::activationCount(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SdkWrappersTest, TheBackEndHandleIsKeptOnlyWhenTheDependenciesAreAvailable) {
    auto* firebase = Make<FirebaseManager>("FirebaseManager");
    Frames(1);
    engine::BackendSdk::Shutdown();  // waits for the check's worker
    EXPECT_TRUE(firebase->App().isValid());

    // Set before the next manager's first frame, because that frame starts its dependency check.
    // The Shutdown after it waits for the worker, so App() is read once the result is in.
    engine::BackendSdk::SetSimulatedStatus(engine::DependencyStatus::UnavailableMissing);
    auto* other = Make<FirebaseManager>("Other");
    Frames(1);
    engine::BackendSdk::Shutdown();
    EXPECT_FALSE(other->App().isValid());

    engine::BackendSdk::SetSimulatedStatus(engine::DependencyStatus::Available);
    auto* gone = Make<FirebaseManager>("Gone");
    Frames(1);
    engine::DestroyImmediate(gone->gameObject());
    Frames(1);  // freed before the worker may report
    engine::BackendSdk::Shutdown();

    // The first manager still logs after the later checks and shutdowns, and comparing the whole
    // list shows that no other event was logged.
    firebase->LogEvent("level_up");
    EXPECT_EQ(engine::BackendSdk::loggedEvents(), (std::vector<std::string>{"level_up"}));
}

TEST_F(SdkWrappersTest, ThePublisherSdkIsSubscribedWeakly) {
    auto* ondrel = Make<OndrelManager>("OndrelManager");
    Frames(1);
    engine::DestroyImmediate(ondrel->gameObject());
    Frames(1);
    TempFolder folder;
    EXPECT_TRUE(engine::AnalyticsSdk::Initialize(folder.File("analytics.jsonl")));  // calls no dead manager
}

}  // namespace
