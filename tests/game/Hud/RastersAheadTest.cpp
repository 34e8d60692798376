// The pictures play brings to the screen at a new size, or back after the raster budget let them
// go, are made before the frame that shows them: a paid card's punch, the HUD's fish gauge when the
// HUD comes back from under a popup or the gauge fills from empty, the map's fever overlay, a new
// cat as the camera zooms onto it for its popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasDraw.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Image.h"
#include "game/CSV/CSVDataManager.h"
#include "game/Defs/DefsValue.h"
#include "game/GamePlay/BaseMode.h"
#include "game/GamePlay/ModeController.h"
#include "game/Hud/HudTestEnv.h"
#include "game/Map/MapFeverMode.h"
#include "game/Map/MapObject.h"
#include "game/Scene/AssetWarmUp.h"
#include "game/UI/Common/CatDrawResultUI.h"
#include "game/UI/Common/MenuUI_DrawCardSlot.h"
#include "game/User/UserActor.h"

namespace {

class RastersAheadTest : public HudTestEnv {
  protected:
    bool DrawsEveryFrame() const override { return true; }
    void SetUp() override {
        HudTestEnv::SetUp();
        StartHud();
        game->Renderer()->SetFrameStats(true);  // the painter names the rasters each frame makes
        ForgetRasters();
    }
    // Rasters made by earlier tests and the boot go (the pictures are shared for the process's life).
    static void ForgetRasters() {
        engine::Texture::SetRasterBudget(0);
        for (int i = 0; i <= engine::Texture::kWorkingFrames; ++i) engine::Texture::TrimRasters();
        engine::Texture::SetRasterBudget(engine::Texture::kDefaultRasterBudget);
    }
    // The rasters the last frame drew made, as the painter names them ("texture WxH").
    const std::vector<std::string>& MadeLastFrame() { return game->Renderer()->painter().rastersMade(); }
    static bool Names(const std::string& made, const engine::Texture* texture) {
        return texture != nullptr && made.starts_with(texture->name() + " ");
    }
    // A counter value that is none of the forced event draws.
    static int PlainCounter() {
        const auto& constants = Tavo::CSVData::CSVDataManager::Instance()->ConstantDatas();
        int c = 100;
        while (c == constants.fever_force_event_count || c == constants.steal_force_event_count ||
               c == constants.def_force_event_count)
            ++c;
        return c;
    }
};

TEST_F(RastersAheadTest, ACardAtRestOrPunchingOutIsDrawnWithPicturesMadeAhead) {
    // Draws one after another: each card settles, is paid with a punch, and goes.
    for (int draw = 0; draw < 3; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        engine::SaveStore::SetInt(std::string(DefsValue::saveGuideDrawCount), PlainCounter());
        Draw()->OnClickBtnDraw();
        ASSERT_TRUE(Draw()->IsDrawing());
        bool punched = false;
        for (int frame = 0; frame < 600 && Draw()->IsDrawing(); ++frame) {
            Frame();
            for (const auto& slotRef : Draw()->drawCardSlots) {
                MenuUI_DrawCardSlot* slot = slotRef.Get();
                if (!slot || !slot->gameObject()->activeInHierarchy() || !slot->normalIcon ||
                    !slot->normalIcon->sprite || !slot->normalIcon->gameObject()->activeInHierarchy())
                    continue;
                // Growing into place it passes through small sizes, made as it goes; from rest on
                // (the settle's overshoot, the punch, the ease back) its pictures are there.
                const float scale = slot->MovingPart()->localScale().x;
                if (scale < 1.0f) continue;
                punched = punched || scale > 1.2f;
                const engine::Texture* picture = slot->normalIcon->sprite->texture().get();
                for (const std::string& made : MadeLastFrame())
                    EXPECT_FALSE(Names(made, picture))
                        << made << " made in frame " << frame << " at scale " << scale;
            }
        }
        EXPECT_TRUE(punched) << "no card was paid";
        Seconds(1.0);
    }
}

TEST_F(RastersAheadTest, TheFishGaugeComesBackWithItsPictureMadeAfterTheBudgetLetItGo) {
    struct Case {
        const char* what;
        bool hudHidden;   // under a popup
        float fillShown;  // what the gauge shows when it is drawn again
    };
    const Case cases[] = {
        {"the HUD back from under a popup", true, 0.5f},
        {"an empty gauge filling", false, 0.3f},
    };
    auto warmUps = engine::FindAll<AssetWarmUp>(true);
    ASSERT_FALSE(warmUps.empty());
    AssetWarmUp* warmUp = warmUps.front();
    ASSERT_TRUE(RunUntil([warmUp] { return warmUp->pending() == 0; }, 600));
    engine::Image* fill = Draw()->expFill.Get();
    ASSERT_TRUE(fill && fill->sprite && fill->sprite->texture());
    const engine::Texture* picture = fill->sprite->texture().get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill->fillAmount = 0.0f;
        // The fill's raster, the one the full bar draws with, whatever part of it shows.
        float scale = 0.0f;
        for (const auto& [texture, at] : engine::RastersAhead(fill->transform()))
            if (texture == picture) scale = at;
        ASSERT_GT(scale, 0.0f);
        if (c.hudHidden) UI().HideUI(UIType::MenuUI);
        Frames(2);
        // A large picture's making lets every raster not drawn lately go (a new cat's zoom does);
        // one made ahead is taken in first, as it stays till it is asked for.
        picture->RasterFor(scale);
        ForgetRasters();
        ASSERT_FALSE(picture->HasRasterFor(scale));
        ASSERT_TRUE(RunUntil([&] { return picture->HasRasterFor(scale); }, 60))
            << "not made again while it was not drawn";
        const engine::Raster& kept = picture->RasterFor(scale);
        const std::string fillRaster =
            picture->name() + " " + std::to_string(kept.width) + "x" + std::to_string(kept.height);
        if (c.hudHidden) UI().ShowUI(UIType::MenuUI);
        fill->fillAmount = c.fillShown;
        Frame();
        // (The HUD's small pictures may be made as it shows them: they cost their frame little.)
        for (const std::string& m : MadeLastFrame())
            EXPECT_NE(m, fillRaster) << "made in the frame that shows it";
    }
}

TEST_F(RastersAheadTest, TheFeverOverlayOpensOnPicturesMadeAhead) {
    BaseMode* mode = ModeController::Instance()->CurMode();
    MapObject* map = mode ? mode->CurrentMap() : nullptr;
    MapFeverMode* fever = map ? map->feverMode.Get() : nullptr;
    ASSERT_NE(fever, nullptr);
    std::vector<const engine::Texture*> pictures;
    for (const engine::SpriteRenderer* r : fever->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (r->sprite && r->sprite->texture()) pictures.push_back(r->sprite->texture().get());
    ASSERT_FALSE(pictures.empty());
    const auto& constants = Tavo::CSVData::CSVDataManager::Instance()->ConstantDatas();
    engine::SaveStore::SetInt(std::string(DefsValue::saveGuideDrawCount), constants.fever_force_event_count);
    Draw()->OnClickBtnDraw();
    ASSERT_TRUE(Draw()->IsDrawing());
    ASSERT_TRUE(RunUntil([fever] { return fever->gameObject()->activeInHierarchy(); }, 600));
    // Its first frames, each light in turn.
    for (int frame = 0; frame < 200; ++frame) {
        for (const std::string& made : MadeLastFrame())
            for (const engine::Texture* picture : pictures)
                EXPECT_FALSE(Names(made, picture)) << made << " made in the overlay's frame " << frame;
        Frame();
    }
}

TEST_F(RastersAheadTest, ANewCatIsZoomedOntoWithItsPicturesMadeAhead) {
    ASSERT_TRUE(User().AddFish(User().GetCatNeedFish()));
    ASSERT_TRUE(RunUntil([] { return IsUp(UIType::CatDrawResultUI); }, 900));
    auto* popup = UI().GetUI<CatDrawResultUI>(UIType::CatDrawResultUI);
    UserActor* actor = popup ? popup->ShownActor() : nullptr;
    ASSERT_NE(actor, nullptr);
    // The cat's pictures, as it is drawn now.
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    engine::Painter scratch(nullptr, engine::Screen::width(), engine::Screen::height(),
                            engine::Screen::width());
    scratch.KeepDrawings();
    engine::WorldDrawContext context{scratch, *camera, camera->worldToScreenMatrix()};
    for (engine::WorldRenderer* r : actor->GetComponentsInChildren<engine::WorldRenderer>()) r->Draw(context);
    std::vector<const engine::Texture*> pictures;
    for (const auto& [texture, scale] : scratch.DropKept()) pictures.push_back(texture);
    ASSERT_FALSE(pictures.empty());
    // The zoom onto it and its spin.
    for (int frame = 0; frame < 120; ++frame) {
        for (const std::string& made : MadeLastFrame())
            for (const engine::Texture* picture : pictures)
                EXPECT_FALSE(Names(made, picture)) << made << " made in the popup's frame " << frame;
        Frame();
    }
}

}  // namespace
