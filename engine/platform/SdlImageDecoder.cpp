// The image backend over SDL_image (PNG and the rest; SVG through its nanosvg).
#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/SdlRaster.h"
#include "engine/render/ImageDecoder.h"

namespace engine::ImageDecoder {

Raster Decode(std::string_view bytes, std::string& error) {
    // The stream reads straight from `bytes` without copying, so the view must stay valid until
    // the load ends. The 1 below hands the closing of the stream to IMG_Load_RW.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    Raster r = sdlraster::TakeSurface(s);
    if (r.empty()) error = SDL_GetError();
    return r;
}

namespace {

// The document drawn by SDL_image at about width × height; null (SDL_GetError says why) when it
// cannot be drawn. The caller frees the surface.
SDL_Surface* DrawSurface(std::string_view svg, int width, int height) {
    // Bands of one raster are drawn on several threads at once. SDL shares one pixel format
    // record per format among all surfaces, made with the first surface and freed with the
    // last; held here for good (made before any band's thread starts), the two formats an SVG
    // passes through are never made or freed by two threads at once.
    static SDL_PixelFormat* const kHeld[2] = {SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32),
                                              SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888)};
    (void)kHeld;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (rw == nullptr) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return s;
}

}  // namespace

Raster DrawSvg(std::string_view svg, int width, int height, std::string& error) {
    Raster r = sdlraster::TakeSurface(DrawSurface(svg, width, height));
    if (r.empty()) error = SDL_GetError();
    return r;
}

bool DrawSvgRows(std::string_view svg, int width, int height, int rows, const RowsTarget& into,
                 std::string& error) {
    SDL_Surface* s = DrawSurface(svg, width, height);
    if (s == nullptr) {
        error = SDL_GetError();
        return false;
    }
    bool done = false;
    if (s->h < rows) {
        error = "the drawing came out shorter than asked";
    } else if (uint32_t* out = into(s->w, s->h); out == nullptr) {
        error = "the drawing came out a size not wanted";
    } else {
        done = sdlraster::CopyRows(s, rows, out, s->w);
        if (!done) error = SDL_GetError();
    }
    SDL_FreeSurface(s);
    return done;
}

}  // namespace engine::ImageDecoder
