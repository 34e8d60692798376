#pragma once
// A UITween over a whole sub-tree: its groups are the "Show" and "Hide"
// animations on this object and on all its descendants, inactive ones included.
#include "game/UI/Common/UITween.h"

class UITweenAll : public UITween {
  protected:
    Animations _Gather(const char* id) const override;
};
