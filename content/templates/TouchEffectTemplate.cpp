// The touch effect: a paw print that grows and fades where a touch ended, then
// goes back to its pool. The visuals sit on a child, so placing the pooled root
// (which resets its local transform) never disturbs the motion.
#include "content/templates/UIBuild.h"
#include "content/templates/UISkin.h"
#include "content/templates/UITemplates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Pooling/DurableObject.h"
#include "game/UI/Common/UITweenOnEnable.h"

namespace Content::UI {

engine::GameObject* BuildTouchEffect() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("TouchEffect", true);
    root->rectTransform()->SetSizeDelta({1.0f, 1.0f});
    root->AddComponent<DurableObject>()->duration = 0.45f;

    engine::GameObject* paw = Node("Paw", root);
    Place(paw, {0.0f, 0.0f}, {76.0f, 76.0f});
    paw->transform()->SetLocalScale({0.45f, 0.45f, 1.0f});
    auto* group = paw->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    engine::Color tint = Tint::orange;
    tint.a = 0.85f;
    AddImage(paw, PawSprite(), tint);
    AddTween(paw, "Show",
             {.type = engine::TweenAnimationType::Scale, .endV3 = {1.1f, 1.1f, 1.0f}, .duration = 0.35f});
    engine::TweenAnimation* fadeOut = AddTween(paw, "Show",
                                               {.type = engine::TweenAnimationType::Fade,
                                                .endFloat = 0.0f,
                                                .duration = 0.3f,
                                                .delay = 0.1f,
                                                .ease = engine::Ease::InQuad});
    fadeOut->target = engine::Ref<engine::Component>(group);
    // Plays the paw's motion at every spawn.
    root->AddComponent<UITweenOnEnable>();
    return root;
}

}  // namespace Content::UI
