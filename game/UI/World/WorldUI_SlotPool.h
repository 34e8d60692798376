#pragma once
// One pool of world icons under the icon layer: the templates of some slot types,
// the clones made from them (in use or parked, never destroyed while the pool
// lives), and a map from followed world objects to their slots. Sibling order
// under container is drawing order: a slot of lower priority than the highest
// added so far goes beneath the others, else on top. Main thread only.
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/Defs/GameEnums.h"
#include "game/UI/World/WorldUI_Base.h"

namespace engine {
class CanvasGroup;
}
class WorldUI_BaseData;
class WorldUI_TargetData;

class WorldUI_SlotPool : public engine::Behaviour {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::RectTransform> container;        // parent of every clone
    std::vector<engine::Ref<WorldUI_Base>> originSlots;  // templates; a type is served by its first
    engine::Ref<engine::CanvasGroup> canvaseGroup;       // unused by the system
    void Fields(engine::FieldVisitor& v) override;

    // Deactivates every template.
    virtual void Init();
    // Parks every slot in use, then destroys every parked slot.
    virtual void Clear();
    // Moves the slots in use after the camera and their targets (see the layer).
    virtual void UpdateFrame(float deltaTime);

    // Whether a template of the type exists.
    bool IsValidSlotType(WorldUISlotType slotType) const;
    // A slot of the type with the request, or null without a template.
    WorldUI_Base* AddSlot(WorldUISlotType slotType, const WorldUI_BaseData& slotBaseData);
    // As AddSlot, listed under the request's target; null also when the request has no live target.
    WorldUI_Base* AddTargetSlot(WorldUISlotType slotType, const WorldUI_TargetData& targetData);
    // Removes (hide, then deactivate) and parks the slot; false when it is not in use.
    bool RemoveSlot(WorldUI_Base* baseSlot);
    // Removes every slot of the type (All: every slot, priority order reset) at once; false when none.
    bool RemoveSlotAll(WorldUISlotType slotType);
    // Removes every slot of the type listed for the target; false when none.
    bool RemoveTargetSlot(WorldUISlotType slotType, engine::Transform* targetTransform);
    // UpdateIcon(parameters) on the target's slots of the type (only while the pool is active).
    void UpdateTargetSlot(WorldUISlotType slotType, engine::Transform* targetTransform,
                          const WorldUI_Base::Parameters& parameters);
    // UpdateIcon() on every slot of the type in use (only while the pool is active).
    void UpdateTargetSlot(WorldUISlotType slotType);
    // ReleaseTarget() on the target's slots of the type.
    void ReleaseFollowTarget(WorldUISlotType slotType, engine::Transform* targetTransform);
    // Whether the target is listed with a slot of the type.
    bool CheckActiveTargetSlot(WorldUISlotType slotType, engine::Transform* targetTransform) const;

    // ---- Inspection (tests, tools) ----
    std::vector<WorldUI_Base*> ActiveSlots() const;
    int ParkedCount() const { return static_cast<int>(_listDeactiveSlot.size()); }
    std::vector<WorldUI_Base*> TargetSlots(engine::Transform* targetTransform) const;
    int LastHighestPriority() const { return _lastHighestPriority; }
    bool CameraPositionUpdated() const { return _cameraPositionUpdated; }

  protected:
    void OnDestroy() override;

  private:
    using SlotRef = engine::Ref<WorldUI_Base>;
    using TargetKey = engine::Ref<engine::Transform>;

    WorldUI_Base* _FindOriginSlot(WorldUISlotType slotType) const;
    WorldUI_Base* _GetMainSlot(WorldUISlotType slotType);
    WorldUI_Base* _CreateMainSlot(WorldUISlotType slotType);
    void _PlaceByPriority(WorldUI_Base* slot);
    void _Park(WorldUI_Base* slot);
    void _DeactiveSlotAll();
    void _ClearDeactiveSlotAll();
    void _AddTargetSlot(engine::Transform* target, WorldUI_Base* slot);
    void _RemoveTargetSlot(engine::Transform* target, WorldUISlotType slotType);
    void _RemoveTargetSlotAll(WorldUISlotType slotType);
    std::vector<WorldUI_Base*> _FindTargetSlot(WorldUISlotType slotType, engine::Transform* target) const;

    std::vector<SlotRef> _listActiveSlot;
    std::vector<SlotRef> _listDeactiveSlot;
    std::map<TargetKey, std::vector<SlotRef>> _targetSlots;
    bool _cameraPositionUpdated = false;
    engine::Vec3 _preCameraPosition;
    bool _hasPreCameraPosition = false;  // false: the reference is at minus infinity
    bool _isVisible = true;
    int _lastHighestPriority = -1;
};
