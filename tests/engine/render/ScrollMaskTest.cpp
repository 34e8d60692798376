// A scroll list stopped mid-scroll: rows show only inside the masked view.
#include <gtest/gtest.h>

#include "engine/render/RenderTestSupport.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using engine::Color;
using rendertest::Near;

namespace {

class ScrollMaskTest : public rendertest::RenderTest {};

TEST_F(ScrollMaskTest, RowsAreClippedToTheViewport) {
    engine::Canvas* canvas = MakeCanvas();
    // View 400 × 600 at the centre: x 160..560, y 340..940.
    auto* view = MakeUI(canvas->transform(), {0, 0}, {400, 600}, "view");
    view->AddComponent<engine::RectMask2D>();
    auto* content = engine::GameObject::CreateUI("content", view->transform())->rectTransform();
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 2000});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    // 20 rows of 100, alternating red and blue, row 0 at the top.
    for (int i = 0; i < 20; ++i) {
        auto* row =
            MakeImage(content, {0, -50.0f - 100.0f * i}, {380, 100}, i % 2 ? Color::blue() : Color::red());
        row->rectTransform()->SetAnchorMin({0.5f, 1});
        row->rectTransform()->SetAnchorMax({0.5f, 1});
    }
    content->SetAnchoredPosition({0, 150});  // half of row 1 is above the view's top
    Frame();
    Save("scroll_mask.png");
    EXPECT_TRUE(Near(At(360, 935), Color::blue()));   // row 1, its lower half
    EXPECT_TRUE(Near(At(360, 880), Color::red()));    // row 2
    EXPECT_TRUE(Near(At(360, 945), Color::black()));  // rows above the view are clipped
    EXPECT_TRUE(Near(At(360, 335), Color::black()));  // and below it
    EXPECT_TRUE(Near(At(360, 345), Color::blue()));   // row 7 at the bottom edge
    EXPECT_TRUE(Near(At(165, 640), Color::black()));  // the 10-unit margin beside the rows
}

}  // namespace
