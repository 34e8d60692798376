#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/SdlRaster.h"

namespace engine {
namespace {

constexpr int kMaxVectorSide = 4096;
constexpr float kMinVectorScale = 1.0f / 16.0f;
constexpr float kBucketsPerOctave = 4.0f;

bool EndsWithNoCase(const std::string& s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

// Draws the SVG at exactly width × height (0 × 0: its own size).
Raster DrawSvg(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (rw == nullptr) return {};
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return sdlraster::TakeSurface(s);
}

}  // namespace

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    std::string bytes;
    if (!sdlraster::ReadFile(path, bytes)) {
        Log::Errorf("Cannot read the texture file {}", path);
        return nullptr;
    }
    if (EndsWithNoCase(path, ".svg")) return FromSvg(bytes, path);
    return FromImageBytes(bytes, path);
}

std::shared_ptr<Texture> Texture::FromSvg(std::string_view svgText, std::string name) {
    // NOTE: SDL_image 2.6 leaks its copy of the text when it cannot draw it (no <svg>
    // element, or no size), so such text is turned away here.
    size_t open = svgText.find("<svg");
    size_t close = open == std::string_view::npos ? open : svgText.find('>', open);
    std::string_view tag =
        close == std::string_view::npos ? std::string_view{} : svgText.substr(open, close - open);
    bool sized =
        (tag.find("width") != tag.npos && tag.find("height") != tag.npos) || tag.find("viewBox") != tag.npos;
    if (!sized) {
        Log::Errorf("Cannot draw the SVG {}: it needs an <svg> element with a width and height or a viewBox",
                    name);
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->_name = std::move(name);
    t->_svg.assign(svgText);
    Raster natural = DrawSvg(t->_svg, 0, 0);
    if (natural.empty()) {
        Log::Errorf("Cannot draw the SVG {}: {}", t->_name, SDL_GetError());
        return nullptr;
    }
    t->_width = natural.width;
    t->_height = natural.height;
    t->_rasters.emplace(0, std::move(natural));  // bucket 0 is scale 1
    return t;
}

std::shared_ptr<Texture> Texture::FromImageBytes(std::string_view bytes, std::string name) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    Raster r = sdlraster::TakeSurface(s);
    if (r.empty()) {
        Log::Errorf("Cannot decode the image {}: {}", name, SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->_name = std::move(name);
    t->_width = r.width;
    t->_height = r.height;
    t->_rasters.emplace(0, std::move(r));
    return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::vector<uint32_t>& argb,
                                             std::string name) {
    if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * height) {
        Log::Errorf("Bad pixel block for the texture {}", name);
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->_name = std::move(name);
    t->_width = width;
    t->_height = height;
    t->_rasters.emplace(0, Raster::FromStraight(width, height, argb.data(), width));
    return t;
}

const Raster& Texture::RasterFor(float scale) const {
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    return isVector() ? _VectorRaster(scale) : _MipRaster(scale);
}

const Raster& Texture::_VectorRaster(float scale) const {
    float maxScale = static_cast<float>(kMaxVectorSide) / static_cast<float>(std::max(_width, _height));
    scale = std::clamp(scale, kMinVectorScale, std::max(maxScale, kMinVectorScale));
    int bucket = static_cast<int>(std::ceil(std::log2(scale) * kBucketsPerOctave - 1e-4f));
    auto found = _rasters.find(bucket);
    if (found != _rasters.end()) return found->second;
    // A size already drawn up to two times larger serves too: a scale tween then draws
    // the picture a few times, not once per frame.
    found = _rasters.lower_bound(bucket);
    if (found != _rasters.end() && found->first <= bucket + static_cast<int>(kBucketsPerOctave))
        return found->second;
    float s = std::min(std::exp2(static_cast<float>(bucket) / kBucketsPerOctave),
                       std::max(maxScale, kMinVectorScale));
    int w = std::max(1, static_cast<int>(std::lround(_width * s)));
    int h = std::max(1, static_cast<int>(std::lround(_height * s)));
    Raster r = DrawSvg(_svg, w, h);
    if (r.empty()) {
        Log::Errorf("Cannot draw the SVG {} at {}x{}: {}", _name, w, h, SDL_GetError());
        return _rasters.at(0);
    }
    r.scaleX = static_cast<float>(r.width) / static_cast<float>(_width);
    r.scaleY = static_cast<float>(r.height) / static_cast<float>(_height);
    return _rasters.emplace(bucket, std::move(r)).first->second;
}

const Raster& Texture::_MipRaster(float scale) const {
    // Level L has scale 2^-L; take the deepest level whose scale is still ≥ scale.
    int level = 0;
    if (scale < 1.0f) level = static_cast<int>(std::floor(std::log2(1.0f / scale) + 1e-4f));
    const Raster* r = &_rasters.at(0);
    for (int l = 1; l <= level; ++l) {
        auto found = _rasters.find(l);
        if (found == _rasters.end()) {
            if (r->width <= 1 && r->height <= 1) break;
            found = _rasters.emplace(l, r->HalfSize()).first;
        }
        r = &found->second;
    }
    return *r;
}

}  // namespace engine
