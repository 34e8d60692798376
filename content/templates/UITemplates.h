#pragma once
// The UI framework's object templates, built by code and registered under their
// addresses: the toast screen, the touch effect, the world icon layer, the
// reward fly-in, the title, the quit popup and the screens of ScreenTemplates.h.
#include <string>

namespace engine {
class GameObject;
}

namespace Content::UI {

// The touch effect's template address.
inline constexpr const char* kTouchEffectAddress = "Assets/01BuiltInAssets/Prefabs/Effect/TouchEffect.prefab";

// The address of a screen's template in the "Common" folder.
std::string CommonScreenAddress(const char* name);

// Registers the fonts the labels name (UIText::RegisterFont) and every template
// above. Call before the boot scene loads; harmless again.
void RegisterUITemplates();

// The builders, one per template (each returns a template root).
engine::GameObject* BuildToastMessageUI();
engine::GameObject* BuildTouchEffect();
engine::GameObject* BuildTitleUI();
engine::GameObject* BuildExitGamePopupUI();
engine::GameObject* BuildWorldUI();
engine::GameObject* BuildRewardAnimationUI();

}  // namespace Content::UI
