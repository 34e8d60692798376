#pragma once
// A two-state widget: offObj is shown while it is off, onObj while it is on, and
// a set of icon images and text labels are filled together. Every state-setting
// call also activates the widget's own object. An absent icon or an empty text
// leaves the images or labels as they were, so a caller can change the state
// without touching the content. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/localization/TextFormat.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

class NormalOnOffUI : public engine::Behaviour {
  public:
    // ---- Editor fields (any may be absent) ----
    engine::Ref<engine::GameObject> offObj;
    engine::Ref<engine::GameObject> onObj;
    std::vector<engine::Ref<engine::Image>> icons;  // all get the same sprite
    std::vector<engine::Ref<engine::Text>> texts;   // all get the same text
    void Fields(engine::FieldVisitor& v) override;

    bool IsOn() const { return _isOn; }
    // Stores the state, shows it, fills the images with icon and the labels with text.
    void UpdateUI(bool isOn, std::shared_ptr<engine::Sprite> icon, const std::string& text);
    // The same with no icon.
    void UpdateUI(bool isOn, const std::string& text);
    // Stores the state and shows it; images and labels unchanged.
    void UpdateOnOffUI(bool isOn);
    // Stores and shows the state, then every label gets the localised text of the key
    // (nothing when either name is empty).
    void UpdateLocalUI(bool isOn, std::string_view localGroup, std::string_view localName);
    // The same with "{0}", "{1}"... filled from args.
    void UpdateLocalFormatUI(bool isOn, std::string_view localGroup, std::string_view localName,
                             const std::vector<engine::TextArg>& args);
    // Every label gets the formatted localised text; nothing when either name is empty.
    void UpdateLocalFormatUI(std::string_view localGroup, std::string_view localName,
                             const std::vector<engine::TextArg>& args);
    // Every label gets the text unless it is empty; state and objects unchanged.
    void UpdateText(const std::string& text);
    // Clears every image's sprite and every label's text; state and objects unchanged.
    void ResetUI();
    // Every label's colour: onColor when isOn, else offColor. The stored state is not changed.
    void UpdateTextColor(bool isOn, engine::Color offColor, engine::Color onColor);
    // The same for the shadow colour of every label that carries a Shadow (or Outline).
    void UpdateTextShadowColor(bool isOn, engine::Color offColor, engine::Color onColor);

  protected:
    // The icon (when not null) to every image, the text (when not empty) to every label.
    void _UpdateUI(const std::shared_ptr<engine::Sprite>& icon, const std::string& text);
    // Every label to the localised text of the key; nothing when either name is empty.
    void _UpdateLocalUI(std::string_view localGroup, std::string_view localName);

    bool _isOn = false;

  private:
    // The widget's own object on, offObj exactly when off, onObj exactly when on.
    void _UpdateActiveObject();
};
