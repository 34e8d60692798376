#pragma once
// The game's sounds as content: one sound event template per sound the game
// plays, registered in the asset catalog under its address, with layers that
// load the clips the synthesiser made at build time (catalog addresses
// "Assets/01BuiltInAssets/Sound/Clips/<name>.ogg", see content/CMakeLists.txt). Screens, buttons
// and effects point their sound fields at these templates; every event plays through the "SFX" group, the
// music through "BGM".
#include <array>
#include <string>
#include <string_view>

namespace Content::Sound {

inline constexpr std::string_view kTouch = "Assets/01BuiltInAssets/Sound/Prefabs/Touch.prefab";
inline constexpr std::string_view kButtonDown = "Assets/01BuiltInAssets/Sound/Prefabs/ButtonDown.prefab";
inline constexpr std::string_view kButtonClick = "Assets/01BuiltInAssets/Sound/Prefabs/ButtonClick.prefab";
inline constexpr std::string_view kCardDraw = "Assets/01BuiltInAssets/Sound/Prefabs/CardDraw.prefab";
inline constexpr std::string_view kCardFlip = "Assets/01BuiltInAssets/Sound/Prefabs/CardFlip.prefab";
inline constexpr std::string_view kFishGain = "Assets/01BuiltInAssets/Sound/Prefabs/FishGain.prefab";
inline constexpr std::string_view kGauge = "Assets/01BuiltInAssets/Sound/Prefabs/Gauge.prefab";
inline constexpr std::string_view kCatSummon = "Assets/01BuiltInAssets/Sound/Prefabs/CatSummon.prefab";
inline constexpr std::string_view kWin = "Assets/01BuiltInAssets/Sound/Prefabs/Win.prefab";
inline constexpr std::string_view kScreenOpen = "Assets/01BuiltInAssets/Sound/Prefabs/ScreenOpen.prefab";
// The music, at the address the music controller plays.
inline constexpr std::string_view kBGM = "Assets/01BuiltInAssets/Sound/Prefabs/BGM.prefab";
// The voice template the sound manager's pool clones.
inline constexpr std::string_view kAudioSample = "Assets/01BuiltInAssets/Sound/Prefabs/AudioSample.prefab";

// Every sound event template, music included.
inline constexpr std::array<std::string_view, 11> kEvents{kTouch,    kButtonDown, kButtonClick, kCardDraw,
                                                          kCardFlip, kFishGain,   kGauge,       kCatSummon,
                                                          kWin,      kScreenOpen, kBGM};

// The address of a synthesised clip: "Assets/01BuiltInAssets/Sound/Clips/<name>.ogg".
std::string ClipAddress(std::string_view name);

// Registers the templates (again harmlessly; they are built on first load, which needs
// the catalog open and the clip loader, engine::AudioSystem::RegisterClipLoader).
void RegisterSoundContent();

}  // namespace Content::Sound
