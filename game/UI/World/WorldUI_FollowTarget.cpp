/*
 * Keeps an icon at the screen point of a world object that may move. SetBaseData stores the target
 * and offset, and UpdateFrame projects again, while _bPlay is set, once the camera or the target
 * has moved. _target can be dropped during the slot's life, but _initialTarget stays until the
 * next request, so a removal can still name the object.
 */
#include "game/UI/World/WorldUI_FollowTarget.h"

#include "engine/log/Log.h"
#include "game/Defs/DefsValue.h"
#include "game/Message/MessageSender.h"
#include "game/Message/WorldUI_BaseData.h"
#include "game/UI/World/WorldIconCamera.h"

void WorldUI_FollowTarget::Fields(engine::FieldVisitor& v) {
    WorldUI_Base::Fields(v);
    v.Field("_positionWorldOffsetY", _positionWorldOffsetY);
}

void WorldUI_FollowTarget::SetBaseData(const WorldUI_BaseData& slotBaseData) {
    const auto* targetData = dynamic_cast<const WorldUI_TargetData*>(&slotBaseData);
    if (targetData == nullptr) {
        engine::Log::Errorf("World icon {}: a follower needs a target request", gameObject()->name);
        return;
    }
    if (targetData->target.Get() != nullptr) _target = targetData->target;
    _initialTarget = _target;
    _targetOffset = targetData->offset;
    WorldUI_Base::SetBaseData(slotBaseData);
    if (engine::Transform* target = _target.Get()) SetTargetPosition(target->position());
    // The base call above already ran InitTransform, but with the position stored before this
    // request; this second call uses the new target's position.
    InitTransform();
}

void WorldUI_FollowTarget::SetTargetPosition(engine::Vec3 vPosition) {
    _targetPosition = vPosition;
    _bPlay = true;
}

void WorldUI_FollowTarget::InitTransform() {
    _UpdatePosition();
}

void WorldUI_FollowTarget::_UpdatePosition() {
    engine::Vec3 followed = _targetPosition + _targetOffset + engine::Vec3{0.0f, _positionWorldOffsetY, 0.0f};
    engine::Vec3 screen;
    if (!WorldIconCamera::WorldToScreen(followed, screen)) return;
    transform()->SetPosition(screen);
}

bool WorldUI_FollowTarget::_CheckTargetPosition() const {
    engine::Transform* target = _target.Get();
    if (target == nullptr) return false;
    // Measured from the last stored position, not from the last frame, so slow movement adds up:
    // with a still camera and 0.4 of the limit per frame, the third frame (1.2) projects again.
    return engine::Vec3::Distance(_targetPosition, target->position()) > DefsValue::leastPositionDelta;
}

void WorldUI_FollowTarget::UpdateFrame(bool updatedCameraPosition, float deltaTime) {
    (void)deltaTime;
    engine::Transform* target = _target.Get();
    // A slot that has lost its target stays where it was last placed.
    if (!_bPlay || !gameObject()->activeInHierarchy() || target == nullptr) return;
    if (!updatedCameraPosition && !_CheckTargetPosition()) return;
    SetTargetPosition(target->position());
    _UpdatePosition();
}

void WorldUI_FollowTarget::ResetData() {
    WorldUI_Base::ResetData();
    _target.Reset();
}

void WorldUI_FollowTarget::ReleaseTarget() {
    _bPlay = false;
}

void WorldUI_FollowTarget::_RemoveSlot() {
    if (auto* sender = MessageSender::Instance())
        sender->RemoveWorldIconTargetSlot(slotType, _initialTarget.Get());
}
