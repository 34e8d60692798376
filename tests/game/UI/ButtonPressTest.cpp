// The hold-to-repeat button: taps, repeat timings on real time, refusals, and
// holds that end early.
#include <gtest/gtest.h>

#include <cmath>

#include "game/UI/ButtonTestSupport.h"

namespace {

using buttontest::PressScreen;

// The tests share one timeline: with the hold starting on a fresh button, repeats fall at 0.09,
// 0.27, 0.45 and 0.54 s and then speed up. The expected press counts follow from how many of these
// moments a hold covers.
class PressButtonTest : public ButtonTest {
  protected:
    // 200 steps a second: every step length of the default table is a whole number of steps.
    double Step() const override { return 0.005; }

    // The press component gets its scale and sound while the object is inactive. Init follows
    // activation and hands over the start, press and end callbacks plus the test that may refuse a
    // press.
    void SetUp() override {
        ButtonTest::SetUp();
        screen = Make<PressScreen>("Screen");
        button = MakeButtonObject({0, 0});
        scale = button->AddComponent<UIButtonScale>();
        sound = button->AddComponent<UIButtonSound>();
        sound->startSoundPrefab = CountingSound("down");
        press = button->AddComponent<UIButtonPress>();
        press->buttonScale = scale;
        press->buttonSound = sound;
        button->SetActive(true);
        press->Init(engine::BindWeak(screen, &PressScreen::OnStart),
                    engine::BindWeak(screen, &PressScreen::OnPress),
                    engine::BindWeak(screen, &PressScreen::OnEnd),
                    UIButtonPress::PressableTest(screen, &PressScreen::CanPress));
        Tick();
    }
    // Press times relative to t0.
    std::vector<double> Since(double t0) const {
        std::vector<double> out;
        for (double t : screen->pressTimes) out.push_back(t - t0);
        return out;
    }

    PressScreen* screen = nullptr;
    engine::GameObject* button = nullptr;
    UIButtonScale* scale = nullptr;
    UIButtonSound* sound = nullptr;
    UIButtonPress* press = nullptr;
};

TEST_F(PressButtonTest, ATapPressesOnceOnRelease) {
    Down({0, 0});
    EXPECT_EQ(screen->starts, 1);
    EXPECT_TRUE(press->IsPointerDown());
    EXPECT_EQ(Plays("down"), 0) << "in press mode the down sound waits for the press";
    // Three steps are 0.015 s, well short of the first repeat at 0.09 s, so the release counts as
    // a tap and fires the single press itself.
    Ticks(3);
    EXPECT_TRUE(screen->pressTimes.empty()) << "nothing fires before the first step";
    Up({0, 0});
    EXPECT_EQ(screen->pressTimes.size(), 1u);
    EXPECT_EQ(screen->ends, 1);
    EXPECT_EQ(Plays("down"), 1);
    EXPECT_FALSE(press->IsPointerDown());
    // Another 0.2 s passes, enough for a repeat to fire if the release had left the hold running.
    // The press count below must still be 1.
    Ticks(40);
    EXPECT_LT(scale->ScaleTransform()->localScale().x, 1.0f) << "the tap shrinks the button";
    EXPECT_EQ(screen->pressTimes.size(), 1u);
}

TEST_F(PressButtonTest, AHoldRepeatsFasterAndFasterOnRealTime) {
    engine::Time::SetTimeScale(0);  // a paused game still repeats its buttons
    Tick();
    Down({0, 0});
    // Down has already run the press frame, so t0 is the time of that frame and the repeat times
    // are measured from it.
    const double t0 = engine::Time::unscaledTime();
    StepUntil(t0, 2.0);
    Up({0, 0});

    const std::vector<double> at = Since(t0);
    ASSERT_EQ(at.size(), 32u) << "21 by 1.77 s, then one every 0.02 s up to 1.99 s";
    // The gaps are 0.18 s up to the third repeat, 0.09 s up to the eleventh, 0.06 s up to the
    // twenty-first and 0.02 s after that. For example, 1.23 + 9 × 0.06 = 1.77 and 1.77 + 11 × 0.02
    // = 1.99, which makes 32 repeats. The release at 2 s adds no tap.
    const std::pair<int, double> checkpoints[] = {{0, 0.09},  {1, 0.27},  {2, 0.45},  {3, 0.54},
                                                  {10, 1.17}, {11, 1.23}, {20, 1.77}, {31, 1.99}};
    for (auto [i, t] : checkpoints) EXPECT_NEAR(at[i], t, 1e-6) << "repeat " << i + 1;
    for (size_t i = 21; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.02, 1e-6) << i;
    EXPECT_EQ(screen->starts, 1);
    EXPECT_EQ(screen->ends, 1);
    EXPECT_EQ(Plays("down"), 32) << "one down sound per repeat";
    EXPECT_EQ(press->CurPressCount(), 0);
}

TEST_F(PressButtonTest, PressingWhileRefusedOnlyShrinks) {
    screen->allow = false;
    Down({0, 0});
    EXPECT_FALSE(press->IsPointerDown());
    // The start callback runs even when the press is refused; only the hold and its end callback
    // depend on CanPress.
    EXPECT_EQ(screen->starts, 1);
    Ticks(30);
    EXPECT_NEAR(scale->ScaleTransform()->localScale().x, scale->end.x, 1e-4);
    Up({0, 0});
    EXPECT_TRUE(screen->pressTimes.empty());
    EXPECT_EQ(screen->ends, 0) << "no hold began, so none ends";
    EXPECT_EQ(Plays("down"), 0);
}

TEST_F(PressButtonTest, ARefusalDuringAHoldEndsItAtTheNextFrame) {
    // A refusal at 0.05 s precedes the first repeat, so 0 presses; one at 0.46 s follows those at
    // 0.09, 0.27 and 0.45 s, so 3. The first case ends without a press, so the second also starts
    // at the 0.09 s step.
    const std::pair<double, size_t> cases[] = {{0.05, 0}, {0.46, 3}};
    for (auto [refuseAt, presses] : cases) {
        SCOPED_TRACE(refuseAt);
        screen->allow = true;
        screen->pressTimes.clear();
        screen->ends = 0;
        Down({0, 0});
        StepUntil(engine::Time::unscaledTime(), refuseAt);
        screen->allow = false;
        Tick();
        EXPECT_FALSE(press->IsPointerDown());
        EXPECT_EQ(screen->ends, 1);
        // Half a second would hold several repeats. The release after it must not count as a tap
        // either, even in the case with no press so far.
        Ticks(100);
        Up({0, 0});
        EXPECT_EQ(screen->pressTimes.size(), presses) << "no repeat and no tap after the refusal";
        EXPECT_EQ(screen->ends, 1);
    }
}

TEST_F(PressButtonTest, AHoldCancelledByDisableOrPauseFiresNoTap) {
    enum class Cancel { Disable, Deactivate, Pause };
    for (Cancel how : {Cancel::Disable, Cancel::Deactivate, Cancel::Pause}) {
        SCOPED_TRACE(static_cast<int>(how));
        screen->pressTimes.clear();
        screen->ends = 0;
        Down({0, 0});
        Ticks(5);  // 0.025 s: no repeat yet, so a release now would be a tap
        switch (how) {
            case Cancel::Disable:
                press->SetEnabled(false);
                break;
            case Cancel::Deactivate:
                button->SetActive(false);
                break;
            case Cancel::Pause:
                Engine().ApplicationPause(true);
                break;
        }
        // No frame has been stepped since the switch, so the hold must end inside the disabling,
        // deactivating or pausing call itself.
        EXPECT_FALSE(press->IsPointerDown());
        EXPECT_TRUE(screen->pressTimes.empty());
        EXPECT_EQ(screen->ends, 1) << "the hold still ends";
        switch (how) {
            case Cancel::Disable:
                press->SetEnabled(true);
                break;
            case Cancel::Deactivate:
                button->SetActive(true);
                break;
            case Cancel::Pause:
                Engine().ApplicationPause(false);
                input.Cancel(At({0, 0}));  // what the shell queues for the lost finger
                break;
        }
        // These 0.1 s exceed the 0.09 s to a first repeat, so a hold that came back with the
        // component would show up as a press.
        Ticks(20);
        Up({0, 0});
        EXPECT_TRUE(screen->pressTimes.empty());
        EXPECT_EQ(screen->ends, 1);

        // The button works again, ticking as before (its first repeat comes at 0.09 s, or at
        // 0.18 s when the last hold ended after a press and left the back-to-rest step next).
        Down({0, 0});
        // Exactly one repeat fits into 0.2 s: after a start at 0.09 s the next would come at 0.27
        // s. Because a repeat has fired, the release adds no tap.
        StepUntil(engine::Time::unscaledTime(), 0.2);
        EXPECT_EQ(screen->pressTimes.size(), 1u);
        Up({0, 0});
    }
}

TEST_F(PressButtonTest, SlidingTheFingerKeepsTheHoldAndEndsItOnce) {
    Down({0, 0});
    const double t0 = engine::Time::unscaledTime();
    Move({0, 60});  // past the drag threshold: the button drags itself
    Move({80, 120});
    // The repeats at 0.09, 0.27 and 0.45 s fall within the half second and the one at 0.54 s does
    // not, hence 3 presses despite the moves.
    StepUntil(t0, 0.5);
    Up({300, 400});  // released far away: the drag's end ends the hold
    EXPECT_EQ(Since(t0).size(), 3u);
    EXPECT_EQ(screen->starts, 1) << "the drag starts no second hold";
    EXPECT_EQ(screen->ends, 1);
}

TEST_F(PressButtonTest, WithoutInitAPressButtonStillRepeatsItsEffects) {
    engine::GameObject* other = MakeButtonObject({0, -300});
    auto* plain = other->AddComponent<UIButtonPress>();
    auto* otherSound = other->AddComponent<UIButtonSound>();
    otherSound->startSoundPrefab = CountingSound("plain");
    plain->buttonSound = otherSound;
    other->SetActive(true);
    Down({0, -300});
    // Only the repeats at 0.09 and 0.27 s fit into 0.3 s. Unlike the button set up with Init, this
    // one also plays its down sound at the press, so the total is 3.
    StepUntil(engine::Time::unscaledTime(), 0.3);
    Up({0, -300});
    EXPECT_EQ(Plays("plain"), 1 + 2) << "the down sound of the press, then one per repeat";
}

}  // namespace
