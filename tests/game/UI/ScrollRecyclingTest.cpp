// The recycling list: what an opening lays out, how rows are reused while the
// content moves by code and by the finger, jumps, data changes and the ends.
#include <gtest/gtest.h>

#include "game/UI/ScrollListTestSupport.h"

using scrolltest::TopOf;

TEST_F(ScrollListTest, OpeningLaysOutTheRowsThatFitPlusOne) {
    list->Open(10, 0);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(Content()->sizeDelta().y, 2220);
    EXPECT_FLOAT_EQ(Content()->sizeDelta().x, 600) << "as wide as the view";
    EXPECT_FLOAT_EQ(ContentY(), 0);
    const std::vector<float> tops{-10, -230, -450, -670, -890, -1110};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(RowAt(i)->RowRect()->anchoredPosition().y, tops[i]);
    EXPECT_TRUE(RowsRight());
    EXPECT_EQ(RowObjects(), 6);
    EXPECT_EQ(list->VerticalViewSlotCount(), 5) << "ceil((1000 - 10) / 220)";
}

TEST_F(ScrollListTest, ScrollingDownAndUpReusesTheSameRows) {
    screen->selectedId = 0;
    list->Open(10, 0);
    TestRow* first = RowAt(0);
    EXPECT_TRUE(first->selected);

    ScrollTo(240);
    EXPECT_EQ(Indexes(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(RowAt(5), first) << "row 0's object now shows row 6";
    EXPECT_FLOAT_EQ(first->RowRect()->anchoredPosition().y, -1330);
    EXPECT_FALSE(first->selected) << "the selection follows the item, not the row object";

    ScrollTo(0);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(RowAt(0), first) << "row 6's object shows row 0 again";
    EXPECT_FLOAT_EQ(first->RowRect()->anchoredPosition().y, -10);
    EXPECT_TRUE(first->selected);

    // All the way down and back in small steps: every frame right, no new row object.
    for (float y = 0; y <= 1220; y += 37) {
        ScrollTo(y);
        ASSERT_TRUE(RowsRight()) << "down at " << y;
    }
    ScrollTo(1220);
    EXPECT_EQ(list->ViewContentList().back().index, 9);
    for (float y = 1220; y >= 0; y -= 41) {
        ScrollTo(y);
        ASSERT_TRUE(RowsRight()) << "up at " << y;
    }
    EXPECT_EQ(RowObjects(), 6);
}

TEST_F(ScrollListTest, AJumpOfManyRowsInOneEventRefillsEveryVisibleRow) {
    struct Jump {
        int rows;
        float from, to;
    };
    const Jump jumps[] = {
        {10, 0, 700},                            // three rows down at once
        {10, 700, 50},                           // back up past most of them
        {10, 0, 1220},                           // straight to the end
        {10, 1220, 0},                           // and straight back
        {1000, 0, 110000},                       // far past every laid-out row
        {1000, 110000, 440}, {1000, 0, 219000},  // the very end of a long list
    };
    for (const Jump& j : jumps) {
        SCOPED_TRACE(::testing::Message() << j.rows << " rows, " << j.from << " -> " << j.to);
        list->Open(j.rows, 0);
        ScrollTo(j.from);
        const int objects = RowObjects();
        const int fillsBefore = screen->fills;
        ScrollTo(j.to);
        EXPECT_TRUE(RowsRight());
        EXPECT_EQ(RowObjects(), objects) << "no row object is created while scrolling";
        EXPECT_LE(screen->fills - fillsBefore, 2 * objects)
            << "a far jump refills the window, not every row passed";
    }
}

TEST_F(ScrollListTest, TheEndsMoveNoRow) {
    list->Open(10, 0);
    const int fills = screen->fills;
    Content()->SetAnchoredPosition({0, -60});  // pulled past the top
    Frame();
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(screen->fills, fills);

    ScrollTo(1220);
    const std::vector<int> atEnd = Indexes();
    EXPECT_EQ(atEnd.back(), 9);
    const int fillsAtEnd = screen->fills;
    ScrollTo(1300);  // pulled past the bottom
    EXPECT_EQ(Indexes(), atEnd);
    EXPECT_EQ(screen->fills, fillsAtEnd);
    for (int i = 0; i < 120; ++i) Frame();  // the elastic view springs back
    EXPECT_NEAR(ContentY(), 1220, 1.0f);
    EXPECT_TRUE(RowsRight());
}

TEST_F(ScrollListTest, OpeningOrMovingToARowJumpsThere) {
    struct Case {
        int rows, target;
        int firstIndex;
        float contentY;
    };
    const Case cases[] = {
        {10, 2, 2, 440},   // row 2 at the view's top
        {10, 9, 4, 1220},  // past the end: the last rows fill the view, the content at its bottom
        {10, 4, 4, 880},   // exactly the last start that leaves no gap
        {10, -3, 0, 0},    // a negative index counts as the first row
        {3, 2, 0, 0},      // a list shorter than its view stays at its top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows << " rows, target " << c.target);
        list->Open(c.rows, c.target);
        EXPECT_EQ(list->ViewContentList().front().index, c.firstIndex);
        EXPECT_FLOAT_EQ(ContentY(), c.contentY);
        EXPECT_TRUE(RowsRight());
    }

    list->Open(10, 0);
    list->ScrollMove(3);
    EXPECT_FLOAT_EQ(ContentY(), 660);
    EXPECT_EQ(list->ViewContentList().front().index, 3);
    EXPECT_TRUE(RowsRight());
    EXPECT_TRUE(list->IsInViewContentList(8));
    EXPECT_FALSE(list->IsInViewContentList(2));
    EXPECT_EQ(list->GetViewSlot(5), RowAt(2));
    EXPECT_EQ(list->GetViewSlot(2), nullptr);
    Content()->SetAnchoredPosition({0, 600});  // the first move after a jump is read from the jump's place
    Frame();
    EXPECT_TRUE(RowsRight());
}

TEST_F(ScrollListTest, NewDataIsShownFromTheTop) {
    list->Open(10, 0);
    ScrollTo(700);
    list->Open(3, 0);
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(Content()->sizeDelta().y, 10 + 30 - 20 + 3 * 220);
    Frames(30);
    EXPECT_TRUE(RowsRight());

    list->Open(50, 0);
    EXPECT_EQ(Indexes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(RowsRight());
    EXPECT_EQ(RowObjects(), 6) << "parked rows are reused";

    const int updates = RowAt(0)->updates;
    list->UpdateSlotAll();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(RowAt(i)->updates, updates + 1);

    list->Open(0, 0);
    EXPECT_TRUE(list->ViewContentList().empty());
    EXPECT_FLOAT_EQ(Content()->sizeDelta().y, 10 + 30 - 20);
    ScrollTo(100);  // nothing laid out: nothing to recycle
    EXPECT_TRUE(list->ViewContentList().empty());
}

TEST_F(ScrollListTest, RebuildRefillsTheSameRowsInPlace) {
    list->Open(10, 0);
    ScrollTo(500);
    const std::vector<int> before = Indexes();
    const int fills = screen->fills;
    screen->selectedId = before[1];
    list->RebuildSlot();
    EXPECT_EQ(Indexes(), before);
    EXPECT_EQ(screen->fills, fills + static_cast<int>(before.size()));
    EXPECT_TRUE(RowAt(1)->selected);
    EXPECT_TRUE(RowsRight());
    list->Close();
    EXPECT_TRUE(list->ViewContentList().empty());
    EXPECT_EQ(list->objectPool->GetActiveList().size(), 0u);
}

TEST_F(ScrollListTest, AnUnsetFillerLeavesRowsAsTheyCome) {
    list->Init({});
    list->Open(10, 0);
    ASSERT_EQ(list->ViewContentList().size(), 6u);
    EXPECT_EQ(RowAt(0)->shown, -1);
    EXPECT_FLOAT_EQ(RowAt(3)->RowRect()->anchoredPosition().y, TopOf(3));
}

TEST_F(ScrollListTest, TheFingerDragsAndFlingsTheListWithRowsRight) {
    list->Open(40, 0);
    // The view is centred on the canvas: press in it, drag up 600 units, let go mid-move.
    Down({0, -300});
    for (int i = 1; i <= 10; ++i) {
        Move({0, -300 + 60.0f * i});
        ASSERT_TRUE(RowsRight()) << "dragging, frame " << i;
    }
    Up({0, 300});
    EXPECT_GT(ContentY(), 550);
    const float released = ContentY();
    for (int i = 0; i < 240; ++i) {
        Frame();
        ASSERT_TRUE(RowsRight()) << "gliding, frame " << i;
    }
    EXPECT_GT(ContentY(), released + 100) << "the fling carried the list on";
    EXPECT_EQ(list->scrollRect->velocity().y, 0.0f) << "and it came to rest";
    EXPECT_EQ(RowObjects(), 6);
}

TEST_F(ScrollListTest, FixedResolutionPinsTheViewAtItsLaidOutHeight) {
    engine::GameObject* panel = MakeUI("Panel", {0, 0}, {700, 1200});
    engine::GameObject* row = engine::GameObject::CreateUI("Row", canvas->transform());
    row->rectTransform()->SetSizeDelta({560, 200});
    row->AddComponent<TestRow>();
    panel->SetActive(false);
    VerticalInfiniteScroll* stretched = Content::UI::BuildScrollList(panel->transform(), {}, row);
    engine::RectTransform* view = stretched->scrollRectRt.Get();
    view->SetAnchorMin({0, 0});
    view->SetAnchorMax({1, 1});
    view->SetSizeDelta({-100, -200});  // 600 × 1000 inside the panel
    stretched->isResolution = true;
    panel->SetActive(true);  // creation: Awake reads the laid-out height
    EXPECT_EQ(view->anchorMin(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(view->anchorMax(), engine::Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(view->sizeDelta().y, 1000);
    EXPECT_FLOAT_EQ(view->sizeDelta().x, -100) << "the width's size delta stays";
}
