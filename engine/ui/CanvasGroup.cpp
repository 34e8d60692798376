/*
 * Works out the group settings in force for one object by walking from it to the top of the
 * hierarchy on each call. The three queries share that walk and differ in how they fold the
 * values; nothing is cached, so changes count at once.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Calls fn on each enabled group from the object up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject* object, F fn) {
    for (const Transform* t = object ? object->transform() : nullptr; t != nullptr; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped entirely, so its ignoreParentGroups doesn't stop the
            // walk either.
            if (!g->enabled() || g->isDestroyed()) continue;
            fn(*g);
            // Tested after fn, so the stopping group still counts: alpha 0.5 here under a parent's
            // 0.2 gives 0.5, not 0.1.
            if (g->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject* object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

void CanvasGroup::Fields(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
