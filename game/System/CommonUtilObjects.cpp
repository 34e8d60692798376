// CommonUtil's helpers for scene objects and transforms.
#include "game/System/CommonUtil.h"

#include "engine/core/Transform.h"

namespace BasePlatform::Util {

engine::GameObject* CommonUtil::Instantiate(engine::GameObject* source, engine::Transform* parent) {
    engine::GameObject* clone = engine::Instantiate(source, parent, false);
    if (clone != nullptr) InitLocalTransform(clone->transform());
    return clone;
}

// Only local values are written, so the object's final world placement follows from its current
// parent; set the parent before calling this.
void CommonUtil::InitLocalTransform(engine::Transform* t) {
    t->SetLocalScale(engine::Vec3::one());
    t->SetLocalRotationZ(0.0f);
    t->SetLocalPosition(engine::Vec3::zero());
}

void CommonUtil::AttachTransform(engine::Transform* origin, engine::Transform* parent) {
    // The world placement kept here does not last, because the reset below overwrites it.
    origin->SetParent(parent, true);
    InitLocalTransform(origin);
}

void CommonUtil::AttachTransform(engine::Transform* origin, engine::Transform* parent, bool sameWithParent,
                                 bool worldPositionStays) {
    // In this case worldPositionStays has no influence on the result.
    if (sameWithParent) {
        AttachTransform(origin, parent);
        return;
    }
    origin->SetParent(parent, worldPositionStays);
}

void CommonUtil::SetObjectActive(engine::GameObject* obj, bool active) {
    // The alive test must come first, since activeSelf() is called through obj.
    if (!engine::IsAlive(obj) || obj->activeSelf() == active) return;
    obj->SetActive(active);
}

}  // namespace BasePlatform::Util
