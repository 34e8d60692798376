#pragma once
// The application's icon for its window: AppIdentity::icon, a PNG or SVG file
// of the content folder, read through the engine's own image loading (an SVG
// is drawn at the size asked for). The platform hands the pixels to the window.
#include <string>

#include "engine/render/Raster.h"

namespace engine {

// The image file at `path` as pixels from `side` to twice that on the longer
// side (the texture's nearest drawn size or mip level; a smaller bitmap as it
// is). Empty, after one log line naming the file, when it cannot be read or drawn.
Raster LoadIcon(const std::string& path, int side);

// The application's icon (see above). Empty with nothing logged when the
// identity names none; empty after one log line when the file is not in the
// content folder or cannot be drawn.
Raster LoadAppIcon(int side);

}  // namespace engine
