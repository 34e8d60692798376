// TEMPORARY: the base screens that have no class of their own yet, so the game
// scene opens its default screens without missing templates. Each is a
// full-screen layer of open type Menu (so the back key never closes it); the
// main HUD shows a friendly top bar until the real HUD replaces it.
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

engine::GameObject* BuildMenuUI() {
    engine::GameObject* root = BuildEmptyBaseScreen("MenuUI");
    engine::GameObject* bar = Node("TopBar", root);
    Place(bar, {0.5f, 1.0f}, {0.0f, -86.0f}, {680.0f, 116.0f});
    AddImage(bar, RoundedSprite(), Tint::white);
    AddShadow(bar, engine::Color::FromBytes(150, 90, 50, 60), {0.0f, -5.0f});
    engine::GameObject* face = Node("Logo", bar);
    Place(face, {0.0f, 0.5f}, {66.0f, 0.0f}, {92.0f, 92.0f});
    AddImage(face, CatFaceSprite(), Tint::white);
    engine::GameObject* name = Node("GameName", bar);
    Place(name, {0.0f, 0.5f}, {300.0f, 0.0f}, {380.0f, 90.0f});
    AddLabel(name, "Cat Cards", 48.0f, Tint::brown, kFontNumbers, engine::TextAnchor::MiddleLeft);
    return root;
}

}  // namespace Content::UI
