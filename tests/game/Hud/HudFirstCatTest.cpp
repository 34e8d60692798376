// From a fresh save, on the real tables and a fixed seed: the player taps the
// HUD's draw button until the first cat is summoned, closing each popup met on
// the way; then the save file itself, read with SQLite, holds the energy spent,
// the fish paid (less the cat's price) and the cat owned and placed.
#include <sqlite3.h>

#include <string>

#include "engine/TempFolder.h"
#include "engine/core/Destroy.h"
#include "engine/save/SaveStore.h"
#include "game/CSV/CSVDataManager.h"
#include "game/Defs/DefsValue.h"
#include "game/Hud/FishTally.h"
#include "game/Hud/HudTestEnv.h"
#include "game/User/UserCatData.h"

namespace {

// The int stored under the key in the save file, or -1 when absent.
int ReadSavedInt(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -2;
    }
    sqlite3_stmt* stmt = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

}  // namespace

class HudFirstCatTest : public HudTestEnv {};

TEST_F(HudFirstCatTest, DrawButtonTapsSummonTheFirstCatIntoTheSaveFile) {
    TempFolder folder;
    const std::string path = (folder.Path() / "save.db").string();
    ASSERT_TRUE(engine::SaveStore::Open(path));
    StartHud();
    auto* tally = engine::GameObject::Create("FishTally")->AddComponent<FishTally>();
    tally->Listen();
    const int energyAtStart = User().GetDrawCount();
    const int price = User().GetCatNeedFish();
    ASSERT_GT(price, 0);

    for (int step = 0; step < 400 && User().GetDrawCatCount() == 0; ++step) {
        if (IsUp(UIType::AtkCardUI) || IsUp(UIType::CardGuideUI)) {
            engine::GameObject* screen =
                UI().GetUI(IsUp(UIType::AtkCardUI) ? UIType::AtkCardUI : UIType::CardGuideUI);
            engine::GameObject* close = Find(screen->transform(), "CloseButton");
            if (close && close->activeInHierarchy()) TapObject(close);
        } else if (!Draw()->IsDrawing() && !Draw()->IsDrawCat() && !User().CheckFever() &&
                   !IsUp(UIType::DefCardUI)) {
            TapObject(HudObject("DrawButton"));
        }
        Seconds(0.25);
    }
    ASSERT_EQ(User().GetDrawCatCount(), 1);
    // Every accepted tap counts one draw.
    const int draws = engine::SaveStore::GetInt(std::string(DefsValue::saveGuideDrawCount), 0);
    ASSERT_GT(draws, 0);
    ASSERT_TRUE(RunUntil([] { return IsUp(UIType::CatDrawResultUI); }, 600));
    TapObject(Find(UI().GetUI(UIType::CatDrawResultUI)->transform(), "CloseButton"));
    ASSERT_TRUE(RunUntil([] { return !IsUp(UIType::CatDrawResultUI) && IsUp(UIType::MenuUI); }, 120));
    // The last fish icons land before the game closes.
    ASSERT_TRUE(RunUntil([] { return User().RewardDebt().OwedFish() == 0; }, 900));

    // Forced event draws (at the configured counts) spend nothing; every other draw one energy.
    const auto& constants = Tavo::CSVData::CSVDataManager::Instance()->ConstantDatas();
    int forced = 0;
    for (int c : {constants.fever_force_event_count, constants.steal_force_event_count,
                  constants.def_force_event_count})
        forced += (c >= 0 && c < draws) ? 1 : 0;
    const int granted = tally->fish;
    const int catId = User().GetCatDecoList().at(0)->CatData()->id;
    engine::Destroy(tally->gameObject());
    game.reset();  // the game closes; the file is all that is left
    engine::SaveStore::Close();

    EXPECT_EQ(ReadSavedInt(path, std::string(DefsValue::saveGuideDrawCount)), draws);
    EXPECT_EQ(ReadSavedInt(path, std::string(DefsValue::saveDrawCount)), energyAtStart - (draws - forced));
    EXPECT_GT(granted, 0);
    EXPECT_EQ(ReadSavedInt(path, std::string(DefsValue::saveFish)), granted - price);
    EXPECT_EQ(ReadSavedInt(path, DefsValue::KeyOf(DefsValue::saveCat, catId)), catId);
    EXPECT_EQ(ReadSavedInt(path, DefsValue::KeyOf(DefsValue::saveDecoCat, catId)), 1);
    // Nothing is still owed once every icon has landed.
    EXPECT_LE(ReadSavedInt(path, "SaveOwedFish"), 0);
}
