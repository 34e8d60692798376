#pragma once
// The friendly look of the game's lists and buttons, built by code: cream panels,
// rounded pastel cards with a soft shadow, and buttons that squash when pressed
// and click. Screens build their list, row and button templates with these so
// every list scrolls and every button feels the same.
//
//   auto* list = Content::UI::BuildScrollList(panel, {.size = {640, 900}}, rowTemplate);
//   list->Init(engine::BindWeak(this, &ShopUI::_UpdateSlot));
//   list->Open(rows, 0);
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"
#include "game/Sound/AudioEvent.h"
#include "game/UI/Common/VerticalInfiniteScroll.h"

namespace Content::UI {

struct Palette {
    engine::Color panel = engine::Color::FromBytes(255, 244, 230);      // cream
    engine::Color card = engine::Color::FromBytes(255, 214, 186);       // peach
    engine::Color cardAlt = engine::Color::FromBytes(200, 236, 214);    // mint
    engine::Color accent = engine::Color::FromBytes(255, 160, 122);     // coral, for buttons
    engine::Color text = engine::Color::FromBytes(102, 72, 54);         // cocoa
    engine::Color shadow = engine::Color::FromBytes(150, 110, 80, 90);  // soft brown
};
// The colours every list and button uses.
const Palette& Colors();

// A white card with rounded corners, nine-sliced so it stretches to any size; tint it.
std::shared_ptr<engine::Sprite> RoundedSprite();
// A white disc (icons' backgrounds, badges); tint it.
std::shared_ptr<engine::Sprite> CircleSprite();

// The sound events of a button: down on press, click on release over it.
struct ButtonSounds {
    engine::Ref<Tavo::Sound::AudioEvent> down;
    engine::Ref<Tavo::Sound::AudioEvent> click;
};
// The game's button sounds from the asset catalog; empty Refs when they cannot load.
ButtonSounds DefaultButtonSounds();

// A rounded button of size under parent, centred on its anchor: Image, Button,
// UIButtonScale, UIButtonSound (with sounds) and a centred label.
engine::GameObject* BuildButton(engine::Transform* parent, engine::Vec2 size, const std::string& label,
                                engine::Color color, const ButtonSounds& sounds = {});

struct ScrollListOptions {
    engine::Vec2 size{640.0f, 900.0f};  // the view
    float spacing = 16.0f;
    float paddingStart = 16.0f;
    float paddingEnd = 24.0f;
    bool isResolution = false;
};
// A recycling list under parent: a cream rounded view that clips (RectMask2D) and
// scrolls (ScrollRect, elastic, with inertia), its content with the row pool, and
// the VerticalInfiniteScroll wired to them. rowTemplate moves under the content as
// the pool's template (it hides once the pool starts). Call Init and Open on the result.
VerticalInfiniteScroll* BuildScrollList(engine::Transform* parent, const ScrollListOptions& options,
                                        engine::GameObject* rowTemplate);

// A row template's look: a rounded card of size with a soft shadow and a title label
// (child "Title"); add the row component (an InfiniteScrollSlot) to the result.
engine::GameObject* BuildRowCard(engine::Transform* parent, engine::Vec2 size, engine::Color color);

// count cells laid out left to right across row, each a rounded button of cellSize with
// an icon disc (child "Icon") and a label (child "Label"), the gaps shared evenly.
std::vector<engine::GameObject*> BuildGridCells(engine::GameObject* row, int count, engine::Vec2 cellSize,
                                                const ButtonSounds& sounds = {});

}  // namespace Content::UI
