#include "engine/render/AppIcon.h"

#include <algorithm>
#include <memory>

#include "engine/app/AppIdentity.h"
#include "engine/assets/ContentFolder.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"

namespace engine {

Raster LoadIcon(const std::string& path, int side) {
    std::shared_ptr<Texture> texture = Texture::Load(path);  // says why when it cannot
    if (!texture) return {};
    const float longer = static_cast<float>(std::max({texture->width(), texture->height(), 1}));
    return texture->RasterFor(static_cast<float>(std::max(side, 1)) / longer);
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
