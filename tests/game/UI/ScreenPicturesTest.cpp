// Every screen of the shop, inventories, collection, title, comic, quit and
// loading in English, Japanese and Thai: each label's text fits its box (the
// longest languages included), and with CATCARDS_SCREENS_DIR set each picture
// is kept for docs/screens/.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/CSV/CSVDataManager.h"
#include "game/Defs/DefsValue.h"
#include "game/UI/Common/CartoonUI.h"
#include "game/UI/Common/MenuUI.h"
#include "game/UI/Common/UILocalKeyText.h"
#include "game/UI/Common/UILocalText.h"
#include "game/UI/Common/UIParam.h"
#include "tests/game/UI/TutorialWalkEnv.h"

namespace {

std::string Span(const engine::Rect& r) {
    return "(" + std::to_string(int(r.xMin())) + ", " + std::to_string(int(r.yMin())) + ")-(" +
           std::to_string(int(r.xMax())) + ", " + std::to_string(int(r.yMax())) + ")";
}

class ScreenPicturesTest : public TutorialWalkEnv {
  protected:
    // Every shown label of the screen holds its text inside its rectangle.
    void ExpectLabelsFit(UIType type, const char* language) {
        auto* screen = UI()->GetUI<UIBase>(type);
        ASSERT_NE(screen, nullptr);
        for (engine::Text* label : screen->GetComponentsInChildren<engine::Text>()) {
            if (label->text.empty()) continue;
            const engine::Vec2 box = label->rectTransform()->rect().size();
            const engine::TextLayoutResult& layout = label->Layout();
            EXPECT_LE(layout.height, box.y + 2.0f)
                << language << " " << BasePlatform::Util::EnumName(type) << ": \"" << label->text << "\" is "
                << layout.height << " high in a box of " << box.y;
            EXPECT_FALSE(layout.truncated) << language << ": \"" << label->text << "\"";
            ExpectWholeWordsAndGlyphs(label, language);
            ExpectInsideItsButton(label, language);
        }
    }
    // A button's label keeps clear of the button's edges.
    static void ExpectInsideItsButton(engine::Text* label, const char* language) {
        const engine::Button* button = label->GetComponentInParent<engine::Button>();
        if (!button || !label->gameObject()->activeInHierarchy()) return;
        constexpr float kMargin = 6.0f;
        const engine::Rect face = Box(button->gameObject()->rectTransform());
        const engine::Rect ink = InkBox(label);
        if (ink.height < 1.0f) return;  // scrolled out of its list
        EXPECT_TRUE(ink.xMin() >= face.xMin() + kMargin && ink.xMax() <= face.xMax() - kMargin &&
                    ink.yMin() >= face.yMin() && ink.yMax() <= face.yMax())
            << language << ": \"" << label->text << "\" " << Span(ink) << " touches "
            << button->gameObject()->name << " " << Span(face);
    }
    // The label fits its box on the breaks its language allows (shrunk if need be: no word split)
    // and every character of it has a glyph.
    static void ExpectWholeWordsAndGlyphs(engine::Text* label, const char* language) {
        const engine::TextLayoutResult& layout = label->Layout();
        EXPECT_TRUE(layout.fits) << language << ": \"" << label->text << "\" does not fit even shrunk";
        EXPECT_TRUE(layout.missingGlyphs.empty())
            << language << ": \"" << label->text << "\" lacks U+" << std::hex << layout.missingGlyphs.front();
    }
    void Picture(UIType type, const std::string& name, const char* language,
                 std::shared_ptr<UIParam> param = nullptr) {
        Open<UIBase>(type, std::move(param));
        ExpectLabelsFit(type, language);
        Shot(name + "_" + language);
        UI()->CloseUI(type);
        Frames(20);
    }
};

TEST_F(ScreenPicturesTest, EveryScreenInEnglishJapaneseAndThai) {
    // A player with gold and cats has drawn: the draw's hint is spent, as the first draw spends it.
    User()->UpdateTutorial(TutorialType::Draw, false);
    User()->AddGold(3000);
    User()->BuyDeco(DefsValue::firstDecoId);
    for (int id : {1001, 1002, 1003, 1004, 2001}) User()->AddCat(id);
    // Cats given outside a draw are not announced: the top bar counts them again.
    if (MenuUI* hud = UI()->GetUI<MenuUI>(UIType::MenuUI); hud && hud->decoGoodsInfo)
        hud->decoGoodsInfo->Init();
    const auto* mochi = Tavo::CSVData::CSVDataManager::Instance()->GetCatData(1001);
    for (const char* language : {"en", "ja", "th"}) {
        SCOPED_TRACE(language);
        Language(language);
        ExpectLabelsFit(UIType::MenuUI, language);  // the HUD under them all
        Picture(UIType::TitleUI, "title", language);
        Picture(UIType::CartoonUI, "comic", language);
        Picture(UIType::ShopUI, "shop_list", language);
        Picture(UIType::ShopDetailUI, "shop_buy", language,
                std::make_shared<UIParamShopDecoData>(
                    Tavo::CSVData::CSVDataManager::Instance()->GetDecoData(10002)));
        Picture(UIType::DecoInventoryUI, "decor", language);
        Picture(UIType::InventoryUI, "cats", language);
        Picture(UIType::CatDetailUI, "cat", language,
                std::make_shared<UIParamCatDetailData>(CatDetailInfoType::Inven, mochi, nullptr));
        Picture(UIType::CatCollectionUI, "collection", language);
        Picture(UIType::ExitGamePopupUI, "quit", language);
        UI()->OpenUI(UIType::GameLoadingUI);
        Frames(12);
        Shot(std::string("loading_") + language);
        Frames(60);
    }
}

// The faults a Japanese and a Thai player met: the bottom bar's "コレクション" split over two
// lines, the comic's last caption in three lines past its box, and the energy timer (a number
// label: bold digits) drawing boxes for its Thai unit.
TEST_F(ScreenPicturesTest, JapaneseAndThaiKeepWordsWholeInsideTheirBoxesWithEveryGlyph) {
    auto* comic = Open<CartoonUI>(UIType::CartoonUI);
    ASSERT_NE(comic, nullptr);
    for (int page = 0; page < 4; ++page) {
        if (page > 0) {
            Tap(comic, "NextButton");
            Frames(20);
        }
        for (const char* language : {"ja", "th"}) {
            Language(language);
            for (engine::Text* label : comic->cartoonObjs[page]->GetComponentsInChildren<engine::Text>()) {
                const engine::TextLayoutResult& layout = label->Layout();
                EXPECT_EQ(layout.lineCount, 2) << language << " " << page + 1 << ": " << label->text;
                EXPECT_LE(layout.height, label->rectTransform()->rect().height)
                    << language << " " << page + 1 << ": " << label->text;
                ExpectWholeWordsAndGlyphs(label, language);
            }
            if (page == 3) Shot(std::string("comic_4_") + language);
        }
    }
    Tap(comic, "NextButton");  // the last page's Next closes the comic: the HUD is seen
    Frames(30);
    ASSERT_FALSE(UI()->IsOpen(UIType::CartoonUI));
    MenuUI* hud = UI()->GetUI<MenuUI>(UIType::MenuUI);
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(User()->RemoveDrawCount(1));  // below the maximum: the timer shows
    for (const char* language : {"ja", "th"}) {
        SCOPED_TRACE(language);
        Language(language);
        // The language is chosen once per start-up: the HUD's key labels read it when shown.
        for (auto* key : hud->GetComponentsInChildren<UILocalKeyText>(true)) key->Refresh();
        Frames(70);
        engine::Text* collection = Control(hud, "CollectionButton")->GetComponentInChildren<engine::Text>();
        ASSERT_NE(collection, nullptr);
        EXPECT_EQ(collection->Layout().lineCount, 1) << collection->text;
        ExpectWholeWordsAndGlyphs(collection, language);
        engine::Text* timer = hud->drawCountRemainTimeText.Get();
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(timer->gameObject()->activeInHierarchy());
        const char* unit = language == std::string("th") ? "\xE0\xB8" : "\xE5\x88\x86";  // Thai letters, 分
        EXPECT_NE(timer->text.find(unit), std::string::npos) << timer->text;
        ExpectWholeWordsAndGlyphs(timer, language);
        Shot(std::string("hud_timer_") + language);
    }
}

}  // namespace
