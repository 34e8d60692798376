/*
 * Each struct ties one message code, fixed as a template argument, to the values its receiver
 * needs. The icon slot records name the slot type they apply to, and the narrower ones add a slot,
 * a target or data. Scene objects are held by engine::Ref, which does not keep them alive, while
 * slot data is held by shared_ptr, which does.
 */
#pragma once
// Records of the world overlay and the reward fly-in.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "game/Defs/GameEnums.h"
#include "game/Message/IMessage.h"

class WorldUI_BaseData;
class WorldUI_TargetData;
class WorldUI_Base;

struct AddWorldIconSlot : MessageRecord<eMESSAGE_CODE::AddWorldIconSlot> {
    // Defaults to a real slot type, so a record whose slotType was not filled addresses the Normal
    // slots instead of none.
    WorldUISlotType slotType = WorldUISlotType::Normal;
    std::shared_ptr<WorldUI_BaseData> slotBaseData;
    float delay = 0;
};
struct RemoveWorldIconSlot : MessageRecord<eMESSAGE_CODE::RemoveWorldIconSlot> {
    WorldUISlotType slotType = WorldUISlotType::Normal;
    // May have died by the time it is read; check the result of Get() before using it.
    engine::Ref<WorldUI_Base> baseSlot;
};
struct RemoveWorldIconSlotAll : MessageRecord<eMESSAGE_CODE::RemoveWorldIconSlotAll> {
    WorldUISlotType slotType = WorldUISlotType::Normal;
};
struct UpdateWorldIconSlot : MessageRecord<eMESSAGE_CODE::UpdateWorldIconSlot> {
    WorldUIUpdateType updateType = WorldUIUpdateType::Only;
    WorldUISlotType slotType = WorldUISlotType::Normal;
    std::shared_ptr<WorldUI_TargetData> targetData;
    // Untyped values whose meaning rests on their position. std::any_cast needs the exact stored
    // type: an int put in here cannot be read as a float, so sender and receiver must change
    // together.
    std::vector<std::any> parameters;
};
struct RemoveWorldIconTargetSlot : MessageRecord<eMESSAGE_CODE::RemoveWorldIconTargetSlot> {
    WorldUISlotType slotType = WorldUISlotType::Normal;
    engine::Ref<engine::Transform> target;
};
// Same fields as RemoveWorldIconTargetSlot; only the message code tells the two apart.
struct ReleaseFollowTarget : MessageRecord<eMESSAGE_CODE::ReleaseFollowTarget> {
    WorldUISlotType slotType = WorldUISlotType::Normal;
    engine::Ref<engine::Transform> target;
};
struct UpdateWorldIconSlotAll : MessageRecord<eMESSAGE_CODE::UpdateWorldIconSlotAll> {
    WorldUISlotType slotType = WorldUISlotType::Normal;
};
struct AddRewardAnimationEndTarget : MessageRecord<eMESSAGE_CODE::AddRewardAnimationEndTarget> {
    RewardAnimaitonCategory category = RewardAnimaitonCategory::None;
    engine::Ref<engine::Transform> target;
};
struct ShowRewardAnimation : MessageRecord<eMESSAGE_CODE::ShowRewardAnimation> {
    engine::Vec3 startPosition;
    std::string iconPath;
    std::string iconName;
    int count = 0;
    RewardAniRangeType rangeType = RewardAniRangeType::None;
    int range = 0;
    RewardAnimaitonCategory animaitonCategory = RewardAnimaitonCategory::None;
    float delay = 0;
    // Can be empty, and calling an empty std::function throws std::bad_function_call, so test it
    // before the call.
    std::function<void()> onComplete;
};
struct RewardAnimationDespwanAll : MessageRecord<eMESSAGE_CODE::RewardAnimationDespwanAll> {};
