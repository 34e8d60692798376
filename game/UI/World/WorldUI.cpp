/*
 * Routes world-icon messages from the bus to the pool that serves their slot type, and passes each
 * frame on to all pools. The screen keeps no slots itself: the handlers look up a pool with PoolOf
 * and leave adding, updating and removing to it. Two lifetimes run side by side: bus subscriptions
 * last from OnOpenStart to OnCloseStart, guarded by _subscribed, while frame updates last from
 * OnEnable to OnDisable. A message that finds no pool, or lacks the data it needs, has no effect.
 */
#include "game/UI/World/WorldUI.h"

#include "engine/ui/Canvas.h"
#include "game/Message/MessageManager.h"
#include "game/Message/UIMessage.h"
#include "game/Message/WorldUI_BaseData.h"
#include "game/System/GamePlayManager.h"
#include "game/UI/World/WorldUI_SlotPool.h"

void WorldUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("_canvas", _canvas);
    v.Field("worldPosUiPoolRootObj", worldPosUiPoolRootObj);
    v.Field("worldPosUiPools", worldPosUiPools);
}

void WorldUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    UIBase::OnOpenStart(std::move(data));
    // The pools are initialised before the subscriptions start, so no message from this opening
    // reaches a pool ahead of its Init. This runs again at every opening.
    _Init();
    _AddEvent();
}

void WorldUI::OnCloseStart() {
    UIBase::OnCloseStart();
    _RemoveEvent();
}

void WorldUI::_Init() {
    for (const auto& ref : worldPosUiPools) {
        if (WorldUI_SlotPool* pool = ref.Get()) pool->Init();
    }
}

// The first match wins, so the order of worldPosUiPools decides when two pools have a template of
// the same type. Empty references are skipped.
WorldUI_SlotPool* WorldUI::PoolOf(WorldUISlotType slotType) const {
    for (const auto& ref : worldPosUiPools) {
        WorldUI_SlotPool* pool = ref.Get();
        if (pool != nullptr && pool->IsValidSlotType(slotType)) return pool;
    }
    return nullptr;
}

// A type without a pool counts as not active, which gives the same answer as a pool that does not
// list the target.
bool WorldUI::CheckActiveSlot(WorldUISlotType slotType, const WorldUI_TargetData& targetData) const {
    WorldUI_SlotPool* pool = PoolOf(slotType);
    return pool != nullptr && pool->CheckActiveTargetSlot(slotType, targetData.target.Get());
}

void WorldUI::UpdateFrame(float deltaTime) {
    for (const auto& ref : worldPosUiPools) {
        if (WorldUI_SlotPool* pool = ref.Get()) pool->UpdateFrame(deltaTime);
    }
}

void WorldUI::_StartShow() {
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(true);
}

// The canvas stays on through the closing and is switched off only here. The bus subscriptions
// have their own end in OnCloseStart.
void WorldUI::_HideFinished() {
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(false);
}

// Without a manager nothing is registered, and the next attempt comes only with the next OnEnable.
void WorldUI::OnEnable() {
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->AddListener(this);
}

// The check covers a shutdown in which the manager is gone before this screen.
void WorldUI::OnDisable() {
    if (GamePlayManager::CheckInstance()) GamePlayManager::Instance()->RemoveListener(this);
}

void WorldUI::OnDestroy() {
    // Covers a screen destroyed without being closed: the bus was given this pointer and must not
    // call it afterwards. After a normal close it does nothing.
    _RemoveEvent();
    UIBase::OnDestroy();
}

void WorldUI::_AddEvent() {
    auto* bus = MessageManager::Instance();
    // Opening twice without a close in between must not register the handlers twice, or each
    // message would be handled twice. Without a bus the flag stays false, so a later opening can
    // still subscribe.
    if (bus == nullptr || _subscribed) return;
    _subscribed = true;
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateWorldIconSlot, this, &WorldUI::_OnUpdateWorldIconSlot);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateWorldIconSlotAll, this, &WorldUI::_OnUpdateWorldIconSlotAll);
    bus->AddMessageEvent(eMESSAGE_CODE::RemoveWorldIconTargetSlot, this,
                         &WorldUI::_OnRemoveWorldIconTargetSlot);
    bus->AddMessageEvent(eMESSAGE_CODE::AddWorldIconSlot, this, &WorldUI::_OnAddWorldIconSlot);
    bus->AddMessageEvent(eMESSAGE_CODE::RemoveWorldIconSlot, this, &WorldUI::_OnRemoveWorldIconSlot);
    bus->AddMessageEvent(eMESSAGE_CODE::RemoveWorldIconSlotAll, this, &WorldUI::_OnRemoveWorldIconSlotAll);
    bus->AddMessageEvent(eMESSAGE_CODE::ReleaseFollowTarget, this, &WorldUI::_OnReleaseFollowTarget);
}

// Keep this list matched with _AddEvent, entry by entry; a handler added only there would go on
// receiving messages after the screen closes.
void WorldUI::_RemoveEvent() {
    auto* bus = MessageManager::Instance();
    if (bus == nullptr || !_subscribed) return;
    _subscribed = false;
    bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateWorldIconSlot, this, &WorldUI::_OnUpdateWorldIconSlot);
    bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateWorldIconSlotAll, this, &WorldUI::_OnUpdateWorldIconSlotAll);
    bus->RemoveMessageEvent(eMESSAGE_CODE::RemoveWorldIconTargetSlot, this,
                            &WorldUI::_OnRemoveWorldIconTargetSlot);
    bus->RemoveMessageEvent(eMESSAGE_CODE::AddWorldIconSlot, this, &WorldUI::_OnAddWorldIconSlot);
    bus->RemoveMessageEvent(eMESSAGE_CODE::RemoveWorldIconSlot, this, &WorldUI::_OnRemoveWorldIconSlot);
    bus->RemoveMessageEvent(eMESSAGE_CODE::RemoveWorldIconSlotAll, this, &WorldUI::_OnRemoveWorldIconSlotAll);
    bus->RemoveMessageEvent(eMESSAGE_CODE::ReleaseFollowTarget, this, &WorldUI::_OnReleaseFollowTarget);
}

void WorldUI::_OnUpdateWorldIconSlot(const IMessage& message) {
    // The cast is unchecked here and in the other handlers. It relies on each message code being
    // posted with its own message type.
    const auto& m = static_cast<const ::UpdateWorldIconSlot&>(message);
    if (!m.targetData) return;
    WorldUI_SlotPool* pool = PoolOf(m.slotType);
    if (pool == nullptr) return;
    // Example: an Only request for a target that already has a slot of the type updates it with
    // the request's parameters. The same request for a new target adds a slot, as does every other
    // update type, so a target can then hold several slots. The parameters are passed on only when
    // updating.
    if (m.updateType == WorldUIUpdateType::Only && CheckActiveSlot(m.slotType, *m.targetData)) {
        pool->UpdateTargetSlot(m.slotType, m.targetData->target.Get(), m.parameters);
        return;
    }
    pool->AddTargetSlot(m.slotType, *m.targetData);
}

void WorldUI::_OnUpdateWorldIconSlotAll(const IMessage& message) {
    const auto& m = static_cast<const ::UpdateWorldIconSlotAll&>(message);
    // This overload takes no target and so addresses all slots of the type.
    if (WorldUI_SlotPool* pool = PoolOf(m.slotType)) pool->UpdateTargetSlot(m.slotType);
}

void WorldUI::_OnRemoveWorldIconTargetSlot(const IMessage& message) {
    const auto& m = static_cast<const ::RemoveWorldIconTargetSlot&>(message);
    if (WorldUI_SlotPool* pool = PoolOf(m.slotType)) pool->RemoveTargetSlot(m.slotType, m.target.Get());
}

void WorldUI::_OnAddWorldIconSlot(const IMessage& message) {
    const auto& m = static_cast<const ::AddWorldIconSlot&>(message);
    if (!m.slotBaseData) return;
    if (WorldUI_SlotPool* pool = PoolOf(m.slotType)) pool->AddSlot(m.slotType, *m.slotBaseData);
}

void WorldUI::_OnRemoveWorldIconSlot(const IMessage& message) {
    const auto& m = static_cast<const ::RemoveWorldIconSlot&>(message);
    // The slot type serves only to choose the pool; the slot itself is named by reference. The
    // type must therefore lead to the pool that holds the slot.
    if (WorldUI_SlotPool* pool = PoolOf(m.slotType)) pool->RemoveSlot(m.baseSlot.Get());
}

void WorldUI::_OnRemoveWorldIconSlotAll(const IMessage& message) {
    const auto& m = static_cast<const ::RemoveWorldIconSlotAll&>(message);
    // Goes through all pools instead of using PoolOf, so slots of the type are also cleared from
    // pools later in the list.
    for (const auto& ref : worldPosUiPools) {
        if (WorldUI_SlotPool* pool = ref.Get()) pool->RemoveSlotAll(m.slotType);
    }
}

void WorldUI::_OnReleaseFollowTarget(const IMessage& message) {
    const auto& m = static_cast<const ::ReleaseFollowTarget&>(message);
    // The slots are not removed here, only released from their target; removal needs a message of
    // its own.
    if (WorldUI_SlotPool* pool = PoolOf(m.slotType)) pool->ReleaseFollowTarget(m.slotType, m.target.Get());
}
