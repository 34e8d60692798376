#pragma once
// The shared state and steps of a recycling list: a scroll view whose content
// holds only about a view's worth of row objects. Rows are laid out from a target
// index; as the content moves, a row that leaves the view at one end is refilled
// with the next index and moved to the other end. The screen supplies the row
// count (Open) and a filler called for every row it must draw (Init).
//
// Coordinates (vertical): the content and the rows are anchored and pivoted at
// their top, so the content's y is the scroll offset (0 at the top, growing as the
// player scrolls down) and a row's y is its top edge, negative, measured down from
// the content's top: row i's top is −(slotPaddingStart + i × (h + slotSpacing)).
//
// Recycling runs on the scroll view's onValueChanged (its LateUpdate, at most once
// a frame, code moves included). One event moves as many rows as the move needs, so
// every visible row shows its own index even after a fling or a jump; a move past
// every laid-out row refills the same row objects at the new place. No row object
// is created while scrolling. Main thread only.
#include <list>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakCallback.h"
#include "engine/math/Vec2.h"
#include "engine/ui/ScrollRect.h"
#include "game/Defs/GameEnums.h"
#include "game/UI/Common/InfiniteScrollSlot.h"
#include "game/UI/Common/UIObjectPool.h"

class InfiniteScrollBase : public engine::Behaviour {
  public:
    // One laid-out row: its placement in content coordinates (x 0, y its top / bottom
    // edge), the row object and the index it shows.
    struct SlotViewElement {
        engine::Vec2 start;
        engine::Vec2 end;
        engine::Ref<InfiniteScrollSlot> slot;
        int index = 0;
    };
    // The screen's filler: fill row object `slot` for list index `index`.
    using UpdateSlotAction = engine::WeakCallback<int, InfiniteScrollSlot*>;

    // ---- Editor fields ----
    engine::Ref<engine::ScrollRect> scrollRect;  // gives the content that moves and the value-changed event
    engine::Ref<engine::RectTransform> scrollRectRt;  // the view; its size-delta height is the view height
    engine::Ref<UIObjectPool> objectPool;  // the rows; its template is the row (its height the row height)
    float slotSpacing = 0;                 // gap between two rows
    float slotPaddingStart = 0;            // space above the first row
    float slotPaddingEnd = 0;              // space below the last row
    bool isResolution = false;             // fix the view's laid-out height at creation

    // The list's axis.
    virtual InfiniteScrollType ScrollType() const = 0;

    // Once, when the screen is set up: replaces every listener of the scroll view's
    // value-changed event with this list's OnScroll and keeps the filler (may be unbound).
    virtual void Init(UpdateSlotAction updateSlotAction);
    // Whenever the data changes shape: dataCount rows (negative counts as 0), laid out
    // from scrollTargetIndex. Returns every row first.
    virtual void Open(int dataCount, int scrollTargetIndex);
    // Every row goes back to the pool (ReturnAll) and the laid-out list is emptied.
    virtual void Close();
    // UpdateSlot() on every laid-out row, first to last (their contents changed).
    void UpdateSlotAll();
    // UpdateSlot(parameters) on every laid-out row, first to last.
    void UpdateSlotAll(const std::vector<std::any>& parameters);
    // StartAnimation() on every laid-out row.
    virtual void StartAnimation();
    // Whether a laid-out row shows targetIndex.
    virtual bool IsInViewContentList(int targetIndex) const;
    // The laid-out row showing targetIndex, or null.
    InfiniteScrollSlot* GetViewSlot(int targetIndex) const;
    // Moves the content so that targetIndex is the first row (or the list's end shows).
    virtual void ScrollMove(int targetIndex) = 0;
    // The value-changed listener: recycles rows for the content's current position
    // (the value is not used). Nothing when no row is laid out.
    virtual void OnScroll(engine::Vec2 value);

    // The laid-out rows, ordered by index (first = lowest).
    const std::list<SlotViewElement>& ViewContentList() const { return _viewContentList; }
    // The number of rows of the list (as given to Open).
    int DataCount() const { return _dataCount; }

    void Fields(engine::FieldVisitor& v) override;

  protected:
    // isResolution: pins the view's anchors to the centre at its current height.
    void Awake() override;

    // Lays the list out for an opening at scrollTargetIndex.
    virtual void _InitSlot(int scrollTargetIndex) = 0;
    // Calls the filler with (index, slot) when it is bound and alive.
    virtual void _UpdateSlot(int index, InfiniteScrollSlot* slot);
    // A row from the pool, under the pool's transform (world placement kept), active.
    // Null when the pool is missing or gives none.
    virtual InfiniteScrollSlot* _GetSlot();
    // The row from start (top) to end (bottom) overlaps the view; touching counts.
    virtual bool _IsInViewRect(engine::Vec2 start, engine::Vec2 end) const = 0;

    // The content's y (the scroll offset), 0 without a content.
    float _ContentY() const;
    // Sets the content's y, keeping x.
    void _SetContentY(float y);
    engine::RectTransform* _Content() const;
    // The view height (the view's size-delta height).
    float _ViewHeight() const;
    // The row height (the pool template's height); 0 without a template.
    float _TemplateHeight() const;
    // Returns the laid-out rows to the pool one by one and empties the list.
    void _ReturnViewRows();
    // Fills slot for index and places it with its top at `top`; the element it makes.
    SlotViewElement _PlaceRow(InfiniteScrollSlot* slot, int index, float top);

    engine::Vec2 _slotSpacing;
    float _viewStartPosition = 0;
    float _viewEndPosition = 0;
    float _preContentPosition = 0;
    std::list<SlotViewElement> _viewContentList;
    int _dataCount = 0;
    UpdateSlotAction _updateSlotAction;

  private:
    // Recycling toward the start / the end for content position c.
    void _RecycleTowardStart(float c);
    void _RecycleTowardEnd(float c);
    // Refills the laid-out rows, in order, from the first row that the content at c shows.
    void _Rebase(float c);
};
