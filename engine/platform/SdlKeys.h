#pragma once
// Engine-internal: SDL key codes to engine keys.
#include <SDL.h>
#include <optional>

#include "engine/input/Key.h"

namespace engine::platform {

// The engine key for an SDL key code; nullopt for keys the game does not use.
// Escape and the Android back key are both Key::Escape; both Enter keys are Key::Enter.
std::optional<Key> KeyFromSdl(SDL_Keycode code);

}  // namespace engine::platform
