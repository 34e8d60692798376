/*
 * Hands out icon clones and takes them back for reuse. The add calls take a slot from
 * _listDeactiveSlot, or clone the type's template, and enter it in _listActiveSlot; the remove
 * calls end in _Park, which moves it back. _targetSlots is a second index by followed object,
 * filled through AddTargetSlot alone, and the calls that take a target look there instead of in
 * the active list. UpdateFrame measures the camera's movement once and passes the result to the
 * active slots.
 */
#include "game/UI/World/WorldUI_SlotPool.h"

#include <algorithm>

#include "engine/core/Destroy.h"
#include "game/Defs/DefsValue.h"
#include "game/Message/WorldUI_BaseData.h"
#include "game/System/CommonUtil.h"
#include "game/UI/World/WorldIconCamera.h"

using BasePlatform::Util::CommonUtil;

namespace {
// Compares through Get(), so passing null removes the entries whose object no longer exists.
template <class List, class T>
void Erase(List& list, const T* item) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [item](const auto& ref) { return ref.Get() == item; }),
        list.end());
}
}  // namespace

void WorldUI_SlotPool::Fields(engine::FieldVisitor& v) {
    v.Field("container", container);
    v.Field("originSlots", originSlots);
    v.Field("canvaseGroup", canvaseGroup);
}

void WorldUI_SlotPool::Init() {
    for (const auto& ref : originSlots) {
        if (WorldUI_Base* origin = ref.Get()) CommonUtil::SetObjectActive(origin->gameObject(), false);
    }
}

bool WorldUI_SlotPool::IsValidSlotType(WorldUISlotType slotType) const {
    return _FindOriginSlot(slotType) != nullptr;
}

WorldUI_Base* WorldUI_SlotPool::_FindOriginSlot(WorldUISlotType slotType) const {
    for (const auto& ref : originSlots) {
        WorldUI_Base* origin = ref.Get();
        if (origin != nullptr && origin->slotType == slotType) return origin;
    }
    return nullptr;
}

// Parked slots are searched from the front and _Park appends, so the one parked first is reused
// first. It leaves the parked list before it is returned; otherwise a second request could be
// given the same slot.
WorldUI_Base* WorldUI_SlotPool::_GetMainSlot(WorldUISlotType slotType) {
    for (auto it = _listDeactiveSlot.begin(); it != _listDeactiveSlot.end(); ++it) {
        WorldUI_Base* slot = it->Get();
        if (slot != nullptr && slot->slotType == slotType) {
            _listDeactiveSlot.erase(it);
            return slot;
        }
    }
    return _CreateMainSlot(slotType);
}

WorldUI_Base* WorldUI_SlotPool::_CreateMainSlot(WorldUISlotType slotType) {
    WorldUI_Base* origin = _FindOriginSlot(slotType);
    if (origin == nullptr) return nullptr;
    engine::Transform* parent = container.Get() != nullptr ? container.Get() : transform();
    return CommonUtil::Instantiate(origin, parent);
}

void WorldUI_SlotPool::_PlaceByPriority(WorldUI_Base* slot) {
    // The mark starts at -1, so priorities 0, 5, 3, 5 added in turn go on top, on top, beneath
    // both, and on top again, as an equal priority is high enough. Removing the highest slot does
    // not lower the mark; only RemoveSlotAll with All sets it back to -1.
    if (slot->slotPriority < _lastHighestPriority) {
        slot->transform()->SetAsFirstSibling();
    } else {
        _lastHighestPriority = slot->slotPriority;
        slot->transform()->SetAsLastSibling();
    }
}

WorldUI_Base* WorldUI_SlotPool::AddSlot(WorldUISlotType slotType, const WorldUI_BaseData& slotBaseData) {
    if (!IsValidSlotType(slotType)) return nullptr;
    WorldUI_Base* slot = _GetMainSlot(slotType);
    if (slot == nullptr) return nullptr;
    // The object is made active before SetBaseData, which starts the show animation. The slot is
    // not entered in _targetSlots, so RemoveTargetSlot and the other calls by target do not find
    // it.
    CommonUtil::SetObjectActive(slot->gameObject(), true);
    slot->SetBaseData(slotBaseData);
    _listActiveSlot.emplace_back(slot);
    _PlaceByPriority(slot);
    return slot;
}

WorldUI_Base* WorldUI_SlotPool::AddTargetSlot(WorldUISlotType slotType,
                                              const WorldUI_TargetData& targetData) {
    if (!IsValidSlotType(slotType) || !targetData.CheckVaildateData()) return nullptr;
    WorldUI_Base* slot = _GetMainSlot(slotType);
    if (slot == nullptr) return nullptr;
    // The key is the request's target, which a follower also stores as _initialTarget, so a
    // removal naming that object finds this entry.
    _AddTargetSlot(targetData.target.Get(), slot);
    CommonUtil::SetObjectActive(slot->gameObject(), true);
    slot->SetBaseData(targetData);
    _listActiveSlot.emplace_back(slot);
    _PlaceByPriority(slot);
    return slot;
}

// The slot can be reused at once, even while its hide animation is still playing.
void WorldUI_SlotPool::_Park(WorldUI_Base* slot) {
    Erase(_listActiveSlot, slot);
    _listDeactiveSlot.emplace_back(slot);
}

bool WorldUI_SlotPool::RemoveSlot(WorldUI_Base* baseSlot) {
    if (baseSlot == nullptr) return false;
    auto found = std::find_if(_listActiveSlot.begin(), _listActiveSlot.end(),
                              [baseSlot](const SlotRef& ref) { return ref.Get() == baseSlot; });
    // A slot that is not in use must stop here: parking it again would list it twice, and two
    // requests could then share it.
    if (found == _listActiveSlot.end()) return false;
    baseSlot->Remove();
    _Park(baseSlot);
    return true;
}

bool WorldUI_SlotPool::RemoveSlotAll(WorldUISlotType slotType) {
    if (slotType == WorldUISlotType::All) {
        _targetSlots.clear();
        _lastHighestPriority = -1;
        // _Park edits _listActiveSlot, so the loop walks a copy. It goes backwards, which parks
        // the newest slot first.
        std::vector<SlotRef> active = _listActiveSlot;
        for (auto it = active.rbegin(); it != active.rend(); ++it) {
            WorldUI_Base* slot = it->Get();
            if (slot == nullptr) continue;
            slot->Remove();
            // Remove may have done no more than start a hide animation; this takes the slot off
            // the screen at once.
            CommonUtil::SetObjectActive(slot->gameObject(), false);
            _Park(slot);
        }
        // Entries whose slot no longer exists were skipped above and are dropped here. With All
        // the result is true even when nothing was in use.
        Erase(_listActiveSlot, static_cast<WorldUI_Base*>(nullptr));
        return true;
    }
    // Collected first because _Park changes the list being searched. Unlike with All, the priority
    // mark stays as it is.
    std::vector<WorldUI_Base*> slots;
    for (const SlotRef& ref : _listActiveSlot) {
        WorldUI_Base* slot = ref.Get();
        if (slot != nullptr && slot->slotType == slotType) slots.push_back(slot);
    }
    if (slots.empty()) return false;
    _RemoveTargetSlotAll(slotType);
    for (WorldUI_Base* slot : slots) {
        slot->Remove();
        CommonUtil::SetObjectActive(slot->gameObject(), false);
        _Park(slot);
    }
    return true;
}

bool WorldUI_SlotPool::RemoveTargetSlot(WorldUISlotType slotType, engine::Transform* targetTransform) {
    // The result is a copy, so the slots are still at hand after _RemoveTargetSlot has taken them
    // off the target's list.
    std::vector<WorldUI_Base*> slots = _FindTargetSlot(slotType, targetTransform);
    if (slots.empty()) return false;
    _RemoveTargetSlot(targetTransform, slotType);
    for (WorldUI_Base* slot : slots) {
        slot->Remove();
        _Park(slot);
    }
    return true;
}

void WorldUI_SlotPool::UpdateTargetSlot(WorldUISlotType slotType, engine::Transform* targetTransform,
                                        const WorldUI_Base::Parameters& parameters) {
    if (!gameObject()->activeInHierarchy()) return;
    for (WorldUI_Base* slot : _FindTargetSlot(slotType, targetTransform)) slot->UpdateIcon(parameters);
}

void WorldUI_SlotPool::UpdateTargetSlot(WorldUISlotType slotType) {
    if (!gameObject()->activeInHierarchy()) return;
    for (WorldUI_Base* slot : ActiveSlots()) {
        if (slot->slotType == slotType) slot->UpdateIcon();
    }
}

void WorldUI_SlotPool::ReleaseFollowTarget(WorldUISlotType slotType, engine::Transform* targetTransform) {
    for (WorldUI_Base* slot : _FindTargetSlot(slotType, targetTransform)) slot->ReleaseTarget();
}

bool WorldUI_SlotPool::CheckActiveTargetSlot(WorldUISlotType slotType,
                                             engine::Transform* targetTransform) const {
    return !_FindTargetSlot(slotType, targetTransform).empty();
}

void WorldUI_SlotPool::UpdateFrame(float deltaTime) {
    if (!_isVisible || _listActiveSlot.empty()) return;
    engine::Vec3 camera;
    // Without a game camera there is nothing to project against: skip the frame.
    if (!WorldIconCamera::Position(camera)) return;
    // The first frame with a camera counts as moved, because there is no earlier position to
    // compare with.
    _cameraPositionUpdated = !_hasPreCameraPosition || engine::Vec3::Distance(_preCameraPosition, camera) >
                                                           DefsValue::leastPositionDelta;
    for (WorldUI_Base* slot : ActiveSlots()) slot->UpdateFrame(_cameraPositionUpdated, deltaTime);
    // The reference changes only when the camera counted as moved, so slow drift adds up: at 0.6
    // of the limit per frame, the second frame (1.2) passes it and the next one is measured from
    // there.
    if (_cameraPositionUpdated) {
        _preCameraPosition = camera;
        _hasPreCameraPosition = true;
    }
}

// Deactivates without calling Remove, so no hide animation runs and no request data is reset;
// Clear destroys the slots right afterwards.
void WorldUI_SlotPool::_DeactiveSlotAll() {
    _targetSlots.clear();
    while (!_listActiveSlot.empty()) {
        SlotRef ref = _listActiveSlot.front();
        _listActiveSlot.erase(_listActiveSlot.begin());
        _listDeactiveSlot.push_back(ref);
        if (WorldUI_Base* slot = ref.Get()) CommonUtil::SetObjectActive(slot->gameObject(), false);
    }
}

void WorldUI_SlotPool::_ClearDeactiveSlotAll() {
    std::vector<SlotRef> parked;
    // Swapped out first, so the member list is already empty while the slots are being destroyed.
    parked.swap(_listDeactiveSlot);
    for (const SlotRef& ref : parked) {
        if (WorldUI_Base* slot = ref.Get()) engine::DestroyImmediate(slot->gameObject());
    }
}

void WorldUI_SlotPool::Clear() {
    // Must come first: the next step destroys parked slots only, so one still in use would be left
    // over.
    _DeactiveSlotAll();
    _ClearDeactiveSlotAll();
}

void WorldUI_SlotPool::OnDestroy() {
    // The slots go with the pool's object; only the bookkeeping is dropped here.
    _targetSlots.clear();
    _listActiveSlot.clear();
    _listDeactiveSlot.clear();
}

void WorldUI_SlotPool::_AddTargetSlot(engine::Transform* target, WorldUI_Base* slot) {
    std::vector<SlotRef>& list = _targetSlots[TargetKey(target)];
    bool listed =
        std::any_of(list.begin(), list.end(), [slot](const SlotRef& ref) { return ref.Get() == slot; });
    // A second entry would make an update reach the slot twice and a removal park it twice.
    if (!listed) list.emplace_back(slot);
}

void WorldUI_SlotPool::_RemoveTargetSlot(engine::Transform* target, WorldUISlotType slotType) {
    auto found = _targetSlots.find(TargetKey(target));
    if (found == _targetSlots.end()) return;
    std::vector<SlotRef>& list = found->second;
    // Entries whose slot is gone are swept out together with those of the type. An emptied list
    // keeps its key, and a lookup then returns no slots.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [slotType](const SlotRef& ref) {
                                  WorldUI_Base* slot = ref.Get();
                                  return slot == nullptr || slot->slotType == slotType;
                              }),
               list.end());
}

void WorldUI_SlotPool::_RemoveTargetSlotAll(WorldUISlotType slotType) {
    for (auto& [key, list] : _targetSlots) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [slotType](const SlotRef& ref) {
                                      WorldUI_Base* slot = ref.Get();
                                      return slot == nullptr || slot->slotType == slotType;
                                  }),
                   list.end());
    }
}

std::vector<WorldUI_Base*> WorldUI_SlotPool::_FindTargetSlot(WorldUISlotType slotType,
                                                             engine::Transform* target) const {
    std::vector<WorldUI_Base*> out;
    if (target == nullptr) return out;
    auto found = _targetSlots.find(TargetKey(target));
    if (found == _targetSlots.end()) return out;
    for (const SlotRef& ref : found->second) {
        WorldUI_Base* slot = ref.Get();
        if (slot != nullptr && slot->slotType == slotType) out.push_back(slot);
    }
    return out;
}

std::vector<WorldUI_Base*> WorldUI_SlotPool::ActiveSlots() const {
    std::vector<WorldUI_Base*> out;
    out.reserve(_listActiveSlot.size());
    for (const SlotRef& ref : _listActiveSlot) {
        if (WorldUI_Base* slot = ref.Get()) out.push_back(slot);
    }
    return out;
}

// Unlike _FindTargetSlot, this returns the object's slots of every type.
std::vector<WorldUI_Base*> WorldUI_SlotPool::TargetSlots(engine::Transform* targetTransform) const {
    std::vector<WorldUI_Base*> out;
    auto found = _targetSlots.find(TargetKey(targetTransform));
    if (found == _targetSlots.end()) return out;
    for (const SlotRef& ref : found->second) {
        if (WorldUI_Base* slot = ref.Get()) out.push_back(slot);
    }
    return out;
}
