/*
 * Turns the image named by the application's identity into window-icon pixels. LoadAppIcon
 * resolves the name in the content folder and hands the path to LoadIcon, which loads it as a
 * texture and asks for a raster scaled by its longer side. Each failure ends in an empty Raster,
 * so callers test for that.
 */
#include "engine/render/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/AppIdentity.h"
#include "engine/assets/ContentFolder.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"

namespace engine {

Raster LoadIcon(const std::string& path, int side) {
    std::shared_ptr<Texture> texture = Texture::Load(path);  // says why when it cannot
    if (!texture) return {};
    // The 1 keeps the divisor above zero for a texture without size. A 512x256 image with side 64
    // gets scale 0.125, so width 64 and height 32.
    const float longer = static_cast<float>(std::max({texture->width(), texture->height(), 1}));
    const float scale = static_cast<float>(std::max(side, 1)) / longer;
    Raster icon = texture->RasterFor(scale);
    const int width =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(texture->width()) * scale)));
    const int height =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(texture->height()) * scale)));
    // Bitmaps are left out: a small one stays at its own size.
    if (texture->isVector() && !icon.empty() && icon.width < width) {
        // A drawing of one colour is drawn from a small block of it: the icon is that
        // colour at the size asked for.
        const uint32_t colour = icon.pixels.front();
        icon = Raster{};
        icon.width = width;
        icon.height = height;
        icon.scaleX = icon.scaleY = scale;
        icon.pixels.assign(static_cast<size_t>(width) * height, colour);
    }
    return icon;
}

Raster LoadAppIcon(int side) {
    const AppIdentity& app = GetAppIdentity();
    if (app.icon.empty()) return {};
    const std::string path = FindContentFile(app.id, app.icon);
    if (path.empty()) {
        Log::Warningf("No icon: {} is not in the content folder", app.icon);
        return {};
    }
    return LoadIcon(path, side);
}

}  // namespace engine
