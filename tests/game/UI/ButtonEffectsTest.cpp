// The press-scale effect, button sounds, drags that take the press away, and the
// two event relays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/UI/Button/UIButtonEvent.h"
#include "game/UI/Button/UIButtonEventConnector.h"
#include "game/UI/ButtonTestSupport.h"

namespace {

// Counts clicks and records relayed events.
class Receiver : public engine::Behaviour {
  public:
    int clicks = 0;
    std::vector<std::string> events;
    void OnClick() { ++clicks; }
    void OnBeginDrag() { events.push_back("beginDrag"); }
    void OnDrag() { events.push_back("drag"); }
    void OnEndDrag() { events.push_back("endDrag"); }
    void OnDown() { events.push_back("down"); }
    void OnUp() { events.push_back("up"); }
};

// MakeButton fills the four pointers below, so a test that skips it must not call ScaleNow, which
// dereferences scale. A second MakeButton call would overwrite them, so each test works with one
// such button.
class ButtonEffectsTest : public ButtonTest {
  protected:
    void SetUp() override {
        // The base SetUp goes first: it builds the event system and the canvas that MakeButton
        // falls back to as parent, and it clears the play counts.
        ButtonTest::SetUp();
        receiver = Make<Receiver>("Receiver");
    }
    // A Button with the scale effect and both sounds, centred at pos under parent.
    engine::GameObject* MakeButton(engine::Vec2 pos, engine::Transform* parent = nullptr) {
        // The object comes back inactive, so the listener and both sound prefabs are in place
        // before SetActive(true) creates the components. The sound test relies on this when it
        // looks for the preloaded events.
        engine::GameObject* go = MakeButtonObject(pos, parent);
        button = go->AddComponent<engine::Button>();
        button->onClick.AddListener(engine::BindWeak(receiver, &Receiver::OnClick));
        scale = go->AddComponent<UIButtonScale>();
        sound = go->AddComponent<UIButtonSound>();
        sound->startSoundPrefab = CountingSound("down");
        sound->buttonSoundPrefab = CountingSound("click");
        go->SetActive(true);
        Tick();
        return go;
    }
    float ScaleNow() const { return scale->ScaleTransform()->localScale().x; }

    Receiver* receiver = nullptr;
    engine::Button* button = nullptr;
    UIButtonScale* scale = nullptr;
    UIButtonSound* sound = nullptr;
};

TEST_F(ButtonEffectsTest, PressShrinksAndReleaseGrowsOnRealTime) {
    engine::Time::SetTimeScale(0);
    MakeButton({0, 0});
    // Down queues the touch and also runs one frame, so the press has been handled by the next
    // line although the tween has not advanced yet.
    Down({0, 0});
    EXPECT_FLOAT_EQ(ScaleNow(), 1.0f) << "a tween first moves in the next frame";
    // Three of the six frames that the shrink takes, so the scale must lie strictly between rest
    // at 1 and the pressed 0.96.
    Ticks(3);
    EXPECT_LT(ScaleNow(), 1.0f);
    EXPECT_GT(ScaleNow(), 0.96f);
    Ticks(3);
    EXPECT_NEAR(ScaleNow(), 0.96f, 1e-5) << "0.1 s of real time with the game's time scale at 0";
    Up({0, 0});
    Ticks(6);
    EXPECT_NEAR(ScaleNow(), 1.0f, 1e-5);

    // A release while the shrink still runs completes it first, then grows back.
    Down({0, 0});
    Tick();
    // The release frame itself jumps the one-frame-old shrink to 0.96. The growth starts a frame
    // later, which is why 0.96 can be read here and 1 only after six more ticks.
    Up({0, 0});
    EXPECT_NEAR(ScaleNow(), 0.96f, 1e-5);
    Ticks(6);
    EXPECT_NEAR(ScaleNow(), 1.0f, 1e-5);
}

TEST_F(ButtonEffectsTest, AButtonThatCannotBePressedDoesNotScale) {
    engine::GameObject* go = MakeButton({0, 0});
    button->interactable = false;
    Down({0, 0});
    // Ten ticks outlast the six-tick tween, so a scale of exactly 1 means that no tween ran, not
    // that it was still under way.
    Ticks(10);
    EXPECT_FLOAT_EQ(ScaleNow(), 1.0f);
    Up({0, 0});

    // The button itself is pressable again, which leaves the group as the only thing that can
    // block the effect.
    button->interactable = true;
    go->AddComponent<engine::CanvasGroup>()->interactable = false;
    Down({0, 0});
    Ticks(10);
    EXPECT_FLOAT_EQ(ScaleNow(), 1.0f) << "a group that is not interactable blocks it too";
    Up({0, 0});
}

TEST_F(ButtonEffectsTest, DisablingTheEffectSnapsBackToRest) {
    MakeButton({0, 0});
    Down({0, 0});
    Ticks(3);
    // The effect is switched off halfway through the shrink. The scale must be back at 1 without
    // another frame, and the ten later ticks would expose a tween that had survived and kept
    // writing to it.
    scale->SetEnabled(false);
    EXPECT_FLOAT_EQ(ScaleNow(), 1.0f);
    EXPECT_FALSE(scale->CurrentTween().IsActive());
    Ticks(10);
    EXPECT_FLOAT_EQ(ScaleNow(), 1.0f);
}

TEST_F(ButtonEffectsTest, SoundsPlayOnPressAndOnClick) {
    engine::GameObject* go = MakeButton({0, 0});
    EXPECT_NE(manager->FindEvent(sound->startSoundPrefab.Get()), nullptr) << "preloaded at creation";
    EXPECT_NE(manager->FindEvent(sound->buttonSoundPrefab.Get()), nullptr);
    Down({0, 0});
    EXPECT_EQ(Plays("down"), 1);
    EXPECT_EQ(Plays("click"), 0);
    Up({0, 0});
    EXPECT_EQ(Plays("click"), 1);
    EXPECT_EQ(receiver->clicks, 1);
    EXPECT_TRUE(manager->FindEvent(sound->buttonSoundPrefab.Get())->AudioInstance()->IsPlaying());

    // The counts are cumulative: the earlier press left both at 1, so after this second press and
    // release "down" staying at 1 means silence and "click" at 2 means one more play.
    sound->EnablePress(true);  // a press button plays the down sound itself
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(Plays("down"), 1);
    EXPECT_EQ(Plays("click"), 2);

    go->SetActive(false);
    // The direct call bypasses the pointer events, so it is PlaySound itself that has to stay
    // silent on an inactive object.
    sound->PlaySound(true);
    EXPECT_EQ(Plays("click"), 2) << "an inactive button is silent";
}

TEST_F(ButtonEffectsTest, ADragTakenByTheListCancelsTheClick) {
    engine::GameObject* view = engine::GameObject::CreateUI("View", canvas->transform());
    view->rectTransform()->SetSizeDelta({600, 800});
    view->AddComponent<engine::TouchArea>();
    engine::GameObject* content = engine::GameObject::CreateUI("Content", view->transform());
    // The content is 1200 units taller than its 800-unit view, which gives the list room to
    // scroll. The button is its child, so a drag that starts on the button can pass up to the
    // ScrollRect.
    content->rectTransform()->SetSizeDelta({600, 2000});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = content->rectTransform();
    MakeButton({0, 0}, content->transform());

    Down({0, 0});
    EXPECT_EQ(Plays("down"), 1);
    Ticks(6);
    EXPECT_LT(ScaleNow(), 1.0f);
    Move({0, 30});
    Move({0, 90});  // the list scrolls: the button is let go at once
    EXPECT_FALSE(button->isPressed());
    Ticks(6);
    EXPECT_NEAR(ScaleNow(), 1.0f, 1e-5) << "back to rest while the finger is still down";
    Up({0, 90});
    EXPECT_EQ(receiver->clicks, 0);
    EXPECT_EQ(Plays("click"), 0);
    // The finger travelled 90 units. The bound of 50 checks that most of it reached the content
    // without fixing how much was spent before the drag began.
    EXPECT_GT(content->rectTransform()->anchoredPosition().y, 50.0f) << "the list moved instead";
}

TEST_F(ButtonEffectsTest, UIButtonEventRelaysEachPointerEvent) {
    engine::GameObject* go = MakeButtonObject({0, 0});
    auto* relay = go->AddComponent<UIButtonEvent>();
    relay->beginDragEvenet.AddListener(engine::BindWeak(receiver, &Receiver::OnBeginDrag));
    relay->dragEvenet.AddListener(engine::BindWeak(receiver, &Receiver::OnDrag));
    relay->endDragEvenet.AddListener(engine::BindWeak(receiver, &Receiver::OnEndDrag));
    relay->pointDownEvenet.AddListener(engine::BindWeak(receiver, &Receiver::OnDown));
    relay->pointUpEvenet.AddListener(engine::BindWeak(receiver, &Receiver::OnUp));
    go->SetActive(true);
    Tick();
    Down({0, 0});
    Move({0, 40});
    Up({0, 40});
    // One move of 40 units yields both beginDrag and drag. On release "up" comes before "endDrag",
    // and the exact comparison also rules out repeated events.
    EXPECT_EQ(receiver->events, (std::vector<std::string>{"down", "beginDrag", "drag", "up", "endDrag"}));
}

TEST_F(ButtonEffectsTest, TheConnectorPressesItsButtonFromAnotherArea) {
    // The button spans y 250 to 350 and the area y -350 to -50. They do not overlap, so a touch at
    // y -200 can reach the button only through the connector.
    MakeButton({0, 300});
    engine::GameObject* area = MakeButtonObject({0, -200});
    area->rectTransform()->SetSizeDelta({600, 300});
    auto* connector = area->AddComponent<UIButtonEventConnector>();
    connector->button = button;
    area->SetActive(true);
    Tick();

    Down({0, -200});
    EXPECT_TRUE(button->isPressed());
    Ticks(6);
    EXPECT_NEAR(ScaleNow(), 0.96f, 1e-5) << "the connected button's own handlers ran";
    EXPECT_EQ(Plays("down"), 1);
    Up({0, -200});
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(receiver->clicks, 1);
    EXPECT_EQ(Plays("click"), 1);

    // A connector aimed at its own object's button sends nothing (it would call itself).
    auto* own = area->AddComponent<engine::Button>();
    own->onClick.AddListener(engine::BindWeak(receiver, &Receiver::OnClick));
    // Both buttons feed the same counter, which stands at 1 here. One own click makes it 2; a
    // press still forwarded to the first button, or doubled on this one, would make it higher.
    connector->button = own;
    Down({0, -200});
    Up({0, -200});
    EXPECT_EQ(receiver->clicks, 2) << "only the own button's own click";
}

}  // namespace
