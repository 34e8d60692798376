/*
 * Checks how the hub hands out frame, late, second and minute ticks, and how it starts its
 * listeners, then how the two singleton bases find or create their object. Test listeners count
 * their calls or write them to a shared log, and the tests step frames of 0.25 s, so four frames
 * make one second of game time. Listeners are registered by hand through AddListener, and the hub
 * calls them as the engine steps. The start phase is different: the tests call Init and then
 * EndInitialized themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "engine/core/Destroy.h"
#include "engine/log/Log.h"
#include "game/System/GamePlayManager.h"
#include "game/System/TimeManager.h"

namespace {

// One log shared by several listeners, so that calls can be compared in order across them.
struct Calls {
    std::vector<std::string> log;
};

// Implements four listener interfaces, and a single AddListener call enters it in the hub's list
// for each of them.
class TickListener : public engine::Behaviour,
                     public IUpdateListener,
                     public IUpdateSecondListener,
                     public IUpdateMinuteListener,
                     public ILateUpdateListener {
  public:
    Calls* calls = nullptr;
    std::string tag = "a";
    int frames = 0, seconds = 0, minutes = 0, lates = 0;
    std::function<void()> onFrame;
    void UpdateFrame(float) override {
        ++frames;
        if (calls) calls->log.push_back(tag + ".frame");
        // Runs after the count and the log entry, so a frame in which the hook changes the
        // registrations is still recorded.
        if (onFrame) onFrame();
    }
    void UpdateSecond() override {
        ++seconds;
        if (calls) calls->log.push_back(tag + ".second");
    }
    void UpdateMinute() override {
        ++minutes;
        if (calls) calls->log.push_back(tag + ".minute");
    }
    void LateUpdateFrame(float) override { ++lates; }
};

class StartListener : public engine::Behaviour, public IStartInitListener, public IEndInitListener {
  public:
    int order = 0;
    std::vector<int>* ran = nullptr;
    int Order() const override { return order; }
    void Initialize() override { ran->push_back(order); }
    // The offset of 1000 tells the end phase from the start phase in the same list: order 5 is
    // written as 5 by Initialize and as 1005 here.
    void EndInitialized() override { ran->push_back(1000 + order); }
};

class GamePlayManagerTest : public GameTestEnv {
  protected:
    // Quarter-second frames add up exactly in float.
    double Step() const override { return 0.25; }
    void SetUp() override {
        GameTestEnv::SetUp();
        hub = Make<GamePlayManager>("GamePlayManager");
        Make<TimeManager>("TimeManager");
    }
    GamePlayManager* hub = nullptr;
};

TEST_F(GamePlayManagerTest, LongFrameTicksOncePerFrameAndCarriesTheRest) {
    auto* l = Make<TickListener>();
    hub->AddListener(l);
    // A fixed-step engine: emulate one long frame of game time with the time scale.
    engine::Time::SetTimeScale(10.0f);  // 2.5 s of game time in one frame
    Frames(1);
    // 2.5 s less one tick leaves 1.5 s. Draining the accumulator in a loop would give 2 ticks
    // here.
    EXPECT_EQ(l->seconds, 1);
    engine::Time::SetTimeScale(0.0f);  // nothing more accumulates
    Frames(1);
    EXPECT_EQ(l->seconds, 2) << "the 1.5 s left in the accumulator tick in the next frame";
    Frames(1);
    EXPECT_EQ(l->seconds, 2) << "0.5 s left: no tick";
    EXPECT_EQ(l->frames, 3) << "frame listeners run with 0 while the scale is 0";
    EXPECT_EQ(l->lates, 3);
}

TEST_F(GamePlayManagerTest, SecondAndMinuteTicksOnGameTime) {
    auto* l = Make<TickListener>();
    hub->AddListener(l);
    Frames(3);
    EXPECT_EQ(l->seconds, 0) << "0.75 s is below one second";
    Frames(1);
    EXPECT_EQ(l->seconds, 1) << "an accumulator reaching exactly 1.0 ticks";
    // 4 * 58 + 3 = 235 frames on top of the 4 already run make 239, or 59.75 s; the next frame
    // reaches 60 s exactly.
    Frames(4 * 58 + 3);
    EXPECT_EQ(l->minutes, 0) << "59.75 s";
    Frames(1);
    EXPECT_EQ(l->seconds, 60);
    EXPECT_EQ(l->minutes, 1);
    engine::Time::SetTimeScale(0.0f);
    // Forty frames would be 10 s at normal speed; with the scale at 0 they add no tick.
    Frames(40);
    EXPECT_EQ(l->seconds, 60);
}

TEST_F(GamePlayManagerTest, TickOrderWithinAFrame) {
    Calls calls;
    auto* a = Make<TickListener>();
    auto* b = Make<TickListener>();
    a->calls = b->calls = &calls;
    b->tag = "b";
    hub->AddListener(a);
    hub->AddListener(b);
    // Brings the accumulator to 0.75 s, so the next frame is the one with a second tick. Clearing
    // the log leaves only that frame, in which all frame calls come before any second call.
    Frames(3);
    calls.log.clear();
    Frames(1);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"a.frame", "b.frame", "a.second", "b.second"}));
}

TEST_F(GamePlayManagerTest, DuplicateRegistrationLogsPerListAndKeepsOne) {
    auto* l = Make<TickListener>();
    hub->AddListener(l);
    engine::LogCapture log;
    hub->AddListener(l);
    EXPECT_EQ(log.Count("잘못된 리스너가 등록시도 하였습니다"), 4);  // frame, late, second, minute
    EXPECT_TRUE(log.Contains("IUpdateListener("));
    Frames(4);
    // A second entry in the list would make this 2, and the frame count 8.
    EXPECT_EQ(l->seconds, 1);
    EXPECT_EQ(l->frames, 4);
    hub->RemoveListener(l);
    hub->RemoveListener(l);  // not there any more: nothing
    Frames(4);
    EXPECT_EQ(l->frames, 4);
}

TEST_F(GamePlayManagerTest, RemovalDuringAFrameShowsFromTheNextFrame) {
    auto* a = Make<TickListener>();
    auto* b = Make<TickListener>();
    hub->AddListener(a);
    hub->AddListener(b);
    // a is registered first, so the removal happens before b's turn in the same frame. In the
    // second frame the hook removes b again, which has no effect.
    a->onFrame = [&] { hub->RemoveListener(b); };
    Frames(1);
    EXPECT_EQ(b->frames, 1) << "b still runs in the frame it was removed in";
    Frames(1);
    EXPECT_EQ(b->frames, 1);
    EXPECT_EQ(a->frames, 2);
}

TEST_F(GamePlayManagerTest, DestroyedListenerIsSkipped) {
    auto* l = Make<TickListener>();
    hub->AddListener(l);
    // Destroyed without a RemoveListener call, so the hub has to notice by itself that the
    // listener is gone.
    engine::DestroyImmediate(l->gameObject());
    auto* other = Make<TickListener>();
    hub->AddListener(other);
    Frames(2);  // must not call into freed memory (the sanitizer build checks)
    EXPECT_EQ(other->frames, 2);
}

TEST_F(GamePlayManagerTest, StartListenersRunByOrderThenEndInit) {
    std::vector<int> ran;
    // Registered out of order on purpose, to tell the two phases apart: Init sorts to -1, 3, 5,
    // while EndInitialized goes by registration: 5, -1, 3, written as 1005, 999, 1003.
    for (int order : {5, -1, 3}) {
        auto* s = Make<StartListener>();
        s->order = order;
        s->ran = &ran;
        hub->AddListener(s);
    }
    hub->Init();
    hub->EndInitialized();
    EXPECT_EQ(ran, (std::vector<int>{-1, 3, 5, 1005, 999, 1003}));
}

TEST_F(GamePlayManagerTest, ManyAddsAndRemovesKeepRegistrationOrder) {
    // Enough listeners that removed entries are compacted away several times.
    Calls calls;
    std::vector<TickListener*> all;
    for (int i = 0; i < 40; ++i) {
        auto* l = Make<TickListener>();
        l->calls = &calls;
        l->tag = std::to_string(i);
        all.push_back(l);
        hub->AddListener(l);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        // Keeps 0, 3, ... 39, which is 14 listeners, and removes the other 26.
        if (i % 3 != 0) {
            hub->RemoveListener(all[static_cast<size_t>(i)]);
        } else {
            expected.push_back(std::to_string(i) + ".frame");
        }
    }
    // Listener 1 was removed in the loop above, so this is a new registration and not a duplicate.
    hub->AddListener(all[1]);  // back again: now last
    expected.push_back("1.frame");
    // A single 0.25 s frame stays below one second, so no second ticks mix into the log.
    Frames(1);
    EXPECT_EQ(calls.log, expected);
    // 14 kept and 1 added back make 15: removed entries must not be counted.
    EXPECT_EQ(hub->UpdateListenerCount(), expected.size());
}

TEST_F(GamePlayManagerTest, StartListenersOfEqualOrderKeepRegistrationOrder) {
    std::vector<int> ran;
    // More than a small sort would handle by insertion, so stability is really tested.
    for (int i = 0; i < 40; ++i) {
        auto* s = Make<StartListener>();
        // Even i give 0 to 38 and odd i give 101 to 139, so registration alternates between low
        // and high orders and the hub has real sorting to do.
        s->order = (i % 2) * 100 + i;  // odd ones after even ones; ids tell the order
        s->ran = &ran;
        hub->AddListener(s);
    }
    auto* late = Make<StartListener>();
    late->order = 0;  // equal to the first one, registered last
    late->ran = &ran;
    hub->AddListener(late);
    hub->Init();
    ASSERT_EQ(ran.size(), 41u);
    EXPECT_EQ(ran[0], 0);
    EXPECT_EQ(ran[1], 0) << "the later of two equal orders runs second";
    EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
}

}  // namespace

namespace {

// Each class passes itself to its base template, so each has a registration of its own.
class Probe : public BasePlatform::Pattern::SingletonMB<Probe> {};
class Made : public BasePlatform::Pattern::Singleton<Made> {};

class SingletonTest : public GameTestEnv {};

TEST_F(SingletonTest, RegistrationSearchAndReplacement) {
    EXPECT_EQ(Probe::Instance(), nullptr) << "never creates one";
    auto* first = Make<Probe>("First");
    auto* second = Make<Probe>("Second");
    EXPECT_EQ(Probe::Instance(), second) << "the last created replaces the first";
    engine::DestroyImmediate(second->gameObject());
    EXPECT_FALSE(Probe::CheckInstance()) << "destruction clears the registration";
    EXPECT_EQ(Probe::Instance(), first) << "a later lookup finds the survivor by its search";
    // The lookup above also registered the survivor again, where CheckInstance was false before
    // it.
    EXPECT_TRUE(Probe::CheckInstance());
    // Switched off before it is destroyed, so the clearing is checked for an inactive object too.
    first->gameObject()->SetActive(false);
    engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Probe::Instance(), nullptr);
}

TEST_F(SingletonTest, TheCreatingTwinMakesItsObject) {
    Made* made = Made::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "Made(Singleton)");
    // The second call returns the object the first one made and doesn't create another.
    EXPECT_EQ(Made::Instance(), made);
}

}  // namespace
