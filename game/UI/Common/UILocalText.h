#pragma once
// A label of a template whose text is a key of a string table: the label shows
// the key's text in the current language when it becomes active and again at
// every language change while active. The content check reads these keys, so
// every fixed label of a screen is one of them.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class IMessage;
namespace engine {
class Text;
}

class UILocalText : public engine::Behaviour {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::Text> label;  // the label filled
    std::string group = "Common";     // the string table
    std::string key;                  // the text's key
    void Fields(engine::FieldVisitor& v) override;

    // Fills the label now (nothing without a label or a key).
    void Refresh();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void _OnLocalChange(const IMessage& message);
};
