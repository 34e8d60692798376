/*
 * Answers questions about a component through its owning object, giving nullptr or false when no
 * owner is set.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return !isDestroyed() && _enabled && _gameObject != nullptr && _gameObject->activeInHierarchy();
}

}  // namespace engine
