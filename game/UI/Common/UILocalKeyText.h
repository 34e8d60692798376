#pragma once
// A fixed label of a template that shows an entry of the string table "Common":
// each time it becomes active it fills its label (the engine::Text on its
// object) with the entry of `localKey` in the current language.
#include <string>

#include "engine/core/Behaviour.h"

class UILocalKeyText : public engine::Behaviour {
  public:
    std::string localKey;  // editor field
    void Fields(engine::FieldVisitor& v) override;
    // Fills the label now (also when the language changed while it was shown).
    void Refresh();

  protected:
    void OnEnable() override { Refresh(); }
};
