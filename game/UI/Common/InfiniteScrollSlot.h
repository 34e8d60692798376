#pragma once
// One row of a recycling list (VerticalInfiniteScroll). The list takes rows from a
// UIObjectPool, fills them through the screen's filler and moves them as the player
// scrolls, so a row object shows many items over its life: a row must redraw
// everything it shows on every fill and keep nothing that belongs to its previous
// item. Screens that remember a choice keep the chosen item's id, never the row.
// The screens' row classes derive from this one.
#include <any>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "game/UI/Common/IPoolObject.h"

class InfiniteScrollSlot : public engine::Behaviour, public IPoolObject {
  public:
    // Editor field: the row's rect transform (its height is the row height).
    engine::Ref<engine::RectTransform> rectTransform;

    // Final tear-down when the pool is emptied for good. Nothing here.
    void Remove() override {}
    // Redraws the changing parts of the row (the list's UpdateSlotAll). Nothing here.
    virtual void UpdateSlot() {}
    // The same with parameters from the screen. Nothing here.
    virtual void UpdateSlot(const std::vector<std::any>& parameters) { (void)parameters; }
    // Plays the row's entrance motion (the list's StartAnimation). Nothing here.
    virtual void StartAnimation() {}
    // Back into the pool: last sibling under its parent, then inactive. parent is not used.
    void ReturnObject(engine::Transform* parent) override;
    // Per-frame work of a row in use. Nothing here.
    void UpdateFrame(float deltaTime) override { (void)deltaTime; }

    // The row's rect transform: the editor field, else the row object's own.
    engine::RectTransform* RowRect() const;

    // Subclasses list their own fields after calling this.
    void Fields(engine::FieldVisitor& v) override { v.Field("rectTransform", rectTransform); }
};
