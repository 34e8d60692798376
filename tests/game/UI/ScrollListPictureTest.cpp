// What a player sees of a list in the middle of a drag: the rows clipped by the
// view, each row in its own colour, the grid cells, and an invisible touch area
// that takes presses but draws nothing. Set CATCARDS_TEST_PNG_DIR to keep the
// picture (scroll_list_mid_drag.png).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/ui/ListLook.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycaster.h"
#include "game/UI/Button/NoDrawGraphic.h"
#include "game/UI/UIGameTestEnv.h"

namespace {

constexpr float kRowHeight = 150, kSpacing = 16, kPadStart = 16;
constexpr float kViewTop = 640 - 40 + 500;  // screen y of the view's top edge
const engine::Color kBackdrop = engine::Color::FromBytes(236, 226, 248);

// A grid row of the picture: tinted by parity, five numbered cells.
class PictureRow : public InfiniteScrollSlot {
  public:
    void Show(int index) {
        GetComponent<engine::Image>()->color =
            index % 2 == 0 ? Content::UI::Colors().card : Content::UI::Colors().cardAlt;
        for (int i = 1; i < transform()->childCount(); ++i) {
            engine::Transform* cell = transform()->GetChild(i);
            if (auto* label = cell->GetChild(1)->gameObject()->GetComponent<engine::Text>())
                label->text = "#" + std::to_string(index * 5 + i);
        }
    }
};

class Filler : public engine::Behaviour {
  public:
    void Fill(int index, InfiniteScrollSlot* slot) {
        if (auto* row = dynamic_cast<PictureRow*>(slot)) row->Show(index);
    }
};

bool Near(uint32_t argb, engine::Color c, int tolerance = 4) {
    auto channel = [](uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xFF); };
    auto expect = [](float f) { return static_cast<int>(std::lround(f * 255.0f)); };
    return std::abs(channel(argb, 16) - expect(c.r)) <= tolerance &&
           std::abs(channel(argb, 8) - expect(c.g)) <= tolerance &&
           std::abs(channel(argb, 0) - expect(c.b)) <= tolerance;
}

class ScrollListPictureTest : public UIGameTestEnv {
  protected:
    void SetUp() override {
        UIGameTestEnv::SetUp();
        renderer = engine::Renderer::Create(720, 1280, false);
        renderer->clearColor = kBackdrop;
    }
    void TearDown() override {
        renderer.reset();
        UIGameTestEnv::TearDown();
    }
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(ScrollListPictureTest, AListMidDragShowsClippedRowsInTheirOwnColours) {
    auto* filler = Make<Filler>("Screen");
    engine::GameObject* row =
        Content::UI::BuildRowCard(canvas->transform(), {600, kRowHeight}, Content::UI::Colors().card);
    row->AddComponent<PictureRow>();
    Content::UI::BuildGridCells(row, 5, {96, 120});
    VerticalInfiniteScroll* list = Content::UI::BuildScrollList(
        canvas->transform(),
        {.size = {640, 1000}, .spacing = kSpacing, .paddingStart = kPadStart, .paddingEnd = 24}, row);
    list->gameObject()->rectTransform()->SetAnchoredPosition({0, -40});
    // An invisible touch area over the lower part of the list.
    engine::GameObject* hotspot = MakeUI("Hotspot", {-200, -400}, {120, 120});
    hotspot->AddComponent<NoDrawGraphic>();
    list->Init(engine::BindWeak(filler, &Filler::Fill));
    Frame();
    list->Open(30, 0);

    // A finger drags the list up by 600 units and is still down.
    Down({0, -300});
    for (int i = 1; i <= 7; ++i) Move({0, -300.0f + 100.0f * static_cast<float>(i)});
    Frames(3);
    const float c = list->scrollRect->content->anchoredPosition().y;
    ASSERT_NEAR(c, 600, 1.0f);
    if (const char* dir = std::getenv("CATCARDS_TEST_PNG_DIR"); dir != nullptr && *dir != '\0') {
        std::filesystem::create_directories(dir);
        renderer->WritePng((std::filesystem::path(dir) / "scroll_list_mid_drag.png").string());
    }

    // Screen y of a row's vertical centre, and the x just inside the cards' left edge.
    auto rowCentre = [&](int i) {
        return kViewTop + c - (kPadStart + i * (kRowHeight + kSpacing)) - kRowHeight / 2;
    };
    const int cardX = 360 - 300 + 8;
    for (const auto& e : list->ViewContentList()) {
        const float y = rowCentre(e.index);
        if (y < kViewTop - 1000 + 10 || y > kViewTop - 10) continue;  // centre not on screen
        const engine::Color want =
            e.index % 2 == 0 ? Content::UI::Colors().card : Content::UI::Colors().cardAlt;
        EXPECT_TRUE(Near(renderer->PixelAt(cardX, static_cast<int>(y)), want)) << "row " << e.index;
    }
    // Row 3 reaches above the view's top edge: the part outside the view is clipped away.
    const float row3Top = kViewTop + c - (kPadStart + 3 * (kRowHeight + kSpacing));
    ASSERT_GT(row3Top, kViewTop + 6);
    EXPECT_TRUE(Near(renderer->PixelAt(cardX, static_cast<int>(kViewTop + 4)), kBackdrop));
    EXPECT_TRUE(
        Near(renderer->PixelAt(cardX, static_cast<int>(kViewTop - 4)), Content::UI::Colors().cardAlt));
    // Beside the view, only the backdrop.
    EXPECT_TRUE(Near(renderer->PixelAt(20, 640), kBackdrop));

    // The invisible area draws nothing over the row below it, yet a press there finds it.
    const engine::Vec2 spot{360 - 200 + 50, 640 - 400};
    EXPECT_EQ(engine::UIRaycaster::RaycastTop(spot).gameObject.Get(), hotspot);
    const uint32_t withArea = renderer->PixelAt(static_cast<int>(spot.x), static_cast<int>(spot.y));
    hotspot->SetActive(false);
    Frame();
    EXPECT_EQ(renderer->PixelAt(static_cast<int>(spot.x), static_cast<int>(spot.y)), withArea);
    Up({0, 400});
}

}  // namespace
