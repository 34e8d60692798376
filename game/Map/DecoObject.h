#pragma once
// The component on the root of every object-decoration template (a yarn ball, a
// cat tower, ...). It has no behaviour; the map owns the one it shows.
#include "engine/core/Behaviour.h"

class DecoObject : public engine::Behaviour {
  public:
    // Nothing; nothing calls it.
    void Init() {}
};
