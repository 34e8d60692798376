/*
 * Handles SDL events that need no window: quit requests set a flag, audio device changes are
 * dispatched, and the result tells the caller whether the event was taken.
 */
#include "engine/platform/SdlEvents.h"

#include "engine/app/AudioDeviceEvents.h"

namespace engine::platform {

bool HandleCommonEvent(const SDL_Event& event, bool& quit) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Never reset to false here, so later events can't cancel a quit.
            quit = true;
            return true;
        case SDL_AUDIODEVICEADDED:
        case SDL_AUDIODEVICEREMOVED:
            AudioDeviceEvents::Dispatch(AudioDeviceChange{event.type == SDL_AUDIODEVICEADDED,
                                                          event.adevice.iscapture != 0, event.adevice.which,
                                                          event.adevice.timestamp});
            return true;
        default:
            return false;
    }
}

}  // namespace engine::platform
