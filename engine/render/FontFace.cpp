/*
 * Measures and renders strings at one pixel size, caching both results by text. Run takes its
 * width from Measure, so a newly rendered string enters both caches. Widths are dropped all at
 * once when full, while runs leave one by one, oldest use first.
 */
#include "engine/render/FontFace.h"

namespace engine {
namespace {

constexpr size_t kMaxCachedWidths = 8192;

}  // namespace

FontFace::FontFace(const std::string& path, int faceIndex, int pixelSize, const std::string& script)
    : _pixelSize(pixelSize) {
    _font = FontRasteriser::Open(path, faceIndex, pixelSize, script, _openError);
    if (_font == nullptr) return;
    _ascent = _font->ascent();
    _descent = _font->descent();
    _height = _font->height();
    _lineSkip = _font->lineSkip();
}

FontFace::~FontFace() = default;

bool FontFace::HasGlyph(uint32_t codepoint) const {
    return _font != nullptr && _font->HasGlyph(codepoint);
}

int FontFace::Measure(std::string_view utf8) {
    if (_font == nullptr || utf8.empty()) return 0;
    std::string key(utf8);
    if (auto it = _widths.find(key); it != _widths.end()) return it->second;
    int w = _font->Measure(key);
    if (_widths.size() >= kMaxCachedWidths) _widths.clear();
    _widths.emplace(std::move(key), w);
    return w;
}

std::shared_ptr<const GlyphRun> FontFace::Run(std::string_view utf8) {
    std::string key(utf8);
    if (auto it = _runs.find(key); it != _runs.end()) {
        // splice moves the list node without invalidating the iterator held in use.
        _lru.splice(_lru.begin(), _lru, it->second.use);
        return it->second.run;
    }
    auto run = std::make_shared<GlyphRun>();
    run->width = Measure(utf8);
    bool blank = key.find_first_not_of(" \t\u00a0") == std::string::npos;
    if (_font != nullptr && !key.empty() && !blank) run->raster = _font->Draw(key);
    size_t bytes = run->raster.pixels.size() * sizeof(uint32_t);
    // Room is made before inserting. A run larger than the byte limit empties the cache and is
    // still stored, since the loop also stops at an empty list.
    while (!_lru.empty() && (_runs.size() >= kMaxCachedRuns || _bytes + bytes > kMaxCachedBytes)) {
        auto oldest = _runs.find(_lru.back());
        _bytes -= oldest->second.run->raster.pixels.size() * sizeof(uint32_t);
        // Callers still holding this run keep it alive through their shared_ptr.
        _runs.erase(oldest);
        _lru.pop_back();
    }
    _bytes += bytes;
    _lru.push_front(key);
    _runs.emplace(std::move(key), Cached{run, _lru.begin()});
    return run;
}

}  // namespace engine
