// Despawns on game time: delayed despawns once per spawn, the DurableObject's
// lifetime and sound schedule, and the effects' own despawns.
#include <gtest/gtest.h>

#include <vector>

#include "PoolTestSupport.h"
#include "engine/time/Time.h"
#include "game/Defs/DefsAnimation.h"
#include "game/Effect/DamageEffect.h"
#include "game/Effect/IAnimatorTrigger.h"
#include "game/Npc/BaseNpc.h"
#include "game/Pooling/DurableObject.h"
#include "game/Sound/AudioEvent.h"

namespace {

// A DurableObject that notes the game time of every play and stop of its sounds.
class SoundProbe : public DurableObject {
  public:
    // Static, because the copy that plays is made by the pool and the tests read the record
    // without needing that copy. SetUp empties both records for each test.
    static inline std::vector<double> plays;
    static inline int stops = 0;

  protected:
    void _PlaySound() override {
        plays.push_back(engine::Time::time());
        // The time is noted before the base plays, and the base still runs, so the schedule under
        // test is the real one.
        DurableObject::_PlaySound();
    }
    void _StopSound() override {
        ++stops;
        DurableObject::_StopSound();
    }
};

class TriggerProbe : public engine::Behaviour, public IAnimatorTrigger {
  public:
    // Kept per instance, unlike SoundProbe's record, so that a trigger on the copy can be told
    // from one on the template's own probe.
    std::vector<int> triggers;
    void SetTrigger(int triggerHash) override { triggers.push_back(triggerHash); }
};

class TimedDespawnTest : public PoolTest {
  protected:
    void SetUp() override {
        PoolTest::SetUp();
        // Statics outlive a test, so leftovers of an earlier one would otherwise be counted here.
        SoundProbe::plays.clear();
        SoundProbe::stops = 0;
    }
    void TearDown() override {
        // The time scale is global. Restoring it here also covers a test that an ASSERT ends early
        // while the scale is 0 or 2.
        engine::Time::SetTimeScale(1.0f);
        PoolTest::TearDown();
    }
    // A one-copy pool of T, so a respawn hands out the very same copy.
    template <class T>
    T* OneCopyOf(T* prefab) {
        // Fields must be set on the prefab before this call, since registering already makes the
        // copy. The same copy comes back only if it was parked first; with it still in use, the
        // next spawn would grow the pool by one.
        manager->RegistPool(prefab, 1, true, 1);
        return manager->Spawn<T>(prefab);
    }
};

// A second call replaces the pending delay, whether that makes it longer or shorter. Asked for 2 s
// and after 1 s for 3 s more, the copy parks at 1 + 3 = 4; asked after 1 s for 0.5 s, it parks at
// 1.5.
TEST_F(TimedDespawnTest, DelayedDespawnParksOnceAfterTheLastAskedDelay) {
    struct Case {
        float first;
        float second;  // asked `after` seconds later; < 0: not asked
        float after;
        double expected;  // seconds after the first call
    } cases[] = {{2, -1, 0, 2}, {2, 3, 1, 4}, {2, 0.5f, 1, 1.5}, {0.25f, -1, 0, 0.25}};
    for (const Case& c : cases) {
        BaseObject* copy = OneCopyOf(Template<BaseNpc>());
        const double start = engine::Time::time();
        copy->Despawn(c.first);
        if (c.second >= 0) {
            // At 1/8 s a frame, 1 s is exactly 8 frames, so the cast drops nothing.
            Frames(static_cast<int>(c.after / Step()));
            copy->Despawn(c.second);
        }
        // Only used to step until the copy parks; the result is ignored because the time is
        // measured from the first call, not from here. If the copy never parks, the loop gives up
        // and the comparison below fails.
        SecondsUntil([&] { return IsParked(copy); });
        EXPECT_DOUBLE_EQ(engine::Time::time() - start, c.expected) << c.first << " then " << c.second;
        EXPECT_TRUE(copy->IsAlreadyDespawned());
        EXPECT_FALSE(copy->HasDelayedDespawn());
    }
}

TEST_F(TimedDespawnTest, AnImmediateDespawnCancelsThePendingDelay) {
    BaseObject* copy = OneCopyOf(Template<BaseNpc>());
    // 2 s is 16 frames. The copy is despawned by hand after 4 and spawned again at once, so a
    // surviving delay would strike 12 frames into the new spawn, well inside the 40 watched below.
    copy->Despawn(2);
    Frames(4);
    copy->Despawn();
    EXPECT_TRUE(IsParked(copy));
    EXPECT_FALSE(copy->HasDelayedDespawn());
    // The template was passed as a temporary, so it is fetched back from the pool in order to
    // spawn from it again.
    auto* prefab = copy->InstancePool()->Prefab();
    ASSERT_EQ(manager->Spawn<BaseObject>(prefab), copy);
    Frames(40);
    EXPECT_FALSE(IsParked(copy)) << "the cancelled delay never reaches the next spawn";
}

// The delay must die with its spawn, whichever way the copy is parked. DespawnAll and the pool's
// own Despawn matter most here, as they do not go through the copy's Despawn.
TEST_F(TimedDespawnTest, ARespawnIsNotDespawnedByTheOldSpawnsDelay) {
    using Park = std::function<void(InstancePoolManager*, BaseObject*)>;
    struct Case {
        const char* name;
        Park park;
    } cases[] = {
        {"DespawnAll", [](InstancePoolManager* m, BaseObject*) { m->DespawnAll(); }},
        {"pool Despawn", [](InstancePoolManager*, BaseObject* c) { c->InstancePool()->Despawn(c); }},
        {"Despawn", [](InstancePoolManager*, BaseObject* c) { c->Despawn(); }},
    };
    for (const Case& c : cases) {
        auto* prefab = Template<BaseNpc>();
        BaseObject* copy = OneCopyOf(prefab);
        copy->Despawn(2);
        Frames(8);  // 1 s
        c.park(manager, copy);
        ASSERT_EQ(manager->Spawn<BaseObject>(prefab), copy) << c.name;
        Frames(24);  // 3 s: well past the old delay
        EXPECT_FALSE(IsParked(copy)) << c.name;
        copy->Despawn(1);  // the new spawn's own delay still works
        EXPECT_DOUBLE_EQ(SecondsUntil([&] { return IsParked(copy); }), 1.0) << c.name;
    }
}

// Delays count game time. The 80 frames are 10 s of real time but none of game time, so a delay on
// the real clock would have ended long before the scale is restored.
TEST_F(TimedDespawnTest, ADelayStandsStillWhileTheTimeScaleIsZero) {
    BaseObject* copy = OneCopyOf(Template<BaseNpc>());
    engine::Time::SetTimeScale(0.0f);
    Frames(1);
    copy->Despawn(1);
    Frames(80);
    EXPECT_FALSE(IsParked(copy));
    engine::Time::SetTimeScale(1.0f);
    EXPECT_DOUBLE_EQ(RealSecondsUntil([&] { return IsParked(copy); }), 1.0)
        << "the whole second was still to go";
}

// Real time is duration divided by scale: 1 s at scale 0.5 takes 2 real seconds, at scale 2 only
// 0.5. The values keep each end on a whole frame, so exact comparison works.
TEST_F(TimedDespawnTest, DurableLifetimeRunsOnScaledTime) {
    struct Case {
        float scale;
        float duration;
        double realSeconds;
    } cases[] = {{1, 1, 1}, {0.5f, 1, 2}, {2, 1, 0.5}, {1, 0.25f, 0.25}};
    for (const Case& c : cases) {
        engine::Time::SetTimeScale(c.scale);
        Frames(1);
        auto* prefab = Template<DurableObject>();
        prefab->duration = c.duration;
        DurableObject* copy = OneCopyOf(prefab);
        ASSERT_NE(copy, nullptr);
        EXPECT_DOUBLE_EQ(RealSecondsUntil([&] { return IsParked(copy); }), c.realSeconds) << c.scale;
    }
}

TEST_F(TimedDespawnTest, DurableWithoutDurationStaysUntilDespawned) {
    // Zero and negative durations both mean no lifetime; 80 frames give 10 s for a wrong despawn
    // to show.
    for (float duration : {0.0f, -1.0f}) {
        auto* prefab = Template<DurableObject>();
        prefab->duration = duration;
        DurableObject* copy = OneCopyOf(prefab);
        Frames(80);
        EXPECT_FALSE(IsParked(copy)) << duration;
        copy->Despawn();
        EXPECT_TRUE(IsParked(copy));
    }
}

TEST_F(TimedDespawnTest, DurableRespawnStartsAFreshLifetime) {
    auto* prefab = Template<DurableObject>();
    prefab->duration = 1;
    DurableObject* copy = OneCopyOf(prefab);
    Frames(6);  // 0.75 s
    copy->Despawn();
    ASSERT_EQ(manager->Spawn<DurableObject>(prefab), copy);
    // A full second again, not the 0.25 s that was left of the first lifetime.
    EXPECT_DOUBLE_EQ(SecondsUntil([&] { return IsParked(copy); }), 1.0);
}

// The first play comes after soundStartDelay, later ones every repeatingCycle, and a oneshot stops
// after the first. Delay 0.5 with cycle 1 gives 0.5, 1.5 and 2.5; the next, at 3.5, lies outside
// the 3 s. In the last case the play at 3 falls on the final frame and counts.
TEST_F(TimedDespawnTest, DurableSoundsPlayOnTheirSchedule) {
    struct Case {
        bool oneshot;
        float startDelay;
        float cycle;
        std::vector<double> expected;  // seconds after the spawn, within 3 s
    } cases[] = {
        {false, 0.5f, 1, {0.5, 1.5, 2.5}},
        {true, 0.5f, 1, {0.5}},
        {true, 0, 1, {0}},
        {false, 0, 0.75f, {0, 0.75, 1.5, 2.25, 3}},
    };
    for (const Case& c : cases) {
        auto* prefab = Template<SoundProbe>();
        // No lifetime, so the copy cannot park itself while the schedule is being watched.
        prefab->duration = 0;
        prefab->playOneshot = c.oneshot;
        prefab->soundStartDelay = c.startDelay;
        prefab->repeatingCycle = c.cycle;
        prefab->audioEvents = {
            engine::GameObject::CreateTemplate("Event")->AddComponent<Tavo::Sound::AudioEvent>()};
        // Cleared before the spawn, not after, because a start delay of 0 plays during the spawn
        // itself.
        SoundProbe::plays.clear();
        SoundProbe* copy = OneCopyOf(prefab);
        const double spawned = engine::Time::time();
        Frames(24);
        std::vector<double> relative;
        relative.reserve(SoundProbe::plays.size());
        for (double t : SoundProbe::plays) relative.push_back(t - spawned);
        EXPECT_EQ(relative, c.expected) << c.oneshot << " " << c.startDelay << " " << c.cycle;
        copy->Despawn();
        // Counted after the despawn, so the next 3 s show whether a pending repeat outlived the
        // parking.
        const size_t count = SoundProbe::plays.size();
        Frames(24);
        EXPECT_EQ(SoundProbe::plays.size(), count) << "a parked object plays no more";
    }
}

TEST_F(TimedDespawnTest, DurableRepeatingEveryFrameWithAZeroCycle) {
    auto* prefab = Template<SoundProbe>();
    prefab->duration = 0;
    prefab->playOneshot = false;
    prefab->repeatingCycle = 0;
    OneCopyOf(prefab);
    Frames(4);
    // A zero cycle must neither stop the repeats nor loop within one frame: 1 + 4 frames = 5.
    EXPECT_EQ(SoundProbe::plays.size(), 5u) << "one play at spawn, then one a frame";
}

// The flag is read when the object is despawned, here by the end of its own lifetime. True gives
// one stop for the despawn, false gives none.
TEST_F(TimedDespawnTest, DurableStopsItsSoundsOnDespawnOnlyWhenAsked) {
    for (bool stop : {true, false}) {
        auto* prefab = Template<SoundProbe>();
        prefab->isDisableStopAudio = stop;
        prefab->duration = 0.5f;
        SoundProbe::stops = 0;
        SoundProbe* copy = OneCopyOf(prefab);
        SecondsUntil([&] { return IsParked(copy); });
        EXPECT_EQ(SoundProbe::stops, stop ? 1 : 0);
    }
}

TEST_F(TimedDespawnTest, EffectsDespawnTheirDelayAfterActivation) {
    auto* prefab = Template<BaseEffect>();
    prefab->delay = 0.5f;
    manager->RegistPool(prefab, 1, true, 1);
    // 8 frames are 1 s, twice the delay. A delay started at registration would be over by the time
    // of the spawn, and the 0.5 s measured below would not hold.
    Frames(8);  // parked copies wait without despawning anything
    BaseEffect* copy = manager->Spawn<BaseEffect>(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_DOUBLE_EQ(SecondsUntil([&] { return IsParked(copy); }), 0.5);
    ASSERT_EQ(manager->Spawn<BaseEffect>(prefab), copy);
    EXPECT_DOUBLE_EQ(SecondsUntil([&] { return IsParked(copy); }), 0.5) << "again at every spawn";
}

TEST_F(TimedDespawnTest, DamageEffectFiresItsCopysAnimatorAtSpawn) {
    auto* prefab = Template<DamageEffect>();
    prefab->delay = 1;
    // The animator's object is a child of the template, so it is copied along with it and the
    // copy's reference can point to its own child.
    auto* art = engine::GameObject::Create("Art", prefab->transform());
    prefab->animator = engine::Ref<engine::Component>(art->AddComponent<TriggerProbe>());
    manager->RegistPool(prefab, 1, true, 1);
    DamageEffect* copy = manager->Spawn<DamageEffect>(prefab);
    ASSERT_NE(copy, nullptr);
    auto* own = copy->animator.Get<TriggerProbe>();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, art->GetComponent<TriggerProbe>()) << "the copy's animator is its own";
    // Comparing the whole list also rules out a second trigger at the same spawn.
    EXPECT_EQ(own->triggers, std::vector<int>{DefsAnimation::damageTrigger});
    // If the two values were equal, the check above could not tell the damage trigger from the
    // idle one.
    EXPECT_NE(DefsAnimation::damageTrigger, DefsAnimation::idleTrigger);
}

}  // namespace
