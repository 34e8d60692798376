#pragma once
// Engine-internal: SDL events both drivers handle the same way.
#include <SDL.h>

namespace engine::platform {

// Quit requests set `quit`; audio device changes go to AudioDeviceEvents.
// True when the event was one of these.
bool HandleCommonEvent(const SDL_Event& event, bool& quit);

}  // namespace engine::platform
