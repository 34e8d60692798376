#pragma once
// The templates of the main HUD (with its draw panel), the drawn-cat popup and
// the card popups, registered at their screen addresses.
namespace engine {
class GameObject;
}
class MenuUI_Draw;

namespace Content::UI {

// Registers MenuUI and CatDrawResultUI (folder "Common"), AtkCardUI, DefCardUI and CardGuideUI
// (folder "Card"). Harmless again.
void RegisterHudTemplates();

engine::GameObject* BuildMenuUI();
// The draw panel under the HUD's root: slots, gauges, buttons, the summon's effects.
MenuUI_Draw* BuildDrawPanel(engine::GameObject* root);
// The summon's backdrop and effects, wired to the panel; build it after the HUD's buttons (drawn above).
void BuildSummonLayer(engine::GameObject* root, MenuUI_Draw* draw);
engine::GameObject* BuildCatDrawResultUI();
engine::GameObject* BuildAtkCardUI();
engine::GameObject* BuildDefCardUI();
engine::GameObject* BuildCardGuideUI();

}  // namespace Content::UI
