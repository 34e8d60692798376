#include "game/Message/MessageSender.h"

#include "game/Message/MessageManager.h"
#include "game/Message/SystemMessage.h"
#include "game/Message/UIMessage.h"
#include "game/Message/UserMessage.h"

namespace {
template <class R>
void Post(const R& record) {
    if (auto* bus = MessageManager::Instance()) bus->PostMessage(record);
}
}  // namespace

void MessageSender::ApplicationQuit() {
    Post(::ApplicationQuit{});
}
void MessageSender::ApplicationRestart() {
    Post(::ApplicationRestart{});
}
void MessageSender::LocalChange(const std::string& code) {
    ::LocalChange m;
    m.code = code;
    Post(m);
}
void MessageSender::ResetNextDay() {
    Post(::ResetNextDay{});
}

void MessageSender::AddWorldIconSlot(WorldUISlotType slotType, std::shared_ptr<WorldUI_BaseData> slotBaseData,
                                     float delay) {
    ::AddWorldIconSlot m;
    m.slotType = slotType;
    m.slotBaseData = std::move(slotBaseData);
    m.delay = delay;
    Post(m);
}
void MessageSender::UpdateWorldIconSlot(WorldUIUpdateType updateType, WorldUISlotType slotType,
                                        std::shared_ptr<WorldUI_TargetData> targetData,
                                        std::vector<std::any> parameters) {
    ::UpdateWorldIconSlot m;
    m.updateType = updateType;
    m.slotType = slotType;
    m.targetData = std::move(targetData);
    m.parameters = std::move(parameters);
    Post(m);
}
void MessageSender::UpdateWorldIconSlotAll(WorldUISlotType slotType) {
    ::UpdateWorldIconSlotAll m;
    m.slotType = slotType;
    Post(m);
}
void MessageSender::RemoveWorldIconSlot(WorldUISlotType slotType, engine::Ref<WorldUI_Base> baseSlot) {
    ::RemoveWorldIconSlot m;
    m.slotType = slotType;
    m.baseSlot = std::move(baseSlot);
    Post(m);
}
void MessageSender::RemoveWorldIconTargetSlot(WorldUISlotType slotType, engine::Transform* target) {
    ::RemoveWorldIconTargetSlot m;
    m.slotType = slotType;
    m.target = engine::Ref<engine::Transform>(target);
    Post(m);
}
void MessageSender::RemoveWorldIconSlotAll(WorldUISlotType slotType) {
    ::RemoveWorldIconSlotAll m;
    m.slotType = slotType;
    Post(m);
}
void MessageSender::ReleaseFollowTarget(WorldUISlotType slotType, engine::Transform* target) {
    ::ReleaseFollowTarget m;
    m.slotType = slotType;
    m.target = engine::Ref<engine::Transform>(target);
    Post(m);
}
void MessageSender::AddRewardAnimationEndTarget(RewardAnimaitonCategory category, engine::Transform* target) {
    ::AddRewardAnimationEndTarget m;
    m.category = category;
    m.target = engine::Ref<engine::Transform>(target);
    Post(m);
}
void MessageSender::ShowRewardAnimation(engine::Vec3 startPosition, const std::string& iconPath,
                                        const std::string& iconName, int count,
                                        RewardAnimaitonCategory animaitonCategory,
                                        std::function<void()> onComplete, RewardAniRangeType rangeType,
                                        int range, float delay) {
    ::ShowRewardAnimation m;
    m.startPosition = startPosition;
    m.iconPath = iconPath;
    m.iconName = iconName;
    m.count = count;
    m.rangeType = rangeType;
    m.range = range;
    m.animaitonCategory = animaitonCategory;
    m.delay = delay;
    m.onComplete = std::move(onComplete);
    // With no fly-in screen listening the icons never land: grant every one now, so
    // nothing the caller already paid for is lost.
    auto* bus = MessageManager::Instance();
    if (bus == nullptr || bus->HandlerCount(eMESSAGE_CODE::ShowRewardAnimation) == 0) {
        for (int i = 0; i < count; ++i) {
            if (m.onComplete) m.onComplete();
        }
        return;
    }
    bus->PostMessage(m);
}
void MessageSender::ShowRewardAnimation(engine::Vec3 startPosition, const std::string& iconPath,
                                        const std::string& iconName, int count,
                                        std::function<void()> onComplete) {
    ShowRewardAnimation(startPosition, iconPath, iconName, count, RewardAnimaitonCategory::None,
                        std::move(onComplete), RewardAniRangeType::None, 0, 0.0f);
}
void MessageSender::RewardAnimationDespwanAll() {
    Post(::RewardAnimationDespwanAll{});
}

void MessageSender::UpdateGold() {
    Post(::UpdateGold{});
}
void MessageSender::AddFishCount(GradeType gradeType, int addFish) {
    ::AddFishCount m;
    m.gradeType = gradeType;
    m.addFish = addFish;
    Post(m);
}
void MessageSender::AddFish(int addFish) {
    ::AddFish m;
    m.addFish = addFish;
    Post(m);
}
void MessageSender::RemoveFish(int removeFish) {
    ::RemoveFish m;
    m.removeFish = removeFish;
    Post(m);
}
void MessageSender::UpdateDef() {
    Post(::UpdateDef{});
}
void MessageSender::UpdateDrawCount() {
    Post(::UpdateDrawCount{});
}
void MessageSender::UpdateMaxDrawCount() {
    Post(::UpdateMaxDrawCount{});
}
void MessageSender::UpdateFeverMode(bool isStart) {
    ::UpdateFeverMode m;
    m.isStart = isStart;
    Post(m);
}
void MessageSender::DrawCat(std::shared_ptr<UserCatData> catData, engine::Vec3 spwanPos) {
    ::DrawCat m;
    m.catData = std::move(catData);
    m.spwanPos = spwanPos;
    Post(m);
}
void MessageSender::BuyDeco(const Tavo::CSVData::DecoData* decoData) {
    ::BuyDeco m;
    m.decoData = decoData;
    Post(m);
}
void MessageSender::AddDecoCat(int id) {
    ::AddDecoCat m;
    m.id = id;
    Post(m);
}
void MessageSender::RemoveDecoCat(int id) {
    ::RemoveDecoCat m;
    m.id = id;
    Post(m);
}
void MessageSender::UpdateTutorial(TutorialType tutorialType, bool isOpen) {
    ::UpdateTutorial m;
    m.tutorialType = tutorialType;
    m.isOpen = isOpen;
    Post(m);
}
void MessageSender::ApplyDeco(DecoType decoType, int id) {
    ::ApplyDeco m;
    m.decoType = decoType;
    m.id = id;
    Post(m);
}
void MessageSender::ReleaseDeco(DecoType decoType, int id) {
    ::ReleaseDeco m;
    m.decoType = decoType;
    m.id = id;
    Post(m);
}
void MessageSender::GetCatCollectionReward(int id) {
    ::GetCatCollectionReward m;
    m.id = id;
    Post(m);
}
