// Whole screens drawn in bands of rows on several threads are the screens drawn on one: the home map
// with its cats, each popup over it (opening and open, the map hidden under its panel), and a
// fly-in burst of turned icons across the bands' edges, drawn with 1 band and with 2, 3, 4 and 7,
// every pixel compared, and what the frame-time record counts too.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "game/Message/MessageSender.h"
#include "game/UI/Common/UIParam.h"
#include "tests/game/UI/ScreensTestEnv.h"

namespace {

class BandsPictureTest : public ScreensTestEnv {
  protected:
    void SetUp() override {
        ScreensTestEnv::SetUp();
        CloseComic();
        Frames(2);
    }
    struct Drawn {
        std::vector<uint32_t> pixels;
        int64_t fills = 0, boxPixels = 0;
    };
    // The screen as it stands, drawn now in this many bands.
    Drawn Picture(int bands) {
        engine::Renderer* r = game->Renderer();
        const int before = r->bands;
        r->bands = bands;
        r->DrawNextFrame();
        r->Render();
        Drawn d;
        d.fills = r->painter().fillCount(), d.boxPixels = r->painter().pixelCount();
        d.pixels.reserve(static_cast<size_t>(r->width()) * r->height());
        for (int y = 0; y < r->height(); ++y)
            for (int x = 0; x < r->width(); ++x) d.pixels.push_back(r->PixelAt(x, y));
        r->bands = before;
        return d;
    }
    void ExpectSameInBands(const std::string& what) {
        const Drawn one = Picture(1);
        for (int bands : {2, 3, 4, 7}) {
            const Drawn banded = Picture(bands);
            ASSERT_EQ(one.pixels.size(), banded.pixels.size());
            int differ = 0;
            for (size_t i = 0; i < one.pixels.size(); ++i) differ += one.pixels[i] != banded.pixels[i];
            EXPECT_EQ(differ, 0) << what << " in " << bands << " bands: " << differ << " pixels differ";
            EXPECT_EQ(banded.fills, one.fills) << what << " in " << bands << " bands";
            EXPECT_EQ(banded.boxPixels, one.boxPixels) << what << " in " << bands << " bands";
        }
    }
};

TEST_F(BandsPictureTest, HomePopupsAndAFlyInLookTheSameInAnyNumberOfBands) {
    for (int id : {1001, 1002, 1003, 1004, 2001}) {
        User()->AddCat(id);
        User()->AddDecoCat(id);  // placed on the map
    }
    User()->AddGold(3000);
    Frames(30);
    ExpectSameInBands("home");
    for (UIType type :
         {UIType::ShopUI, UIType::InventoryUI, UIType::CatCollectionUI, UIType::DecoInventoryUI}) {
        const std::string name(BasePlatform::Util::EnumName(type));
        UI()->OpenUI(type);
        Frames(4);  // mid-way through its opening motion
        ExpectSameInBands(name + " opening");
        Frames(25);
        ExpectSameInBands(name);
        UI()->CloseUI(type);
        Frames(20);
    }
    for (int i = 0; i < 120; ++i)
        MessageSender::Instance()->ShowRewardAnimation(
            {360.0f, 640.0f, 0.0f}, "Card", i % 4 == 0 ? "ic_fish" : "ic_fever_fish", 1,
            RewardAnimaitonCategory::None, [] {},
            i % 2 == 0 ? RewardAniRangeType::Floor : RewardAniRangeType::Circle, 300, 0.0f);
    Frames(20);  // spreading out, turning
    ExpectSameInBands("a fly-in burst");
}

}  // namespace
