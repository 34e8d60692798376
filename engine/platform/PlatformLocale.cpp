/*
 * Turns SDL's list of the user's preferred locales into strings such as "en_US", or just "en"
 * where no country is given, in SDL's order.
 */
#include "engine/app/PlatformLocale.h"

#include <SDL.h>

namespace engine::platform {

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> out;
    // Safe without SDL_Init.
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // The array ends at an entry whose language is null.
    for (SDL_Locale* l = locales; l->language; ++l) {
        std::string name = l->language;
        if (l->country) name += std::string("_") + l->country;
        out.push_back(std::move(name));
    }
    SDL_free(locales);
    return out;
}

}  // namespace engine::platform
