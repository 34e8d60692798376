/*
 * Runs the base spawn step, then fires the damage trigger when the animator reference yields that
 * interface.
 */
#include "game/Effect/DamageEffect.h"

#include "game/Defs/DefsAnimation.h"
#include "game/Effect/IAnimatorTrigger.h"

void DamageEffect::OnSpawn(BasePlatform::BaseSystem::BaseObejctPool* instancePool) {
    BaseEffect::OnSpawn(instancePool);
    if (auto* trigger = animator.Get<IAnimatorTrigger>()) trigger->SetTrigger(DefsAnimation::damageTrigger);
}
