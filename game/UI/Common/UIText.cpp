/*
 * Resolves font addresses through one table shared by all labels and applies the face found.
 * Register a font before a label asks for it: a later registration changes the table, not labels
 * already set.
 */
#include "game/UI/Common/UIText.h"

#include <map>

#include "engine/log/Log.h"
#include "engine/render/Font.h"

namespace {
std::map<FontAsset, std::shared_ptr<engine::Font>>& Registry() {
    static std::map<FontAsset, std::shared_ptr<engine::Font>> fonts;
    return fonts;
}
}  // namespace

void UIText::Fields(engine::FieldVisitor& v) {
    engine::Text::Fields(v);
    v.Field("fontAsset", fontAsset);
}

void UIText::SetFont(const FontAsset& font) {
    // Stored before the lookup, so after a failed one GetFont reports the new address while the
    // label still shows its old face.
    fontAsset = font;
    if (font.empty()) {
        engine::Text::SetFont(nullptr);
        return;
    }
    std::shared_ptr<engine::Font> face = FindFont(font);
    if (!face) {
        engine::Log::Warningf("UIText: no font registered at {}", font);
        return;
    }
    engine::Text::SetFont(std::move(face));
}

void UIText::RegisterFont(const FontAsset& address, std::shared_ptr<engine::Font> font) {
    if (font) {
        Registry()[address] = std::move(font);
    } else {
        Registry().erase(address);
    }
}

std::shared_ptr<engine::Font> UIText::FindFont(const FontAsset& address) {
    auto it = Registry().find(address);
    return it == Registry().end() ? nullptr : it->second;
}
