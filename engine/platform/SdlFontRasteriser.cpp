// The font backend over SDL_ttf (FreeType and HarfBuzz underneath).
#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log/Log.h"
#include "engine/platform/SdlRaster.h"
#include "engine/render/FontRasteriser.h"

namespace engine {
namespace {

// The static initialiser runs TTF_Init once, on the first call, and keeps its message. A failed
// start is not retried: later calls report the same text. On success error is cleared.
bool EnsureTtf(std::string& error) {
    static std::string startError = [] {
        if (TTF_Init() == 0) return std::string();
        return std::string("the font renderer did not start: ") + TTF_GetError();
    }();
    error = startError;
    return startError.empty();
}

class SdlFontRasteriser final : public FontRasteriser {
  public:
    // Takes ownership of an open font, which the destructor closes; copying is deleted because two
    // owners would close it twice.
    explicit SdlFontRasteriser(TTF_Font* font) : _font(font) {}
    ~SdlFontRasteriser() override { TTF_CloseFont(_font); }
    SdlFontRasteriser(const SdlFontRasteriser&) = delete;
    SdlFontRasteriser& operator=(const SdlFontRasteriser&) = delete;

    bool SetPixelSize(int pixelSize) override { return TTF_SetFontSize(_font, pixelSize) == 0; }
    int ascent() const override { return TTF_FontAscent(_font); }
    // SDL_ttf gives the descent as a negative offset from the baseline, so -5 becomes 5 pixels
    // below it.
    int descent() const override { return -TTF_FontDescent(_font); }
    int height() const override { return TTF_FontHeight(_font); }
    int lineSkip() const override { return TTF_FontLineSkip(_font); }
    bool HasGlyph(uint32_t codepoint) const override { return TTF_GlyphIsProvided32(_font, codepoint) != 0; }
    int Measure(const std::string& utf8) const override {
        int w = 0, h = 0;
        return TTF_SizeUTF8(_font, utf8.c_str(), &w, &h) == 0 ? w : 0;
    }
    // Drawn in white, so once premultiplied each colour channel equals the glyph's alpha and can
    // be tinted by multiplying. TakeSurface frees the surface, and a failed render gives an empty
    // raster.
    Raster Draw(const std::string& utf8) const override {
        return sdlraster::TakeSurface(
            TTF_RenderUTF8_Blended(_font, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
    }

  private:
    TTF_Font* _font;
};

}  // namespace

std::unique_ptr<FontRasteriser> FontRasteriser::Open(const std::string& path, int faceIndex, int pixelSize,
                                                     const std::string& script, std::string& error) {
    if (!EnsureTtf(error)) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
    if (font == nullptr) {
        error = TTF_GetError();
        return nullptr;
    }
    // A refused script costs only the shaping, so the font is still returned and error stays
    // empty.
    if (!script.empty() && TTF_SetFontScriptName(font, script.c_str()) != 0)
        Log::Warningf("The font {} cannot shape the script {}: {}", path, script, TTF_GetError());
    return std::make_unique<SdlFontRasteriser>(font);
}

}  // namespace engine
