#pragma once
// An effect that fires its animator's "Damage" trigger at every spawn.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Effect/BaseEffect.h"

class DamageEffect : public BaseEffect {
  public:
    // Editor field: a component implementing IAnimatorTrigger (may be empty).
    engine::Ref<engine::Component> animator;

    void Fields(engine::FieldVisitor& v) override {
        BaseEffect::Fields(v);
        v.Field("animator", animator);
    }

    // As the base, then DefsAnimation::damageTrigger on the animator (when there is one).
    void OnSpawn(BasePlatform::BaseSystem::BaseObejctPool* instancePool) override;
};
