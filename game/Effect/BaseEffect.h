#pragma once
// A pooled effect that despawns itself a set time of game time after it becomes active.
#include "game/Pooling/BaseObject.h"

class BaseEffect : public BaseObject {
  public:
    using BaseObject::Despawn;

    // Editor field: seconds of scaled game time from activation to the despawn.
    float delay = 0.0f;

    void Fields(engine::FieldVisitor& v) override { v.Field("delay", delay); }

  protected:
    // Whenever it becomes active: Despawn(delay).
    void OnEnable() override { Despawn(delay); }
};
