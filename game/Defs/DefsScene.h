#pragma once
// The content scenes of the build and their engine names.
#include <string>

// The content scenes; MAX is the count, not a scene.
enum class SceneType { Loading = 0, Game = 1, Empty = 2, Lobby = 3, MAX = 4 };

namespace Tavo::Scene {

class DefsScene {
  public:
    DefsScene() = delete;
    // "Loading", "Game", "Empty", "Lobby"; any other value gives "".
    static std::string GetSceneName(SceneType type);
};

}  // namespace Tavo::Scene
