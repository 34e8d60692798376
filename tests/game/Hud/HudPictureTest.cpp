// The HUD and its popups as a player sees them, in English and in Japanese:
// at rest, cards mid-reveal, fever, the steal, the shield, a card guide and the
// drawn cat. Each picture is checked for its screen and its texts, and written
// to $CATCARDS_TEST_PNG_DIR (when set) to be looked at.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Destroy.h"
#include "engine/render/Renderer.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/CSV/CSVDataManager.h"
#include "game/Defs/DefsValue.h"
#include "game/Hud/HudTestEnv.h"
#include "game/Localization/LocalizationManager.h"
#include "game/Message/MessageManager.h"
#include "game/UI/Card/AtkCardUI.h"
#include "game/UI/Card/CardGuideUI.h"
#include "game/UI/Common/CatDrawResultUI.h"

namespace {

// Holds every fly-in request (a fly-in screen that never lands), so the shield popup stays up.
class FlyInHold : public engine::Behaviour {
  public:
    // Must run before the draw whose shield is to be held, since a request sent earlier never
    // reaches this handler.
    void Listen() {
        MessageManager::Instance()->AddMessageEvent(eMESSAGE_CODE::ShowRewardAnimation, this,
                                                    &FlyInHold::_On);
    }

  private:
    // Takes the request and does nothing with it, so no landing is reported from here.
    void _On(const IMessage&) {}
};

}  // namespace

// The parameter is the language code. It goes both to ChangeLanguage and into the picture's file
// name, so the two runs don't overwrite each other.
class HudPictureTest : public HudTestEnv, public ::testing::WithParamInterface<const char*> {
  protected:
    // Picture "rest" in Japanese becomes hud_rest_ja.png. A failed ASSERT in here leaves only this
    // helper; the test itself goes on with its next step.
    void Picture(const char* name) {
        engine::Renderer* renderer = game->Renderer();
        ASSERT_NE(renderer, nullptr);
        // Asked for before the step, so that the frame stepped next is the one drawn and then
        // written.
        renderer->DrawNextFrame();
        Frame();
        const std::string file = std::string("hud_") + name + "_" + GetParam() + ".png";
        const auto tmp = std::filesystem::path(testing::TempDir()) / file;
        ASSERT_TRUE(renderer->WritePng(tmp.string()));
        // A size floor is only a rough check that something was drawn. What the picture shows is
        // left to the texts and flags tested around each call.
        EXPECT_GT(std::filesystem::file_size(tmp), 10000u) << name;
        if (const char* dir = std::getenv("CATCARDS_TEST_PNG_DIR")) {
            std::filesystem::create_directories(dir);
            renderer->WritePng((std::filesystem::path(dir) / file).string());
        }
    }
    // Waits out any summon and closes its popup; no fish is left to start another.
    void Idle() {
        // One pass may not be enough, because a summon can begin or still be running while popups
        // are closed. The waits' results are ignored, so running out of rounds fails nothing here.
        for (int i = 0; i < 30; ++i) {
            RunUntil(
                [] {
                    return !Draw()->IsDrawing() && !User().CheckFever() &&
                           User().RewardDebt().OwedFish() == 0;
                },
                1200);
            // Taken away only after the debt reads zero: fish still owed would land later and
            // could again add up to a cat's price.
            User().RemoveFish(User().GetFish());
            UI().CloseUI(UIType::CatDrawResultUI);
            UI().CloseUI(UIType::CardGuideUI);
            Frames(30);
            if (!Draw()->IsDrawCat() && !UI().IsOpen(UIType::CatDrawResultUI) && !User().CheckFever()) break;
            // A summon still under way opens its popup at the end, so it is waited out and the
            // next round closes that popup.
            RunUntil([] { return !Draw()->IsDrawCat(); }, 600);
        }
        Frames(10);
    }
    static void SetCounter(int c) {
        engine::SaveStore::SetInt(std::string(DefsValue::saveGuideDrawCount), c);
    }
    static const auto& Constants() { return Tavo::CSVData::CSVDataManager::Instance()->ConstantDatas(); }
    // A missing node and a node without a Text both give an empty string, so one check for
    // non-empty text covers both.
    static std::string TextOf(engine::GameObject* root, const char* name) {
        engine::GameObject* node = Find(root->transform(), name);
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
};

TEST_P(HudPictureTest, TheHudAndItsPopups) {
    ASSERT_TRUE(RunUntil([] { return InScene("Lobby"); }));
    // Set before the HUD starts, so its labels are already read in the tested language.
    LocalizationManager::Instance()->ChangeLanguage(GetParam());
    StartHud();
    Frames(30);
    const std::string drawLabel = TextOf(HudObject("DrawButton"), "Label");
    EXPECT_FALSE(drawLabel.empty());
    if (std::string(GetParam()) != "en") {
        EXPECT_NE(drawLabel, "Draw") << "the label follows the language";
    }
    Picture("rest");

    SetCounter(100);
    Draw()->OnClickBtnDraw();
    // 0.85 s is 51 frames, a moment when the cards are still turning.
    Seconds(0.85);
    Picture("reveal");
    Idle();

    SetCounter(Constants().fever_force_event_count);
    Draw()->OnClickBtnDraw();
    ASSERT_TRUE(RunUntil([] { return User().CheckFever(); }, 600));
    EXPECT_TRUE(HudObject("FeverBanner")->activeInHierarchy());
    Picture("fever");
    Idle();

    SetCounter(Constants().steal_force_event_count);
    Draw()->OnClickBtnDraw();
    ASSERT_TRUE(RunUntil([] { return IsUp(UIType::AtkCardUI); }, 600));
    // 8.8 s is 528 frames, just past the 8.533 s at which the steal scene shows its close button.
    Seconds(8.8);
    auto* atk = UI().GetUI<AtkCardUI>(UIType::AtkCardUI);
    EXPECT_TRUE(atk->closeButtonObj->activeSelf());
    // The haul is random, so the text is compared with the popup's own count: 40 fish must read
    // "+40".
    EXPECT_EQ(atk->countText->text, "+" + std::to_string(atk->FishCount()));
    Picture("steal");
    atk->OnClickBtnClose();
    ASSERT_TRUE(RunUntil([] { return IsUp(UIType::CardGuideUI); }, 120)) << "the steal's guide follows, once";
    Frames(20);
    EXPECT_FALSE(UI().GetUI<CardGuideUI>(UIType::CardGuideUI)->nameText->text.empty());
    Picture("guide");
    UI().CloseUI(UIType::CardGuideUI);
    Idle();

    auto* hold = engine::GameObject::Create("FlyInHold")->AddComponent<FlyInHold>();
    hold->Listen();
    SetCounter(Constants().def_force_event_count);
    Draw()->OnClickBtnDraw();
    ASSERT_TRUE(RunUntil([] { return IsUp(UIType::DefCardUI); }, 600));
    Seconds(1.0);
    Picture("shield");
    // With the request held the shield never lands, so the popup has to be closed by hand.
    UI().CloseUI(UIType::DefCardUI);
    engine::Destroy(hold->gameObject());
    Frames(30);

    // The price of one cat is enough to start a summon; the draw button is not needed.
    User().AddFish(User().GetCatNeedFish());
    ASSERT_TRUE(RunUntil([] { return IsUp(UIType::CatDrawResultUI); }, 600));
    Frames(30);
    EXPECT_FALSE(UI().GetUI<CatDrawResultUI>(UIType::CatDrawResultUI)->nameText->text.empty());
    Picture("newcat");
}

INSTANTIATE_TEST_SUITE_P(Languages, HudPictureTest, ::testing::Values("en", "ja"));
