/*
 * Turns plain function calls into message records and posts them on the bus. Most methods name the
 * record's members with their values and let Send build it, and those without data post an empty
 * record through Post. Delivery is immediate, so the subscribed handlers have run by the time a
 * method returns. ShowRewardAnimation stands apart: it checks for a listener first and completes
 * the reward itself when there is none.
 */
#include "game/Message/MessageSender.h"

#include <utility>

#include "game/Message/MessageManager.h"
#include "game/Message/SystemMessage.h"
#include "game/Message/UIMessage.h"
#include "game/Message/UserMessage.h"

namespace {
template <class R>
void Post(const R& record) {
    // Without a bus the message is dropped silently. The record is a local or temporary of the
    // sender, so a handler that needs its data later must copy it, not keep the reference.
    if (auto* bus = MessageManager::Instance()) bus->PostMessage(record);
}

// Ends the recursion once no pairs are left.
template <class R>
void Fill(R&) {}
template <class R, class T, class V, class... Rest>
void Fill(R& record, T R::*member, V&& value, Rest&&... rest) {
    // Each step uses up one member and its value, so the order of the pairs does not matter, but
    // an odd number of arguments does not compile.
    record.*member = std::forward<V>(value);
    Fill(record, std::forward<Rest>(rest)...);
}

// Builds a record from (member, value) pairs and posts it:
// Send<::AddFish>(&::AddFish::addFish, 3).
template <class R, class... Pairs>
void Send(Pairs&&... pairs) {
    // Members that no pair names keep what the record's own definition gives them.
    R record;
    Fill(record, std::forward<Pairs>(pairs)...);
    Post(record);
}
}  // namespace

void MessageSender::ApplicationQuit() {
    // The leading :: is needed: inside this method the bare name would find the method, which
    // hides the record type of the same name.
    Post(::ApplicationQuit{});
}
void MessageSender::ApplicationRestart() {
    Post(::ApplicationRestart{});
}
void MessageSender::LocalChange(const std::string& code) {
    // Handlers run inside this call, and TextMeshProLocalReactor reads the font from
    // LocalizationManager, not from the code sent here. The manager must therefore have switched
    // language before this is called.
    Send<::LocalChange>(&::LocalChange::code, code);
}
void MessageSender::ResetNextDay() {
    Post(::ResetNextDay{});
}

void MessageSender::AddWorldIconSlot(WorldUISlotType slotType, std::shared_ptr<WorldUI_BaseData> slotBaseData,
                                     float delay) {
    // The shared pointer is moved into the record, so the data outlives the delivery only if the
    // caller or a handler holds a copy of it.
    Send<::AddWorldIconSlot>(&::AddWorldIconSlot::slotType, slotType, &::AddWorldIconSlot::slotBaseData,
                             std::move(slotBaseData), &::AddWorldIconSlot::delay, delay);
}
void MessageSender::UpdateWorldIconSlot(WorldUIUpdateType updateType, WorldUISlotType slotType,
                                        std::shared_ptr<WorldUI_TargetData> targetData,
                                        std::vector<std::any> parameters) {
    // Each parameter travels as std::any, so a handler must read it back with the exact type the
    // caller put in: an int read as a float fails the cast.
    Send<::UpdateWorldIconSlot>(&::UpdateWorldIconSlot::updateType, updateType,
                                &::UpdateWorldIconSlot::slotType, slotType,
                                &::UpdateWorldIconSlot::targetData, std::move(targetData),
                                &::UpdateWorldIconSlot::parameters, std::move(parameters));
}
void MessageSender::UpdateWorldIconSlotAll(WorldUISlotType slotType) {
    Send<::UpdateWorldIconSlotAll>(&::UpdateWorldIconSlotAll::slotType, slotType);
}
void MessageSender::RemoveWorldIconSlot(WorldUISlotType slotType, engine::Ref<WorldUI_Base> baseSlot) {
    Send<::RemoveWorldIconSlot>(&::RemoveWorldIconSlot::slotType, slotType, &::RemoveWorldIconSlot::baseSlot,
                                baseSlot);
}
void MessageSender::RemoveWorldIconTargetSlot(WorldUISlotType slotType, engine::Transform* target) {
    // The raw pointer is wrapped in a Ref here, so callers can pass a plain Transform.
    Send<::RemoveWorldIconTargetSlot>(&::RemoveWorldIconTargetSlot::slotType, slotType,
                                      &::RemoveWorldIconTargetSlot::target,
                                      engine::Ref<engine::Transform>(target));
}
void MessageSender::RemoveWorldIconSlotAll(WorldUISlotType slotType) {
    Send<::RemoveWorldIconSlotAll>(&::RemoveWorldIconSlotAll::slotType, slotType);
}
void MessageSender::ReleaseFollowTarget(WorldUISlotType slotType, engine::Transform* target) {
    Send<::ReleaseFollowTarget>(&::ReleaseFollowTarget::slotType, slotType, &::ReleaseFollowTarget::target,
                                engine::Ref<engine::Transform>(target));
}
void MessageSender::AddRewardAnimationEndTarget(RewardAnimaitonCategory category, engine::Transform* target) {
    Send<::AddRewardAnimationEndTarget>(&::AddRewardAnimationEndTarget::category, category,
                                        &::AddRewardAnimationEndTarget::target,
                                        engine::Ref<engine::Transform>(target));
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
    // From here on the callback lives in the record and the parameter is moved from, so the code
    // below must call m.onComplete.
    m.onComplete = std::move(onComplete);
    // With no fly-in screen listening the icons never land: grant every one now, so
    // nothing the caller already paid for is lost.
    auto* bus = MessageManager::Instance();
    // Counts handlers of this code, so any subscriber at all turns the fallback off and takes over
    // the duty to call onComplete.
    if (bus == nullptr || bus->HandlerCount(eMESSAGE_CODE::ShowRewardAnimation) == 0) {
        // The callback stands for one icon, not the whole reward: a count of 3 calls it three
        // times, and a count of 0 or less not at all.
        for (int i = 0; i < count; ++i) {
            // The callback is optional, and calling an empty std::function throws.
            if (m.onComplete) m.onComplete();
        }
        return;
    }
    // Posted directly, since the bus was already found above.
    bus->PostMessage(m);
}
void MessageSender::ShowRewardAnimation(engine::Vec3 startPosition, const std::string& iconPath,
                                        const std::string& iconName, int count,
                                        std::function<void()> onComplete) {
    // Goes through the full form, so callers of this short one get the same grant when nothing
    // listens.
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
    // Has a code of its own, so a receiver of AddFish does not hear it and must subscribe to both
    // if it needs both.
    Send<::AddFishCount>(&::AddFishCount::gradeType, gradeType, &::AddFishCount::addFish, addFish);
}
void MessageSender::AddFish(int addFish) {
    Send<::AddFish>(&::AddFish::addFish, addFish);
}
void MessageSender::RemoveFish(int removeFish) {
    // The amount is passed on unchanged: RemoveFish(3) posts 3, not -3, and the receiver does the
    // subtracting.
    Send<::RemoveFish>(&::RemoveFish::removeFish, removeFish);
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
    Send<::UpdateFeverMode>(&::UpdateFeverMode::isStart, isStart);
}
void MessageSender::DrawCat(std::shared_ptr<UserCatData> catData, engine::Vec3 spwanPos) {
    Send<::DrawCat>(&::DrawCat::catData, std::move(catData), &::DrawCat::spwanPos, spwanPos);
}
void MessageSender::BuyDeco(const Tavo::CSVData::DecoData* decoData) {
    // The row is passed as a bare pointer without a null check, and the caller keeps it valid
    // while the handlers run.
    Send<::BuyDeco>(&::BuyDeco::decoData, decoData);
}
void MessageSender::AddDecoCat(int id) {
    Send<::AddDecoCat>(&::AddDecoCat::id, id);
}
void MessageSender::RemoveDecoCat(int id) {
    Send<::RemoveDecoCat>(&::RemoveDecoCat::id, id);
}
void MessageSender::UpdateTutorial(TutorialType tutorialType, bool isOpen) {
    Send<::UpdateTutorial>(&::UpdateTutorial::tutorialType, tutorialType, &::UpdateTutorial::isOpen, isOpen);
}
void MessageSender::ApplyDeco(DecoType decoType, int id) {
    // An id means something only together with its decoType, so receivers must check the type
    // before they use the id.
    Send<::ApplyDeco>(&::ApplyDeco::decoType, decoType, &::ApplyDeco::id, id);
}
void MessageSender::ReleaseDeco(DecoType decoType, int id) {
    Send<::ReleaseDeco>(&::ReleaseDeco::decoType, decoType, &::ReleaseDeco::id, id);
}
void MessageSender::GetCatCollectionReward(int id) {
    Send<::GetCatCollectionReward>(&::GetCatCollectionReward::id, id);
}
