/*
 * Maps a SceneType to its scene name; MAX and numbers outside the enumeration fall to the default
 * and give an empty text.
 */
#include "game/Defs/DefsScene.h"

namespace Tavo::Scene {

std::string DefsScene::GetSceneName(SceneType type) {
    switch (type) {
        case SceneType::Loading:
            return "Loading";
        case SceneType::Game:
            return "Game";
        case SceneType::Empty:
            return "Empty";
        case SceneType::Lobby:
            return "Lobby";
        default:
            return "";
    }
}

}  // namespace Tavo::Scene
