#pragma once
// The two-state widget with a third look, locked: offObj, onObj and lockObj are
// each shown exactly in their state. The three-state operations below store
// the state and show it; the two-state operations inherited from NormalOnOffUI
// keep their own behaviour (they leave lockObj and the three-state value alone).
#include <memory>
#include <string>
#include <string_view>

#include "game/Defs/GameEnums.h"
#include "game/UI/Common/NormalOnOffUI.h"

class NormalLockOnOffUI : public NormalOnOffUI {
  public:
    // ---- Editor field ----
    engine::Ref<engine::GameObject> lockObj;  // may be absent
    void Fields(engine::FieldVisitor& v) override;

    OnOffLockStateType StateType() const { return _stateType; }

    using NormalOnOffUI::UpdateLocalUI;
    using NormalOnOffUI::UpdateOnOffUI;
    using NormalOnOffUI::UpdateUI;
    // Stores and shows the state, fills with icon and text.
    void UpdateUI(OnOffLockStateType stateType, std::shared_ptr<engine::Sprite> icon,
                  const std::string& text);
    // The same with the sprite iconName of atlas iconPath (a missing sprite leaves the images).
    void UpdateUI(OnOffLockStateType stateType, std::string_view iconPath, std::string_view iconName,
                  const std::string& text);
    // Stores and shows the state, then every label gets the localised text of the key.
    void UpdateLocalUI(OnOffLockStateType stateType, std::string_view localGroup, std::string_view localName);
    // Stores and shows the state, fills with no icon and the text.
    void UpdateUI(OnOffLockStateType stateType, const std::string& text);
    // Stores and shows the state only.
    void UpdateOnOffUI(OnOffLockStateType stateType);

  private:
    void _UpdateActiveObject();

    OnOffLockStateType _stateType = OnOffLockStateType::Off;
};
