/*
 * Default pool return and rect lookup for a list row; hiding it and reordering it leave its parent
 * unchanged.
 */
#include "game/UI/Common/InfiniteScrollSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void InfiniteScrollSlot::ReturnObject(engine::Transform* parent) {
    (void)parent;
    transform()->SetAsLastSibling();
    gameObject()->SetActive(false);
}

engine::RectTransform* InfiniteScrollSlot::RowRect() const {
    if (engine::RectTransform* rt = rectTransform.Get()) return rt;
    return gameObject()->rectTransform();
}
