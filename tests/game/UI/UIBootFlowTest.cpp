// The UI of the real boot, headless: the title from the Lobby, a tap that starts
// play once, the base screens of the Game scene, the back key's quit popup,
// toasts, and the screenshot callback writing what a player sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "content/scenes/GameBoot.h"
#include "engine/app/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Text.h"
#include "game/Defs/DefsNames.h"
#include "game/System/GamePlayManager.h"
#include "game/System/SceneManager.h"
#include "game/System/UIManager.h"
#include "game/UI/ToastMessage/ToastMessage.h"
#include "game/UI/ToastMessage/ToastMessageUI.h"
#include "game/UI/ToastMessage/ToastMessageUI_MeesageSlot.h"
#include "tests/game/GameBootTestEnv.h"

namespace {

class UIBootFlowTest : public GameBootTestEnv {
  protected:
    bool DrawsEveryFrame() const override { return true; }
    UIManager* UI() { return UIManager::Instance(); }
    void Back() {
        input.PressKey(engine::Key::Escape);
        Frames(2);
    }
};

TEST_F(UIBootFlowTest, TitleTapGameScreensQuitPopupAndToasts) {
    engine::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return InScene("Lobby") && UI()->IsActivated(UIType::TitleUI); }));
    Frames(2);
    // The title is what a player sees: the deep orange "Touch to Start" pill low in the middle
    // (deep enough for its white label to read).
    engine::Renderer* renderer = game->Renderer();
    ASSERT_NE(renderer, nullptr);
    uint32_t pill = renderer->PixelAt(360 - 200, 640 - 440);
    EXPECT_GT((pill >> 16) & 0xFF, 170u);
    EXPECT_LT((pill >> 8) & 0xFF, 110u);
    EXPECT_LT(pill & 0xFF, 60u);
    engine::AppCallbacks callbacks = game->Callbacks();
    const std::string shot = (std::filesystem::path(testing::TempDir()) / "catcards_title.png").string();
    ASSERT_TRUE(callbacks.screenshot(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 20000u);

    // Toasts before the game scene are dropped.
    ToastMessage::Show("Not enough energy");
    EXPECT_EQ(UI()->GetUI<ToastMessageUI>(UIType::ToastMessageUI), nullptr);

    // Two taps before the Game scene loads start play once.
    input.Tap({360, 640});
    Frames(2);
    input.Tap({360, 640});
    ASSERT_TRUE(RunUntil([&] { return GamePlayManager::Instance()->IsIntializedGame(); }));
    Frames(5);
    EXPECT_EQ(log.Count("Scene started: Game"), 1);
    for (UIType base : {UIType::MenuUI, UIType::WorldUI, UIType::RewardAnimationUI, UIType::ToastMessageUI}) {
        EXPECT_TRUE(UI()->IsActivated(base)) << BasePlatform::Util::EnumName(base);
        EXPECT_EQ(UI()->GetUI<UIBase>(base)->openType, UIOpenType::Menu)
            << "else the back key would close it";
    }
    EXPECT_NE(UI()->LastTouchEffect(), nullptr) << "the tap left a paw print";
    EXPECT_FALSE(UI()->IsActivated(UIType::TitleUI)) << "the title closes once play starts";
    EXPECT_FALSE(log.Contains(".prefab is null")) << "every screen the flow opens has a template";
    EXPECT_FALSE(log.Contains("did not load"));

    // On a fresh save the HUD opens the comic: the back key closes it first.
    ASSERT_TRUE(RunUntil([&] { return UI()->IsActivated(UIType::CartoonUI); }));
    Back();
    Frames(30);
    EXPECT_FALSE(UI()->IsOpen(UIType::CartoonUI));

    // The back key asks to quit; Cancel closes the question.
    Back();
    EXPECT_TRUE(UI()->IsActivated(UIType::ExitGamePopupUI));
    Frames(15);
    input.Tap(engine::Screen::FromTopLeft(225, 1280 - 545));  // the Cancel button
    Frames(2);
    EXPECT_FALSE(UI()->IsOpen(UIType::ExitGamePopupUI));
    // Asked again, a second back key closes it; the HUD stays.
    Back();
    EXPECT_TRUE(UI()->IsActivated(UIType::ExitGamePopupUI));
    Back();
    EXPECT_FALSE(UI()->IsOpen(UIType::ExitGamePopupUI));
    Frames(12);  // its fade-out
    EXPECT_FALSE(UI()->IsActivated(UIType::ExitGamePopupUI));
    EXPECT_TRUE(UI()->IsActivated(UIType::MenuUI));

    // Toasts, fixed and from the string table.
    auto* slot = UI()->GetUI<ToastMessageUI>(UIType::ToastMessageUI)->messageSlot.Get();
    ToastMessage::Show("Not enough energy");
    EXPECT_TRUE(slot->gameObject()->activeInHierarchy());
    EXPECT_EQ(slot->messageText->text, "Not enough energy");
    ToastMessage::Show(DefsText::localCommon, "Local_Btn_OK");
    EXPECT_EQ(slot->messageText->text, "OK");
    Frames(61);
    EXPECT_FALSE(slot->gameObject()->activeInHierarchy());
}

}  // namespace
