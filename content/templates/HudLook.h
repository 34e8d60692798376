#pragma once
// Shared pieces of the HUD and the card popups' templates: atlas art by name,
// labels that show a string-table entry, pills, the popups' backdrop and
// panel, a pulse, and the friendly round button with its label.
#include <string>

#include "content/templates/UIBuild.h"
#include "content/templates/UISkin.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class UIBase;

namespace Content::UI {

namespace HudTint {
inline constexpr engine::Color pill = engine::Color::FromBytes(70, 46, 34, 220);     // dark cocoa
inline constexpr engine::Color gold = engine::Color::FromBytes(255, 196, 40);        // coins, specials
inline constexpr engine::Color fishFill = engine::Color::FromBytes(90, 169, 230);    // the fish gauge
inline constexpr engine::Color energyFill = engine::Color::FromBytes(255, 150, 72);  // the energy bar
inline constexpr engine::Color onFill = engine::Color::FromBytes(70, 46, 34);        // numbers over the fills
inline constexpr engine::Color alarm = engine::Color::FromBytes(232, 64, 72);        // the collection mark
inline constexpr engine::Color glow = engine::Color::FromBytes(255, 240, 160, 200);  // effects
inline constexpr engine::Color fever = engine::Color::FromBytes(214, 60, 40);        // the fever banner
}  // namespace HudTint

// An image of sprite `name` of the atlas ("Card", "Main2"); preserves the art's aspect.
engine::Image* AddAtlasImage(engine::GameObject* node, const char* atlas, const char* name);
// A label showing the "Common" entry `key` whenever it becomes active (regular font, follows the language).
engine::Text* AddKeyLabel(engine::GameObject* node, const char* key, float size, engine::Color color);
// A label for numbers and fixed English text (bold Latin face).
engine::Text* AddNumberLabel(engine::GameObject* node, const std::string& text, float size,
                             engine::Color color,
                             engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
// A rounded pill of colour under parent.
engine::GameObject* Pill(engine::GameObject* parent, const char* name, engine::Vec2 anchor, engine::Vec2 pos,
                         engine::Vec2 size, engine::Color color, bool raycast = false);
// A cream panel that pops in.
engine::GameObject* PopupPanel(engine::GameObject* root, engine::Vec2 pos, engine::Vec2 size);
// The gold coin on the node: the HUD's gold disc with its "G" of markSize.
void AddGoldCoin(engine::GameObject* node, float markSize);
// An endless gentle pulse of the node's scale (to `scale` and back over `seconds`).
void AddPulse(engine::GameObject* node, float scale, float seconds);
// An endless bob of the node up and down by `height` canvas units.
void AddBob(engine::GameObject* node, float height, float seconds);
// A rounded button with the game's sounds and a label showing the "Common" entry `key` (or none).
engine::Button* RoundButton(engine::GameObject* parent, const char* name, engine::Vec2 anchor,
                            engine::Vec2 pos, engine::Vec2 size, engine::Color color, const char* key,
                            float labelSize, engine::Color labelColor);

}  // namespace Content::UI
