#pragma once
// The reward fly-in screen from its real template, opened by the screen manager,
// with the bus, a HUD stand-in that names a fish gauge as the Gauge category's end
// target, and a counter per request of how often its per-icon callback ran.
#include <map>
#include <memory>
#include <string>

#include "content/templates/UITemplates.h"
#include "engine/assets/Assets.h"
#include "game/Message/MessageManager.h"
#include "game/Message/MessageSender.h"
#include "game/UI/Common/UIObjectPool.h"
#include "game/UI/World/RewardAnimationUI.h"
#include "tests/game/UI/UITestEnv.h"

namespace flyintest {

// The main HUD as far as the fly-in needs it: its end targets.
class HudStandIn : public UIBase, public IRewardAnimationEndTargets {
  public:
    DefsCustomDics::RewardAnimationTargettDictionary rewardEndTagetDic;
    void Init() override {}
    void Remove() override {}
    const DefsCustomDics::RewardAnimationTargettDictionary& RewardEndTargets() const override {
        return rewardEndTagetDic;
    }
};

class FlyInTestEnv : public uitest::UITestEnv {
  protected:
    void SetUp() override {
        UITestEnv::SetUp();
        Make<MessageManager>("MessageManager");
        Make<MessageSender>("MessageSender");
        Content::UI::RegisterUITemplates();
        engine::Assets::RegisterTemplate(uitest::AddressOf(UIType::MenuUI), [] {
            engine::GameObject* root = engine::GameObject::CreateTemplate("MenuUI", true);
            root->AddComponent<HudStandIn>()->openType = UIOpenType::Menu;
            engine::GameObject* gauge = engine::GameObject::CreateUI("FishGauge", root->transform());
            gauge->rectTransform()->SetAnchoredPosition({-200.0f, 560.0f});
            gauge->rectTransform()->SetSizeDelta({80.0f, 80.0f});
            return root;
        });
        manager->OpenUI(UIType::MenuUI);
        Frames(1);
        hud = manager->GetUI<HudStandIn>(UIType::MenuUI);
        gauge = hud->transform()->Find("FishGauge");
        hud->rewardEndTagetDic[RewardAnimaitonCategory::Gauge] = engine::Ref<engine::Transform>(gauge);
        OpenFlyIn();
    }

    void OpenFlyIn() {
        manager->OpenUI(UIType::RewardAnimationUI);
        Frames(1);
        screenRef =
            engine::Ref<RewardAnimationUI>(manager->GetUI<RewardAnimationUI>(UIType::RewardAnimationUI));
        screen = screenRef.Get();
    }
    // The screen is there and open (false once destroyed or closed).
    bool FlyInOpen() const {
        return screenRef.Get() != nullptr && screenRef->gameObject()->activeInHierarchy();
    }

    // Posts a request whose callback counts into grants[name].
    void Request(const std::string& name, int count, RewardAniRangeType range,
                 RewardAnimaitonCategory category = RewardAnimaitonCategory::Gauge, float delay = 0.0f) {
        grants[name];
        MessageSender::Instance()->ShowRewardAnimation(
            {360.0f, 640.0f, 0.0f}, "Card", "ic_fish", count, category, [this, name] { ++grants[name]; },
            range, 100, delay);
    }
    int Flying() const {
        return static_cast<int>(screen->objectPool->GetActiveList().size() +
                                screen->fishObjectPool->GetActiveList().size());
    }

    HudStandIn* hud = nullptr;
    engine::Transform* gauge = nullptr;
    RewardAnimationUI* screen = nullptr;
    engine::Ref<RewardAnimationUI> screenRef;
    std::map<std::string, int> grants;
};

}  // namespace flyintest
