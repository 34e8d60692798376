#pragma once
// A world icon that stays over a world transform: it projects the followed point
// (target position + request offset + _positionWorldOffsetY up) to the screen,
// and re-projects when the camera moved or the target moved more than
// DefsValue::leastPositionDelta since the last projection. With no game camera
// the projection is skipped for that frame.
#include "engine/math/Vec3.h"
#include "game/UI/World/WorldUI_Base.h"

class WorldUI_FollowTarget : public WorldUI_Base {
  public:
    // ---- Editor field ----
    float _positionWorldOffsetY = 0.0f;  // extra height above the target, world units
    void Fields(engine::FieldVisitor& v) override;

    // The object followed now, or null.
    engine::Transform* Target() const { return _target.Get(); }
    // The target given by the last request (removal goes by it).
    engine::Transform* InitialTarget() const { return _initialTarget.Get(); }

    // Needs a WorldUI_TargetData (others are logged and ignored): follows its target
    // (or keeps the previous one when it has none) and places itself over it.
    void SetBaseData(const WorldUI_BaseData& slotBaseData) override;
    void ResetData() override;
    void UpdateFrame(bool updatedCameraPosition, float deltaTime) override;
    void InitTransform() override;
    // Stops following; the slot stays where it is and keeps its target.
    void ReleaseTarget() override;

    // Stores the followed point and starts following.
    virtual void SetTargetPosition(engine::Vec3 vPosition);

  protected:
    // Places the slot at the screen point of the followed point; nothing without a camera.
    virtual void _UpdatePosition();
    // Posts RemoveWorldIconTargetSlot for the initial target: removes every slot of
    // this type on that object, this one included.
    void _RemoveSlot() override;
    // The target moved more than the least position delta since the last projection.
    bool _CheckTargetPosition() const;

    engine::Ref<engine::Transform> _target;
    engine::Vec3 _targetPosition;
    engine::Vec3 _targetOffset;
    engine::Ref<engine::Transform> _initialTarget;
};
