/*
 * Walks the loaded scenes and hands each listed object to a callback until it returns false.
 */
#include "engine/core/Find.h"

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"

namespace engine::detail {

void ForEachSceneObject(bool includeInactive, const std::function<bool(GameObject*)>& fn) {
    Engine* e = Engine::Current();
    if (e == nullptr) return;
    std::vector<GameObject*> objects;
    for (Scene* scene : e->scenes().orderedScenes(false)) {
        objects.clear();
        for (GameObject* root : scene->rootGameObjects())
            if (!root->isDestroyed()) root->CollectTree(objects, includeInactive);
        // Objects are gathered before fn runs, so this second check skips those that an earlier
        // call destroyed.
        for (GameObject* go : objects)
            if (!go->isDestroyed() && !fn(go)) return;
    }
}

}  // namespace engine::detail
