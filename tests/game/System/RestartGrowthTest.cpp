// A long session restarts many times (every long stay in the background): nothing
// of a finished restart may stay behind, or memory and the work of every frame
// grow for the whole run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/SceneSystem.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/task/TaskScheduler.h"
#include "engine/tween/Tween.h"
#include "game/GameBootTestEnv.h"
#include "game/System/Main.h"
#include "game/System/SoundManager.h"
#include "game/System/UIManager.h"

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

// What a frame in the home map walks, beyond what every scene holds.
struct MapHeld {
    Held held;
    size_t components = 0;
    size_t tweens = 0;
    size_t updateListeners = 0;
    size_t secondListeners = 0;
    size_t soundVoices = 0;

    friend bool operator==(const MapHeld&, const MapHeld&) = default;
};

std::ostream& operator<<(std::ostream& out, const Held& h) {
    return out << "{objects " << h.objects << ", scenes " << h.scenes << ", operations " << h.operations
               << ", hooks " << h.hooks << ", tasks " << h.tasks << ", analytics listeners "
               << h.analyticsListeners << "}";
}

std::ostream& operator<<(std::ostream& out, const MapHeld& h) {
    return out << "{" << h.held << ", components " << h.components << ", tweens " << h.tweens
               << ", update listeners " << h.updateListeners << ", second listeners " << h.secondListeners
               << ", sound voices " << h.soundVoices << "}";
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

// Into the home map, away for longer than a restart waits, and back into the map: everything the map's
// frames walk (objects, components, tweens, tasks, listeners, sound voices) is what it was after the first
// restart, so a frame after the 300th costs what it cost after the first.
TEST_F(RestartGrowth, ThreeHundredRestartsIntoTheMapLeaveTheMapsFrameAsItWas) {
    StartPlay();
    auto intoTheMap = [this] {
        Background(600);
        ASSERT_TRUE(RunUntil([] { return InScene("Lobby"); }, 2000));
        ASSERT_TRUE(RunUntil([] { return UIManager::Instance()->IsActivated(UIType::TitleUI); }));
        input.Tap({360, 640});
        ASSERT_TRUE(RunUntil([] { return InScene("Game"); }));
        ASSERT_TRUE(RunUntil([] { return GamePlayManager::Instance()->IsIntializedGame(); }));
        Frames(120);  // the HUD and the comic have opened and their tweens have played
    };
    auto held = [this] {
        const GamePlayManager& hub = *GamePlayManager::Instance();
        const SoundManager* sound = SoundManager::Instance();
        return MapHeld{Now(),
                       game->Engine().world().componentCount(),
                       engine::Tween::heldCount(),
                       hub.UpdateListenerCount(),
                       hub.UpdateSecondListenerCount(),
                       sound ? sound->CreatedSampleCount() : 0};
    };
    intoTheMap();
    const MapHeld first = held();
    const long firstKiB = ResidentKiB();
    for (int i = 2; i <= 300; ++i) {
        intoTheMap();
        if (HasFatalFailure()) return;
        ASSERT_EQ(held(), first) << "after restart " << i;
    }
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(ResidentKiB() - firstKiB, 8 * 1024) << "resident memory grew from " << firstKiB << " KiB";
#endif
    RecordProperty("ResidentGrowthKiB", std::to_string(ResidentKiB() - firstKiB));
}
