// The placed-cat actor on its own: the bob, the walk at 1.2 units a second, the
// order of its random draws, a time scale of 0, parking, the grade glows and the
// animation switches of fever.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/Animation/SpineAnimation.h"
#include "game/User/UserActor.h"

namespace {

class UserActorTest : public ::testing::Test {
  protected:
    UserActorTest() : engine(engine::EngineConfig{.fixedStep = 0.1}) {
        root = engine::GameObject::Create("Cat");
        actor = root->AddComponent<UserActor>();
        actor->tweenTr = engine::GameObject::Create("Tween", root->transform())->transform();
        auto* spineObject = engine::GameObject::Create("Spine", actor->tweenTr.Get());
        spine = spineObject->AddComponent<SpineAnimation>();
        for (auto type : {UserAnimationType::Idle1, UserAnimationType::Dance1, UserAnimationType::Rotating})
            spine->animationNameDic[type] = "anim";
        actor->spineAnimation = spine;
        actor->normalEffectObj = engine::GameObject::Create("Normal", root->transform());
        actor->specialEffectObj = engine::GameObject::Create("Special", root->transform());
        cat.id = 1001;
        cat.grade = GradeType::Normal;
        cat.product_gold_sec = 15;
    }
    ~UserActorTest() override { engine::Time::SetTimeScale(1.0f); }

    // Steps whole frames of 0.1 s covering the seconds.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 10.0f)); i < n; ++i) engine.Frame();
    }
    // The three draws of one wander, in the order the actor makes them.
    struct Draws {
        float x, y;
        int loops;
    };
    static Draws Predict(uint32_t seed) {
        engine::Random::InitState(seed);
        Draws d{};
        d.x = engine::Random::Range(-3.0f, 3.0f);
        d.y = engine::Random::Range(-2.0f, 5.0f);
        d.loops = engine::Random::Range(1, 5);
        return d;
    }
    engine::Vec3 Pos() const { return actor->transform()->position(); }
    float BobY() const { return actor->tweenTr->localPosition().y; }

    engine::Engine engine;
    engine::GameObject* root = nullptr;
    UserActor* actor = nullptr;
    SpineAnimation* spine = nullptr;
    Tavo::CSVData::CatData cat;
};

TEST_F(UserActorTest, BobsThenWalksToTheDrawnPointAtItsSpeed) {
    for (uint32_t seed : {1u, 7u, 42u, 2026u}) {
        actor->StopWandering();
        root->transform()->SetPosition({0.0f, 0.0f, 0.0f});
        actor->tweenTr->SetLocalPosition({0.0f, 0.0f, 0.0f});
        const Draws d = Predict(seed);
        engine::Random::InitState(seed);
        actor->Init(&cat);
        engine.Frame();  // the wander starts advancing in the next frame
        // The bob heads up first, 0.5 in 2 s, yoyo loops: it stands still at the ground meanwhile.
        Run(1.0f);
        EXPECT_GT(BobY(), 0.1f) << seed;
        EXPECT_NEAR(Pos().x, 0.0f, 1e-6f) << seed;
        Run(2.0f * d.loops - 1.0f);
        EXPECT_NEAR(BobY(), d.loops % 2 ? 0.5f : 0.0f, 1e-4f) << seed;
        // The walk: distance / 1.2 seconds to the drawn point.
        const float walk = std::hypot(d.x, d.y) / UserActor::kMoveSpeed;
        int frames = 0;
        while (frames < 200 && (std::abs(Pos().x - d.x) > 1e-4f || std::abs(Pos().y - d.y) > 1e-4f)) {
            engine.Frame();
            ++frames;
        }
        EXPECT_NEAR(frames * 0.1f, walk, 0.15f) << seed;
        EXPECT_NEAR(Pos().x, d.x, 1e-4f) << seed;
        EXPECT_NEAR(Pos().y, d.y, 1e-4f) << seed;
        EXPECT_TRUE(actor->IsWandering()) << "a new wander begins at once";
    }
}

TEST_F(UserActorTest, BobGoesDownFromTheTop) {
    actor->tweenTr->SetLocalPosition({0.0f, 0.5f, 0.0f});
    engine::Random::InitState(3);
    actor->Init(&cat);
    engine.Frame();
    Run(1.0f);
    EXPECT_LT(BobY(), 0.4f);
}

TEST_F(UserActorTest, FirstWalkIsTimedFromWhereTheCatStandsWhenItSetsOff) {
    // The mode dresses the pooled actor first and then puts it on its spawn point.
    const Draws d = Predict(11);
    engine::Random::InitState(11);
    actor->Init(&cat);
    const engine::Vec3 spawn{d.x - 1.2f, d.y, 0.0f};  // 1.2 units short of the target: a one-second walk
    root->transform()->SetPosition(spawn);
    engine.Frame();
    Run(2.0f * d.loops);
    Run(0.5f);
    EXPECT_GT(Pos().x, spawn.x + 0.1f);
    EXPECT_LT(Pos().x, d.x - 0.1f);
    Run(0.5f);
    EXPECT_NEAR(Pos().x, d.x, 1e-4f);
    EXPECT_NEAR(Pos().y, d.y, 1e-4f);
}

TEST_F(UserActorTest, TimeScaleZeroHoldsTheCat) {
    engine::Random::InitState(5);
    actor->Init(&cat);
    engine.Frame();
    Run(0.5f);
    const float bob = BobY();
    engine::Time::SetTimeScale(0.0f);
    Run(20.0f);
    EXPECT_FLOAT_EQ(BobY(), bob);
    EXPECT_FLOAT_EQ(Pos().x, 0.0f);
    engine::Time::SetTimeScale(1.0f);
    Run(0.5f);
    EXPECT_NE(BobY(), bob);
}

TEST_F(UserActorTest, StoppedOrParkedActorsStayPutAndDrawNoRandomNumbers) {
    engine::Random::InitState(9);
    actor->Init(&cat);
    Run(3.0f);
    actor->StopWandering();
    EXPECT_FALSE(actor->IsWandering());
    const engine::Vec3 here = Pos();
    Run(30.0f);
    EXPECT_FLOAT_EQ(Pos().x, here.x);
    EXPECT_FLOAT_EQ(Pos().y, here.y);

    // Parked (deactivated, as the pool does) mid-wander: no walk and no draws later.
    actor->StartWandering();
    Run(1.0f);
    root->SetActive(false);
    EXPECT_FALSE(actor->IsWandering());
    engine::Random::InitState(123);
    Run(60.0f);
    const float next = engine::Random::Value();
    engine::Random::InitState(123);
    EXPECT_FLOAT_EQ(next, engine::Random::Value());
    // Spawned again: Init starts a fresh wander.
    root->SetActive(true);
    actor->Init(&cat);
    EXPECT_TRUE(actor->IsWandering());
}

TEST_F(UserActorTest, GlowFollowsTheGrade) {
    struct Case {
        GradeType grade;
        bool normal, special;
    };
    for (const Case& c : {Case{GradeType::Normal, true, false}, Case{GradeType::Special, false, true}}) {
        cat.grade = c.grade;
        actor->Init(&cat);
        EXPECT_EQ(actor->normalEffectObj->activeSelf(), c.normal);
        EXPECT_EQ(actor->specialEffectObj->activeSelf(), c.special);
    }
}

TEST_F(UserActorTest, FeverSwitchesBetweenDanceAndIdle) {
    actor->Init(&cat);
    EXPECT_EQ(spine->currentType(), UserAnimationType::Idle1);
    actor->UpdateFeverMode(true);
    EXPECT_EQ(spine->currentType(), UserAnimationType::Dance1);
    actor->UpdateFeverMode(true);
    EXPECT_EQ(spine->currentType(), UserAnimationType::Dance1);
    // A type without a name keeps the current animation.
    spine->PlayAnimation(UserAnimationType::Punch);
    EXPECT_EQ(spine->currentType(), UserAnimationType::Dance1);
    actor->UpdateFeverMode(false);
    EXPECT_EQ(spine->currentType(), UserAnimationType::Idle1);
}

}  // namespace
