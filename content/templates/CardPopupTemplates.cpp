// The drawn-cat popup and the card popups: the steal (a cat punches a
// neighbour, the stolen fish count up), the shield (a pulsing shield) and the
// card guide (a title, a line and the cards of its kind).
#include "content/sound/SoundContent.h"
#include "content/templates/HudLook.h"
#include "content/templates/HudTemplates.h"
#include "content/templates/ScreenBuild.h"
#include "content/templates/UITemplates.h"
#include "content/world/CatSkeleton.h"
#include "engine/assets/Assets.h"
#include "engine/core/WeakCallback.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Animation/SpineUIAnimation.h"
#include "game/Defs/DefsPath.h"
#include "game/UI/Card/AtkCardUI.h"
#include "game/UI/Card/CardGuideUI.h"
#include "game/UI/Card/DefCardUI.h"
#include "game/UI/Common/CatDrawResultUI.h"
#include "game/UI/Common/UIText.h"

namespace Content::UI {
namespace {

// Runs while a popup's template is being built, so the sound templates have to be registered by
// then; GameBoot registers them ahead of the UI templates.
engine::Ref<Tavo::Sound::AudioEvent> Sound(std::string_view address) {
    return engine::Ref<Tavo::Sound::AudioEvent>(LoadSoundEvent(address));
}

// A title ribbon across the top of a panel.
void Title(engine::GameObject* panel, const char* key, engine::Color color) {
    // The anchor is the middle of the panel's top edge, so the ribbon stays on that edge whatever
    // the panel's height.
    engine::GameObject* ribbon = Pill(panel, "Title", {0.5f, 1.0f}, {0.0f, 0.0f}, {420.0f, 92.0f}, color);
    AddShadow(ribbon, engine::Color::FromBytes(40, 26, 18, 80), {0.0f, -4.0f});
    engine::GameObject* text = Node("Text", ribbon);
    Stretch(text);
    AddKeyLabel(text, key, 46.0f, Tint::white);
}

}  // namespace

// Builds the drawn-cat popup. Fixed art and keyed labels are finished here; the parts that depend
// on the cat (skeleton, special badge, name, description, gold) are handed to CatDrawResultUI as
// references. A reference left unset here would leave the screen without that part.
engine::GameObject* BuildCatDrawResultUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("CatDrawResultUI", true);
    Stretch(root);
    auto* screen = root->AddComponent<CatDrawResultUI>();
    PopupBackdrop(root, screen);
    screen->catDrawSound = Sound(Content::Sound::kCatSummon);
    engine::GameObject* panel = PopupPanel(root, {0.0f, 20.0f}, {600.0f, 820.0f});
    Title(panel, "Local_Popup_NewCat_Title", Tint::buttonOrange);

    // Place without an anchor measures from the parent's middle, so the stage sits 130 above the
    // panel's centre and the cat 10 below the stage's.
    engine::GameObject* stage = Node("Stage", panel);
    Place(stage, {0.0f, 130.0f}, {420.0f, 380.0f});
    AddImage(stage, CircleSprite(), Tint::peach);
    engine::GameObject* cat = Node("Cat", stage);
    Place(cat, {0.0f, -10.0f}, {340.0f, 340.0f});
    // The number passed is 20 less than the side of the cat's box, 320 in 340; the steal popup
    // does the same with 240 in 260.
    screen->uiCat = engine::Ref<SpineUIAnimation>(Content::World::AddCatSkeletonUI(*cat, 320.0f));

    engine::GameObject* special =
        Pill(panel, "Special", {0.5f, 0.5f}, {0.0f, 300.0f}, {180.0f, 50.0f}, HudTint::gold);
    AddPulse(special, 1.08f, 0.4f);
    engine::GameObject* specialText = Node("Text", special);
    Stretch(specialText);
    AddKeyLabel(specialText, "Local_Grade_Special", 28.0f, Tint::brown);
    // The reference is to the whole pill, so its label comes and goes with it.
    screen->specialObj = engine::Ref<engine::GameObject>(special);

    engine::GameObject* name = Node("Name", panel);
    // The rows are tightly stacked: the name covers -75 to -145 and the description -150 to -210,
    // which leaves 5 units between them. Changing either height means moving the rows below.
    Place(name, {0.0f, -110.0f}, {540.0f, 70.0f});
    screen->nameText = engine::Ref<engine::Text>(AddLabel(name, "", 48.0f, Tint::brown));
    engine::GameObject* desc = Node("Desc", panel);
    Place(desc, {0.0f, -180.0f}, {540.0f, 60.0f});
    screen->descText = engine::Ref<engine::Text>(AddNumberLabel(desc, "", 28.0f, Tint::brown));

    engine::GameObject* gold =
        Pill(panel, "Gold", {0.5f, 0.5f}, {0.0f, -250.0f}, {260.0f, 60.0f}, Tint::white);
    engine::GameObject* coin = Node("Coin", gold);
    // Anchored to the pill's left end: the coin covers 13 to 59 and the count 65 to 235 of the 260
    // width, so a longer number has little room to spare.
    Place(coin, {0.0f, 0.5f}, {36.0f, 0.0f}, {46.0f, 46.0f});
    AddGoldCoin(coin, 26.0f);
    engine::GameObject* goldText = Node("Count", gold);
    Place(goldText, {0.0f, 0.5f}, {150.0f, 0.0f}, {170.0f, 56.0f});
    screen->goldText = engine::Ref<engine::Text>(AddNumberLabel(goldText, "0", 34.0f, Tint::brown));

    engine::Button* ok = RoundButton(panel, "CloseButton", {0.5f, 0.0f}, {0.0f, 70.0f}, {260.0f, 96.0f},
                                     Tint::buttonOrange, "Local_Btn_OK", 40.0f, Tint::white);
    // The cast gives BindWeak an object pointer of the same class as the member pointer, UIBase.
    ok->onClick.AddListener(engine::BindWeak(static_cast<UIBase*>(screen), &UIBase::Close));
    return root;
}

// Builds the steal popup as two step groups on one panel. The name line, the description line and
// the button hang on the panel itself, so hiding a step does not take them along. Both steps are
// left active here, and AtkCardUI gets a reference to each part it needs to show or change.
engine::GameObject* BuildAtkCardUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("AtkCardUI", true);
    Stretch(root);
    auto* screen = root->AddComponent<AtkCardUI>();
    PopupBackdrop(root, screen);
    screen->winSound = Sound(Content::Sound::kWin);
    engine::GameObject* panel = PopupPanel(root, {0.0f, 20.0f}, {640.0f, 860.0f});
    Title(panel, "Local_Popup_Steal_Title", engine::Color::FromBytes(106, 79, 196));

    // Step 1: our cat and the neighbour.
    engine::GameObject* step1 = Node("Step1", panel);
    // Stretched over the panel, the group has the panel's middle as its own, so offsets inside it
    // read as panel offsets.
    Stretch(step1);
    engine::GameObject* cat = Node("Cat", step1);
    Place(cat, {-150.0f, 170.0f}, {260.0f, 260.0f});
    screen->spineUIAnimation = engine::Ref<SpineUIAnimation>(Content::World::AddCatSkeletonUI(*cat, 240.0f));
    // The holder fixes the place and the Profile inside it is what the screen gets as profileRt.
    // Moving or scaling the profile thus leaves the holder and the paw beside it alone.
    engine::GameObject* profileHolder = Node("Neighbour", step1);
    Place(profileHolder, {150.0f, 170.0f}, {220.0f, 220.0f});
    engine::GameObject* profile = Node("Profile", profileHolder);
    Stretch(profile);
    screen->profileRt = engine::Ref<engine::RectTransform>(profile->rectTransform());
    screen->profileIcon = engine::Ref<engine::Image>(AddAtlasImage(profile, "Main2", "enemy_1"));
    engine::GameObject* punch = Node("Punch", profileHolder);
    // Left of the holder's middle, at 150 - 60 = 90 in the step, on the side that faces the cat at
    // -150.
    Place(punch, {-60.0f, 30.0f}, {150.0f, 150.0f});
    AddImage(punch, PawSprite(), HudTint::gold);
    AddPulse(punch, 1.3f, 0.12f);
    screen->punchEffectObj = engine::Ref<engine::GameObject>(punch);
    screen->step1Obj = engine::Ref<engine::GameObject>(step1);

    engine::GameObject* nameObj = Node("NameLine", panel);
    Place(nameObj, {0.0f, 10.0f}, {560.0f, 64.0f});
    screen->nameText = engine::Ref<engine::Text>(AddNumberLabel(nameObj, "", 44.0f, Tint::brown));
    screen->nameTextObj = engine::Ref<engine::GameObject>(nameObj);
    engine::GameObject* descObj = Node("DescLine", panel);
    Place(descObj, {0.0f, -50.0f}, {560.0f, 56.0f});
    AddKeyLabel(descObj, "Local_Steal_Desc", 32.0f, Tint::brown);
    screen->descTextobj = engine::Ref<engine::GameObject>(descObj);

    // Step 2: the stolen fish count up.
    engine::GameObject* step2 = Node("Step2", panel);
    Stretch(step2);
    engine::GameObject* gauge =
        Pill(step2, "Gauge", {0.5f, 0.5f}, {20.0f, -150.0f}, {440.0f, 56.0f}, Tint::gaugeBack);
    engine::GameObject* fill = Node("Fill", gauge);
    // Leaves an even border of 6 around the bar: (440 - 428) / 2 across and (56 - 44) / 2 down.
    Place(fill, {0.0f, 0.0f}, {428.0f, 44.0f});
    engine::Image* fillImage = AddImage(fill, RoundedSprite(), HudTint::fishFill);
    // A filled image shows part of its width instead of being resized, so the rounded sprite is
    // not squeezed while the count is low.
    fillImage->type = engine::ImageType::Filled;
    fillImage->fillMethod = engine::FillMethod::Horizontal;
    screen->countFill = engine::Ref<engine::Image>(fillImage);
    engine::GameObject* fish = Node("Fish", step2);
    // The gauge's left end is at 20 - 220 = -200 and the fish reaches from -278 to -182, so it
    // overlaps that end by 18. It is a child of the step, not of the gauge, so it can move without
    // the bar.
    Place(fish, {-230.0f, -150.0f}, {96.0f, 96.0f});
    AddAtlasImage(fish, "Card", "ic_fish");
    screen->fishRt = engine::Ref<engine::RectTransform>(fish->rectTransform());
    // Added after the fill under the same gauge, so that the number lies on the bar.
    engine::GameObject* count = Node("Count", gauge);
    Stretch(count);
    screen->countText = engine::Ref<engine::Text>(AddNumberLabel(count, "+0", 36.0f, HudTint::onFill));
    screen->step2Obj = engine::Ref<engine::GameObject>(step2);

    engine::Button* collect = RoundButton(panel, "CloseButton", {0.5f, 0.0f}, {0.0f, 80.0f}, {280.0f, 100.0f},
                                          Tint::buttonOrange, "Local_Btn_Claim", 40.0f, Tint::white);
    // This popup goes through its own close handler, where the two popups with an OK button bind
    // UIBase::Close directly.
    collect->onClick.AddListener(engine::BindWeak(screen, &AtkCardUI::OnClickBtnClose));
    screen->closeButtonObj = engine::Ref<engine::GameObject>(collect->gameObject());
    return root;
}

// Builds the shield popup, which has neither panel nor button: title, shield and text stand
// directly on the root, placed from the middle of the screen.
engine::GameObject* BuildDefCardUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("DefCardUI", true);
    Stretch(root);
    auto* screen = root->AddComponent<DefCardUI>();
    PopupBackdrop(root, screen);
    engine::GameObject* title = Pill(root, "Title", {0.5f, 0.5f}, {0.0f, 300.0f}, {420.0f, 92.0f},
                                     engine::Color::FromBytes(50, 120, 196));
    engine::GameObject* titleText = Node("Text", title);
    Stretch(titleText);
    AddKeyLabel(titleText, "Local_Popup_Def_Title", 46.0f, Tint::white);

    engine::GameObject* pulse = Node("Shield", root);
    Place(pulse, {0.0f, 20.0f}, {320.0f, 320.0f});
    // The tween gets the parent of the glow, the icon and the sparks, so all of them scale
    // together. The pulses sit on the children and add to that movement instead of fighting over
    // one transform.
    screen->tweenRt = engine::Ref<engine::RectTransform>(pulse->rectTransform());
    engine::GameObject* back = Node("BackEffect", pulse);
    // Wider than the 320 shield by 50 on each side, so the glow shows around the icon.
    Place(back, {0.0f, 0.0f}, {420.0f, 420.0f});
    AddImage(back, CircleSprite(), engine::Color::FromBytes(190, 230, 255, 170));
    AddPulse(back, 1.1f, 0.4f);
    screen->backEffectObj = engine::Ref<engine::GameObject>(back);
    engine::GameObject* icon = Node("Icon", pulse);
    Stretch(icon);
    screen->defIcon = engine::Ref<engine::Image>(AddAtlasImage(icon, "Card", "cat_shield"));
    engine::GameObject* front = Node("FrontEffect", pulse);
    Stretch(front);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* spark = Node("Spark", front);
        // The sparks land at (-130, 150), (0, 110) and (130, 150): i % 2 lowers the middle one by
        // 40. Their pulse times of 0.2, 0.27 and 0.34 differ so that they do not beat in step.
        Place(spark, {-130.0f + 130.0f * i, 150.0f - 40.0f * (i % 2)}, {44.0f, 44.0f});
        AddImage(spark, CircleSprite(), Tint::white);
        AddPulse(spark, 1.5f, 0.2f + 0.07f * i);
    }
    screen->frontEffectObj = engine::Ref<engine::GameObject>(front);

    engine::GameObject* desc =
        Pill(root, "Desc", {0.5f, 0.5f}, {0.0f, -240.0f}, {620.0f, 110.0f}, Tint::cream);
    engine::GameObject* descText = Node("Text", desc);
    Place(descText, {0.0f, 0.0f}, {580.0f, 100.0f});
    AddKeyLabel(descText, "Local_Shield_Desc", 30.0f, Tint::brown);
    return root;
}

// Builds the card guide with one picture group per kind of card. Name and description start empty
// because they depend on the kind, which is also why the ribbon is made by hand: Title takes a
// fixed text key and returns no label to refer to.
engine::GameObject* BuildCardGuideUI() {
    engine::GameObject* root = engine::GameObject::CreateTemplate("CardGuideUI", true);
    Stretch(root);
    auto* screen = root->AddComponent<CardGuideUI>();
    PopupBackdrop(root, screen);
    engine::GameObject* panel = PopupPanel(root, {0.0f, 20.0f}, {620.0f, 760.0f});
    engine::GameObject* ribbon =
        Pill(panel, "Title", {0.5f, 1.0f}, {0.0f, 0.0f}, {440.0f, 92.0f}, Tint::buttonOrange);
    engine::GameObject* name = Node("Text", ribbon);
    Stretch(name);
    screen->nameText = engine::Ref<engine::Text>(AddLabel(name, "", 44.0f, Tint::white));

    const std::pair<GuideType, const char*> pictures[] = {
        {GuideType::NormalDouble, "card_1002"}, {GuideType::Atk, "card_2002"}, {GuideType::Def, "card_2003"}};
    // The groups all take the same place and are left active, so they cover one another until the
    // screen picks one through guideObjDic. A GuideType without a row above gets no entry there; a
    // new kind needs its own row.
    for (const auto& [guide, card] : pictures) {
        engine::GameObject* picture = Node("Picture", panel);
        Place(picture, {0.0f, 120.0f}, {560.0f, 260.0f});
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* c = Node("Card", picture);
            // Cards 160 wide at -170, 0 and 170 leave gaps of 10 and span -250 to 250, inside the
            // 560 of the group.
            Place(c, {-170.0f + 170.0f * i, 0.0f}, {160.0f, 224.0f});
            AddAtlasImage(c, "Card", card);
        }
        screen->guideObjDic[guide] = engine::Ref<engine::GameObject>(picture);
    }
    engine::GameObject* desc = Node("Desc", panel);
    Place(desc, {0.0f, -120.0f}, {540.0f, 200.0f});
    screen->descText = engine::Ref<engine::Text>(AddLabel(desc, "", 32.0f, Tint::brown));
    engine::Button* ok = RoundButton(panel, "CloseButton", {0.5f, 0.0f}, {0.0f, 70.0f}, {260.0f, 96.0f},
                                     Tint::buttonOrange, "Local_Btn_OK", 40.0f, Tint::white);
    ok->onClick.AddListener(engine::BindWeak(static_cast<UIBase*>(screen), &UIBase::Close));
    return root;
}

// Hands over the builder functions without calling them. The addresses come in two families, the
// common screens and the card popups, and each must match the one the game uses to open that
// screen, or the template is not found.
void RegisterHudTemplates() {
    using engine::Assets;
    const auto card = [](const char* name) { return DefsPath::Format(DefsPath::card_ui_Path, name); };
    Assets::RegisterTemplate(CommonScreenAddress("MenuUI"), BuildMenuUI);
    Assets::RegisterTemplate(CommonScreenAddress("CatDrawResultUI"), BuildCatDrawResultUI);
    Assets::RegisterTemplate(card("AtkCardUI"), BuildAtkCardUI);
    Assets::RegisterTemplate(card("DefCardUI"), BuildDefCardUI);
    Assets::RegisterTemplate(card("CardGuideUI"), BuildCardGuideUI);
}

}  // namespace Content::UI
