#pragma once
// TEMPORARY: the sound calls of the game flow; the sound library replaces it.
#include "game/System/Singleton.h"

class SoundManager : public BasePlatform::Pattern::SingletonMB<SoundManager> {
public:
    void PlayBGM() {}
};
