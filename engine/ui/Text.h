#pragma once
// A text label: UTF-8 text drawn with a Font (Fonts::Default() unless set) at
// fontSize canvas units, in color, inside its rect. Glyphs are rendered at the
// canvas's pixel scale (fontSize × scale factor pixels) so they stay crisp on
// every screen, and cached as runs; the layout is redone only when the text or
// a setting changes. See TextLayout.h for wrapping, spacing (1/100 em),
// overflow, shrinking to fit and alignment. Shadow and Outline on the object apply to the glyphs.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

class Text : public Graphic {
  public:
    Text();

    std::string text;
    float fontSize = 32.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float characterSpacing = 0.0f;
    float lineSpacing = 0.0f;
    bool wrapping = true;
    TextOverflow overflow = TextOverflow::Overflow;
    // Text that does not fit the rect on the breaks its language allows is drawn smaller.
    bool shrinkToFit = true;

    const std::shared_ptr<Font>& font() const { return _font; }
    // null: back to Fonts::Default().
    void SetFont(std::shared_ptr<Font> font);

    // The size the text needs in canvas units: unwrapped width, and the height when
    // wrapped at the rect's width (at the current canvas scale).
    Vec2 GetPreferredSize();
    // The current layout in pixels (laid out now if anything changed).
    const TextLayoutResult& Layout();

    void Fields(FieldVisitor& v) override;

  protected:
    void OnPaint(const Paint& paint) override;
    // A hidden text lets its glyph runs go (the font cache may still hold them); shown again, it
    // is laid out anew.
    void OnDisable() override;

  private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        TextLayoutSettings settings;
    };
    // The settings the text is laid out with now (its rect read once).
    TextLayoutSettings _CurrentSettings(float canvasScale) const;
    // Layout at the root canvas's scale, given (as a drawing knows it) or found.
    const TextLayoutResult& _LayoutAt(float canvasScale);
    float _CanvasScale() const;

    std::shared_ptr<Font> _font;
    Key _key;
    TextLayoutResult _layout;
    bool _laidOut = false;
};

}  // namespace engine
