#pragma once
// Sits on a text label of a template and gives the label the current language's
// font and spacing: when it becomes active and at every LocalChange while active.
// Labels in the number font are left alone, and so is every label until the
// LocalizationManager is initialised.
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class IMessage;

class TextMeshProLocalReactor : public engine::Behaviour {
  public:
    // Spacing for Thai, whose stacked vowels and tone marks need tighter lines.
    static constexpr float thaiCharacterSpacing = -3.0f;
    static constexpr float thaiLineSpacing = -22.0f;
    // Spacing for every other language.
    static constexpr float characterSpacing = -4.0f;
    static constexpr float lineSpacing = 12.0f;

    // Editor data: the label, a component implementing ILocalText (others are ignored).
    engine::Ref<engine::Component> targetText;
    void Fields(engine::FieldVisitor& v) override { v.Field("targetText", targetText); }

  protected:
    // Subscribes to LocalChange when the bus exists, then updates the label.
    void OnEnable() override;
    // Unsubscribes when the bus exists.
    void OnDisable() override;

  private:
    void _OnLocalChange(const IMessage& receiveMessage);
    void _UpdateTextMeshPro();
};
