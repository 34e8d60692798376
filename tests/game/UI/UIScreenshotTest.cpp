// What a player sees, drawn offscreen and probed pixel by pixel: a screen with
// images, a filled gauge, labels in the six languages in their own fonts, and a
// toast over it. With CATCARDS_TEST_PNG_DIR set the picture is kept there.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "content/templates/UIBuild.h"
#include "content/templates/UISkin.h"
#include "content/templates/UITemplates.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "game/UI/Common/UIText.h"
#include "game/UI/Loading/LoadingGauge.h"
#include "game/UI/ToastMessage/ToastMessage.h"
#include "tests/game/UI/UITestEnv.h"

namespace {

using namespace Content::UI;

struct Language {
    const char* font;
    const char* text;
};
// "Touch to Start" and "Loading..." as the string table has them.
const Language kLanguages[] = {
    {"Fonts/NotoSans-Regular", "Touch to Start · Loading..."},
    {"Fonts/NotoSansCJKjp-Regular", "タッチしてスタート・読み込み中…"},
    {"Fonts/NotoSansThai-Regular", "แตะเพื่อเริ่ม · กำลังโหลด..."},
    {"Fonts/NotoSansCJKsc-Regular", "点击开始 · 加载中…"},
    {"Fonts/NotoSansCJKtc-Regular", "點擊開始 · 載入中…"},
    {"Fonts/NotoSansCJKkr-Regular", "터치하여 시작 · 로딩 중..."},
};

class UIScreenshotTest : public uitest::UITestEnv {
  protected:
    void SetUp() override {
        UITestEnv::SetUp();
        RegisterUITemplates();
        renderer = engine::Renderer::Create(720, 1280, false);
    }
    void TearDown() override {
        renderer.reset();
        UITestEnv::TearDown();
    }
    // Builds the sample screen under the UI canvas: returns the gauge.
    LoadingGauge* BuildSample() {
        engine::GameObject* root = engine::GameObject::CreateUI("Sample", canvas->transform());
        Stretch(root);
        engine::GameObject* back = Node("Back", root);
        Stretch(back);
        AddImage(back, BackdropSprite(), Tint::white);
        engine::GameObject* logo = Node("Logo", root);
        Place(logo, {0.0f, 500.0f}, {200.0f, 200.0f});
        AddImage(logo, CatFaceSprite(), Tint::white);

        engine::GameObject* panel = Node("Panel", root);
        Place(panel, {0.0f, -20.0f}, {660.0f, 520.0f});
        AddImage(panel, RoundedSprite(), Tint::white);
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* row = Node("Label", panel);
            Place(row, {0.0f, 200.0f - 80.0f * i}, {620.0f, 76.0f});
            labels[i] = AddLabel(row, kLanguages[i].text, 36.0f, Tint::brown, kFontNumbers);
            labels[i]->SetFont(kLanguages[i].font);
        }

        engine::GameObject* gaugeNode = Node("Gauge", root);
        Place(gaugeNode, {0.0f, 300.0f}, {600.0f, 48.0f});
        AddImage(gaugeNode, RoundedSprite(), Tint::gaugeBack);
        auto* gauge = gaugeNode->AddComponent<LoadingGauge>();
        engine::GameObject* fillNode = Node("Fill", gaugeNode);
        Stretch(fillNode);
        engine::Image* fill = AddImage(fillNode, nullptr, Tint::orange);
        fill->type = engine::ImageType::Filled;
        fill->fillMethod = engine::FillMethod::Horizontal;
        fill->fillOrigin = 0;
        engine::GameObject* text = Node("Percent", gaugeNode);
        Place(text, {0.0f, 56.0f}, {300.0f, 50.0f});
        gauge->loadingGauge = engine::Ref<engine::Image>(fill);
        gauge->loadingText = engine::Ref<engine::Text>(AddLabel(text, "", 34.0f, Tint::brown, kFontNumbers));
        return gauge;
    }
    // Pixels in the rectangle (pixels, bottom-left origin) far from the colour.
    int Ink(int x0, int y0, int x1, int y1, uint32_t background) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Distance(renderer->PixelAt(x, y), background) > 120) ++n;
        return n;
    }
    static int Distance(uint32_t a, uint32_t b) {
        auto ch = [](uint32_t v, int s) { return static_cast<int>((v >> s) & 0xFF); };
        return std::abs(ch(a, 16) - ch(b, 16)) + std::abs(ch(a, 8) - ch(b, 8)) +
               std::abs(ch(a, 0) - ch(b, 0));
    }
    static uint32_t Argb(engine::Color c) {
        auto b = [](float v) { return static_cast<uint32_t>(std::lround(v * 255.0f)); };
        return 0xFF000000u | (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
    }

    std::unique_ptr<engine::Renderer> renderer;
    UIText* labels[6] = {};
};

TEST_F(UIScreenshotTest, ImagesGaugeLabelsInSixLanguagesAndAToast) {
    LoadingGauge* gauge = BuildSample();
    gauge->UpdateGauge(60);
    manager->OpenUI(UIType::ToastMessageUI);
    Frames(2);
    ToastMessage::Show("Your purchase has been completed");
    Frames(1);

    // The canvas is 720 × 1280 and the screen too: canvas units are pixels, centre (360, 640).
    const uint32_t white = Argb(Tint::white);
    const uint32_t fill = Argb(Tint::orange);
    const uint32_t gaugeBack = Argb(Tint::gaugeBack);
    EXPECT_LT(Distance(renderer->PixelAt(360 - 300 + 60, 640 + 300), fill), 12) << "the filled part";
    EXPECT_LT(Distance(renderer->PixelAt(360 - 300 + 420, 640 + 300), gaugeBack), 12) << "past 60 %";
    EXPECT_EQ(gauge->loadingText->text, "60%");
    EXPECT_GT(Ink(360 - 80, 640 + 300 + 40, 360 + 80, 640 + 300 + 72, white), 30) << "the percent label";
    // The logo's orange head.
    EXPECT_LT(Distance(renderer->PixelAt(360 - 60, 640 + 500 - 10), Argb(Tint::orange)), 30);
    // Every language's label draws glyphs inside its row (on the white panel).
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(kLanguages[i].font);
        int cy = 640 - 20 + 200 - 80 * i;
        EXPECT_GT(Ink(60, cy - 30, 660, cy + 30, white), 400);
        EXPECT_GT(labels[i]->Layout().width, 200.0f);
        EXPECT_EQ(labels[i]->Layout().lineCount, 1);
    }
    // The toast's dark label low in the middle, over everything.
    EXPECT_LT(Distance(renderer->PixelAt(360 - 280, 300), Argb(Tint::toast)), 60);
    EXPECT_GT(Ink(360 - 250, 300 - 30, 360 + 250, 300 + 30, Argb(Tint::toast)), 300) << "the toast's text";

    const std::string tmp = (std::filesystem::path(testing::TempDir()) / "catcards_ui_sample.png").string();
    ASSERT_TRUE(renderer->WritePng(tmp));
    EXPECT_GT(std::filesystem::file_size(tmp), 10000u);
    if (const char* dir = std::getenv("CATCARDS_TEST_PNG_DIR")) {
        std::filesystem::create_directories(dir);
        renderer->WritePng((std::filesystem::path(dir) / "ui_sample.png").string());
    }
}

}  // namespace
