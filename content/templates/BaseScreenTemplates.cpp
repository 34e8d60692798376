// TEMPORARY: the base screens that have no class of their own yet, so the game
// scene opens its default screens without missing templates. Each is a
// full-screen layer of open type Menu (so the back key never closes it).
#include "content/templates/UIBuild.h"
#include "content/templates/UISkin.h"
#include "content/templates/UITemplates.h"
#include "engine/ui/Image.h"
#include "game/UI/Common/PlaceholderUI.h"
#include "game/UI/Common/UIText.h"

namespace Content::UI {

engine::GameObject* BuildEmptyBaseScreen(const char* name) {
    engine::GameObject* root = engine::GameObject::CreateTemplate(name, true);
    Stretch(root);
    root->AddComponent<PlaceholderUI>()->openType = UIOpenType::Menu;
    return root;
}

}  // namespace Content::UI
