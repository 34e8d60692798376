// The tutorial comic's template: four full-screen pages of how the first cat
// arrives, each a picture with a caption, and the Next button.
#include "content/templates/ScreenBuild.h"
#include "content/templates/ScreenTemplates.h"
#include "content/templates/UISkin.h"
#include "engine/assets/Assets.h"
#include "engine/core/WeakCallback.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/UI/Common/CartoonUI.h"

namespace Content::UI {

// Builds the comic's screen once as a template: a backdrop, then one stretched node per page, then
// the Next button. The pages lie over each other at the same place, and their order in cartoonObjs
// is the reading order. Page indexes count from 0 in code but from 1 in addresses, node names and
// text keys, so index 0 loads page_1.svg and shows Local_Cartoon_1.
std::string CartoonPageAddress(int page) {
    return "Assets/01BuiltInAssets/Cartoon/page_" + std::to_string(page + 1) + ".svg";
}

engine::GameObject* BuildCartoonUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("CartoonUI", true);
    Stretch(root);
    auto* screen = root->AddComponent<CartoonUI>();
    screen->openType = UIOpenType::MultiPopup;

    engine::GameObject* back = Node("Backdrop", root);
    Stretch(back);
    AddImage(back, BackdropSprite(), Tint::white, true);

    for (int i = 0; i < kCartoonPages; ++i) {
        engine::GameObject* page = Node(("Page" + std::to_string(i + 1)).c_str(), root);
        Stretch(page);
        engine::GameObject* frame = Node("Frame", page);
        // Measured from the centre, the frame spans y -250 to 550 and the caption -430 to -280,
        // which leaves 30 units between them.
        Place(frame, {0.0f, 150.0f}, {640.0f, 800.0f});
        AddImage(frame, RoundedSprite(), Tint::white);
        AddShadow(frame, engine::Color::FromBytes(60, 36, 20, 80), {0.0f, -8.0f});
        engine::GameObject* art = Node("Art", frame);
        Place(art, {0.0f, 0.0f}, {kCartoonArtWidth, kCartoonArtHeight});
        AddImage(art, engine::Assets::Load<engine::Sprite>(CartoonPageAddress(i)), Tint::white);
        engine::GameObject* caption = Node("Caption", page);
        Place(caption, {0.0f, -355.0f}, {640.0f, 150.0f});
        AddImage(caption, RoundedSprite(), Tint::white);
        engine::GameObject* text = Node("Text", caption);
        Place(text, {0.0f, 0.0f}, {600.0f, 136.0f});
        AddLocalLabel(text, "Local_Cartoon_" + std::to_string(i + 1), 34.0f, Tint::brown);
        // Each page fades in as it is turned to.
        auto* fade = page->AddComponent<engine::CanvasGroup>();
        // With isFrom set, endFloat is the alpha the fade starts from, so the page goes from 0 up
        // to its own alpha. The target is the page's CanvasGroup, so picture and caption fade as
        // one.
        AddTween(page, "",
                 {.type = engine::TweenAnimationType::Fade,
                  .endFloat = 0.0f,
                  .duration = 0.25f,
                  .isFrom = true,
                  .autoPlay = true})
            ->target = engine::Ref<engine::Component>(fade);
        screen->cartoonObjs.push_back(engine::Ref<engine::GameObject>(page));
    }

    // A child of the root, not of a page, so it stays put and does not fade when the page turns.
    engine::Button* next = BuildLabelButton(root, "NextButton", {0.0f, -530.0f}, {320.0f, 100.0f},
                                            Tint::buttonOrange, "Local_Btn_Next", 40.0f);
    next->onClick.AddListener(engine::BindWeak(screen, &CartoonUI::OnClickBtnNext));
    return root;
}

}  // namespace Content::UI
