#pragma once
// The reward fly-in screen: one of the four base screens, opened at the start of
// each game scene and kept open. On ShowRewardAnimation it spawns `count` icons
// at a screen point, scatters them and flies each to the end target the HUD
// names for the request's category (or lets it fade where it fell), and calls
// the request's onComplete once per icon, when that icon's fade ends. Callers
// grant their rewards there.
//
// Every icon's callback runs exactly once, whatever happens meanwhile: a request
// that reaches no open fly-in screen grants all its icons at once (MessageSender);
// closing, reopening or destroying the screen, returning all icons, or taking an
// icon again mid-flight grants what is still owed at that moment.
//
// Post requests with MessageSender::ShowRewardAnimation; the screen is opened by
// UIManager::InitDefaultUI. Main thread only; all timing on scaled game time.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Defs/DefsCustomDics.h"
#include "game/Defs/GameEnums.h"
#include "game/UI/Common/UIBase.h"
#include "game/UI/World/RewardGrantLedger.h"

class IMessage;
class IPoolObject;
class UIObjectPool;
class RewardAnimationUI_FishSlot;
class RewardAnimationUI_RewardSlot;
struct ShowRewardAnimation;

// Implemented by the screen that names the fly-ins' end targets (the main HUD):
// the fly-in screen copies the map from the cached MenuUI screen at each opening.
class IRewardAnimationEndTargets {
  public:
    virtual ~IRewardAnimationEndTargets() = default;
    // The end target of each category (entries may be dead: they are skipped).
    virtual const DefsCustomDics::RewardAnimationTargettDictionary& RewardEndTargets() const = 0;
};

class RewardAnimationUI : public UIBase {
  public:
    static constexpr float kFishSpawnPause = 0.04f;     // seconds between fish icons
    static constexpr float kRewardSpawnPause = 0.025f;  // seconds between reward icons

    // ---- Editor fields ----
    engine::Ref<UIObjectPool> objectPool;                    // reward icons (RewardAnimationUI_RewardSlot)
    engine::Ref<UIObjectPool> fishObjectPool;                // fish icons (RewardAnimationUI_FishSlot)
    engine::Ref<Tavo::Sound::AudioEvent> commonSoundPrefab;  // once per request; may be empty
    void Fields(engine::FieldVisitor& v) override;

    // Once after the first load: preloads the request sound.
    void Init() override;
    void Remove() override {}
    // Grants what is owed, the base opening, returns every icon, rebuilds the end
    // targets from the HUD, subscribes.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    // Grants what is owed and returns every icon, then the base closing and unsubscribes.
    void OnCloseStart() override;

    // ---- Inspection (tests, tools) ----
    // The end target of a category, or null.
    engine::Transform* EndTarget(RewardAnimaitonCategory category) const;
    // Grants owed by requests and icons still under way.
    std::size_t PendingGrantCount() const { return _ledger.PendingCount(); }

  protected:
    // Grants what is owed (the screen and its icons are going).
    void OnDestroy() override;

  private:
    void _Init();
    void _AddEvent();
    void _RemoveEvent();
    void _ReturnAllIcons();
    void _OnAddRewardAnimationEndTarget(const IMessage& message);
    void _OnShowRewardAnimation(const IMessage& message);
    void _OnRewardAnimationDespwanAll(const IMessage& message);
    engine::Task _OnShowRewardAnimation1(std::shared_ptr<ShowRewardAnimation> message,
                                         std::vector<RewardGrantPtr> grants);
    engine::Transform* _FloorTarget() const;
    RewardAnimationUI_FishSlot* _GetFishSlot();
    RewardAnimationUI_RewardSlot* _GetRewardSlot();
    void _OnFishDespwan(IPoolObject* obj);
    void _OnDespwan(IPoolObject* obj);

    std::map<RewardAnimaitonCategory, engine::Ref<engine::Transform>> _endTargetDic;
    RewardGrantLedger _ledger;
    bool _subscribed = false;
};
