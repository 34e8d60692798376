#include "engine/app/PlatformPaths.h"

#include <SDL.h>

namespace engine::platform {

std::string ExecutableFolder() {
    // Safe without SDL_Init; the path ends with a separator.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string folder(base);
    SDL_free(base);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

}  // namespace engine::platform
