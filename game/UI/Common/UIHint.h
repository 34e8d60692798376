#pragma once
// Small pieces the screens share: showing an optional object, putting a
// tutorial hint's pointer on a control, and finding the first row of a
// recycling list's view.
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "game/UI/Common/InfiniteScrollBase.h"

namespace UIHint {

// Shows or hides the object; nothing when it is absent.
inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// Moves the pointer onto the target's position; nothing when either is absent.
inline void PointAt(engine::RectTransform* pointer, const engine::Transform* target) {
    if (pointer && target) pointer->SetPosition(target->position());
}

// The first row in the list's view when it is a row of type T, else null.
template <class T>
T* FirstViewRow(const InfiniteScrollBase* list) {
    if (!list || list->ViewContentList().empty()) return nullptr;
    return dynamic_cast<T*>(list->ViewContentList().front().slot.Get());
}

}  // namespace UIHint
