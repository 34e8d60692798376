// The reward fly-in screen: a full-screen layer that takes no touches, with two
// icon pools: reward icons (a coin by default; requests set their own sprite)
// and fish icons (a blue fish, or a gold fish with its sparkle).
#include "content/sound/SoundContent.h"
#include "content/templates/FlyInSkin.h"
#include "content/templates/UIBuild.h"
#include "content/templates/UISkin.h"
#include "content/templates/UITemplates.h"
#include "content/world/CatSkeleton.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Animation/SpineUIAnimation.h"
#include "game/UI/Common/UIObjectPool.h"
#include "game/UI/World/RewardAnimationUI.h"
#include "game/UI/World/RewardAnimationUI_FishSlot.h"
#include "game/UI/World/RewardAnimationUI_RewardSlot.h"

namespace Content::UI {
namespace {

constexpr float kFishIconWidth = 104.0f;

UIObjectPool* AddPool(engine::GameObject* root, const char* name, engine::GameObject*& poolNode) {
    poolNode = Node(name, root);
    Stretch(poolNode);
    return poolNode->AddComponent<UIObjectPool>();
}

// The fish skeleton (gold: the gold fish), or, while the skeleton is missing
// from the content, a drawn fish under a wrapper that has no skeleton to play.
SpineUIAnimation* AddFishLook(engine::GameObject* parent, const char* name, bool gold) {
    if (SpineUIAnimation* spine = World::AddFishSkeletonUI(*parent, gold, kFishIconWidth)) {
        spine->gameObject()->name = name;
        return spine;
    }
    engine::GameObject* look = Node(name, parent);
    Place(look, {0.0f, 0.0f}, {kFishIconWidth, kFishIconWidth * 0.625f});
    AddImage(look, gold ? GoldFishSprite() : FishSprite(), Tint::white);
    return look->AddComponent<SpineUIAnimation>();
}

engine::GameObject* BuildRewardSlot(engine::GameObject* poolNode) {
    engine::GameObject* slotNode = Node("RewardSlot", poolNode);
    Place(slotNode, {0.0f, 0.0f}, {84.0f, 84.0f});
    auto* group = slotNode->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    engine::Image* icon = AddImage(slotNode, CoinSprite(), Tint::white);
    icon->preserveAspect = true;
    auto* slot = slotNode->AddComponent<RewardAnimationUI_RewardSlot>();
    slot->rectTransform = engine::Ref<engine::RectTransform>(slotNode->rectTransform());
    slot->canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    slot->icon = engine::Ref<engine::Image>(icon);
    return slotNode;
}

engine::GameObject* BuildFishSlot(engine::GameObject* poolNode) {
    engine::GameObject* slotNode = Node("FishSlot", poolNode);
    Place(slotNode, {0.0f, 0.0f}, {112.0f, 70.0f});
    auto* slot = slotNode->AddComponent<RewardAnimationUI_FishSlot>();
    slot->rectTransform = engine::Ref<engine::RectTransform>(slotNode->rectTransform());

    engine::GameObject* tween = Node("Tween", slotNode);
    Stretch(tween);
    slot->tweenRt = engine::Ref<engine::RectTransform>(tween->rectTransform());

    engine::GameObject* effect = Node("SpecialEffect", tween);
    Place(effect, {6.0f, 4.0f}, {130.0f, 130.0f});
    AddImage(effect, SparkleSprite(), Tint::white);
    slot->specialEffectObj = engine::Ref<engine::GameObject>(effect);

    slot->fish = engine::Ref<SpineUIAnimation>(AddFishLook(tween, "Fish", false));
    slot->goldFish = engine::Ref<SpineUIAnimation>(AddFishLook(tween, "GoldFish", true));
    return slotNode;
}

}  // namespace

engine::GameObject* BuildRewardAnimationUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("RewardAnimationUI", true);
    Stretch(root);
    auto* screen = root->AddComponent<RewardAnimationUI>();
    screen->openType = UIOpenType::Menu;  // a base screen: the back key must never close it
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;  // icons fly over the HUD without taking its touches

    engine::GameObject* rewardNode = nullptr;
    UIObjectPool* rewards = AddPool(root, "RewardPool", rewardNode);
    rewards->SetOriginObject(BuildRewardSlot(rewardNode));
    engine::GameObject* fishNode = nullptr;
    UIObjectPool* fish = AddPool(root, "FishPool", fishNode);
    fish->SetOriginObject(BuildFishSlot(fishNode));

    screen->objectPool = engine::Ref<UIObjectPool>(rewards);
    screen->fishObjectPool = engine::Ref<UIObjectPool>(fish);
    screen->commonSoundPrefab =
        engine::Ref<Tavo::Sound::AudioEvent>(LoadSoundEvent(Content::Sound::kFishGain));
    return root;
}

}  // namespace Content::UI
