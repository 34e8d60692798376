/*
 * Shows a long vertical list with just enough pooled rows to cover the view. Content and rows hang
 * from the top, so row positions run negative downwards while the content's y grows as the list
 * scrolls; their sum is a row's place in the view. _InitSlot resets the list, counts the rows that
 * fit, sizes the content and hands over to _ScrollMove, which positions the content and has
 * _UpdateScrollMove lay out rows from the target on.
 */
#include "game/UI/Common/VerticalInfiniteScroll.h"

#include <algorithm>
#include <cmath>

namespace {

// The y of both anchors and of the pivot become 1 (the top); x stays.
void AnchorAtTop(engine::RectTransform* rt) {
    if (rt == nullptr) return;
    rt->SetAnchorMin({rt->anchorMin().x, 1.0f});
    rt->SetAnchorMax({rt->anchorMax().x, 1.0f});
    rt->SetPivot({rt->pivot().x, 1.0f});
}

}  // namespace

void VerticalInfiniteScroll::Init(UpdateSlotAction updateSlotAction) {
    InfiniteScrollBase::Init(std::move(updateSlotAction));
    AnchorAtTop(_Content());
    // Clones copy the template's anchors, so it is changed here before rows are made from it.
    if (UIObjectPool* pool = objectPool.Get()) AnchorAtTop(pool->GetOriginRectTransform());
}

void VerticalInfiniteScroll::ScrollMove(int targetIndex) {
    _ScrollMove(targetIndex, static_cast<int>(_viewContentList.size()));
}

// Refills the same indices from the same top, so the scroll position holds. Index, top and count
// are read before the rows go back to the pool.
void VerticalInfiniteScroll::RebuildSlot() {
    if (_viewContentList.empty()) return;
    const int first = _viewContentList.front().index;
    float top = _viewContentList.front().start.y;
    const size_t count = _viewContentList.size();
    _ReturnViewRows();
    int index = first;
    for (size_t i = 0; i < count; ++i) {
        InfiniteScrollSlot* slot = _GetSlot();
        if (slot == nullptr) break;
        _viewContentList.push_back(_PlaceRow(slot, index++, top));
        top = _viewContentList.back().end.y - slotSpacing;
    }
}

// For a view of 500, start padding 20, rows of 90 and spacing 10: 480 / 100 rounds up to 5. A step
// of zero or less gives 0 instead of a bad division.
int VerticalInfiniteScroll::VerticalViewSlotCount() const {
    const float step = _TemplateHeight() + slotSpacing;
    if (step <= 0.0f) return 0;
    return static_cast<int>(std::ceil((_ViewHeight() - slotPaddingStart) / step));
}

// True on any overlap, edges included. With the view from 0 to -500 and the content at 100, a row
// from -50 to -150 is in view, while one from 0 to -90 has passed the top.
bool VerticalInfiniteScroll::_IsInViewRect(engine::Vec2 start, engine::Vec2 end) const {
    const float c = _ContentY();
    return c + start.y >= _viewEndPosition && _viewStartPosition >= c + end.y;
}

bool VerticalInfiniteScroll::_IsInViewRectWithoutPadding(engine::Vec2 start, engine::Vec2 end) const {
    const float c = _ContentY();
    return c + start.y + slotPaddingStart >= _viewEndPosition &&
           _viewStartPosition >= c + end.y + slotPaddingStart;
}

// The content returns to the top before the view limits are derived from it; a view of 500 then
// spans 0 to -500.
void VerticalInfiniteScroll::_InitData() {
    Close();
    if (engine::RectTransform* content = _Content()) content->SetAnchoredPosition({0.0f, 0.0f});
    _preContentPosition = 0;
    _viewStartPosition = -_ContentY();
    _viewEndPosition = _viewStartPosition - _ViewHeight();
    _slotSpacing = {0.0f, slotSpacing};
}

// Counts the first row past the view as well: with a view of 480 and a step of 100, the row at
// -500 is the first outside, giving 6. Fewer data rows cap the count. It needs the content at the
// top, as _InitData leaves it.
int VerticalInfiniteScroll::_FittingCount() const {
    const float h = _TemplateHeight();
    float top = -slotPaddingStart;
    for (int i = 0; i < _dataCount; ++i) {
        if (!_IsInViewRectWithoutPadding({0.0f, top}, {0.0f, top - h})) return i + 1;
        top -= h + slotSpacing;
    }
    return _dataCount;
}

void VerticalInfiniteScroll::_InitSlot(int scrollTargetIndex) {
    _InitData();
    const int count = _FittingCount();
    const float h = _TemplateHeight();
    // There is one gap fewer than rows: paddings 20 and 20, 8 rows of 90 and spacing 10 give 40 -
    // 10 + 800 = 830.
    const float contentHeight =
        slotPaddingStart + slotPaddingEnd - slotSpacing + static_cast<float>(_dataCount) * (h + slotSpacing);
    if (engine::RectTransform* content = _Content()) {
        const float viewWidth = scrollRectRt.Get() ? scrollRectRt->sizeDelta().x : content->sizeDelta().x;
        content->SetSizeDelta({viewWidth, contentHeight});
    }
    // Comes after the sizing, because the content's height decides where the list ends.
    _ScrollMove(scrollTargetIndex, count);
}

void VerticalInfiniteScroll::_ScrollMove(int targetIndex, int viewContentCount) {
    targetIndex = std::max(0, targetIndex);
    engine::RectTransform* content = _Content();
    const float contentHeight = content ? content->sizeDelta().y : 0.0f;
    const float step = _TemplateHeight() + slotSpacing;
    float offset = step * static_cast<float>(targetIndex);
    // The list's end: the last rows fill the view and the content stops at its bottom. A
    // list shorter than its view stays at its top, where the scroll view would settle it,
    // rather than starting below it and springing up on every opening.
    const float bottom = std::max(0.0f, contentHeight - _ViewHeight());
    // With content 830, view 480 and step 100, the bottom is 350. Target 2 gives 200 and stays;
    // target 6 gives 600, so with 6 fitting rows it becomes index 2 at offset 200.
    const bool atEnd = offset > bottom;
    if (atEnd) {
        targetIndex = std::max(0, _dataCount - viewContentCount);
        offset = step * static_cast<float>(targetIndex);
    }
    _SetContentY(offset);
    _UpdateScrollMove(targetIndex);
    // Moved to the bottom after the rows are placed, since their tops are computed from the
    // content's position.
    if (atEnd) _SetContentY(bottom);
    // Measured from where the content now is, so the next move is read the right way.
    _preContentPosition = _ContentY();
}

void VerticalInfiniteScroll::_UpdateScrollMove(int targetIndex) {
    _ReturnViewRows();
    _preContentPosition = 0;
    if (targetIndex >= _dataCount) return;
    // This is the target row's top only because the caller has just set the content's y to step *
    // targetIndex.
    float top = -_ContentY() - slotPaddingStart;
    for (; targetIndex < _dataCount; ++targetIndex) {
        InfiniteScrollSlot* slot = _GetSlot();
        if (slot == nullptr) return;
        _viewContentList.push_back(_PlaceRow(slot, targetIndex, top));
        const SlotViewElement& placed = _viewContentList.back();
        // The row that fails the test stays placed, leaving one spare row beyond the view's lower
        // edge.
        if (!_IsInViewRect(placed.start, placed.end)) return;
        top = placed.end.y - slotSpacing;
    }
}
