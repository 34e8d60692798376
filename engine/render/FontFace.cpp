#include "engine/render/FontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log/Log.h"
#include "engine/platform/SdlRaster.h"

namespace engine {
namespace {

bool EnsureTtf() {
    static bool ready = [] {
        if (TTF_Init() == 0) return true;
        Log::Errorf("Cannot start the font renderer: {}", TTF_GetError());
        return false;
    }();
    return ready;
}

constexpr size_t kMaxCachedWidths = 8192;

}  // namespace

FontFace::FontFace(const std::string& path, int faceIndex, int pixelSize, const std::string& script)
    : _pixelSize(pixelSize) {
    if (!EnsureTtf()) return;
    _font = TTF_OpenFontIndex(path.c_str(), pixelSize, faceIndex);
    if (_font == nullptr) return;
    if (!script.empty() && TTF_SetFontScriptName(_font, script.c_str()) != 0)
        Log::Warningf("The font {} cannot shape the script {}: {}", path, script, TTF_GetError());
    _ascent = TTF_FontAscent(_font);
    _descent = -TTF_FontDescent(_font);
    _height = TTF_FontHeight(_font);
    _lineSkip = TTF_FontLineSkip(_font);
}

FontFace::~FontFace() {
    if (_font != nullptr) TTF_CloseFont(_font);
}

bool FontFace::HasGlyph(uint32_t codepoint) const {
    return _font != nullptr && TTF_GlyphIsProvided32(_font, codepoint) != 0;
}

int FontFace::Measure(std::string_view utf8) {
    if (_font == nullptr || utf8.empty()) return 0;
    std::string key(utf8);
    if (auto it = _widths.find(key); it != _widths.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(_font, key.c_str(), &w, &h) != 0) w = 0;
    if (_widths.size() >= kMaxCachedWidths) _widths.clear();
    _widths.emplace(std::move(key), w);
    return w;
}

std::shared_ptr<const GlyphRun> FontFace::Run(std::string_view utf8) {
    std::string key(utf8);
    if (auto it = _runs.find(key); it != _runs.end()) {
        _lru.splice(_lru.begin(), _lru, it->second.use);
        return it->second.run;
    }
    auto run = std::make_shared<GlyphRun>();
    run->width = Measure(utf8);
    bool blank = key.find_first_not_of(" \t\u00a0") == std::string::npos;
    if (_font != nullptr && !key.empty() && !blank) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(_font, key.c_str(), SDL_Color{255, 255, 255, 255});
        run->raster = sdlraster::TakeSurface(s);
    }
    size_t bytes = run->raster.pixels.size() * sizeof(uint32_t);
    while (!_lru.empty() && (_runs.size() >= kMaxCachedRuns || _bytes + bytes > kMaxCachedBytes)) {
        auto oldest = _runs.find(_lru.back());
        _bytes -= oldest->second.run->raster.pixels.size() * sizeof(uint32_t);
        _runs.erase(oldest);
        _lru.pop_back();
    }
    _bytes += bytes;
    _lru.push_front(key);
    _runs.emplace(std::move(key), Cached{run, _lru.begin()});
    return run;
}

}  // namespace engine
