/*
 * Assembles the pieces of the scrolling lists: cards, buttons, the list itself, its rows and the
 * cells of a grid row. Small private helpers make a sized node, a rounded card or a label, and the
 * public builders stack these and add behaviour. The palette and the two sprites are shared
 * statics, while button sounds are loaded by the caller's request and passed in. A row exists
 * before its cells, and BuildScrollList then takes a row as the template for its pool.
 */
#include "content/ui/ListLook.h"

#include <algorithm>

#include "content/sound/SoundContent.h"
#include "engine/assets/Assets.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/UI/Button/UIButtonScale.h"
#include "game/UI/Button/UIButtonSound.h"
#include "game/UI/Common/UIObjectPool.h"

namespace Content::UI {
namespace {

// 64 × 64 with corners of radius 22; the 24-pixel border keeps the corners round when sliced.
constexpr const char* kRoundedSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
    "<rect x='0' y='0' width='64' height='64' rx='22' ry='22' fill='#ffffff'/></svg>";
// The disc touches all four edges and has no slicing border, so it stays round only in a square
// rect.
constexpr const char* kCircleSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
    "<circle cx='32' cy='32' r='32' fill='#ffffff'/></svg>";

// Sets only the size; anchors and pivot stay as CreateUI leaves them, and callers that need others
// set them afterwards.
engine::GameObject* MakeUI(engine::Transform* parent, const std::string& name, engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
    go->rectTransform()->SetSizeDelta(size);
    return go;
}

engine::Image* AddCard(engine::GameObject* go, engine::Color color) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = RoundedSprite();
    image->type = engine::ImageType::Sliced;
    image->color = color;
    return image;
}

// Makes its own child node and a plain engine::Text, unlike the UIBuild function of the same name,
// which adds a UIText to an existing node. These labels get no language reactor.
engine::Text* AddLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                       engine::Vec2 size, float fontSize) {
    engine::GameObject* go = MakeUI(parent, name, size);
    auto* label = go->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = Colors().text;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->wrapping = false;
    // Lets a touch on the text reach the card or button beneath it.
    label->raycastTarget = false;
    return label;
}

Tavo::Sound::AudioEvent* LoadSound(std::string_view address) {
    // Asks before loading, so a closed catalog or an unknown address quietly gives null and the
    // widgets can still be built without sounds.
    if (!engine::Assets::isOpen() || !engine::Assets::HasAddress(std::string(address))) return nullptr;
    engine::GameObject* go = engine::Assets::LoadTemplate(std::string(address));
    return go ? go->GetComponent<Tavo::Sound::AudioEvent>() : nullptr;
}

}  // namespace

const Palette& Colors() {
    static const Palette palette;
    return palette;
}

std::shared_ptr<engine::Sprite> RoundedSprite() {
    // The borders take 48 of the 64 pixels, which leaves a 16 pixel centre to stretch in each
    // direction.
    static std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::FromTexture(engine::Texture::FromSvg(kRoundedSvg, "ui_rounded"), "ui_rounded",
                                    engine::SpriteSettings{.border = {24.0f, 24.0f, 24.0f, 24.0f}});
    return sprite;
}

std::shared_ptr<engine::Sprite> CircleSprite() {
    static std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::FromTexture(engine::Texture::FromSvg(kCircleSvg, "ui_circle"), "ui_circle");
    return sprite;
}

// Looks the sounds up again on each call, so a caller building many buttons can fetch them once
// and pass the same pair to all. Either may be null.
ButtonSounds DefaultButtonSounds() {
    ButtonSounds sounds;
    sounds.down = LoadSound(Content::Sound::kButtonDown);
    sounds.click = LoadSound(Content::Sound::kButtonClick);
    return sounds;
}

// The card gives the button a graphic to be touched and tinted. The font is 0.4 of the height, so
// a button 80 high gets size 32.
engine::GameObject* BuildButton(engine::Transform* parent, engine::Vec2 size, const std::string& label,
                                engine::Color color, const ButtonSounds& sounds) {
    engine::GameObject* go = MakeUI(parent, "Button", size);
    AddCard(go, color);
    auto* shadow = go->AddComponent<engine::Shadow>();
    shadow->effectColor = Colors().shadow;
    shadow->effectDistance = {0.0f, -4.0f};
    go->AddComponent<engine::Button>();
    go->AddComponent<UIButtonScale>();
    auto* sound = go->AddComponent<UIButtonSound>();
    sound->startSoundPrefab = sounds.down;
    sound->buttonSoundPrefab = sounds.click;
    // An empty label adds no child at all. BuildGridCells relies on this, as it adds its own
    // smaller child named Label.
    if (!label.empty()) AddLabel(go->transform(), "Label", label, size, size.y * 0.4f);
    return go;
}

// The view is at once the background card, the clipping mask and the scroll viewport, and it
// carries the list component; the moving content below it carries the pool.
VerticalInfiniteScroll* BuildScrollList(engine::Transform* parent, const ScrollListOptions& options,
                                        engine::GameObject* rowTemplate) {
    engine::GameObject* view = MakeUI(parent, "ScrollList", options.size);
    AddCard(view, Colors().panel);
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();

    // The height starts at zero. With anchors and pivot on the top edge, any height set later
    // extends downwards and the first row stays at the top.
    engine::GameObject* content = MakeUI(view->transform(), "Content", {options.size.x, 0.0f});
    engine::RectTransform* contentRt = content->rectTransform();
    contentRt->SetAnchorMin({0.5f, 1.0f});
    contentRt->SetAnchorMax({0.5f, 1.0f});
    contentRt->SetPivot({0.5f, 1.0f});
    auto* pool = content->AddComponent<UIObjectPool>();
    // The row passed in is moved under the content and becomes the pool's origin object, so the
    // caller should not place it elsewhere afterwards. With null, the pool is left without an
    // origin and the list is still returned.
    if (rowTemplate != nullptr) {
        rowTemplate->transform()->SetParent(content->transform(), false);
        pool->_originObject = rowTemplate;
    }
    scroll->content = contentRt;
    scroll->viewport = view->rectTransform();

    auto* list = view->AddComponent<VerticalInfiniteScroll>();
    list->scrollRect = scroll;
    list->scrollRectRt = view->rectTransform();
    list->objectPool = pool;
    list->slotSpacing = options.spacing;
    list->slotPaddingStart = options.paddingStart;
    list->slotPaddingEnd = options.paddingEnd;
    list->isResolution = options.isResolution;
    return list;
}

engine::GameObject* BuildRowCard(engine::Transform* parent, engine::Vec2 size, engine::Color color) {
    engine::GameObject* row = MakeUI(parent, "Row", size);
    AddCard(row, color);
    auto* shadow = row->AddComponent<engine::Shadow>();
    shadow->effectColor = Colors().shadow;
    shadow->effectDistance = {0.0f, -5.0f};
    // The title starts empty, to be filled per row. Its box is 48 narrower than the card, which
    // leaves 24 at each side: a 640 wide row has 592 for text.
    AddLabel(row->transform(), "Title", "", {size.x - 48.0f, size.y}, 34.0f);
    return row;
}

// Returns the cells from left to right. A null row or a count below 1 gives an empty list and
// leaves the row untouched.
std::vector<engine::GameObject*> BuildGridCells(engine::GameObject* row, int count, engine::Vec2 cellSize,
                                                const ButtonSounds& sounds) {
    std::vector<engine::GameObject*> cells;
    if (row == nullptr || count <= 0) return cells;
    // The size delta equals the width only while the row's left and right anchors coincide, as in
    // a row of fixed size.
    const float width = row->rectTransform()->sizeDelta().x;
    // The free width is shared by count + 1 equal gaps, the outer margins included. A 640 wide row
    // with three cells of 180 has (640 - 540) / 4 = 25 for each. Cells wider in total than the row
    // make the gap negative, so they overlap.
    const float gap = (width - cellSize.x * static_cast<float>(count)) / static_cast<float>(count + 1);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* cell = BuildButton(row->transform(), cellSize, "", Colors().panel, sounds);
        cell->name = "Cell" + std::to_string(i);
        // Measured from the row's centre to the cell's centre. In the same example the cells sit
        // at -205, 0 and 205, each step being one cell plus one gap.
        const float x = -width * 0.5f + gap + cellSize.x * 0.5f + static_cast<float>(i) * (cellSize.x + gap);
        cell->rectTransform()->SetAnchoredPosition({x, 0.0f});
        // Based on the shorter side, so the disc stays square and fits inside the cell whatever
        // its proportions.
        const float iconSide = std::min(cellSize.x, cellSize.y) * 0.62f;
        engine::GameObject* icon = MakeUI(cell->transform(), "Icon", {iconSide, iconSide});
        icon->rectTransform()->SetAnchoredPosition({0.0f, cellSize.y * 0.08f});
        auto* disc = icon->AddComponent<engine::Image>();
        disc->sprite = CircleSprite();
        disc->color = Colors().cardAlt;
        disc->raycastTarget = false;
        // The box is 0.3 of the height and centred 0.33 below the middle, so its lower edge is at
        // 0.48, just inside the cell's edge at 0.5.
        AddLabel(cell->transform(), "Label", "", {cellSize.x, cellSize.y * 0.3f}, cellSize.y * 0.18f)
            ->gameObject()
            ->rectTransform()
            ->SetAnchoredPosition({0.0f, -cellSize.y * 0.33f});
        cells.push_back(cell);
    }
    return cells;
}

}  // namespace Content::UI
