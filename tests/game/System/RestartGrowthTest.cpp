// A long session restarts many times (every long stay in the background): nothing
// of a finished restart may stay behind, or memory grows for the whole run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/SceneSystem.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/task/TaskScheduler.h"
#include "game/GameBootTestEnv.h"
#include "game/System/Main.h"

namespace {

using BasePlatform::BaseSystem::Main;

struct Held {
    size_t objects = 0;
    size_t scenes = 0;
    size_t operations = 0;
    size_t hooks = 0;
    int tasks = 0;
    size_t analyticsListeners = 0;

    friend bool operator==(const Held&, const Held&) = default;
};

std::ostream& operator<<(std::ostream& out, const Held& h) {
    return out << "{objects " << h.objects << ", scenes " << h.scenes << ", operations " << h.operations
               << ", hooks " << h.hooks << ", tasks " << h.tasks << ", analytics listeners "
               << h.analyticsListeners << "}";
}

// Resident memory in KiB, from the kernel's page counts.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

class RestartGrowth : public GameBootTestEnv {
  protected:
    Held Now() {
        engine::Engine& e = game->Engine();
        return {e.world().objectCount(), e.scenes().heldSceneCount(), e.operationCount(),
                e.hookCount(),           e.tasks().count(),           engine::AnalyticsSdk::listenerCount()};
    }
    // Restarts from the lobby and waits until the lobby is back and settled.
    void RestartOnce() {
        ASSERT_NE(Main::Instance(), nullptr);
        Main::Instance()->Restart();
        ASSERT_TRUE(RunUntil([] { return !InScene("Lobby"); }));
        ASSERT_TRUE(RunUntil([] { return InScene("Lobby"); }));
        Frames(5);  // the scene change's own leftovers (operations, removed scenes) have a frame to go
    }
};

}  // namespace

TEST_F(RestartGrowth, FiftyRestartsHoldWhatTheFirstHeld) {
    ASSERT_TRUE(RunUntil([] { return InScene("Lobby"); }));
    RestartOnce();
    const Held first = Now();
    const long firstKiB = ResidentKiB();
    for (int i = 2; i <= 50; ++i) {
        RestartOnce();
        if (HasFatalFailure()) return;
        ASSERT_EQ(Now(), first) << "after restart " << i;
    }
    // Counts are exact; resident memory only roughly (the allocator keeps what it likes). The
    // address sanitizer holds freed memory back on purpose, so there only the counts are compared.
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(ResidentKiB() - firstKiB, 8 * 1024) << "resident memory grew from " << firstKiB << " KiB";
#endif
    RecordProperty("ResidentGrowthKiB", std::to_string(ResidentKiB() - firstKiB));
}
