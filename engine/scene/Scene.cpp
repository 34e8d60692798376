/*
 * Creates objects in a scene by handing the request to the current engine's World; without an
 * engine or a loaded scene it logs an error and returns null.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

GameObject* Scene::CreateGameObject(std::string name) {
    Engine* e = Engine::Current();
    // A scene that is unloading still passes, because _loaded stays true until the frame end.
    if (e == nullptr || !_loaded) {
        Log::Errorf("Scene::CreateGameObject: scene {} is not loaded", _name);
        return nullptr;
    }
    return e->world().NewGameObject(std::move(name), nullptr, false, World::Kind::Scene, this);
}

GameObject* Scene::CreateUIGameObject(std::string name) {
    Engine* e = Engine::Current();
    if (e == nullptr || !_loaded) {
        Log::Errorf("Scene::CreateUIGameObject: scene {} is not loaded", _name);
        return nullptr;
    }
    // The third argument, true here and false in CreateGameObject, is what asks for a
    // RectTransform.
    return e->world().NewGameObject(std::move(name), nullptr, true, World::Kind::Scene, this);
}

}  // namespace engine
