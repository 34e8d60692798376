// The whole tutorial played from a fresh save on the real tables and a fixed seed
// and clock, by taps on named controls where they are drawn: the title, the
// comic, the first draws and cat, the cat inventory and detail, gold over time,
// the shop and its detail, and the decoration inventory (the map's tomb
// changes), then drawing on at five-fold until the first collection is claimed.
// After each step the tutorial counts and the saved values are read back. The
// taps are written as a replay script; the checked-in copy, replayed by
// `catcards --headless --script`, must end with a save equal to the test's own,
// key by key.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "content/scenes/GameBoot.h"
#include "engine/TempFolder.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputInjector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "engine/ui/CanvasGroup.h"
#include "game/CSV/CSVDataManager.h"
#include "game/CSV/DecoData.h"
#include "game/Defs/DefsValue.h"
#include "game/GamePlay/ModeController.h"
#include "game/Map/MapObject.h"
#include "game/System/GamePlayManager.h"
#include "game/System/LaunchOptions.h"
#include "game/System/ResourceManager.h"
#include "game/System/SceneManager.h"
#include "game/System/UIManager.h"
#include "game/System/UserDataManager.h"
#include "game/UI/Collection/CatCollectionUI.h"
#include "game/UI/Collection/CatCollectionUI_Slot.h"
#include "game/UI/Common/MenuUI.h"
#include "game/UI/Common/MenuUI_Draw.h"
#include "game/UI/Inven/DecoInventoryUI.h"
#include "game/UI/Inven/InventoryUI.h"
#include "game/UI/Inven/InventoryUI_Slot.h"
#include "game/UI/Shop/ShopUI.h"
#include "game/UI/Shop/ShopUI_Slot.h"
#include "tests/game/Play/PlaySession.h"

namespace {

constexpr uint32_t kSeed = 20261227;
constexpr const char* kClock = "2026-03-02T09:00:00";
const std::filesystem::path kCheckedInScript =
    std::filesystem::path(CATCARDS_SOURCE_DIR) / "tests/game/Play/TutorialPlay.script";

// Every row of a save file: key -> "kind:value".
std::map<std::string, std::string> ReadSave(const std::filesystem::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &query, nullptr) == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW) {
            auto text = [&](int column) {
                const unsigned char* t = sqlite3_column_text(query, column);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            rows[text(0)] = text(1) + ":" + text(2);
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

class TutorialPlayTest : public PlaySession {
  protected:
    void SetUp() override { Start(saveFolder.Path() / "save.db", kSeed, kClock); }
    void PopupShown(UIType type) override {
        if (type == UIType::CatDrawResultUI) ++resultPopups;
    }
    void Clock(int seconds) {
        script << "at frame " << frame << " clock +" << seconds << "\n";
        engine::SystemClock::Advance(seconds);
    }
    // The open popups, for a failure's message.
    static std::string Popups() {
        std::string out = "popups:";
        for (UIBase* s : UI()->PopupList())
            out += " " + std::string(BasePlatform::Util::EnumName(s->uiType()));
        return out;
    }
    static UserDataManager* User() { return UserDataManager::Instance(); }
    template <class T>
    static T* Screen(UIType type) {
        return UI()->GetUI<T>(type);
    }
    static int Count(TutorialType type) {
        return engine::SaveStore::GetInt(DefsValue::KeyOf(DefsValue::saveTutorialCount, type), 0);
    }
    static int SavedInt(std::string_view key, int id) {
        return engine::SaveStore::GetInt(DefsValue::KeyOf(key, id), 0);
    }
    static int SavedGold() { return engine::SaveStore::GetInt(std::string(DefsValue::saveGold), 0); }

    TempFolder saveFolder;
    int resultPopups = 0;  // drawn-cat popups closed by SettleDraws
};

TEST_F(TutorialPlayTest, TheWholeTutorialByTapsAndItsReplayEndsWithTheSameSave) {
    // The title.
    ASSERT_TRUE(RunUntil([] { return UI() && UI()->IsActivated(UIType::TitleUI); }));
    Frames(10);
    Tap(Screen<UIBase>(UIType::TitleUI), "TouchArea");
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::Instance()->IsIntializedGame(); }));

    // The comic, opened by the HUD while its step is due.
    ASSERT_TRUE(RunUntil([] { return UI()->IsActivated(UIType::CartoonUI); }));
    Frames(20);
    for (int page = 0; page < 4; ++page) {
        Tap(Screen<UIBase>(UIType::CartoonUI), "NextButton");
        Frames(20);
    }
    ASSERT_TRUE(RunUntil([] { return !UI()->IsOpen(UIType::CartoonUI); }));
    EXPECT_EQ(Count(TutorialType::Cartoon), 1);

    // The first draws, until the first cat and its result popup.
    auto* menu = Screen<MenuUI>(UIType::MenuUI);
    ASSERT_NE(menu, nullptr);
    for (int draw = 0; draw < 12 && User()->GetDrawCatCount() == 0; ++draw) {
        Tap(menu, "DrawButton");
        SettleDraws(menu);
    }
    ASSERT_GE(resultPopups, 1) << "a cat was drawn and shown; fish " << User()->GetFish() << " energy "
                               << User()->GetDrawCount() << " cats " << User()->GetDrawCatCount() << " "
                               << Popups();
    EXPECT_GE(Count(TutorialType::Draw), 1);
    const int firstCat =
        User()->GetCatDecoList().empty() ? 0 : User()->GetCatDecoList().front()->CatData()->id;
    ASSERT_NE(firstCat, 0) << "the first cat is on the map";
    EXPECT_TRUE(engine::SaveStore::HasKey(DefsValue::KeyOf(DefsValue::saveCat, firstCat)));

    // The cat inventory and the cat detail.
    Tap(menu, "InventoryButton");
    Frames(30);
    ASSERT_TRUE(UI()->IsOpen(UIType::InventoryUI))
        << Popups() << " menu active " << menu->gameObject()->activeInHierarchy() << " input "
        << UI()->canvasGroup->interactable << UI()->canvasGroup->blocksRaycasts << " drawing "
        << menu->draw->IsDrawing() << " result " << UI()->IsOpen(UIType::CatDrawResultUI);
    EXPECT_EQ(Count(TutorialType::Inven), 1);
    auto* inven = Screen<InventoryUI>(UIType::InventoryUI);
    ASSERT_TRUE(inven->tutorialInvenObj->activeSelf());
    Tap(inven, "Cell0");
    Frames(30);
    EXPECT_EQ(Count(TutorialType::InvenCat), 1);
    Tap(Screen<UIBase>(UIType::CatDetailUI), "ConfirmButton");
    Frames(30);
    EXPECT_FALSE(UI()->IsOpen(UIType::InventoryUI));
    EXPECT_EQ(Count(TutorialType::CatDetail), 1);

    // Gold over time: the cat works while the clock runs.
    Clock(600);
    Frames(90);
    ASSERT_GE(SavedGold(), 150) << "enough for the first tomb";
    const int goldBefore = SavedGold();

    // The shop and its detail: the first tomb bought.
    Tap(menu, "ShopButton");
    Frames(30);
    EXPECT_EQ(Count(TutorialType::DecoShop), 1);
    auto* shop = Screen<ShopUI>(UIType::ShopUI);
    ASSERT_TRUE(shop->tutorialShopObj->activeSelf());
    Tap(shop, "Cell0");
    Frames(30);
    EXPECT_EQ(Count(TutorialType::ShopDeco), 1);
    Tap(Screen<UIBase>(UIType::ShopDetailUI), "BuyButton");
    Frames(30);
    EXPECT_FALSE(UI()->IsOpen(UIType::ShopUI));
    EXPECT_EQ(Count(TutorialType::ShopDetail), 1);
    EXPECT_EQ(SavedInt(DefsValue::saveDeco, DefsValue::firstDecoId), DefsValue::firstDecoId);
    EXPECT_EQ(SavedGold(), goldBefore - 150);

    // The decoration inventory: the bought tomb applied, and the map's tomb changes.
    auto* map = ModeController::Instance()->CurMode()->GetComponentInChildren<MapObject>();
    ASSERT_NE(map, nullptr);
    const auto tombBefore = map->tombImage->sprite;
    Tap(menu, "DecoInventoryButton");
    Frames(30);
    EXPECT_EQ(Count(TutorialType::DecoInven), 1);
    auto* decor = Screen<DecoInventoryUI>(UIType::DecoInventoryUI);
    Tap(decor, "Cell1");
    EXPECT_EQ(Count(TutorialType::InvenDeco), 1);
    Tap(decor, "ApplyButton");
    Frames(5);
    EXPECT_EQ(Count(TutorialType::InvenWear), 1);
    EXPECT_EQ(SavedInt(DefsValue::saveDecoApply, static_cast<int>(DecoType::Tomb)), DefsValue::firstDecoId);
    // The map shows the new tomb's sprite (once the map's art is in the catalog, a different one).
    const auto* firstTomb = Tavo::CSVData::CSVDataManager::Instance()->GetDecoData(DefsValue::firstDecoId);
    const auto newTomb =
        ResourceManager::Instance()->LoadSpriteFromAtlas(firstTomb->prefab_path, firstTomb->prefab_name);
    EXPECT_EQ(map->tombImage->sprite, newTomb);
    if (newTomb) {
        EXPECT_NE(map->tombImage->sprite, tombBefore);
    }
    Tap(decor, "CloseButton");
    Frames(30);
    EXPECT_EQ(Count(TutorialType::InvenDecoClose), 1);

    // Drawing on at five-fold, the energy recharged by the clock, until a collection is
    // complete.
    Tap(menu->draw.Get(), "Magnification");
    EXPECT_EQ(menu->draw->Magnification(), MagnificationType::X5);
    for (int draw = 0; draw < 80 && !User()->CheckCatCollectionRewardAble(); ++draw) {
        if (User()->GetDrawCount() < 5) {
            Clock(3000);
            Frames(5);
        }
        Tap(menu, "DrawButton");
        SettleDraws(menu);
    }
    ASSERT_TRUE(User()->CheckCatCollectionRewardAble())
        << "cats " << User()->GetDrawCatCount() << " fish " << User()->GetFish() << " " << Popups();

    // The collection screen: the complete collection's reward claimed, and only once.
    const Tavo::CSVData::CatCollectionData* collection = nullptr;
    for (const auto* row : Tavo::CSVData::CSVDataManager::Instance()->GetCatCollectionDataAll())
        if (!collection && User()->CheckCatCollectionRewardAble(row->id)) collection = row;
    ASSERT_NE(collection, nullptr);
    const int claimable = collection->id;
    ASSERT_TRUE(Find(menu->gameObject(), "CollectionAlarm")) << "the HUD says a reward waits";
    Tap(menu, "CollectionButton");
    Frames(30);
    auto* collections = Screen<CatCollectionUI>(UIType::CatCollectionUI);
    ASSERT_TRUE(UI()->IsOpen(UIType::CatCollectionUI));
    CatCollectionUI_Slot* row = nullptr;
    for (auto* slot : collections->GetComponentsInChildren<CatCollectionUI_Slot>())
        if (slot->CollectionData() && slot->CollectionData()->id == claimable) row = slot;
    ASSERT_NE(row, nullptr) << "collection " << claimable << " has a row on screen";
    const int energyBefore = User()->GetDrawCount(), fishBefore = User()->GetFish(),
              goldBefore2 = SavedGold();
    Tap(Find(row->gameObject(), "ClaimButton"));
    Frames(30);
    EXPECT_TRUE(User()->CheckCatCollectionComplete(claimable));
    EXPECT_TRUE(engine::SaveStore::HasKey(DefsValue::KeyOf(DefsValue::saveCatCollection, claimable)));
    auto paid = [&] {
        switch (collection->reward_type) {
            case RewardType::DrawCount:
                return User()->GetDrawCount() - energyBefore;
            case RewardType::Fish:
                return User()->GetFish() - fishBefore;
            default:
                return SavedGold() - goldBefore2;
        }
    };
    const int once = paid();
    EXPECT_GE(once, collection->reward_amount) << "the reward is paid";
    if (engine::GameObject* again = Find(row->gameObject(), "ClaimButton")) Tap(again);
    Frames(30);
    EXPECT_EQ(paid(), once) << "a second tap pays nothing";
    EXPECT_FALSE(Find(menu->gameObject(), "CollectionAlarm"));
    Tap(collections, "CloseButton");
    Frames(30);
    EXPECT_FALSE(UI()->IsOpen(UIType::CatCollectionUI));

    const int64_t lastFrame = frame;

    // The script of these taps, and its checked-in copy.
    const std::string written = "screen 720 1280\n" + script.str();
    std::ifstream checkedIn(kCheckedInScript);
    std::stringstream copy;
    copy << checkedIn.rdbuf();
    if (const char* update = std::getenv("CATCARDS_UPDATE_SCRIPTS"); update && *update)
        std::ofstream(kCheckedInScript) << written;
    else
        EXPECT_EQ(copy.str(), written)
            << "the play changed: run with CATCARDS_UPDATE_SCRIPTS=1 to refresh " << kCheckedInScript;

    // The replay ends with the same save, key by key.
    game.reset();
    engine::SaveStore::Close();  // the store keeps its file locked while open
    TempFolder replayFolder;
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \"") +
                                CATCARDS_BINARY_DIR + "/catcards\" --headless --seed " +
                                std::to_string(kSeed) + " --clock " + kClock + " --lang en --frames " +
                                std::to_string(lastFrame + 1) + " --save-dir \"" +
                                replayFolder.Path().string() + "\" --script \"" + kCheckedInScript.string() +
                                "\" > \"" + (replayFolder.Path() / "run.txt").string() + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto ours = ReadSave(saveFolder.Path() / "save.db");
    const auto replayed = ReadSave(replayFolder.Path() / "save.db");
    ASSERT_FALSE(ours.empty());
    for (const auto& [key, value] : ours) {
        auto it = replayed.find(key);
        if (it == replayed.end())
            ADD_FAILURE() << key << " is missing from the replay";
        else
            EXPECT_EQ(it->second, value) << key;
    }
    for (const auto& [key, value] : replayed)
        if (!ours.count(key)) ADD_FAILURE() << key << " only in the replay: " << value;
}

}  // namespace
