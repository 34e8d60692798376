// The screen manager's per-screen-shape canvas sizes, and the touch effect it
// spawns where a touch ends.
#include "engine/core/Destroy.h"
#include "game/Pooling/DurableObject.h"
#include "tests/game/UI/UITestEnv.h"

namespace {

// Runs one table of screen shapes through the canvas maths twice: first by calling the size
// function directly, then through a live UIManager with its own canvas and scaler, so the numbers
// and the laid-out canvas must agree. A row added to the table is therefore covered by both tests.
// The last test injects touches frame by frame and follows the effect from spawning to its return
// to the pool. The two live tests depend on a frame being run after each change before they read
// any result.
struct Shape {
    int width, height;
    float canvasW, canvasH;
    float match;  // 0: the canvas matches width, 1: height
};

// Taller than 720 × 1280 matches width; equal or wider matches height.
const Shape kShapes[] = {
    {720, 1280, 720.0f, 1280.0f, 1.0f},  {1080, 1920, 720.0f, 1280.0f, 1.0f},
    {1080, 2400, 720.0f, 1600.0f, 0.0f}, {1536, 2048, 960.0f, 1280.0f, 1.0f},
    {750, 1334, 720.0f, 1280.64f, 0.0f},
};

// The matched side fixes the scale and the other side follows. 1080 × 2400 matches width: 1080 /
// 720 = 1.5, so the height is 2400 / 1.5 = 1600. 1536 × 2048 matches height: 2048 / 1280 = 1.6, so
// the width is 1536 / 1.6 = 960. 750 × 1334 is only just taller than the reference shape, yet
// still matches width, which gives 1280.64.
TEST(UIManagerCanvasMaths, SizesForScreenShapes) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        UIManager::CanvasSizes sizes = UIManager::ComputeCanvasSizes(s.width, s.height);
        EXPECT_NEAR(sizes.canvasSize.x, s.canvasW, 0.01f);
        EXPECT_NEAR(sizes.canvasSize.y, s.canvasH, 0.01f);
        EXPECT_NEAR(sizes.canvasHalfSize.x, s.canvasW / 2, 0.01f);
        EXPECT_FLOAT_EQ(sizes.screenHalfSize.x, s.width / 2.0f);
        EXPECT_FLOAT_EQ(sizes.screenHalfSize.y, s.height / 2.0f);
        EXPECT_EQ(sizes.match, s.match);
    }
    UIManager::CanvasSizes none = UIManager::ComputeCanvasSizes(0, 0);
    EXPECT_EQ(none.canvasSize, engine::Vec2(720.0f, 1280.0f))
        << "no screen: the reference area, no division by 0";
}

class UIManagerFrameTest : public uitest::UITestEnv {};

TEST_F(UIManagerFrameTest, TheCanvasTheEngineLaysOutHasTheManagersSize) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        engine::Screen::SetSize(s.width, s.height);
        auto* root = engine::GameObject::Create("UIManager2");
        auto* ui = root->AddComponent<UIManager>();
        auto* canvasGo = engine::GameObject::CreateUI("Canvas2", root->transform());
        auto* c = canvasGo->AddComponent<engine::Canvas>();
        auto* sc = canvasGo->AddComponent<engine::CanvasScaler>();
        ui->uiCanvas = engine::Ref<engine::Canvas>(c);
        ui->canvasScaler = engine::Ref<engine::CanvasScaler>(sc);
        // The sizes are read only after a frame has run with both the canvas and the scaler
        // assigned.
        Frames(1);
        EXPECT_EQ(sc->matchWidthOrHeight(), s.match);
        EXPECT_NEAR(ui->CanvasSize().x, s.canvasW, 0.01f);
        EXPECT_NEAR(c->size().x, ui->CanvasSize().x, 0.05f);
        EXPECT_NEAR(c->size().y, ui->CanvasSize().y, 0.05f);
        // The screen centre in pixels, as the fly-ins start from it.
        EXPECT_NEAR(ui->CanvasHalfSize().x * c->scaleFactor(), s.width / 2.0f, 0.05f);
        // At 1080 × 2400 the canvas half height of 800 times the scale 1.5 gives 1200, half of the
        // screen's 2400 pixels.
        EXPECT_NEAR(ui->CanvasHalfSize().y * c->scaleFactor(), s.height / 2.0f, 0.05f);
        // Removed at once, so this round's manager and canvas are gone before the next shape sets
        // the screen size.
        engine::DestroyImmediate(root);
    }
}

TEST_F(UIManagerFrameTest, ATouchEndingSpawnsThePooledEffectUnderTheTopCanvas) {
    auto* topGo = engine::GameObject::CreateUI("TopCanvas", manager->transform());
    manager->topCanvas = engine::Ref<engine::Canvas>(topGo->AddComponent<engine::Canvas>());
    engine::GameObject* prefab = engine::GameObject::CreateTemplate("TouchEffect", true);
    prefab->AddComponent<DurableObject>()->duration = 0.2f;
    manager->touchEffect = engine::Ref<DurableObject>(prefab->GetComponent<DurableObject>());

    input.Down({100, 200});
    Frames(1);
    EXPECT_EQ(manager->LastTouchEffect(), nullptr) << "a touch going down spawns nothing";
    input.Up({120, 210});
    Frames(1);
    DurableObject* effect = manager->LastTouchEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->parent(), topGo->transform());
    // The effect sits where the finger lifted, (120, 210), not where it went down, (100, 200).
    EXPECT_FLOAT_EQ(effect->transform()->position().x, 120.0f);
    EXPECT_FLOAT_EQ(effect->transform()->position().y, 210.0f);
    EXPECT_TRUE(InstancePoolManager::Instance()->IsRegistered(prefab->GetComponent<DurableObject>()));
    Frames(15);
    EXPECT_TRUE(effect->IsAlreadyDespawned()) << "back in its pool after its duration";

    // A lost finger is no tap.
    engine::Ref<DurableObject> last(manager->LastTouchEffect());
    input.Down({300, 300});
    Frames(1);
    input.Cancel({300, 300});
    Frames(1);
    // A pool may hand the same object out again, so an unchanged pointer alone would not prove
    // that nothing spawned; the effect must also still be despawned.
    EXPECT_TRUE(last->IsAlreadyDespawned());
    EXPECT_EQ(manager->LastTouchEffect(), last.Get());
}

}  // namespace
