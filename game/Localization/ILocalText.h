#pragma once
// What the localisation needs of a UI text label: its font and its spacing.
// Labels are held as a Ref<Component> and cast to this interface.
// NOTE: the UI text component implements it once the renderer has one; until
// then tests and templates use any component that does.
#include "game/Localization/FontAsset.h"

class ILocalText {
  public:
    virtual ~ILocalText() = default;
    // The label's font (empty for none).
    virtual FontAsset GetFont() const = 0;
    virtual void SetFont(const FontAsset& font) = 0;
    // Extra space between characters, in the text component's em units (0 = the font's own).
    virtual void SetCharacterSpacing(float spacing) = 0;
    // Extra space between lines, in the same units.
    virtual void SetLineSpacing(float spacing) = 0;
};
