// Scroll views: dragging, inertia, the rubber band, value-changed events and
// positions, all on the fixed 1/60 s step so every run is the same.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITestSupport.h"

using engine::ScrollRect;
using engine::Vec2;

namespace {

// Counts value-changed calls and keeps the last value.
class ValueListener : public engine::Behaviour {
  public:
    int calls = 0;
    Vec2 last;
    void Changed(Vec2 v) {
        ++calls;
        last = v;
    }
};

class ScrollRectTest : public uitest::UITest {
  protected:
    ScrollRectTest() {
        // A 400 × 600 view at the canvas centre with a 2000-tall content pinned to its top.
        auto* view = MakeArea("view", {0, 0}, {400, 600});
        view->AddComponent<engine::RectMask2D>();
        auto* contentGo = engine::GameObject::CreateUI("content", view->transform());
        content = contentGo->rectTransform();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        listener = engine::GameObject::Create("listener")->AddComponent<ValueListener>();
        scroll->onValueChanged.AddListener(engine::BindWeak(listener, &ValueListener::Changed));
        Frame();
    }
    float Y() const { return content->anchoredPosition().y; }

    engine::RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    ValueListener* listener = nullptr;
};

TEST_F(ScrollRectTest, ContentFollowsTheFingerFromWhereTheDragBegan) {
    Down({0, 0});
    Move({0, 20});  // past the threshold: the drag starts here
    EXPECT_FLOAT_EQ(Y(), 0);
    Move({0, 120});
    EXPECT_FLOAT_EQ(Y(), 100);
    Move({30, 170});  // vertical only
    EXPECT_FLOAT_EQ(Y(), 150);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    scroll->inertia = false;
    Up({30, 170});
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FLOAT_EQ(Y(), 150);
}

TEST_F(ScrollRectTest, InertiaDeceleratesByTheRateEachSecondAndStops) {
    content->SetAnchoredPosition({0, 500});
    Frame();
    scroll->SetVelocity({0, 1000});
    Frame();
    float dt = 1.0f / 60.0f;
    float v1 = 1000.0f * std::pow(0.135f, dt);
    EXPECT_NEAR(Y(), 500 + v1 * dt, 1e-3);
    EXPECT_NEAR(scroll->velocity().y, v1, 1e-2);
    int frames = 1;
    while (scroll->velocity().y != 0 && frames < 1000) Frame(), ++frames;
    // Below 1 unit/s it stops: 1000 × 0.135^t < 1 after t = ln 1000 / ln(1 / 0.135) ≈ 3.45 s.
    EXPECT_NEAR(frames, 207, 2);
    // Step by step the glide covers v·dt·q(1 − q^n)/(1 − q) with q = rate^dt: just under v / ln(1 / rate).
    float q = std::pow(0.135f, dt);
    EXPECT_NEAR(Y() - 500, 1000.0f * dt * q * (1 - std::pow(q, frames)) / (1 - q), 0.5f);
    EXPECT_LT(Y() - 500, 1000.0f / std::log(1.0f / 0.135f));
    float rest = Y();
    Frame();
    EXPECT_FLOAT_EQ(Y(), rest);
}

TEST_F(ScrollRectTest, AFlickKeepsGlidingAfterReleaseAndATouchStopsIt) {
    Down({0, -200});
    Move({0, -180});
    for (int i = 1; i <= 5; ++i) Move({0, -180 + i * 40.0f});
    Up({0, 20});
    float released = Y();
    EXPECT_GT(scroll->velocity().y, 500);
    Frame();
    Frame();
    EXPECT_GT(Y(), released);
    Down({0, 0});  // a finger on the list stops the glide
    EXPECT_EQ(scroll->velocity(), Vec2());
    float held = Y();
    Frame();
    EXPECT_FLOAT_EQ(Y(), held);
    Up({0, 0});
}

TEST_F(ScrollRectTest, PullingPastTheTopStretchesLessAndSpringsBack) {
    Down({0, 0});
    Move({0, -20});
    Move({0, -320});  // 300 units past the top
    float pulled = Y();
    EXPECT_LT(pulled, 0);
    EXPECT_NEAR(pulled, -ScrollRect::RubberDelta(300, 600), 0.01f);
    EXPECT_GT(pulled, -300);
    Up({0, -320});
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(Y(), 0, 0.5f);
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(Y(), 0, 0.01f);
    EXPECT_EQ(scroll->velocity(), Vec2());

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Down({0, 0});
    Move({0, -20});
    Move({0, -320});
    EXPECT_NEAR(Y(), 0, 0.01f);
    Up({0, -320});
}

TEST_F(ScrollRectTest, ValueChangedRunsAtMostOnceAFrameWheneverTheContentMoved) {
    Frame();
    EXPECT_EQ(listener->calls, 0);
    Down({0, 0});
    input.Move(At({0, 20}));
    input.Move(At({0, 60}));
    input.Move(At({0, 100}));
    Frame();  // three moves, one frame
    EXPECT_EQ(listener->calls, 1);
    scroll->inertia = false;
    Up({0, 100});
    int after = listener->calls;
    Frame();
    EXPECT_EQ(listener->calls, after);       // nothing moved
    content->SetAnchoredPosition({0, 300});  // game code moves it
    EXPECT_EQ(listener->calls, after);
    Frame();
    EXPECT_EQ(listener->calls, after + 1);
    EXPECT_NEAR(listener->last.y, 1.0f - 300.0f / 1400.0f, 1e-4);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTopOneToBottomZero) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Y(), 1400);  // content height − view height
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(Y(), 700);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    scroll->SetVelocity({0, 800});
    scroll->StopMovement();
    Frame();
    EXPECT_FLOAT_EQ(Y(), 700);
    // Content shorter than the view rests at the top: elastic pulls it back there.
    content->SetSizeDelta({0, 300});
    content->SetAnchoredPosition({0, 100});
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(Y(), 0, 0.01f);
}

}  // namespace
