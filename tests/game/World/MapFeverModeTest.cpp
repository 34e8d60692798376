// The fever overlay's light cycle: one light of each set a second, together;
// restarts at light 0; holds at time scale 0; copes with short and empty sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/Map/MapFeverMode.h"

namespace {

// Steps the fever overlay in quarter seconds and reads back which light of each set is on. Build
// makes an overlay with two sets of child objects and closes it, so a test sets the cycle going
// with Open. Seconds turns game time into whole frames, and Lit reduces a set to one number that
// can be compared with an expected sequence.
class MapFeverModeTest : public ::testing::Test {
  protected:
    MapFeverModeTest() : engine(engine::EngineConfig{.fixedStep = 0.25}) {}
    // The scale is set through a static call, so it is put back for the tests that follow, even
    // when a test leaves early.
    ~MapFeverModeTest() override { engine::Time::SetTimeScale(1.0f); }

    MapFeverMode* Build(int first, int second) {
        auto* go = engine::GameObject::Create("FeverMode");
        auto* fever = go->AddComponent<MapFeverMode>();
        for (int i = 0; i < first; ++i)
            fever->colorObjs2.emplace_back(
                engine::GameObject::Create("A" + std::to_string(i), go->transform()));
        for (int i = 0; i < second; ++i)
            fever->colorObjs3.emplace_back(
                engine::GameObject::Create("B" + std::to_string(i), go->transform()));
        fever->Close();
        return fever;
    }
    // The index of the one lit object of a set, -1 for none, -2 for several.
    static int Lit(const std::vector<engine::Ref<engine::GameObject>>& set) {
        // With lights 0 and 2 on, the value goes from -1 to 0 to -2, and it stays at -2 for every
        // further lit one.
        int lit = -1;
        for (size_t i = 0; i < set.size(); ++i)
            if (set[i]->activeSelf()) lit = lit == -1 ? static_cast<int>(i) : -2;
        return lit;
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 4); ++i) engine.Frame();
    }

    engine::Engine engine;
};

TEST_F(MapFeverModeTest, LightsStepTogetherOnceASecondAndRestartAtZero) {
    MapFeverMode* fever = Build(4, 4);
    fever->Open();
    EXPECT_TRUE(fever->gameObject()->activeSelf());
    std::vector<int> seen;
    for (int step = 0; step < 6; ++step) {
        // Read before the wait, so sample n shows the state after n seconds; with four lights,
        // samples 4 and 5 wrap to 0 and 1.
        seen.push_back(Lit(fever->colorObjs2));
        EXPECT_EQ(Lit(fever->colorObjs3), seen.back());
        Seconds(1.0f);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    fever->Close();
    EXPECT_FALSE(fever->gameObject()->activeSelf());
    EXPECT_FALSE(fever->IsCycling());
    // Six seconds had passed at the close, which means light 2 was on. Light 0 now shows that Open
    // restarts the cycle and does not resume it.
    fever->Open();
    EXPECT_EQ(Lit(fever->colorObjs2), 0);
}

TEST_F(MapFeverModeTest, SecondOpenKeepsOneCycle) {
    MapFeverMode* fever = Build(4, 4);
    fever->Open();
    Seconds(1.0f);
    fever->Open();  // restarts at 0; one cycle only, so still one step a second
    EXPECT_EQ(Lit(fever->colorObjs2), 0);
    Seconds(1.0f);
    EXPECT_EQ(Lit(fever->colorObjs2), 1);
    Seconds(1.0f);
    EXPECT_EQ(Lit(fever->colorObjs2), 2);
    EXPECT_EQ(fever->taskCount(), 1);
}

TEST_F(MapFeverModeTest, TimeScaleZeroHoldsTheLights) {
    MapFeverMode* fever = Build(3, 3);
    fever->Open();
    Seconds(1.0f);
    engine::Time::SetTimeScale(0.0f);
    Seconds(5.0f);
    EXPECT_EQ(Lit(fever->colorObjs2), 1);
    engine::Time::SetTimeScale(1.0f);
    Seconds(1.0f);
    EXPECT_EQ(Lit(fever->colorObjs2), 2);
}

TEST_F(MapFeverModeTest, UnequalAndEmptySetsSkipMissingLights) {
    struct Case {
        int first, second;
        std::vector<int> firstLit, secondLit;
    };
    // The first set alone sets the length of the cycle. With 4 and 2 lights the second set is dark
    // in steps 2 and 3; with 2 and 4 its last two lights are never reached; with an empty first
    // set no cycle starts.
    const Case cases[] = {
        {4, 2, {0, 1, 2, 3, 0}, {0, 1, -1, -1, 0}},
        {2, 4, {0, 1, 0, 1, 0}, {0, 1, 0, 1, 0}},
        {3, 0, {0, 1, 2, 0, 1}, {-1, -1, -1, -1, -1}},
        {0, 3, {-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        MapFeverMode* fever = Build(c.first, c.second);
        // With an empty first set Open leaves these lights as they are, so they are switched off
        // here for Lit to read -1.
        for (auto& light : fever->colorObjs3) light->SetActive(false);
        fever->Open();
        EXPECT_EQ(fever->IsCycling(), c.first > 0) << c.first << "/" << c.second;
        std::vector<int> a, b;
        for (int step = 0; step < 5; ++step) {
            a.push_back(Lit(fever->colorObjs2));
            b.push_back(Lit(fever->colorObjs3));
            Seconds(1.0f);
        }
        EXPECT_EQ(a, c.firstLit) << c.first << "/" << c.second;
        EXPECT_EQ(b, c.secondLit) << c.first << "/" << c.second;
        fever->Close();
    }
}

}  // namespace
