#pragma once
// A recycling list in the layout of the worked example: a view 1000 high, rows
// 200 high, 20 apart, paddings 10 above and 30 below, so row i's top is
// −(10 + 220 i). The rows remember the index they were last filled with; the
// screen keeps its selection as an item id, as every screen must.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/ui/ListLook.h"
#include "game/UI/Common/VerticalInfiniteScroll.h"
#include "game/UI/UIGameTestEnv.h"

namespace scrolltest {

class TestRow : public InfiniteScrollSlot {
  public:
    int shown = -1;
    bool selected = false;
    int updates = 0;
    void UpdateSlot() override { ++updates; }
};

// The screen side: fills rows and keeps the selected item's id.
class ListScreen : public engine::Behaviour {
  public:
    int fills = 0;
    int selectedId = -1;
    void Fill(int index, InfiniteScrollSlot* slot) {
        ++fills;
        if (auto* row = dynamic_cast<TestRow*>(slot)) {
            row->shown = index;
            row->selected = index == selectedId;
        }
    }
};

constexpr float kView = 1000, kRow = 200, kSpacing = 20, kPadStart = 10, kPadEnd = 30;
constexpr float kStep = kRow + kSpacing;

inline float TopOf(int index) {
    return -(kPadStart + kStep * static_cast<float>(index));
}

}  // namespace scrolltest

class ScrollListTest : public UIGameTestEnv {
  protected:
    using TestRow = scrolltest::TestRow;

    void SetUp() override {
        UIGameTestEnv::SetUp();
        screen = Make<scrolltest::ListScreen>("Screen");
        engine::GameObject* row = engine::GameObject::CreateUI("Row", canvas->transform());
        row->rectTransform()->SetSizeDelta({560, scrolltest::kRow});
        row->AddComponent<TestRow>();
        list = Content::UI::BuildScrollList(canvas->transform(),
                                            {.size = {600, scrolltest::kView},
                                             .spacing = scrolltest::kSpacing,
                                             .paddingStart = scrolltest::kPadStart,
                                             .paddingEnd = scrolltest::kPadEnd},
                                            row);
        list->Init(engine::BindWeak(screen, &scrolltest::ListScreen::Fill));
        Frame();  // the pool starts and hides its template
    }

    engine::RectTransform* Content() const { return list->scrollRect->content.Get(); }
    float ContentY() const { return Content()->anchoredPosition().y; }
    // Moves the content by code; the scroll view reports it in this frame's LateUpdate.
    void ScrollTo(float y) {
        Content()->SetAnchoredPosition({0, y});
        Frame();
    }
    TestRow* RowAt(int position) const {
        auto it = list->ViewContentList().begin();
        std::advance(it, position);
        return dynamic_cast<TestRow*>(it->slot.Get());
    }
    std::vector<int> Indexes() const {
        std::vector<int> out;
        for (const auto& e : list->ViewContentList()) out.push_back(e.index);
        return out;
    }
    // Row objects made by the pool so far (the template excluded).
    int RowObjects() const { return list->objectPool->transform()->childCount() - 1; }

    // Every laid-out row shows its own index at its own place, the indexes run on
    // without a gap, and every row that overlaps the view is laid out.
    ::testing::AssertionResult RowsRight() const {
        using namespace scrolltest;
        const float c = ContentY();
        std::set<int> laidOut;
        int previous = -1;
        for (const auto& e : list->ViewContentList()) {
            auto* row = dynamic_cast<TestRow*>(e.slot.Get());
            if (row == nullptr) return ::testing::AssertionFailure() << "a laid-out row is gone";
            if (row->shown != e.index)
                return ::testing::AssertionFailure() << "row for " << e.index << " shows " << row->shown;
            const float y = row->RowRect()->anchoredPosition().y;
            if (std::fabs(y - TopOf(e.index)) > 0.01f || std::fabs(e.start.y - TopOf(e.index)) > 0.01f)
                return ::testing::AssertionFailure() << "row " << e.index << " sits at " << y;
            if (!row->gameObject()->activeSelf())
                return ::testing::AssertionFailure() << "row " << e.index << " hidden";
            if (previous >= 0 && e.index != previous + 1)
                return ::testing::AssertionFailure() << "gap after row " << previous;
            previous = e.index;
            laidOut.insert(e.index);
        }
        for (int i = 0; i < list->DataCount(); ++i) {
            const bool visible = c + TopOf(i) > -kView && c + TopOf(i) - kRow < 0;
            if (visible && !laidOut.count(i))
                return ::testing::AssertionFailure()
                       << "row " << i << " is in view at offset " << c << " but not laid out";
        }
        return ::testing::AssertionSuccess();
    }

    scrolltest::ListScreen* screen = nullptr;
    VerticalInfiniteScroll* list = nullptr;
};
