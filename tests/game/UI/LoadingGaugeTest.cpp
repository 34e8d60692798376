// The loading gauge: shown values (truncated, capped at 100), timed runs frame
// by frame, and the guards: an inactive gauge, a zero time, a zero maximum, the
// time scale at zero, and a run that its object's deactivation ends.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/UI/Loading/LoadingGauge.h"
#include "tests/game/GameTestEnv.h"

namespace {

// Drives a loading gauge through immediate values and timed runs, then reads the results back from
// its label and bar image. The fixture puts gauge, bar and label on separate UI objects, links
// them by reference, and advances time by an eighth of a second, a fraction floats hold exactly,
// so the expected percentages are predictable. A test starts a run and either collects the label
// through Run or advances the frames itself.
class LoadingGaugeTest : public GameTestEnv {
  protected:
    double Step() const override { return 0.125; }  // 8 frames a second
    void SetUp() override {
        GameTestEnv::SetUp();
        auto* root = engine::GameObject::CreateUI("Gauge");
        gauge = root->AddComponent<LoadingGauge>();
        bar = engine::GameObject::CreateUI("Bar", root->transform())->AddComponent<engine::Image>();
        label = engine::GameObject::CreateUI("Label", root->transform())->AddComponent<engine::Text>();
        gauge->loadingGauge = engine::Ref<engine::Image>(bar);
        gauge->loadingText = engine::Ref<engine::Text>(label);
        // Fills are started from inside a frame, whose time the first step counts.
        Frames(1);
    }
    // The label's value on each frame while a run goes, then once more after it ended.
    std::vector<std::string> Run() {
        std::vector<std::string> shown{label->text};
        // The limit of 40 frames, 5 seconds at this step, turns a run that never ends into a
        // failed comparison instead of a hang.
        for (int i = 0; i < 40 && gauge->IsInTimerAction(); ++i) {
            Frames(1);
            shown.push_back(label->text);
        }
        return shown;
    }

    LoadingGauge* gauge = nullptr;
    engine::Image* bar = nullptr;
    engine::Text* label = nullptr;
};

TEST_F(LoadingGaugeTest, ShownValuesAreTruncatedAndCappedAt100) {
    struct Case {
        int percent;
        float fill;
        const char* text;
    } cases[] = {
        {0, 0.0f, "0%"}, {37, 0.37f, "37%"}, {100, 1.0f, "100%"}, {150, 1.0f, "100%"}, {-5, -0.05f, "-5%"}};
    for (const Case& c : cases) {
        gauge->UpdateGauge(c.percent);
        EXPECT_FLOAT_EQ(bar->fillAmount, c.fill) << c.percent;
        EXPECT_EQ(label->text, c.text);
    }
    // The maximum comes first: 2 of 3 is 66.67 percent, cut to 66.
    gauge->UpdateGauge(3.0f, 2.0f);
    EXPECT_EQ(label->text, "66%") << "never rounded up";
    gauge->UpdateGauge(0.0f, 0.0f);
    EXPECT_EQ(label->text, "0%") << "nothing of nothing";
    gauge->UpdateGauge(0.0f, 5.0f);
    EXPECT_EQ(label->text, "100%") << "a zero maximum does not divide";
    // The ratio is about 1e30, far outside int, and converting such a float is undefined in C++,
    // so the cap has to apply before the conversion.
    gauge->UpdateGauge(1e-30f, 1.0f);
    EXPECT_EQ(label->text, "100%") << "a huge ratio stays an int";
}

TEST_F(LoadingGaugeTest, ATimedRunShowsEachFrameThenTheEndOnceMore) {
    gauge->UpdateGaugeInTime(0, 100, 1.0f);
    EXPECT_TRUE(gauge->IsInTimerAction());
    EXPECT_EQ(Run(), (std::vector<std::string>{"0%", "12%", "25%", "37%", "50%", "62%", "75%", "87%", "100%",
                                               "100%"}));
    EXPECT_FALSE(gauge->IsInTimerAction());
}

TEST_F(LoadingGaugeTest, ANewValueOrRunStopsTheRunningOne) {
    gauge->UpdateGaugeInTime(0, 100, 1.0f);
    Frames(2);
    gauge->UpdateGaugeInTime(50, 60, 0.5f);
    EXPECT_EQ(label->text, "50%");
    // Half a second is 4 frames of 2.5 points each: 52.5 shows as 52 and 57.5 as 57.
    EXPECT_EQ(Run(), (std::vector<std::string>{"50%", "52%", "55%", "57%", "60%", "60%"}));
    gauge->UpdateGaugeInTime(0, 100, 1.0f);
    gauge->UpdateGauge(7);
    EXPECT_FALSE(gauge->IsInTimerAction());
    // Ten frames outlast the stopped one-second run, so a run still alive would have overwritten
    // the 7.
    Frames(10);
    EXPECT_EQ(label->text, "7%");
}

TEST_F(LoadingGaugeTest, AZeroTimeShowsTheStartForOneFrameThenTheEnd) {
    gauge->UpdateGaugeInTime(10, 90, 0.0f);
    EXPECT_EQ(Run(), (std::vector<std::string>{"10%", "90%"}));
}

TEST_F(LoadingGaugeTest, AnInactiveGaugeRunsNothing) {
    gauge->gameObject()->SetActive(false);
    gauge->UpdateGaugeInTime(10, 59, 0.4f);
    EXPECT_EQ(label->text, "10%");
    EXPECT_FALSE(gauge->IsInTimerAction());
}

TEST_F(LoadingGaugeTest, DeactivationEndsTheRunAndNothingWaitsForIt) {
    gauge->UpdateGaugeInTime(0, 100, 1.0f);
    Frames(2);
    gauge->gameObject()->SetActive(false);
    EXPECT_FALSE(gauge->IsInTimerAction()) << "a caller polling for the end would wait for ever";
    gauge->gameObject()->SetActive(true);
    // Two frames had reached 25; ten more would be enough to finish the run if reactivation
    // revived it.
    Frames(10);
    EXPECT_EQ(label->text, "25%") << "the run does not resume";
}

TEST_F(LoadingGaugeTest, WithTheTimeScaleAtZeroTheRunWaits) {
    engine::Time::SetTimeScale(0.0f);
    Frames(1);  // the scale takes effect from the next frame
    gauge->UpdateGaugeInTime(10, 99, 0.4f);
    Frames(30);
    EXPECT_EQ(label->text, "10%");
    EXPECT_TRUE(gauge->IsInTimerAction());
    engine::Time::SetTimeScale(1.0f);
    // The run needs 4 steps of 0.125 to pass 0.4 seconds; the other frames leave room for the
    // scale's delayed effect and the closing update.
    Frames(8);
    EXPECT_EQ(label->text, "99%");
    EXPECT_FALSE(gauge->IsInTimerAction());
}

}  // namespace
