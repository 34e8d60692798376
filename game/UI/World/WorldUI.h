#pragma once
// The world icon layer: one of the four base screens (opened at the start of each
// game scene and kept open). It serves the world-icon bus messages while open
// and, every frame, lets each of its pools move its icons after the camera and
// the followed objects. Requests for a slot type no pool serves are dropped.
//
//   UpdateWorldIconSlot       Only: update the target's slots of the type if it
//                             has one, else add; Multi: always add
//   UpdateWorldIconSlotAll    UpdateIcon() on every slot of the type
//   RemoveWorldIconTargetSlot remove the target's slots of the type
//   AddWorldIconSlot          add a slot without a target
//   RemoveWorldIconSlot       remove that slot
//   RemoveWorldIconSlotAll    remove every slot of the type, in every pool
//   ReleaseFollowTarget       the target's slots of the type stop following
#include <vector>

#include "engine/core/Ref.h"
#include "game/System/Listeners.h"
#include "game/UI/Common/UIBase.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine
class IMessage;
class UserActor;
class WorldUI_SlotPool;
class WorldUI_TargetData;

class WorldUI : public UIBase, public IUpdateListener {
  public:
    // ---- Editor fields ----
    engine::Ref<engine::Canvas> _canvas;                         // switched on when shown, off when hidden
    engine::Ref<engine::GameObject> worldPosUiPoolRootObj;       // parent of the pools; unused
    std::vector<engine::Ref<WorldUI_SlotPool>> worldPosUiPools;  // searched in order
    void Fields(engine::FieldVisitor& v) override;

    void Init() override {}
    void Remove() override {}
    // The base opening, Init() on every pool, then the subscriptions.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    // The base closing, then the subscriptions end.
    void OnCloseStart() override;

    // Whether the type's pool lists the request's target with a slot of the type.
    bool CheckActiveSlot(WorldUISlotType slotType, const WorldUI_TargetData& targetData) const;
    // Every frame (frame listener): UpdateFrame on every pool, in order.
    void UpdateFrame(float deltaTime) override;

    // The first pool that has a template of the type, or null.
    WorldUI_SlotPool* PoolOf(WorldUISlotType slotType) const;

  protected:
    void _StartShow() override;
    void _HideFinished() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void _Init();
    void _AddEvent();
    void _RemoveEvent();
    void _OnUpdateWorldIconSlot(const IMessage& message);
    void _OnUpdateWorldIconSlotAll(const IMessage& message);
    void _OnRemoveWorldIconTargetSlot(const IMessage& message);
    void _OnAddWorldIconSlot(const IMessage& message);
    void _OnRemoveWorldIconSlot(const IMessage& message);
    void _OnRemoveWorldIconSlotAll(const IMessage& message);
    void _OnReleaseFollowTarget(const IMessage& message);

    bool _subscribed = false;
    engine::Ref<UserActor> _hostActor;  // declared, never set or read
};
