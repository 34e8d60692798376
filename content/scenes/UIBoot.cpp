/*
 * Builds the UIManager object with two child canvases, then stores references to their components
 * in the manager's fields. Sorting orders 0 and 100 keep the top canvas above the screens and
 * leave room between them. The touch effect and touch sound come last, and the manager is returned
 * even when either can't be loaded.
 */
#include "content/scenes/UIBoot.h"

#include "content/sound/SoundContent.h"
#include "content/templates/UIBuild.h"
#include "content/templates/UITemplates.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/Pooling/DurableObject.h"
#include "game/Sound/AudioEvent.h"
#include "game/System/UIManager.h"

namespace Content {
namespace {

engine::Canvas* AddCanvas(engine::GameObject* parent, const char* name, int sortingOrder,
                          engine::CanvasScaler** scaler) {
    engine::GameObject* go = engine::GameObject::CreateUI(name, parent->transform());
    go->layer = engine::GameObject::NameToLayer("UI");
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* s = go->AddComponent<engine::CanvasScaler>();
    s->SetReferenceResolution({720.0f, 1280.0f});
    // The scaler is added in any case; a null out pointer just means the caller doesn't need it,
    // as with the top canvas.
    if (scaler) *scaler = s;
    return canvas;
}

}  // namespace

UIManager* BuildUIManager(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateGameObject("UIManager");
    auto* manager = root->AddComponent<UIManager>();
    engine::CanvasScaler* scaler = nullptr;
    engine::Canvas* ui = AddCanvas(root, "UICanvas", 0, &scaler);
    // The group sits on the screens' canvas alone. The top canvas is its sibling, not its child,
    // so it stays outside the group.
    auto* group = ui->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Canvas* top = AddCanvas(root, "TopCanvas", 100, nullptr);
    manager->uiCanvas = engine::Ref<engine::Canvas>(ui);
    manager->topCanvas = engine::Ref<engine::Canvas>(top);
    manager->canvasScaler = engine::Ref<engine::CanvasScaler>(scaler);
    manager->canvasGroup = engine::Ref<engine::CanvasGroup>(group);
    // The reference points at the component on the template. Without a template the field keeps
    // its default.
    if (engine::GameObject* effect = engine::Assets::LoadTemplate(UI::kTouchEffectAddress)) {
        manager->touchEffect = engine::Ref<DurableObject>(effect->GetComponent<DurableObject>());
    }
    if (auto* sound = UI::LoadSoundEvent(Sound::kTouch)) {
        manager->touchSound = engine::Ref<Tavo::Sound::AudioEvent>(sound);
    }
    return manager;
}

}  // namespace Content
