#pragma once
// TEMPORARY: the sound event component, as far as the pooled objects need it (a
// type to hold and hand to SoundManager); the sound library replaces this file.
#include "engine/core/Behaviour.h"

namespace Tavo::Sound {

class AudioEvent : public engine::Behaviour {};

}  // namespace Tavo::Sound
