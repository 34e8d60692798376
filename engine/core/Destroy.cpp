/*
 * Both calls go to the current Engine's World and do nothing when no Engine is alive.
 */
#include "engine/core/Destroy.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace engine {

void Destroy(Object* object) {
    if (Engine* e = Engine::Current()) e->world().MarkDestroyed(object);
}

void DestroyImmediate(Object* object) {
    if (Engine* e = Engine::Current()) e->world().DestroyImmediate(object);
}

}  // namespace engine
