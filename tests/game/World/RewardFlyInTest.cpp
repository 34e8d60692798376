// The reward fly-in: every icon's callback runs exactly once however its flight
// ends, at the moment its fade ends when nothing cuts it short; fish fall to the
// map's floor (or stay at their start height without a map) and wear the gold
// look for every icon name but "ic_fish".
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/time/Time.h"
#include "game/Animation/SpineUIAnimation.h"
#include "game/UI/World/RewardAnimationUI_FishSlot.h"
#include "game/UI/World/RewardAnimationUI_RewardSlot.h"
#include "tests/game/World/FlyInTestEnv.h"

namespace {

using flyintest::FlyInTestEnv;

// Sends fly-in requests through the message sender, steps frames at 60 a second and counts the
// callbacks in grants under the request's name. The screen takes icons from one of two pools, fish
// for the Floor range and rewards for Circle, flies them and returns them. A count below the
// request means a lost grant, a count above it a double one. Cases looped within a test share the
// fixture, so each waits out its flights, and the screen is reopened where a case has closed it.
class RewardFlyInTest : public FlyInTestEnv {};

// One way for a flight to end. The loop tests cut itself, not atFrame, so a row without a function
// simply flies to its end.
struct Cut {
    const char* name;
    float delay;         // of the request, seconds
    int atFrame;         // frames after the request when the cut happens (-1: none)
    bool paysAllAtOnce;  // everything owed is paid at the cut
    std::function<void()> cut;
};

TEST_F(RewardFlyInTest, EachIconGrantsExactlyOnceWhateverHappensWhileItFlies) {
    // The lambdas capture the fixture and read its screen member when they run, so they act on the
    // screen opened last. "Returned all at once" does not demand payment at the cut, only by the
    // end of the wait. "Closed during the delay" cuts at frame 10 of a 60-frame delay, and the
    // whole count must still be paid.
    const std::vector<Cut> cuts = {
        {"lands", 0.0f, -1, false, nullptr},
        {"closed mid-flight", 0.0f, 12, true, [this] { manager->CloseUI(UIType::RewardAnimationUI); }},
        {"reopened mid-flight", 0.0f, 12, true, [this] { OpenFlyIn(); }},
        {"returned all at once", 0.0f, 12, false,
         [] { MessageSender::Instance()->RewardAnimationDespwanAll(); }},
        {"destroyed with the game scene", 0.0f, 12, true, [this] { engine::Destroy(screen->gameObject()); }},
        {"closed during the delay", 1.0f, 10, true, [this] { manager->CloseUI(UIType::RewardAnimationUI); }},
        {"time stopped, then closed", 0.0f, 40, true,
         [this] {
             // The screen is closed while time still stands, so the payment at the cut cannot
             // depend on game time moving on.
             engine::Time::SetTimeScale(0.0f);
             Frames(30);
             manager->CloseUI(UIType::RewardAnimationUI);
             engine::Time::SetTimeScale(1.0f);
         }},
    };
    const int count = 10;
    for (RewardAniRangeType range : {RewardAniRangeType::Floor, RewardAniRangeType::Circle}) {
        for (RewardAnimaitonCategory category :
             {RewardAnimaitonCategory::Gauge, RewardAnimaitonCategory::None}) {
            for (const Cut& c : cuts) {
                // The name is also the key in grants, so each of the 28 combinations needs its
                // own; a shared name would add up counts of different flights.
                std::string name =
                    std::string(c.name) + (range == RewardAniRangeType::Floor ? " fish" : " reward") +
                    (category == RewardAnimaitonCategory::None ? " without target" : " to the gauge");
                // The previous row may have closed or destroyed the screen. OpenFlyIn also renews
                // the screen pointer that the next cut uses.
                if (!FlyInOpen()) OpenFlyIn();
                ASSERT_TRUE(FlyInOpen()) << name;
                Request(name, count, range, category, c.delay);
                if (c.cut) {
                    Frames(c.atFrame);
                    ASSERT_LT(grants[name], count) << name << ": the cut comes while icons are owed";
                    c.cut();
                    Frames(1);
                    if (c.paysAllAtOnce) {
                        EXPECT_EQ(grants[name], count) << name << ": paid at the cut";
                    }
                }
                // More than six seconds, longer than the flights take, so a late second payment
                // would show as a count above ten.
                Frames(400);
                EXPECT_EQ(grants[name], count) << name;
            }
        }
    }
}

TEST_F(RewardFlyInTest, ARequestThatReachesNoFlyInScreenGrantsEveryIconAtOnce) {
    manager->CloseUI(UIType::RewardAnimationUI);
    Frames(1);
    Request("closed", 5, RewardAniRangeType::Floor);
    // No frame runs between the request and this check: the payment happens inside the call.
    EXPECT_EQ(grants["closed"], 5);
    Request("none", 0, RewardAniRangeType::Floor);
    Request("negative", -3, RewardAniRangeType::Circle);
    EXPECT_EQ(grants["none"], 0);
    EXPECT_EQ(grants["negative"], 0);
    OpenFlyIn();
    Frames(300);
    EXPECT_EQ(grants["closed"], 5) << "nothing is paid twice once the screen is back";
}

// One kind of flight and its expected length, which depends on the pool and on whether the
// category has an end target.
struct Timing {
    const char* name;
    RewardAniRangeType range;
    RewardAnimaitonCategory category;
    float seconds;  // from the icon's spawn to its grant
};

TEST_F(RewardFlyInTest, AnIconGrantsWhenItsFadeEnds) {
    // The fixture registers a target for Gauge only, so Def flies like None and takes the same 1.0
    // s.
    const std::vector<Timing> timings = {
        {"reward to the gauge", RewardAniRangeType::Circle, RewardAnimaitonCategory::Gauge, 2.5f},
        {"reward without target", RewardAniRangeType::Circle, RewardAnimaitonCategory::None, 1.0f},
        {"reward of an unlisted category", RewardAniRangeType::Top, RewardAnimaitonCategory::Def, 1.0f},
        {"fish to the gauge", RewardAniRangeType::Floor, RewardAnimaitonCategory::Gauge, 2.5f},
        {"fish without target", RewardAniRangeType::Floor, RewardAnimaitonCategory::None, 2.1f},
    };
    for (const Timing& t : timings) {
        Request(t.name, 1, t.range, t.category);
        Frames(1);  // the request's wait ends: the icon is taken
        ASSERT_EQ(Flying(), 1) << t.name;
        // Rounded because 2.1f lies slightly below 2.1, and a plain cast could turn 126 frames
        // into 125.
        const int frames = static_cast<int>(std::lround(t.seconds * 60.0f));
        // For 2.5 s this is 149 of 150 frames, with nothing paid yet. The two frames after it
        // reach 151, so the grant must fall within one frame of the expected time.
        Frames(frames - 1);
        EXPECT_EQ(grants[t.name], 0) << t.name << ": not before its fade ends";
        Frames(2);
        EXPECT_EQ(grants[t.name], 1) << t.name;
        Frames(40);
        EXPECT_EQ(Flying(), 0) << t.name << ": back in its pool";
    }
}

TEST_F(RewardFlyInTest, WithTheTimeScaleAtZeroNothingMovesAndNothingIsPaid) {
    Request("paused", 3, RewardAniRangeType::Circle, RewardAnimaitonCategory::None);
    Frames(2);
    engine::Time::SetTimeScale(0.0f);
    // Five seconds of frames, against a flight of one second without a target.
    Frames(300);
    EXPECT_EQ(grants["paused"], 0);
    engine::Time::SetTimeScale(1.0f);
    Frames(120);
    EXPECT_EQ(grants["paused"], 3);
}

TEST_F(RewardFlyInTest, AnIconTakenAgainPaysItsEarlierFlightFirstAndOnlyOnce) {
    Request("first", 1, RewardAniRangeType::Circle);
    Frames(2);
    auto* slot = dynamic_cast<RewardAnimationUI_RewardSlot*>(screen->objectPool->GetActiveList().at(0));
    ASSERT_NE(slot, nullptr);
    int second = 0;
    // The second grant comes from a ledger of the test's own, so it is counted apart from the
    // request's.
    RewardGrantLedger ledger;
    auto grant = ledger.Open(1, [&second] { ++second; });
    // Init is called on a slot still in flight. It has to pay the old grant before it takes the
    // new one, and within the call, since the check below runs without a frame.
    slot->Init("Card", "ic_fish", {100.0f, 100.0f, 0.0f}, nullptr, RewardAniRangeType::None, 0, grant.at(0),
               nullptr);
    EXPECT_EQ(grants["first"], 1) << "the first flight's grant is not lost";
    Frames(120);
    EXPECT_EQ(grants["first"], 1);
    EXPECT_EQ(second, 1);
}

TEST_F(RewardFlyInTest, AFishWithoutAMapFallsToItsStartHeight) {
    Request("no map", 1, RewardAniRangeType::Floor, RewardAnimaitonCategory::None);
    Frames(1);
    auto active = screen->fishObjectPool->GetActiveList();
    ASSERT_EQ(active.size(), 1u);
    auto* fish = dynamic_cast<RewardAnimationUI_FishSlot*>(active[0]);
    // The flight lasts 2.1 s without a target, so after about one second the fish has landed but
    // is not yet back in its pool.
    Frames(60);  // past the fall (0.4 s to 0.8 s)
    EXPECT_NEAR(fish->transform()->position().y, 640.0f, 0.5f);
    Frames(100);
    EXPECT_EQ(grants["no map"], 1);
}

TEST_F(RewardFlyInTest, OnlyIcFishIsTheNormalFishEveryOtherNameTheGoldFish) {
    struct Look {
        const char* iconName;
        GradeType grade;
    };
    for (Look look : {Look{"ic_fish", GradeType::Normal}, Look{"ic_fever_fish", GradeType::Special},
                      Look{"", GradeType::Special}}) {
        MessageSender::Instance()->ShowRewardAnimation({360.0f, 640.0f, 0.0f}, "", look.iconName, 1,
                                                       RewardAnimaitonCategory::None, nullptr,
                                                       RewardAniRangeType::Floor, 50, 0.0f);
        Frames(1);
        auto active = screen->fishObjectPool->GetActiveList();
        ASSERT_EQ(active.size(), 1u) << look.iconName;
        auto* fish = dynamic_cast<RewardAnimationUI_FishSlot*>(active[0]);
        EXPECT_EQ(fish->Grade(), look.grade) << look.iconName;
        bool special = look.grade == GradeType::Special;
        EXPECT_EQ(fish->specialEffectObj->activeSelf(), special) << look.iconName;
        EXPECT_EQ(fish->goldFish->gameObject()->activeSelf(), special) << look.iconName;
        EXPECT_EQ(fish->fish->gameObject()->activeSelf(), !special) << look.iconName;
        // Over three seconds, longer than the flight, so the fish is parked again and the next
        // look finds exactly one active.
        Frames(200);
    }
}

TEST_F(RewardFlyInTest, TheGaugeSwellsWhenTheFirstIconLeavesAndSettlesAsEachArrives) {
    Request("swell", 2, RewardAniRangeType::Circle);
    Frames(1);
    // The swell is complete in the very frame in which the first icon is taken.
    EXPECT_FLOAT_EQ(gauge->localScale().x, 1.2f);
    Frames(149);  // 2.48 s: the first icon is still fading
    EXPECT_FLOAT_EQ(gauge->localScale().x, 1.2f);
    // Frame 180, shortly after the first grant at about frame 150. Only the direction is checked
    // here; the full return to 1.0 is checked a second later.
    Frames(30);
    EXPECT_LT(gauge->localScale().x, 1.2f);
    Frames(60);
    EXPECT_NEAR(gauge->localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(grants["swell"], 2);
}

TEST_F(RewardFlyInTest, IconsAreReusedNotCloned) {
    Request("a", 20, RewardAniRangeType::Circle, RewardAnimaitonCategory::None);
    Frames(200);
    const int parked = screen->objectPool->ParkedCount();
    EXPECT_GE(parked, 1);
    Request("b", 5, RewardAniRangeType::Circle, RewardAnimaitonCategory::None);
    Frames(200);
    // Both counts are taken with all icons back in the pool. A clone made for the second request
    // would be parked too and raise the number.
    EXPECT_EQ(screen->objectPool->ParkedCount(), parked);
    EXPECT_EQ(grants["a"], 20);
    EXPECT_EQ(grants["b"], 5);
}

}  // namespace
