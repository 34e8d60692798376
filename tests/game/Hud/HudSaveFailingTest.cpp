// A save whose every write fails (a full disk, here a file-size limit of 0
// bytes) from the first-run comic on: closing the comic counts its step once
// and does not come back to close it again, the first draws are taps like any
// other, the player is told once that progress cannot be saved, and once
// writing works the next change lands in the file.
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "engine/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Text.h"
#include "game/Defs/DefsValue.h"
#include "game/Hud/HudTestEnv.h"
#include "game/UI/ToastMessage/ToastMessageUI.h"
#include "game/UI/ToastMessage/ToastMessageUI_MeesageSlot.h"

namespace {

// Every write to a file of this process fails while it lives (as on a full disk) instead of ending it.
class NoFileGrowth {
  public:
    NoFileGrowth() {
        _oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_old);
        rlimit none = _old;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileGrowth() {
        setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldSignal);
    }
    NoFileGrowth(const NoFileGrowth&) = delete;
    NoFileGrowth& operator=(const NoFileGrowth&) = delete;

  private:
    rlimit _old{};
    void (*_oldSignal)(int) = nullptr;
};

// Error lines about saving: the store's and the player data's.
int SaveErrorLines(const engine::LogCapture& capture) {
    int n = 0;
    for (const engine::LogLine& line : capture.lines())
        if (line.level == engine::LogLevel::Error &&
            (line.text.starts_with("SaveStore:") || line.text.starts_with("UserData:")))
            ++n;
    return n;
}

}  // namespace

class HudSaveFailingTest : public HudTestEnv {};

TEST_F(HudSaveFailingTest, AFullDiskThroughTheComicAndTheFirstDrawsIsToldOnceAndPlayGoesOn) {
    TempFolder folder;
    ASSERT_TRUE(engine::SaveStore::Open((folder.Path() / "save.db").string()));
    StartPlay();
    ASSERT_TRUE(RunUntil([] { return IsUp(UIType::MenuUI); }));
    ASSERT_TRUE(RunUntil([] { return IsUp(UIType::CartoonUI); }, 120));
    const int draws = User().GetDrawCount();
    engine::LogCapture capture;
    {
        NoFileGrowth full;
        CloseComic();
        EXPECT_FALSE(IsUp(UIType::CartoonUI));
        EXPECT_TRUE(User().CheckTutorial(TutorialType::Cartoon))
            << "the count did not land, so it is still due";
        // The player reads it in a toast within a second.
        ASSERT_TRUE(RunUntil([&] { return capture.Contains("Toast: Local_Toast_SaveFailed"); }, 90));
        const auto* toast = UI().GetUI<ToastMessageUI>(UIType::ToastMessageUI);
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->messageSlot->messageText->text, "Can't save progress. Storage full?");
        // The first draws: each tap is refused by the store and undone, and the game plays on.
        for (int tap = 0; tap < 6; ++tap) {
            if (Draw() && !Draw()->IsDrawing()) TapObject(HudObject("DrawButton"));
            Seconds(1.5);
        }
        EXPECT_EQ(User().GetDrawCount(), draws) << "no draw was kept that the save does not hold";
        EXPECT_TRUE(IsUp(UIType::MenuUI));
    }
    EXPECT_EQ(capture.Count("progress could not be saved"), 1);
    EXPECT_EQ(capture.Count("Toast: Local_Toast_SaveFailed"), 1) << "the player is told once";
    EXPECT_EQ(SaveErrorLines(capture), 2) << "the store's refusal and the game's notice, each once";

    // Writing works again: the next draw is kept, in the file.
    capture.Clear();
    ASSERT_TRUE(RunUntil([] { return Draw() && !Draw()->IsDrawing(); }, 600));
    TapObject(HudObject("DrawButton"));
    Seconds(1.0);
    EXPECT_LT(User().GetDrawCount(), draws) << "the draw spent its energy";
    EXPECT_TRUE(capture.Contains("progress is being saved again"));
    engine::SaveStore::Close();
    ASSERT_TRUE(engine::SaveStore::Open((folder.Path() / "save.db").string()));
    EXPECT_GT(engine::SaveStore::GetInt(std::string(DefsValue::saveGuideDrawCount), 0), 0);
}
