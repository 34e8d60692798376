#pragma once
// The parts every popup screen of the game is built from, so the shop, the
// inventories, the collection and the small popups look like one game: a dimmed
// backdrop that takes stray touches, a white card that pops in, a title banner,
// a round close button, tabs, labelled buttons, and the tutorial's hint (a
// bouncing paw and a speech bubble that never takes a touch).
#include <string>

#include "content/templates/UIBuild.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine
class NormalOnOffUI;
class UIBase;
class UIText;

namespace Content::UI {

// A label whose text is the key's, in the current language (UILocalText); bold
// uses the number face, for Latin texts and numbers only.
UIText* AddLocalLabel(engine::GameObject* node, const std::string& key, float fontSize, engine::Color color);

// A popup's dimmed backdrop that takes every touch, its open sound, and the fade
// of the whole popup in (showSeconds) and out.
void PopupBackdrop(engine::GameObject* root, UIBase* screen, float showSeconds = 0.2f);

// The screen's root, dim backdrop and card: the root gets the screen's show and
// hide motions; returns the card, size at pos. The title banner shows titleKey.
engine::GameObject* BuildPopupCard(engine::GameObject* root, UIBase* screen, engine::Vec2 pos,
                                   engine::Vec2 size, const char* titleKey);

// A rounded button with a white label of the key (or a fixed text when key is empty
// and text is given) at pos on the parent.
engine::Button* BuildLabelButton(engine::GameObject* parent, const char* name, engine::Vec2 pos,
                                 engine::Vec2 size, engine::Color color, const std::string& key,
                                 float fontSize = 34.0f);

// The round close button at the card's top-right corner.
engine::Button* BuildCloseButton(engine::GameObject* card);

// A tab: on (orange, white label) and off (peach, cocoa label) looks with the key's
// label each; returns the widget.
NormalOnOffUI* BuildTab(engine::GameObject* parent, const char* name, engine::Vec2 pos, engine::Vec2 size,
                        const char* key);

// The tutorial's hint, hidden: a speech bubble with the key's text beside a paw
// pointer that bounces. The pointer's rectangle is moved onto the marked control
// (the paw's tip sits on it; nothing of the hint covers the control's label); the bubble keeps its offset
// from the pointer, so it is placed clear of the control and of the texts around.
struct Hint {
    engine::GameObject* object = nullptr;
    engine::RectTransform* pointer = nullptr;
};
struct HintPlace {
    engine::Vec2 bubbleOffset{0.0f, 130.0f};  // the bubble's centre from the pointer
    engine::Vec2 bubbleSize{360.0f, 84.0f};
    float fontSize = 28.0f;
    bool pawOnLeft = false;  // the paw stands left of its tip (for controls at the right edge)
    bool pawBelow = false;   // the paw hangs below its tip (where bubbles take the room above)
};
Hint BuildHint(engine::GameObject* parent, const char* name, const char* key, const HintPlace& place = {});

}  // namespace Content::UI
