// The comic, the quit popup and the mode-loading screen on the booted game:
// paging by taps on Next, the tutorial counts read back from the save, the
// back key's question, and the loading sequence frame by frame.
#include <algorithm>
#include <string>

#include "engine/app/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Defs/DefsValue.h"
#include "game/GamePlay/ModeController.h"
#include "game/System/TimeManager.h"
#include "game/UI/Common/CartoonUI.h"
#include "game/UI/Common/ExitGamePopupUI.h"
#include "game/UI/Loading/GameLoadingUI.h"
#include "game/UI/Loading/LoadingGauge.h"
#include "tests/game/UI/ScreensTestEnv.h"

namespace {

class SmallScreensTest : public ScreensTestEnv {
  protected:
    static int TutorialCount(TutorialType type) {
        return Saved(DefsValue::KeyOf(DefsValue::saveTutorialCount, type), 0);
    }
};

TEST_F(SmallScreensTest, TheComicTurnsItsPagesWithNextAndClosingCountsItsStep) {
    ASSERT_TRUE(User()->CheckTutorial(TutorialType::Cartoon));
    CartoonUI* comic = Open<CartoonUI>(UIType::CartoonUI);
    ASSERT_NE(comic, nullptr);
    ASSERT_EQ(comic->cartoonObjs.size(), 4u);
    auto shownPages = [&] {
        std::vector<int> shown;
        for (size_t i = 0; i < comic->cartoonObjs.size(); ++i)
            if (comic->cartoonObjs[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    };
    EXPECT_EQ(shownPages(), std::vector<int>{0});
    Shot("comic_1_en");
    for (int page = 1; page < 4; ++page) {
        Tap(comic, "NextButton");
        Frames(20);
        EXPECT_EQ(shownPages(), std::vector<int>{page});
        Shot("comic_" + std::to_string(page + 1) + "_en");
    }
    EXPECT_EQ(TutorialCount(TutorialType::Cartoon), 0);
    Tap(comic, "NextButton");
    Frames(30);
    EXPECT_FALSE(UI()->IsOpen(UIType::CartoonUI)) << "Next on the last page closes";
    EXPECT_EQ(TutorialCount(TutorialType::Cartoon), 1);
    EXPECT_FALSE(User()->CheckTutorial(TutorialType::Cartoon));
    // The page reached stays for the screen's life.
    comic = Open<CartoonUI>(UIType::CartoonUI);
    EXPECT_EQ(comic->PageIndex(), 3);
    EXPECT_EQ(shownPages(), std::vector<int>{3});
}

TEST_F(SmallScreensTest, TheNextPageIsMadeReadyWhileAPageIsRead) {
    CartoonUI* comic = Open<CartoonUI>(UIType::CartoonUI);
    ASSERT_NE(comic, nullptr);
    auto picture = [&](int page) -> const engine::Texture* {
        engine::GameObject* art = Find(comic->cartoonObjs[static_cast<size_t>(page)].Get(), "Art");
        auto* image = art ? art->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->texture().get() : nullptr;
    };
    for (int page = 1; page < 4; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        const engine::Texture* next = picture(page);
        ASSERT_NE(next, nullptr);
        Frames(3);
        const size_t made = next->rasterCount();
        EXPECT_GE(made, 1u) << "ready before it is turned to";
        Tap(comic, "NextButton");
        // Every frame of the turn drawn: the page is drawn with the raster made ahead.
        for (int frame = 0; frame < 20; ++frame) {
            game->Renderer()->DrawNextFrame();
            Frames(1);
        }
        EXPECT_EQ(next->rasterCount(), made);
    }
}

TEST_F(SmallScreensTest, TheBackKeyAsksBeforeQuittingAndQuitEndsTheApplication) {
    // On a fresh save the HUD opens the comic; the back key closes it first.
    ASSERT_TRUE(RunUntil([&] { return UI()->IsActivated(UIType::CartoonUI); }));
    input.PressKey(engine::Key::Escape);
    Frames(30);
    ASSERT_FALSE(UI()->IsOpen(UIType::CartoonUI));
    input.PressKey(engine::Key::Escape);
    Frames(30);
    auto* popup = UI()->GetUI<ExitGamePopupUI>(UIType::ExitGamePopupUI);
    ASSERT_TRUE(UI()->IsOpen(UIType::ExitGamePopupUI));
    Shot("quit_hud_en");
    Tap(popup, "Cancel");
    Frames(20);
    EXPECT_FALSE(UI()->IsOpen(UIType::ExitGamePopupUI));
    EXPECT_FALSE(engine::Application::quitRequested());
    input.PressKey(engine::Key::Escape);
    Frames(30);
    Tap(popup, "Quit");
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(SmallScreensTest, TheLoadingScreenRunsItsGaugeAndStartsANewModeInTheFrameItReaches100) {
    ModeController* modes = ModeController::Instance();
    BaseMode* before = modes->CurMode();
    auto* loading = Open<GameLoadingUI>(UIType::GameLoadingUI);
    // Open() ran 40 frames: the sequence is well under way or done; run it again from the start.
    UI()->CloseUI(UIType::GameLoadingUI);
    Frames(2);
    UI()->OpenUI(UIType::GameLoadingUI);
    loading = UI()->GetUI<GameLoadingUI>(UIType::GameLoadingUI);
    ASSERT_NE(loading, nullptr);
    LoadingGauge* gauge = loading->loadingGauge.Get();
    std::vector<int> seen;
    auto percent = [&] { return std::stoi(gauge->loadingText->text); };
    for (int frame = 0; frame < 120 && UI()->IsOpen(UIType::GameLoadingUI); ++frame) {
        if (seen.empty() || seen.back() != percent()) seen.push_back(percent());
        Frame();
    }
    EXPECT_FALSE(UI()->IsOpen(UIType::GameLoadingUI)) << "the new mode closed it";
    EXPECT_NE(modes->CurMode(), before) << "a new mode started";
    ASSERT_GE(seen.size(), 4u);
    // 0 passes within the opening frame, 2 stands while the assets are freed, and 4
    // gives way to the first timed run within the frame the freeing ends.
    EXPECT_EQ(seen.front(), 2);
    EXPECT_EQ(percent(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), 10) != seen.end());
}

TEST_F(SmallScreensTest, WithTheGameTimeStoppedTheLoadingWaits) {
    TimeManager::Instance()->UpdateGameTimeScale(0.0f);
    ModeController* modes = ModeController::Instance();
    BaseMode* before = modes->CurMode();
    Open<GameLoadingUI>(UIType::GameLoadingUI);
    Frames(120);
    EXPECT_TRUE(UI()->IsOpen(UIType::GameLoadingUI));
    EXPECT_EQ(modes->CurMode(), before);
    TimeManager::Instance()->UpdateGameTimeScale(1.0f);
    Frames(120);
    EXPECT_FALSE(UI()->IsOpen(UIType::GameLoadingUI));
    EXPECT_NE(modes->CurMode(), before);
}

}  // namespace
