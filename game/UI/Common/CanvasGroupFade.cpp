/*
 * Forwards a tween's alpha to the CanvasGroup beside it, looking the group up on each call instead
 * of caching it.
 */
#include "game/UI/Common/CanvasGroupFade.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

float CanvasGroupFade::GetTweenAlpha() const {
    const engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
    return group ? group->alpha : 1.0f;
}

void CanvasGroupFade::SetTweenAlpha(float alpha) {
    if (auto* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
}
