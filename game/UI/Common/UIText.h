#pragma once
// The game's text label: an engine Text that the localisation can restyle
// (ILocalText). Fonts are named by asset address (LocalizationManager's font
// table); the label resolves the address through the fonts registered here,
// so switching the language swaps the face (Thai shaped, CJK faces by script).
// An address nobody registered keeps the label's current face, with a log line.
#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "game/Localization/ILocalText.h"

namespace engine {
class Font;
}

class UIText : public engine::Text, public ILocalText {
  public:
    // Editor field: the font's address (empty: the engine's default face).
    FontAsset fontAsset;
    void Fields(engine::FieldVisitor& v) override;

    // ILocalText.
    FontAsset GetFont() const override { return fontAsset; }
    void SetFont(const FontAsset& font) override;
    void SetCharacterSpacing(float spacing) override { characterSpacing = spacing; }
    void SetLineSpacing(float spacing) override { lineSpacing = spacing; }

    // Makes a font address known (content does this at boot); null forgets it.
    static void RegisterFont(const FontAsset& address, std::shared_ptr<engine::Font> font);
    // The registered face of an address, or null.
    static std::shared_ptr<engine::Font> FindFont(const FontAsset& address);
};
