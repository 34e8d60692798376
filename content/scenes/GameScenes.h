#pragma once
// The scenes of the build, as an editor would have laid them out: the boot
// scene with every manager that lives for the run, and the content scenes
// "Loading", "Lobby", "Game" and "Empty".

namespace Content {

// Registers the five scenes in the engine's build list (index 0 is the boot scene).
void RegisterGameScenes();

}  // namespace Content
