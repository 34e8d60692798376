// Writes the replay script scripts/readme-shots takes the README's four pictures
// with: the title, three cards turning over, the first new cat's popup, and the
// home map with four cats. It plays a fresh save on the real tables with the seed
// and clock the replay uses: the title, the comic, then draws at X1, each popup
// closed with its button once it has shown a while, until four cats live on the
// map. It taps each control at the centre of where it is drawn now, waits on the
// game's state rather than on a count of frames, and picks each picture's frame
// from that state: the title once its opening has played, the first draw when
// its third card is most of the way in, the first cat's popup before its button
// is tapped, the map once it is idle with four cats. A moved button or a slower
// draw changes the frames of the script it writes, not the pictures.
//
// Disabled: run only by scripts/readme-shots, which sets CATCARDS_README_DIR to
// the folder the script (readme.script), the replay's options (replay.args) and
// this session's save (ours/save.db) go to, and CATCARDS_README_SEED to the seed
// (it tries the next when a draw brings two cats at once past the third), replays
// the script there and checks the replay ends with the same save.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/Defs/EnumNames.h"
#include "game/GamePlay/BaseMode.h"
#include "game/GamePlay/ModeController.h"
#include "game/System/GamePlayManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Common/MenuUI.h"
#include "game/UI/Common/MenuUI_Draw.h"
#include "game/User/UserActor.h"
#include "game/User/UserCatData.h"
#include "tests/game/Play/PlaySession.h"

namespace {

// What the replay is run with (replay.args): the seed is CATCARDS_README_SEED's.
constexpr const char* kShotsClock = "2026-03-14T10:00:00";
constexpr int kCats = 4;  // on the home map's picture
// The cats' feet in world units between these heights are all on the lawn in the picture: the
// cat clear of the top bar, its feet above the fish gauge.
constexpr float kFeetLow = -1.3f, kFeetHigh = 2.6f;
constexpr float kFeetSide = 2.8f;  // and within this of the middle, clear of the screen's sides
// No two cats nearer than this across unless this far apart up: a cat is about 1.2 wide, 1.6 high.
constexpr float kApartX = 1.3f, kApartY = 1.8f;
constexpr int kPatience = 3600;  // frames any one wait may take before the session gives up

class ReadmeShotsTest : public PlaySession {
  protected:
    void SetUp() override {
        const char* dir = std::getenv("CATCARDS_README_DIR");
        ASSERT_TRUE(dir && *dir) << "run by scripts/readme-shots, which sets CATCARDS_README_DIR";
        folder = dir;
        std::filesystem::create_directories(folder / "ours");
        std::filesystem::remove(folder / "ours" / "save.db");
        const char* seedText = std::getenv("CATCARDS_README_SEED");
        seed = static_cast<uint32_t>(std::strtoul(seedText ? seedText : "1", nullptr, 10));
        Start(folder / "ours" / "save.db", seed, kShotsClock);
    }
    // The first drawn cat's popup is the new cat's picture.
    void PopupShown(UIType type) override {
        if (type != UIType::CatDrawResultUI || newCatShot) return;
        Shot("newcat.png");
        newCatShot = true;
    }
    using PlaySession::Find;
    static engine::GameObject* Find(UIType screen, const std::string& name) {
        UIBase* ui = UI()->GetUI<UIBase>(screen);
        return ui ? PlaySession::Find(ui->gameObject(), name) : nullptr;
    }
    // The picture of the screen as the frame just run left it.
    void Shot(const std::string& file) {
        script << "at frame " << frame - 1 << " screenshot " << file << "\n";
    }
    static UserDataManager* User() { return UserDataManager::Instance(); }
    static int Cats() { return static_cast<int>(User()->GetCatDecoList().size()); }
    // Nothing runs that a tap on the HUD would wait for: no draw, no summon, no popup.
    bool Idle() const {
        return !menu->draw->IsDrawing() && !menu->draw->IsDrawCat() && UI()->PopupList().empty();
    }

    // Every cat on the map stands where the picture shows it whole, none in front of another.
    static bool CatsInView() {
        BaseMode* mode = ModeController::Instance()->CurMode();
        if (!mode) return false;
        std::vector<engine::Vec3> feet;
        for (const auto& cat : User()->GetCatDecoList()) {
            UserActor* actor = mode->GetUserActor(cat->CatData()->id);
            if (!actor) return false;
            const engine::Vec3 at = actor->transform()->position();
            if (at.y < kFeetLow || at.y > kFeetHigh || std::abs(at.x) > kFeetSide) return false;
            for (const engine::Vec3& other : feet)
                if (std::abs(at.x - other.x) < kApartX && std::abs(at.y - other.y) < kApartY) return false;
            feet.push_back(at);
        }
        return true;
    }

    // Where the cats stand and what is open, for a failure's message.
    std::string Where() const {
        std::ostringstream out;
        out << "drawing " << menu->draw->IsDrawing() << ", summon " << menu->draw->IsDrawCat() << ", popups";
        for (UIBase* popup : UI()->PopupList())
            out << " " << BasePlatform::Util::EnumName(popup->uiType()) << " (activated "
                << UI()->IsActivated(popup->uiType()) << ", button "
                << (Find(popup->gameObject(), "CloseButton") != nullptr) << ")";
        out << ", cats at";
        BaseMode* mode = ModeController::Instance()->CurMode();
        for (const auto& cat : User()->GetCatDecoList())
            if (UserActor* actor = mode ? mode->GetUserActor(cat->CatData()->id) : nullptr)
                out << " (" << actor->transform()->position().x << ", " << actor->transform()->position().y
                    << ")";
        return out.str();
    }

    // Until the HUD has been idle a second: the popups a draw brings late closed as they come.
    void Quiet() {
        int calm = 0;
        for (int i = 0; i < kPatience && calm < 60; ++i) {
            if (CloseAPopup()) {
                calm = 0;
                continue;
            }
            calm = Idle() ? calm + 1 : 0;
            Frame();
        }
    }

    // One draw, tapped once the HUD is idle (and again if the tap came while it still ignored
    // taps). The first draw's picture is taken when its third card is most of the way in.
    bool Draw() {
        for (int attempt = 0; attempt < 5 && !menu->draw->IsDrawing(); ++attempt) {
            Quiet();
            Tap(Find(menu->gameObject(), "DrawButton"));
            if (!menu->draw->IsDrawing()) Frames(30);
        }
        if (!menu->draw->IsDrawing()) return false;
        if (drawShot) return true;
        auto& slots = menu->draw->drawCardSlots;
        if (slots.size() < 3 || !slots[2]) return false;
        if (!RunUntil(
                [&] {
                    engine::Transform* third = slots[2]->MovingPart();
                    return slots[2]->gameObject()->activeInHierarchy() && third &&
                           third->localScale().x >= 0.8f;
                },
                kPatience))
            return false;
        Shot("draw.png");
        drawShot = true;
        return true;
    }

    std::filesystem::path folder;
    uint32_t seed = 1;
    MenuUI* menu = nullptr;
    bool drawShot = false;
    bool newCatShot = false;
};

TEST_F(ReadmeShotsTest, DISABLED_WritesTheReplayOfTheReadmePictures) {
    // The title, once its opening has played.
    ASSERT_TRUE(RunUntil([] { return UI() && UI()->IsActivated(UIType::TitleUI); }));
    Frames(120);
    Shot("title.png");
    Tap(Find(UIType::TitleUI, "TouchArea"));
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::Instance()->IsIntializedGame(); }));

    // The comic, page by page.
    ASSERT_TRUE(RunUntil([] { return UI()->IsActivated(UIType::CartoonUI); }));
    for (int page = 0; page < 8 && UI()->IsOpen(UIType::CartoonUI); ++page) {
        Frames(20);
        if (engine::GameObject* next = Find(UIType::CartoonUI, "NextButton")) Tap(next);
    }
    ASSERT_TRUE(RunUntil([] { return !UI()->IsOpen(UIType::CartoonUI); }));

    // Draws until four cats live on the map.
    menu = UI()->GetUI<MenuUI>(UIType::MenuUI);
    ASSERT_TRUE(menu && menu->draw);
    for (int draw = 0; draw < 50 && Cats() < kCats; ++draw) {
        ASSERT_TRUE(Draw()) << "draw " << draw << " did not start; energy " << User()->GetDrawCount();
        SettleDraws(menu);
        Quiet();
    }
    ASSERT_EQ(Cats(), kCats) << "a draw brought more than one cat (readme-shots tries another seed); fish "
                             << User()->GetFish() << " energy " << User()->GetDrawCount();
    ASSERT_TRUE(drawShot);
    ASSERT_TRUE(newCatShot);

    // The home map, once every cat stands on the lawn (a late fifth cat sends the session to
    // another seed too).
    ASSERT_TRUE(
        RunUntil([&] { return Cats() > kCats || (!CloseAPopup() && Idle() && CatsInView()); }, kPatience))
        << "the cats stay out of the picture (readme-shots tries another seed): " << Where();
    ASSERT_EQ(Cats(), kCats) << "a draw brought more than one cat (readme-shots tries another seed)";
    Shot("home.png");
    script << "at frame " << frame - 1 << " quit\n";

    std::ofstream(folder / "readme.script") << "screen 720 1280\n" << script.str();
    std::ofstream(folder / "replay.args") << "--seed " << seed << " --clock " << kShotsClock << "\n";
}

}  // namespace
