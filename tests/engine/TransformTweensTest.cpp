/*
 * Runs the ready-made transform tweens frame by frame and checks where they put the object. The
 * move and punch tests use the fixture's engine with step lengths they choose themselves, while
 * the shake test builds a fresh engine for each run so that two runs can be compared. End values
 * are compared directly, and swinging motions are held to bounds along the way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/TweenTestSupport.h"
#include "engine/tween/TransformTweens.h"

using engine::GameObject;
using engine::Vec3;
using tweentest::VariableStepTest;

namespace {

class TransformTweensTest : public VariableStepTest {};

TEST_F(TransformTweensTest, WorldMoveUnderAParentReachesTheWorldPoint) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({100, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("child", parent->transform());
    // The target is a world point, so the local position must end at ((10 - 100) / 2, 20 / 2) =
    // (-45, 10).
    engine::TweenMove(child->transform(), {10, 20, 0}, 0.5f);
    engine.Frame(1.0);
    EXPECT_EQ(child->transform()->position(), Vec3(10, 20, 0));
    EXPECT_EQ(child->transform()->localPosition(), Vec3(-45, 10, 0));
}

TEST_F(TransformTweensTest, OneAxisMovesLeaveTheOtherAxesToOthers) {
    GameObject* go = GameObject::Create("go");
    engine::TweenLocalMoveY(go->transform(), 0.5f, 1.0f).SetEase(engine::Ease::Linear);
    engine.Frame(0.5);
    // Moves x between two frames while passing y through as it is. A tween that wrote the whole
    // vector would put x back to 0 on the next frame.
    go->transform()->SetLocalPosition({7, go->transform()->localPosition().y, 0});
    engine.Frame(0.5);
    EXPECT_EQ(go->transform()->localPosition(), Vec3(7, 0.5f, 0));
}

TEST_F(TransformTweensTest, PunchSwingsAndComesBackToTheStartScale) {
    GameObject* go = GameObject::Create("go");
    go->transform()->SetLocalScale({1, 1, 1});
    engine::PunchScale(go->transform(), {0.5f, 0.5f, 0}, 1.0f, 10, 1.0f).SetEase(engine::Ease::Linear);
    // Both extremes start at the rest scale, so they show a swing only if the tween really went
    // past it in that direction.
    float most = 1.0f, least = 1.0f;
    // 59 frames of 1/60 s stay just inside the one-second punch, so each sample is taken while it
    // still swings; the limit is the start scale 1 plus the punch of 0.5.
    for (int i = 0; i < 59; ++i) {
        engine.Frame(1.0 / 60.0);
        float x = go->transform()->localScale().x;
        most = std::max(most, x);
        least = std::min(least, x);
        ASSERT_LE(x, 1.5f + 1e-4f);
    }
    EXPECT_GT(most, 1.3f);
    EXPECT_LT(least, 0.8f);  // full elasticity swings to the other side
    engine.Frame(1.0);
    EXPECT_EQ(go->transform()->localScale(), Vec3(1, 1, 1));
}

// The path of a shake in a fresh Engine: same every run, so replays match.
std::vector<Vec3> ShakePath() {
    engine::Engine e(engine::EngineConfig{.fixedStep = 1.0 / 60.0});
    GameObject* go = GameObject::Create("go");
    go->transform()->SetPosition({5, 5, 0});
    engine::ShakePosition(go->transform(), 0.4f, 10.0f, {.vibrato = 30});
    std::vector<Vec3> path;
    // The shake lasts 0.4 s, which is 24 frames of 1/60 s; 26 frames make sure the last sample
    // comes after its end.
    for (int i = 0; i < 26; ++i) {
        e.Frame();
        path.push_back(go->transform()->position());
    }
    return path;
}

// A plain TEST, because ShakePath creates the engine it needs.
TEST(TransformShakeTest, ShakeStaysWithinItsStrengthEndsWhereItBeganAndRepeats) {
    std::vector<Vec3> a = ShakePath();
    std::vector<Vec3> b = ShakePath();
    ASSERT_EQ(a.size(), b.size());
    // A shake that never moved would pass every other check here, so at least one sample must lie
    // more than 1 unit away.
    bool moved = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i], b[i]) << i;
        Vec3 offset = a[i] - Vec3(5, 5, 0);
        EXPECT_LE(offset.magnitude(), 10.0f + 1e-3f);
        EXPECT_EQ(offset.z, 0.0f);
        moved = moved || offset.magnitude() > 1.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(a.back(), Vec3(5, 5, 0));
}

}  // namespace
