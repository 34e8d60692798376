/*
 * Turns each reward request into a run of pooled icons and sees that the grant tied to every icon
 * gets paid. The message handler opens the grants in the ledger and starts a task, which spawns
 * the icons one by one and gives each its grant and its end target. An icon pays its own grant and
 * comes back to its pool through a callback; the ledger pays whatever is left when the screen
 * opens, closes or is destroyed. Several paths may fire the same grant, so the code relies on a
 * second Fire doing nothing.
 */
#include "game/UI/World/RewardAnimationUI.h"

#include "engine/task/Task.h"
#include "engine/ui/Canvas.h"
#include "game/Message/MessageManager.h"
#include "game/Message/UIMessage.h"
#include "game/Sound/AudioEvent.h"
#include "game/System/SoundManager.h"
#include "game/System/UIManager.h"
#include "game/UI/Common/UIObjectPool.h"
#include "game/UI/World/RewardAnimationUI_FishSlot.h"
#include "game/UI/World/RewardAnimationUI_RewardSlot.h"
#include "game/UI/World/RewardFloorTarget.h"

void RewardAnimationUI::Fields(engine::FieldVisitor& v) {
    UIBase::Fields(v);
    v.Field("objectPool", objectPool);
    v.Field("fishObjectPool", fishObjectPool);
    v.Field("commonSoundPrefab", commonSoundPrefab);
}

void RewardAnimationUI::Init() {
    if (commonSoundPrefab.Get() == nullptr) return;
    if (auto* sound = SoundManager::Instance()) sound->LoadEvent(commonSoundPrefab);
}

void RewardAnimationUI::OnOpenStart(std::shared_ptr<UIParam> data) {
    // The base opening stops the request tasks: what they still owed is granted below.
    UIBase::OnOpenStart(std::move(data));
    // Returning the icons comes first, then the flush covers the grants that no icon was carrying
    // yet. Subscribing last means no new request arrives through the bus while the old ones are
    // being settled.
    _Init();
    _ledger.FlushAll();
    _AddEvent();
}

void RewardAnimationUI::OnCloseStart() {
    UIBase::OnCloseStart();
    _ReturnAllIcons();
    _ledger.FlushAll();
    _RemoveEvent();
}

void RewardAnimationUI::OnDestroy() {
    // The icons go with the screen; their grants and those of unspawned icons are paid now.
    _ledger.FlushAll();
    _RemoveEvent();
    UIBase::OnDestroy();
}

void RewardAnimationUI::_Init() {
    _endTargetDic.clear();
    _ReturnAllIcons();
    auto* ui = UIManager::Instance();
    // With no manager or HUD the map stays empty, and icons fade where they fell until a message
    // adds a target for their category.
    if (ui == nullptr) return;
    auto* hud = ui->GetUI<IRewardAnimationEndTargets>(UIType::MenuUI);
    if (hud == nullptr) return;
    for (const auto& [category, target] : hud->RewardEndTargets()) _endTargetDic.emplace(category, target);
}

void RewardAnimationUI::_ReturnAllIcons() {
    if (UIObjectPool* pool = objectPool.Get()) pool->ReturnAll();
    if (UIObjectPool* pool = fishObjectPool.Get()) pool->ReturnAll();
}

engine::Transform* RewardAnimationUI::EndTarget(RewardAnimaitonCategory category) const {
    auto found = _endTargetDic.find(category);
    return found == _endTargetDic.end() ? nullptr : found->second.Get();
}

void RewardAnimationUI::_AddEvent() {
    auto* bus = MessageManager::Instance();
    // The flag keeps the handlers from being added twice when the screen is reopened without
    // closing, and lets OnDestroy follow OnCloseStart without removing them again.
    if (bus == nullptr || _subscribed) return;
    _subscribed = true;
    bus->AddMessageEvent(eMESSAGE_CODE::AddRewardAnimationEndTarget, this,
                         &RewardAnimationUI::_OnAddRewardAnimationEndTarget);
    bus->AddMessageEvent(eMESSAGE_CODE::ShowRewardAnimation, this,
                         &RewardAnimationUI::_OnShowRewardAnimation);
    bus->AddMessageEvent(eMESSAGE_CODE::RewardAnimationDespwanAll, this,
                         &RewardAnimationUI::_OnRewardAnimationDespwanAll);
}

void RewardAnimationUI::_RemoveEvent() {
    auto* bus = MessageManager::Instance();
    if (bus == nullptr || !_subscribed) return;
    _subscribed = false;
    bus->RemoveMessageEvent(eMESSAGE_CODE::AddRewardAnimationEndTarget, this,
                            &RewardAnimationUI::_OnAddRewardAnimationEndTarget);
    bus->RemoveMessageEvent(eMESSAGE_CODE::ShowRewardAnimation, this,
                            &RewardAnimationUI::_OnShowRewardAnimation);
    bus->RemoveMessageEvent(eMESSAGE_CODE::RewardAnimationDespwanAll, this,
                            &RewardAnimationUI::_OnRewardAnimationDespwanAll);
}

void RewardAnimationUI::_OnAddRewardAnimationEndTarget(const IMessage& message) {
    const auto& m = static_cast<const ::AddRewardAnimationEndTarget&>(message);
    // emplace leaves an existing entry alone, so a target copied from the HUD at opening wins over
    // one sent later for the same category.
    _endTargetDic.emplace(m.category, m.target);
}

void RewardAnimationUI::_OnShowRewardAnimation(const IMessage& message) {
    // The task goes on after this handler has returned, so it works on its own copy of the request
    // and not on the caller's message.
    auto request =
        std::make_shared<::ShowRewardAnimation>(static_cast<const ::ShowRewardAnimation&>(message));
    // Owed from the moment the request arrives, so a task stopped before it spawned
    // every icon still pays the rest when the ledger is flushed.
    std::vector<RewardGrantPtr> grants = _ledger.Open(request->count, request->onComplete);
    engine::TaskHandle task = StartTask(_OnShowRewardAnimation1(request, grants));
    // A task that is not running has no way to spawn the icons later, so their grants are paid
    // here instead of waiting for the next flush.
    if (!task.IsRunning()) {
        for (const RewardGrantPtr& grant : grants) grant->Fire();
    }
}

void RewardAnimationUI::_OnRewardAnimationDespwanAll(const IMessage& message) {
    (void)message;
    // Only icons already taken from the pools go back; a request that is still spawning carries on
    // with its remaining icons.
    _ReturnAllIcons();
}

engine::Transform* RewardAnimationUI::_FloorTarget() const {
    return RewardFloorTarget::Find();
}

RewardAnimationUI_FishSlot* RewardAnimationUI::_GetFishSlot() {
    UIObjectPool* pool = fishObjectPool.Get();
    if (pool == nullptr) return nullptr;
    auto* slot = pool->GetObject<RewardAnimationUI_FishSlot>();
    if (slot == nullptr) return nullptr;
    slot->transform()->SetParent(pool->transform(), false);
    slot->gameObject()->SetActive(true);
    return slot;
}

RewardAnimationUI_RewardSlot* RewardAnimationUI::_GetRewardSlot() {
    UIObjectPool* pool = objectPool.Get();
    if (pool == nullptr) return nullptr;
    auto* slot = pool->GetObject<RewardAnimationUI_RewardSlot>();
    if (slot == nullptr) return nullptr;
    slot->transform()->SetParent(pool->transform(), false);
    slot->gameObject()->SetActive(true);
    return slot;
}

void RewardAnimationUI::_OnFishDespwan(IPoolObject* obj) {
    if (UIObjectPool* pool = fishObjectPool.Get()) pool->ReturnObject(obj);
}

void RewardAnimationUI::_OnDespwan(IPoolObject* obj) {
    if (UIObjectPool* pool = objectPool.Get()) pool->ReturnObject(obj);
}

engine::Task RewardAnimationUI::_OnShowRewardAnimation1(std::shared_ptr<ShowRewardAnimation> message,
                                                        std::vector<RewardGrantPtr> grants) {
    co_await engine::WaitSeconds(message->delay);
    // Played after the delay and outside the loop, so a request for ten icons sounds once, as the
    // first one appears.
    if (commonSoundPrefab.Get() != nullptr) {
        if (auto* sound = SoundManager::Instance()) sound->PlayEvent(commonSoundPrefab, nullptr);
    }
    // The icons keep this reference in their despawn callbacks, which may run after the screen is
    // gone; the null check there then skips the return to the pool.
    engine::Ref<RewardAnimationUI> self(this);
    for (int i = 0; i < message->count; ++i) {
        // Relies on the ledger having opened one grant per icon, in a list at least count long.
        RewardGrantPtr grant = grants[static_cast<std::size_t>(i)];
        // Looked up again for each icon, so a target added while the request is still spawning
        // serves the icons that follow.
        engine::Transform* endTarget = EndTarget(message->animaitonCategory);
        engine::Component* icon = nullptr;
        float pause = 0.0f;
        if (message->rangeType == RewardAniRangeType::Floor) {
            pause = kFishSpawnPause;
            if (RewardAnimationUI_FishSlot* fish = _GetFishSlot()) {
                // Only the exact name "ic_fish" gives the normal fish; every other icon name on a
                // Floor request gives the special one.
                GradeType grade = message->iconName == "ic_fish" ? GradeType::Normal : GradeType::Special;
                fish->Init(_FloorTarget(), grade, message->startPosition, endTarget, message->range, grant,
                           [self](IPoolObject* obj) {
                               if (RewardAnimationUI* screen = self.Get()) screen->_OnFishDespwan(obj);
                           });
                icon = fish;
            }
        } else {
            pause = kRewardSpawnPause;
            if (RewardAnimationUI_RewardSlot* reward = _GetRewardSlot()) {
                reward->Init(message->iconPath, message->iconName, message->startPosition, endTarget,
                             message->rangeType, message->range, grant, [self](IPoolObject* obj) {
                                 if (RewardAnimationUI* screen = self.Get()) screen->_OnDespwan(obj);
                             });
                icon = reward;
            }
        }
        // Without an icon to carry it (no pool in the template), the grant is paid now.
        if (icon == nullptr) grant->Fire();
        if (icon != nullptr) icon->transform()->SetAsLastSibling();
        // The pause follows every icon, including one that could not be taken from a pool. Ten
        // fish are spawned over 9 x 0.04 = 0.36 s after the delay, and ten reward icons over 9 x
        // 0.025 = 0.225 s.
        co_await engine::WaitSeconds(pause);
    }
}
