// The first tap after the tutorial comic: the comic's last Next closes it, and
// the player's very next tap on the HUD reaches the HUD, however soon it comes.
#include "game/Hud/HudTestEnv.h"
#include "game/UI/Common/CartoonUI.h"

namespace {

class HudAfterComicTest : public HudTestEnv {};

TEST_F(HudAfterComicTest, TheFirstTapAfterTheComicClosesReachesTheHud) {
    // Frames from the release that closes the comic to the press on the draw button (0: the same frame).
    for (int wait : {0, 1, 2, 30}) {
        SCOPED_TRACE(wait);
        TearDown();
        SetUp();
        StartPlay();
        ASSERT_TRUE(RunUntil([] { return IsUp(UIType::CartoonUI); }, 300));
        auto* comic = UI().GetUI<CartoonUI>(UIType::CartoonUI);
        for (int page = 0; page < 4 && UI().IsOpen(UIType::CartoonUI); ++page) {
            Frames(20);
            input.Down({360.0f, 110.0f});  // the Next button
            Frame();
            input.Up({360.0f, 110.0f});
            if (page < 3) Frame();
        }
        ASSERT_NE(comic, nullptr);
        Frames(wait);
        const engine::Vec3 at = HudObject("DrawButton")->transform()->position();
        input.Tap({at.x, at.y});  // pressed in the frame the last page's release is handled when wait is 0
        Frames(3);
        EXPECT_FALSE(UI().IsOpen(UIType::CartoonUI));
        EXPECT_TRUE(Draw()->IsDrawing()) << "the tap drew";
    }
}

}  // namespace
