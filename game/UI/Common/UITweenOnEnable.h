#pragma once
// A UITweenAll that plays its "Show" group every time its object becomes
// active: for pooled effects (the touch effect) whose motion must run again at
// each spawn.
#include "game/UI/Common/UITweenAll.h"

class UITweenOnEnable : public UITweenAll {
  protected:
    void OnEnable() override {
        SetNoneState();
        Show(nullptr);
    }
};
