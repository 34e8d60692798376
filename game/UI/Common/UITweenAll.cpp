/*
 * Gathers matching animations from the object and its descendants; the true argument includes
 * inactive ones, so hidden children are covered.
 */
#include "game/UI/Common/UITweenAll.h"

#include "engine/core/GameObject.h"

UITween::Animations UITweenAll::_Gather(const char* id) const {
    Animations found;
    for (engine::TweenAnimation* animation :
         gameObject()->GetComponentsInChildren<engine::TweenAnimation>(true)) {
        if (animation->id == id) found.emplace_back(animation);
    }
    return found;
}
