/*
 * Shows a long list with a few pooled rows: as the content scrolls, rows leaving one end are
 * refilled and moved to the other. _viewContentList holds the laid-out rows in index order, each
 * with its top and bottom in content space, where y falls towards the end of the list. Init must
 * supply the fill callback before Open lays rows out; OnScroll then compares each edge, shifted by
 * the content's y, with the view's bounds and recycles as needed.
 */
#include "game/UI/Common/InfiniteScrollBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/System/CommonUtil.h"

using BasePlatform::Util::CommonUtil;

void InfiniteScrollBase::Fields(engine::FieldVisitor& v) {
    v.Field("scrollRect", scrollRect);
    v.Field("scrollRectRt", scrollRectRt);
    v.Field("objectPool", objectPool);
    v.Field("slotSpacing", slotSpacing);
    v.Field("slotPaddingStart", slotPaddingStart);
    v.Field("slotPaddingEnd", slotPaddingEnd);
    v.Field("isResolution", isResolution);
}

void InfiniteScrollBase::Awake() {
    engine::RectTransform* view = scrollRectRt.Get();
    if (!isResolution || view == nullptr) return;
    // Every step reads the view's size-delta height; pinning the anchors makes that the
    // height the view was laid out at on this screen.
    const float height = view->rect().height;
    view->SetAnchorMin({0.5f, 0.5f});
    view->SetAnchorMax({0.5f, 0.5f});
    // For example, anchors stretched over a parent 1920 high with a size delta of -200 give a
    // height of 1720; with the anchors at one point, 1720 itself must be written.
    view->SetSizeDelta({view->sizeDelta().x, height});
}

void InfiniteScrollBase::Init(UpdateSlotAction updateSlotAction) {
    if (engine::ScrollRect* sr = scrollRect.Get()) {
        // Keeps a repeated Init from running OnScroll twice per scroll; it also drops listeners
        // added by others.
        sr->onValueChanged.RemoveAllListeners();
        sr->onValueChanged.AddListener(engine::BindWeak(this, &InfiniteScrollBase::OnScroll));
    }
    _updateSlotAction = std::move(updateSlotAction);
}

void InfiniteScrollBase::Open(int dataCount, int scrollTargetIndex) {
    _dataCount = std::max(0, dataCount);
    _InitSlot(scrollTargetIndex);
}

void InfiniteScrollBase::Close() {
    if (UIObjectPool* pool = objectPool.Get()) pool->ReturnAll();
    _viewContentList.clear();
}

void InfiniteScrollBase::UpdateSlotAll() {
    // Loops over a copy, so a row's update may change the list without breaking the iteration. The
    // reference is checked again at each step.
    for (const SlotViewElement& e : std::list<SlotViewElement>(_viewContentList))
        if (InfiniteScrollSlot* slot = e.slot.Get()) slot->UpdateSlot();
}

void InfiniteScrollBase::UpdateSlotAll(const std::vector<std::any>& parameters) {
    for (const SlotViewElement& e : std::list<SlotViewElement>(_viewContentList))
        if (InfiniteScrollSlot* slot = e.slot.Get()) slot->UpdateSlot(parameters);
}

void InfiniteScrollBase::StartAnimation() {
    for (const SlotViewElement& e : std::list<SlotViewElement>(_viewContentList))
        if (InfiniteScrollSlot* slot = e.slot.Get()) slot->StartAnimation();
}

bool InfiniteScrollBase::IsInViewContentList(int targetIndex) const {
    return std::any_of(_viewContentList.begin(), _viewContentList.end(),
                       [targetIndex](const SlotViewElement& e) { return e.index == targetIndex; });
}

// Null means the index is not laid out now, or its row has been destroyed.
InfiniteScrollSlot* InfiniteScrollBase::GetViewSlot(int targetIndex) const {
    for (const SlotViewElement& e : _viewContentList)
        if (e.index == targetIndex) return e.slot.Get();
    return nullptr;
}

void InfiniteScrollBase::_UpdateSlot(int index, InfiniteScrollSlot* slot) {
    if (_updateSlotAction.isBound()) _updateSlotAction(index, slot);
}

InfiniteScrollSlot* InfiniteScrollBase::_GetSlot() {
    UIObjectPool* pool = objectPool.Get();
    if (pool == nullptr) {
        engine::Log::Errorf("{}: the list has no row pool", gameObject()->name);
        return nullptr;
    }
    InfiniteScrollSlot* slot = pool->GetObject<InfiniteScrollSlot>();
    if (slot == nullptr) return nullptr;
    slot->transform()->SetParent(pool->transform(), true);
    CommonUtil::SetObjectActive(slot->gameObject(), true);
    return slot;
}

engine::RectTransform* InfiniteScrollBase::_Content() const {
    engine::ScrollRect* sr = scrollRect.Get();
    return sr ? sr->content.Get() : nullptr;
}

float InfiniteScrollBase::_ContentY() const {
    engine::RectTransform* content = _Content();
    return content ? content->anchoredPosition().y : 0.0f;
}

void InfiniteScrollBase::_SetContentY(float y) {
    if (engine::RectTransform* content = _Content())
        content->SetAnchoredPosition({content->anchoredPosition().x, y});
}

// Size delta equals the height only while the anchors meet vertically, which Awake arranges when
// isResolution is set.
float InfiniteScrollBase::_ViewHeight() const {
    engine::RectTransform* view = scrollRectRt.Get();
    return view ? view->sizeDelta().y : 0.0f;
}

float InfiniteScrollBase::_TemplateHeight() const {
    UIObjectPool* pool = objectPool.Get();
    engine::RectTransform* origin = pool ? pool->GetOriginRectTransform() : nullptr;
    return origin ? origin->rect().height : 0.0f;
}

void InfiniteScrollBase::_ReturnViewRows() {
    UIObjectPool* pool = objectPool.Get();
    for (const SlotViewElement& e : _viewContentList)
        if (pool != nullptr) pool->ReturnObject(e.slot.Get());
    _viewContentList.clear();
}

InfiniteScrollBase::SlotViewElement InfiniteScrollBase::_PlaceRow(InfiniteScrollSlot* slot, int index,
                                                                  float top) {
    // Filled before it is measured, because the callback may change the row's height and the
    // bottom edge depends on it.
    _UpdateSlot(index, slot);
    engine::RectTransform* rt = slot->RowRect();
    const float h = rt->rect().height;
    rt->SetAnchoredPosition({0.0f, top});
    return SlotViewElement{{0.0f, top}, {0.0f, top - h}, engine::Ref<InfiniteScrollSlot>(slot), index};
}

void InfiniteScrollBase::OnScroll(engine::Vec2 value) {
    (void)value;
    // Destroyed rows are dropped first, since the recycling below uses each slot pointer without
    // checking it.
    std::erase_if(_viewContentList, [](const SlotViewElement& e) { return e.slot.Get() == nullptr; });
    if (_viewContentList.empty()) return;
    const float c = _ContentY();
    // A falling content y means scrolling back towards index 0. An unchanged y takes the other
    // branch, where the loop conditions decide whether anything moves.
    if (c - _preContentPosition < 0.0f) {
        _RecycleTowardStart(c);
    } else {
        _RecycleTowardEnd(c);
    }
    _preContentPosition = c;
}

void InfiniteScrollBase::_RecycleTowardStart(float c) {
    // Every laid-out row lies below the view: moving them one at a time would refill
    // each row many times over, so the window jumps to the view first.
    if (_viewEndPosition > c + _viewContentList.front().start.y && _viewContentList.front().index > 0)
        _Rebase(c);
    // While the last row's top is below the view's end, that row moves to the front; index 0 ends
    // the loop.
    while (_viewEndPosition > c + _viewContentList.back().start.y && _viewContentList.front().index > 0) {
        SlotViewElement last = _viewContentList.back();
        _viewContentList.pop_back();
        // With a single row the list is empty after the pop, so the removed copy serves as its own
        // neighbour.
        const SlotViewElement& first = _viewContentList.empty() ? last : _viewContentList.front();
        const int index = first.index - 1;
        const float firstTop = first.start.y;
        InfiniteScrollSlot* slot = last.slot.Get();
        _UpdateSlot(index, slot);
        engine::RectTransform* rt = slot->RowRect();
        const float h = rt->rect().height;
        // Placed upwards from the old first row: top -500, spacing 10 and height 100 give a new
        // top of -390 and a bottom of -490, leaving the gap of 10.
        const float top = firstTop + slotSpacing + h;
        rt->SetAnchoredPosition({0.0f, top});
        _viewContentList.push_front(SlotViewElement{{0.0f, top}, {0.0f, top - h}, last.slot, index});
    }
}

void InfiniteScrollBase::_RecycleTowardEnd(float c) {
    // The opposite case: even the last row is above the view, so the window jumps before single
    // rows are moved. Nothing jumps once the last data row is laid out.
    if (_viewStartPosition < c + _viewContentList.back().end.y &&
        _viewContentList.back().index + 1 < _dataCount)
        _Rebase(c);
    while (_viewStartPosition < c + _viewContentList.front().end.y &&
           _viewContentList.back().index + 1 < _dataCount) {
        SlotViewElement first = _viewContentList.front();
        _viewContentList.pop_front();
        const SlotViewElement& last = _viewContentList.empty() ? first : _viewContentList.back();
        const int index = last.index + 1;
        const float top = last.end.y - slotSpacing;
        _viewContentList.push_back(_PlaceRow(first.slot.Get(), index, top));
    }
}

void InfiniteScrollBase::_Rebase(float c) {
    const float step = _TemplateHeight() + slotSpacing;
    // A missing template with no spacing gives a step of 0, which would otherwise be a division by
    // zero.
    if (step <= 0.0f) return;
    const int n = static_cast<int>(_viewContentList.size());
    // With padding 20, step 110 and c = 1000, 980 / 110 rounds down to row 8, whose top is -900.
    // The upper limit keeps the window inside the data: 50 entries and 10 rows allow a first index
    // of at most 40.
    const int first = std::clamp(static_cast<int>(std::floor((c - slotPaddingStart) / step)), 0,
                                 std::max(0, _dataCount - n));
    float top = -(slotPaddingStart + static_cast<float>(first) * step);
    int index = first;
    for (SlotViewElement& e : _viewContentList) {
        // Only the first top is estimated from the template; later rows follow from the measured
        // bottom of the one before, so differing heights do not overlap.
        e = _PlaceRow(e.slot.Get(), index++, top);
        top = e.end.y - slotSpacing;
    }
}
