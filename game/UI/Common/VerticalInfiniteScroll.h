#pragma once
// The recycling list that scrolls vertically: only the rows that fit in the view
// plus one spare are laid out (see InfiniteScrollBase for the coordinates and the
// recycling). Worked example: view 1000, rows 200 high, slotSpacing 20, paddings
// 10 and 30, 10 rows: 6 rows are laid out at tops −10, −230, …, −1110 and the
// content is 2220 high.
#include "game/UI/Common/InfiniteScrollBase.h"

class VerticalInfiniteScroll : public InfiniteScrollBase {
  public:
    InfiniteScrollType ScrollType() const override { return InfiniteScrollType::Vertical; }

    // The base Init, then anchors and pivots the content and the row template at their
    // top (their x kept).
    void Init(UpdateSlotAction updateSlotAction) override;
    // Moves the content so that targetIndex (negative counts as 0) is the first laid-out
    // row, or, when that is past the end, so that the list's end shows (a list shorter
    // than its view stays at its top), and lays the rows out again with as many rows as
    // are laid out now.
    void ScrollMove(int targetIndex) override;
    // Lays the same number of rows out again from the same first index and place, each
    // refilled. The caller makes sure the data still has those rows.
    void RebuildSlot();
    // How many rows the view shows at once: (view height − slotPaddingStart) ÷
    // (row height + slotSpacing), rounded up; 0 when rows have no height.
    int VerticalViewSlotCount() const;

  protected:
    // Returns every row, puts the content at the top, sizes it for the data and lays
    // the rows out from scrollTargetIndex.
    void _InitSlot(int scrollTargetIndex) override;
    // c + start.y ≥ view bottom and view top ≥ c + end.y (c: the content's y).
    bool _IsInViewRect(engine::Vec2 start, engine::Vec2 end) const override;
    // The same with slotPaddingStart added to both shifted edges.
    bool _IsInViewRectWithoutPadding(engine::Vec2 start, engine::Vec2 end) const;
    // Puts the content at row targetIndex (or at the end when that is past it) and lays
    // out from there; viewContentCount is the number of rows that fill the view.
    void _ScrollMove(int targetIndex, int viewContentCount);

  private:
    // Back to an empty list with the content at the top and the view edges measured.
    void _InitData();
    // The number of rows to lay out: those whose top lies within one view height below
    // the first row's top, plus one (at most the row count).
    int _FittingCount() const;
    // Returns every row and lays rows out from targetIndex at the content's position.
    void _UpdateScrollMove(int targetIndex);
};
