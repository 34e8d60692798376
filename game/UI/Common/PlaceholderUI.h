#pragma once
// TEMPORARY: the empty screen behind the base screens that have no class yet
// (MenuUI), so the game scene opens its default screens without missing
// templates. The main HUD replaces its template and this class.
#include "game/UI/Common/UIBase.h"

class PlaceholderUI : public UIBase {
  public:
    PlaceholderUI() { openType = UIOpenType::Menu; }
    void Init() override {}
    void Remove() override {}
};
