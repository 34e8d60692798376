#pragma once
// Where the sound library finds its content by address: sound event templates
// (objects built by code) and audio clips (WAV files made by our synthesiser at
// build time). Content registers them once at start-up; lookups build a
// template on first use and give the same template for the same address while
// the Engine lives. A missing address gives null and an error line.
// NOTE: a small stand-in for the asset catalog's templates and clip loads.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace Tavo::Sound {

class AudioEvent;

namespace SoundAssets {

// Registers (or replaces) the builder of the object template at address. Main thread.
void RegisterTemplate(std::string address, std::function<engine::GameObject*()> build);
// The template at address, built on first use; null and an error line when none is registered.
engine::GameObject* LoadTemplate(std::string_view address);
// The AudioEvent of the template at address; null (with an error line) when there is none.
AudioEvent* LoadEvent(std::string_view address);
// Every template address registered so far, in registration order.
std::vector<std::string> TemplateAddresses();

// Maps a clip address to a WAV file; a relative path is taken inside ClipFolder() when loaded. Main thread.
void RegisterClip(std::string address, std::string filePath);
// The clip at address, decoded once and shared; null and an error line when missing or unreadable.
std::shared_ptr<const engine::AudioClip> LoadClip(std::string_view address);

// The folder of the WAV files the build made: content/Sound beside the running
// executable, unless set. Set it to an empty text to go back to that default.
void SetClipFolder(std::string folder);
std::string ClipFolder();

}  // namespace SoundAssets
}  // namespace Tavo::Sound
