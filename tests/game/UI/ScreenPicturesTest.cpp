// Every screen of the shop, inventories, collection, title, comic, quit and
// loading in English, Japanese and Thai: each label's text fits its box (the
// longest languages included), and with CATCARDS_SCREENS_DIR set each picture
// is kept for docs/screens/.
#include "engine/ui/Text.h"
#include "game/CSV/CSVDataManager.h"
#include "game/Defs/DefsValue.h"
#include "game/UI/Common/UILocalText.h"
#include "game/UI/Common/UIParam.h"
#include "tests/game/UI/ScreensTestEnv.h"

namespace {

// Walks the game's screens in three languages on one prepared save, checking label layout and
// taking a picture of each. Picture carries a screen through the whole cycle of opening, checking,
// shooting and closing, so the next one starts after it has been closed. The loading screen is
// handled apart, with its own frame counts and no label check.
class ScreenPicturesTest : public ScreensTestEnv {
  protected:
    // Every shown label of the screen holds its text inside its rectangle.
    void ExpectLabelsFit(UIType type, const char* language) {
        auto* screen = UI()->GetUI<UIBase>(type);
        // A failed ASSERT returns from this helper only, so Picture still takes its shot and
        // closes the screen.
        ASSERT_NE(screen, nullptr);
        for (engine::Text* label : screen->GetComponentsInChildren<engine::Text>()) {
            if (label->text.empty()) continue;
            const engine::Vec2 box = label->rectTransform()->rect().size();
            const engine::TextLayoutResult& layout = label->Layout();
            // Layout height may exceed the box by up to 2 units before it counts as overflow;
            // truncated text fails separately, since cut text could still pass the height test.
            EXPECT_LE(layout.height, box.y + 2.0f)
                << language << " " << BasePlatform::Util::EnumName(type) << ": \"" << label->text << "\" is "
                << layout.height << " high in a box of " << box.y;
            EXPECT_FALSE(layout.truncated) << language << ": \"" << label->text << "\"";
        }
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
    // The gold, decoration and cats are given once, before the loop, so every language shows the
    // same player data and the inventories have entries to lay out.
    User()->AddGold(3000);
    User()->BuyDeco(DefsValue::firstDecoId);
    for (int id : {1001, 1002, 1003, 1004, 2001}) User()->AddCat(id);
    const auto* mochi = Tavo::CSVData::CSVDataManager::Instance()->GetCatData(1001);
    for (const char* language : {"en", "ja", "th"}) {
        SCOPED_TRACE(language);
        // The language changes before any screen of this pass opens, so each one is opened under
        // the new language.
        Language(language);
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
        // Opened directly because Open would let 25 frames pass, while this picture is wanted
        // after about 12. Nothing closes the screen here; 60 frames go by before the next language
        // begins.
        UI()->OpenUI(UIType::GameLoadingUI);
        Frames(12);
        Shot(std::string("loading_") + language);
        Frames(60);
    }
}

}  // namespace
