/*
 * Declares the single object through which callers announce events, so they never build a message
 * record themselves. Each operation shares its name with a record struct in SystemMessage.h,
 * UIMessage.h or UserMessage.h, and its arguments match that record's fields by name. A field
 * added to a record therefore needs a parameter here as well. Inside the members of this class the
 * operation hides the struct of the same name, so the record has to be written as ::UpdateGold or
 * struct UpdateGold.
 */
#pragma once
// One operation per message kind: fills the record and posts it at once.
// Every post of the game goes through here.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "game/Defs/GameEnums.h"
#include "game/System/Singleton.h"

// Forward declarations suffice because the declarations below use these types only through
// shared_ptr, Ref or a plain pointer; code that looks inside one needs its full header.
class UserCatData;
class WorldUI_BaseData;
class WorldUI_TargetData;
class WorldUI_Base;
namespace Tavo::CSVData {
class DecoData;
}

class MessageSender : public BasePlatform::Pattern::SingletonMB<MessageSender> {
  public:
    void ApplicationQuit();
    void ApplicationRestart();
    void LocalChange(const std::string& code);
    void ResetNextDay();

    void AddWorldIconSlot(WorldUISlotType slotType, std::shared_ptr<WorldUI_BaseData> slotBaseData,
                          float delay);
    void UpdateWorldIconSlot(WorldUIUpdateType updateType, WorldUISlotType slotType,
                             std::shared_ptr<WorldUI_TargetData> targetData,
                             std::vector<std::any> parameters);
    void UpdateWorldIconSlotAll(WorldUISlotType slotType);
    void RemoveWorldIconSlot(WorldUISlotType slotType, engine::Ref<WorldUI_Base> baseSlot);
    // Takes a plain pointer, while the record holds the target as an engine::Ref, which can be
    // tested later for a transform that has since been destroyed.
    void RemoveWorldIconTargetSlot(WorldUISlotType slotType, engine::Transform* target);
    void RemoveWorldIconSlotAll(WorldUISlotType slotType);
    void ReleaseFollowTarget(WorldUISlotType slotType, engine::Transform* target);
    void AddRewardAnimationEndTarget(RewardAnimaitonCategory category, engine::Transform* target);
    // The argument order differs from the field order of the record, where rangeType and range
    // come before the category and onComplete is last, so match them by name and not by position.
    void ShowRewardAnimation(engine::Vec3 startPosition, const std::string& iconPath,
                             const std::string& iconName, int count,
                             RewardAnimaitonCategory animaitonCategory, std::function<void()> onComplete,
                             RewardAniRangeType rangeType, int range, float delay);
    // Has no category, range or delay argument; the record's defaults for these are None, 0 and 0.
    void ShowRewardAnimation(engine::Vec3 startPosition, const std::string& iconPath,
                             const std::string& iconName, int count, std::function<void()> onComplete);
    void RewardAnimationDespwanAll();

    void UpdateGold();
    // Carries the grade as well as the amount; AddFish below carries an amount alone under the
    // same argument name.
    void AddFishCount(GradeType gradeType, int addFish);
    void AddFish(int addFish);
    void RemoveFish(int removeFish);
    void UpdateDef();
    void UpdateDrawCount();
    void UpdateMaxDrawCount();
    void UpdateFeverMode(bool isStart);
    void DrawCat(std::shared_ptr<UserCatData> catData, engine::Vec3 spwanPos);
    void BuyDeco(const Tavo::CSVData::DecoData* decoData);
    void AddDecoCat(int id);
    void RemoveDecoCat(int id);
    void UpdateTutorial(TutorialType tutorialType, bool isOpen);
    void ApplyDeco(DecoType decoType, int id);
    void ReleaseDeco(DecoType decoType, int id);
    void GetCatCollectionReward(int id);
};
