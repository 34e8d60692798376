// Leaving out what an opaque panel covers changes no visible pixel, nor do the
// painter's shortcuts: the home map with its cats and each popup screen over it
// are drawn with the occlusion and the shortcuts, and without either (the
// painter's loops with no shortcut), and every pixel of the two pictures is compared.
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "game/CSV/CSVDataManager.h"
#include "game/UI/Common/UIParam.h"
#include "tests/game/UI/ScreensTestEnv.h"

namespace {

class OcclusionPictureTest : public ScreensTestEnv {
  protected:
    // The screen as it stands, drawn now: with the occlusion and the shortcuts, or with neither.
    std::vector<uint32_t> Picture(bool fast) {
        engine::Renderer* r = game->Renderer();
        r->occludes = fast;
        r->painter().SetShortcuts(fast);
        r->DrawNextFrame();
        r->Render();
        std::vector<uint32_t> px;
        px.reserve(static_cast<size_t>(r->width()) * r->height());
        for (int y = 0; y < r->height(); ++y)
            for (int x = 0; x < r->width(); ++x) px.push_back(r->PixelAt(x, y));
        r->occludes = true;
        r->painter().SetShortcuts(true);
        return px;
    }
    void ExpectSameBothWays(const std::string& what) {
        const std::vector<uint32_t> with = Picture(true), without = Picture(false);
        ASSERT_EQ(with.size(), without.size());
        int differ = 0;
        for (size_t i = 0; i < with.size(); ++i) differ += with[i] != without[i];
        EXPECT_EQ(differ, 0) << what << ": " << differ << " pixels differ";
    }
};

TEST_F(OcclusionPictureTest, HomeAndEveryPopupLookTheSameWithAndWithoutIt) {
    for (int id : {1001, 1002, 1003, 1004, 2001}) User()->AddCat(id);
    User()->AddGold(3000);
    Frames(30);
    ExpectSameBothWays("home");
    const auto* mochi = Tavo::CSVData::CSVDataManager::Instance()->GetCatData(1001);
    struct Screen {
        UIType type;
        std::shared_ptr<UIParam> param;
    };
    const Screen screens[] = {
        {UIType::ShopUI, nullptr},
        {UIType::InventoryUI, nullptr},
        {UIType::CatCollectionUI, nullptr},
        {UIType::DecoInventoryUI, nullptr},
        {UIType::CatDetailUI,
         std::make_shared<UIParamCatDetailData>(CatDetailInfoType::Inven, mochi, nullptr)},
        {UIType::ExitGamePopupUI, nullptr},
    };
    for (const Screen& s : screens) {
        const std::string name(BasePlatform::Util::EnumName(s.type));
        UI()->OpenUI(s.type, s.param);
        Frames(4);  // mid-way through its opening motion
        ExpectSameBothWays(name + " opening");
        Frames(25);
        ExpectSameBothWays(name);
        UI()->CloseUI(s.type);
        Frames(20);
    }
}

}  // namespace
