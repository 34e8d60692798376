// Pointer events from Input to the UI: who gets down, up, click and the drags,
// and what blocks them.
#include <gtest/gtest.h>

#include "engine/core/Destroy.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UITestSupport.h"

using engine::Vec2;
using Strings = std::vector<std::string>;
using uitest::DragRecorder;
using uitest::Events;
using uitest::PointerRecorder;

namespace {

// Sends simulated touches at overlapping UI objects and compares the exact order of the events
// their recorders log. The recorders share one log, with entries written as object name and event,
// so a test sees both who was called and in what order. It has to be cleared between steps that
// compare the whole log or its first entry. Positions are canvas units from the screen's centre,
// except for the direct raycast, which takes screen pixels. Later tests call the raycaster and the
// event dispatcher directly.
class PointerRoutingTest : public uitest::UITest {};

TEST_F(PointerRoutingTest, TapGivesDownUpClickToTheObjectUnderTheFinger) {
    MakeArea("a", {0, 0}, {100, 100})->AddComponent<PointerRecorder>();
    MakeArea("b", {0, 300}, {100, 100})->AddComponent<PointerRecorder>();
    Down({10, 10});
    EXPECT_EQ(Events(), Strings{"a.Down"});
    Up({10, 10});
    // The extra parentheses are needed because the preprocessor splits macro arguments at commas
    // inside braces.
    EXPECT_EQ(Events(), (Strings{"a.Down", "a.Up", "a.Click"}));
    Events().clear();
    Tap({0, 500});  // nothing there
    EXPECT_TRUE(Events().empty());
}

TEST_F(PointerRoutingTest, DownBubblesToTheFirstHandlerAndUpStaysWithThePressedObject) {
    auto* parent = MakeArea("parent", {0, 0}, {300, 300});
    parent->AddComponent<PointerRecorder>();
    // The child is the topmost hit, but without a handler of its own the press goes up to the
    // parent, which then counts as the pressed object.
    MakeArea("child", {0, 0}, {100, 100}, parent->transform());  // hit, but handles nothing
    MakeArea("other", {0, 400}, {100, 100})->AddComponent<PointerRecorder>();
    Down({0, 0});
    Move({0, 400});  // no drag handler anywhere: moving only changes where the release lands
    Up({0, 400});
    EXPECT_EQ(Events(), (Strings{"parent.Down", "parent.Up"}));  // released elsewhere: no click
    Events().clear();
    // The finger is on the child for both press and release. Both resolve to the parent, so the
    // click is given even though the parent was never the direct hit.
    Tap({20, 20});
    EXPECT_EQ(Events(), (Strings{"parent.Down", "parent.Up", "parent.Click"}));
}

TEST_F(PointerRoutingTest, DragStartsPastTheThresholdAndReleaseSendsUpClickEndDrag) {
    MakeArea("d", {0, 0}, {400, 400})->AddComponent<DragRecorder>();
    Down({0, 0});
    // InitDrag comes with the press itself, before it is known whether the finger will move.
    EXPECT_EQ(Events(), (Strings{"d.Down", "d.InitDrag"}));
    Move({0, 9});  // under 10 pixels: still a tap
    EXPECT_EQ(Events().size(), 2u);
    // The move that crosses the threshold sends BeginDrag and its first Drag together; the next
    // one sends only Drag. The click still follows because one object owns both press and drag and
    // the finger is released over it.
    Move({0, 30});
    Move({0, 60});
    Up({0, 60});
    EXPECT_EQ(Events(), (Strings{"d.Down", "d.InitDrag", "d.BeginDrag", "d.Drag", "d.Drag", "d.Up", "d.Click",
                                 "d.EndDrag"}));
}

TEST_F(PointerRoutingTest, DragTakenByAScrollViewEndsTheButtonPressWithoutClick) {
    auto* view = MakeArea("view", {0, 0}, {400, 600});
    view->AddComponent<DragRecorder>();
    auto* button = MakeArea("button", {0, 0}, {200, 100}, view->transform());
    button->AddComponent<PointerRecorder>();
    Down({0, 0});
    EXPECT_EQ(Events(), (Strings{"button.Down", "view.InitDrag"}));
    // 40 is past the threshold but still inside the button, which reaches to y 50. The press
    // therefore ends because the view takes the drag, not because the finger left the button.
    Move({0, 40});
    EXPECT_EQ(Events(),
              (Strings{"button.Down", "view.InitDrag", "view.BeginDrag", "button.Up", "view.Drag"}));
    Events().clear();
    // The button already got its Up when the drag began, so coming back does not revive the press,
    // and the release only ends the view's drag.
    Move({0, 0});  // back over the button
    Up({0, 0});
    EXPECT_EQ(Events(), (Strings{"view.Drag", "view.EndDrag"}));  // no second up, no click
}

TEST_F(PointerRoutingTest, StolenDragCancelsARealButtonsClick) {
    auto* viewGo = MakeArea("view", {0, 0}, {400, 600});
    auto* content = engine::GameObject::CreateUI("content", viewGo->transform());
    content->rectTransform()->SetSizeDelta({400, 2000});
    auto* scroll = viewGo->AddComponent<engine::ScrollRect>();
    scroll->content = content->rectTransform();
    auto* buttonGo = MakeArea("button", {0, 0}, {200, 100}, content->transform());
    auto* button = buttonGo->AddComponent<engine::Button>();
    auto* clicks = buttonGo->AddComponent<PointerRecorder>();
    int clicked = 0;
    struct Counter : engine::Behaviour {
        int* n = nullptr;
        void Hit() { ++*n; }
    };
    auto* counter = engine::GameObject::Create("counter")->AddComponent<Counter>();
    counter->n = &clicked;
    button->onClick.AddListener(engine::BindWeak(counter, &Counter::Hit));
    (void)clicks;
    // A plain tap first shows that the listener is connected, so the unchanged count at the end
    // means the click was cancelled.
    Tap({0, 0});
    EXPECT_EQ(clicked, 1);
    Down({0, 0});
    EXPECT_TRUE(button->isPressed());
    // The pressed state must drop as soon as the scroll view takes over, while the finger is still
    // down, or the button would look held during the scroll.
    Move({0, 50});
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(scroll->isDragging());
    Up({0, 50});
    EXPECT_EQ(clicked, 1);
}

TEST_F(PointerRoutingTest, CancelReleasesWithoutClick) {
    MakeArea("d", {0, 0}, {400, 400})->AddComponent<DragRecorder>();
    Down({0, 0});
    Cancel({0, 0});
    // No drag had begun, so there is an Up but no EndDrag. In the second part the drag is running,
    // and EndDrag follows the Up as in a normal release, only without the click.
    EXPECT_EQ(Events(), (Strings{"d.Down", "d.InitDrag", "d.Up"}));
    Events().clear();
    Down({0, 0});
    Move({0, 50});
    Cancel({0, 50});
    EXPECT_EQ(Events(), (Strings{"d.Down", "d.InitDrag", "d.BeginDrag", "d.Drag", "d.Up", "d.EndDrag"}));
}

TEST_F(PointerRoutingTest, TopMostWinsAndBlockersDecideWhatIsHit) {
    auto* low = MakeArea("low", {0, 0}, {200, 200});
    low->AddComponent<PointerRecorder>();
    auto* high = MakeArea("high", {0, 0}, {200, 200});  // later sibling: on top
    high->AddComponent<PointerRecorder>();
    Tap({0, 0});
    EXPECT_EQ(Events().front(), "high.Down");

    auto* group = high->AddComponent<engine::CanvasGroup>();
    // The group removes the object from hit testing altogether, so the touch reaches the area
    // below. A group that is merely not interactable would still catch it.
    group->blocksRaycasts = false;
    Events().clear();
    Tap({0, 0});
    EXPECT_EQ(Events().front(), "low.Down");

    // The earlier blocker is undone before the next is tried, so each step tests a single cause.
    group->blocksRaycasts = true;
    high->SetActive(false);
    Events().clear();
    Tap({0, 0});
    EXPECT_EQ(Events().front(), "low.Down");

    high->SetActive(true);
    // This stays off for the rest of the test, which is why the last tap goes to "low" once the
    // front canvas is disabled.
    high->GetComponent<engine::TouchArea>()->raycastTarget = false;
    Events().clear();
    Tap({0, 0});
    EXPECT_EQ(Events().front(), "low.Down");

    // A canvas with a higher sorting order is above the first one.
    auto* frontGo = engine::GameObject::CreateUI("Front");
    auto* front = frontGo->AddComponent<engine::Canvas>();
    // The order decides between canvases before sibling order matters, so this small area covers
    // both of the larger ones.
    front->sortingOrder = 1;
    MakeArea("front", {0, 0}, {50, 50}, frontGo->transform())->AddComponent<PointerRecorder>();
    Events().clear();
    Tap({0, 0});
    EXPECT_EQ(Events().front(), "front.Down");
    front->SetEnabled(false);
    Events().clear();
    Tap({0, 0});
    EXPECT_EQ(Events().front(), "low.Down");
}

TEST_F(PointerRoutingTest, MasksLetTheirChildrenBeHitOnlyInsideThem) {
    auto* view = MakeArea("view", {0, 0}, {200, 200});
    view->AddComponent<engine::RectMask2D>();
    auto* row =
        MakeArea("row", {0, 75}, {200, 100}, view->transform());  // y 25..125: partly outside the view
    row->AddComponent<PointerRecorder>();
    // 90 is inside both the row and the view, which ends at y 100. The next tap at 110 is still on
    // the row but past the view's edge.
    Tap({0, 90});
    EXPECT_EQ(Events().front(), "row.Down");
    Events().clear();
    Tap({0, 110});  // on the row, but outside the view
    EXPECT_TRUE(Events().empty());
    std::vector<engine::RaycastResult> hits;
    // The same point as the tap at y 90, written in screen pixels: the centre is (360, 640). The
    // hits come topmost first, so the child precedes the view it lies in.
    engine::UIRaycaster::RaycastAll({360, 640 + 90}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), row);
    EXPECT_EQ(hits[1].gameObject.Get(), view);
}

TEST_F(PointerRoutingTest, InteractableGroupsStopButtonsButStillCatchTheTouch) {
    auto* low = MakeArea("low", {0, 0}, {200, 200});
    low->AddComponent<PointerRecorder>();
    auto* top = MakeArea("top", {0, 0}, {200, 200});
    auto* button = top->AddComponent<engine::Button>();
    // Only the button's response is turned off; the object still takes the hit, and the touch does
    // not fall through to "low".
    top->AddComponent<engine::CanvasGroup>()->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    Tap({0, 0});
    EXPECT_TRUE(Events().empty());  // the disabled button still covers the one below
    EXPECT_FALSE(button->isPressed());
}

TEST_F(PointerRoutingTest, ExecuteDoesNotBubbleAndSkipsDisabledHandlers) {
    auto* parent = MakeArea("parent", {0, 0}, {300, 300});
    auto* recorder = parent->AddComponent<PointerRecorder>();
    auto* child = MakeArea("child", {0, 0}, {100, 100}, parent->transform());
    engine::PointerEventData data;
    // Execute looks only at the object it is given and returns whether a handler there ran. The
    // climb to the parent is done by GetEventHandler, which skips disabled handlers and gives null
    // when none is left.
    EXPECT_FALSE(engine::ExecuteEvents::Execute(child, data, &engine::IPointerClickHandler::OnPointerClick));
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(engine::ExecuteEvents::Execute(parent, data, &engine::IPointerClickHandler::OnPointerClick));
    EXPECT_EQ(Events(), Strings{"parent.Click"});
    EXPECT_EQ(engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(child), parent);
    recorder->SetEnabled(false);
    EXPECT_EQ(engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(child), nullptr);
    Events().clear();
    Tap({0, 0});
    EXPECT_TRUE(Events().empty());
}

// Destroys its own object when pressed.
class SelfDestroyer : public PointerRecorder {
  public:
    void OnPointerDown(engine::PointerEventData& d) override {
        // The press is logged before the object is destroyed, so the log proves that the handler
        // ran.
        PointerRecorder::OnPointerDown(d);
        engine::Destroy(gameObject());
    }
};

TEST_F(PointerRoutingTest, AnObjectDestroyedDuringAPressGetsNothingMore) {
    MakeArea("gone", {0, 0}, {200, 200})->AddComponent<SelfDestroyer>();
    Down({0, 0});
    // The pressed object is gone by now, so the release has nobody to notify but must still clear
    // the pointer's pressed state.
    Up({0, 0});
    EXPECT_EQ(Events(), Strings{"gone.Down"});
    EXPECT_FALSE(events.isPointerPressed());
}

}  // namespace
