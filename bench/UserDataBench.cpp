// The player data on a save file: one once-a-second tick with 30 placed cats,
// and the start-up read of a save that holds every cat and decoration.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchContent.h"
#include "engine/assets/Assets.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/time/DateTime.h"
#include "game/CSV/CSVDataManager.h"
#include "game/Defs/DefsPath.h"
#include "game/Defs/DefsValue.h"
#include "game/GamePlay/ModeController.h"
#include "game/Message/MessageManager.h"
#include "game/Message/MessageSender.h"
#include "game/System/GamePlayManager.h"
#include "game/System/UserDataManager.h"
#include "game/User/UserActor.h"

namespace {

// A play mode without map or actors of its own: the bench puts the actors under it.
class StandInMode : public BaseMode {
  public:
    void SyncData() override {}
    void PlayMode() override {}
    UserActor* GetUserActor(int id) override {
        for (UserActor* actor : gameObject()->GetComponentsInChildren<UserActor>())
            if (actor->CatData() && actor->CatData()->id == id) return actor;
        return nullptr;
    }
};

void RegisterStandInMode() {
    engine::Assets::RegisterTemplate(
        std::string(DefsPath::game_play_prefab_path) + "/VelmoorMode.prefab", [] {
            engine::GameObject* root = engine::GameObject::CreateTemplate("StandInMode");
            root->AddComponent<StandInMode>();
            return root;
        });
}

namespace fs = std::filesystem;
using engine::SaveStore;

// A save file in a folder of its own, removed at the end.
class BenchSave {
  public:
    BenchSave() {
        _dir = fs::temp_directory_path() / ("catcards-user-bench-" + std::to_string(::getpid()));
        fs::create_directories(_dir);
        SaveStore::Open((_dir / "save.db").string());
    }
    ~BenchSave() {
        SaveStore::Close();
        fs::remove_all(_dir);
    }

  private:
    fs::path _dir;
};

template <class T>
T* Manager(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

// The managers the player data talks to, and the player data read from the save.
UserDataManager* StartPlayerData() {
    Manager<Tavo::CSVData::CSVDataManager>("CSVDataManager");
    auto* user = Manager<UserDataManager>("UserDataManager");
    user->Init();
    return user;
}

// Every cat and every decoration owned; the first `placed` cats placed, mid-period.
void WriteFullSave(int placed) {
    engine::Engine engine;
    ServeLoads(engine);
    auto* tables = Manager<Tavo::CSVData::CSVDataManager>("CSVDataManager");
    SaveStore::Transaction t;
    engine::DateTime now = engine::SystemClock::UtcNow();
    int i = 0;
    for (const auto* cat : tables->GetCatDatas()) {
        SaveStore::SetInt(DefsValue::KeyOf(DefsValue::saveCat, cat->id), cat->id);
        if (i++ >= placed) continue;
        SaveStore::SetInt(DefsValue::KeyOf(DefsValue::saveDecoCat, cat->id), 1);
        SaveStore::SetString(DefsValue::KeyOf(DefsValue::saveCatGold, cat->id),
                             DefsValue::ToTimeString(now.AddSeconds(-i)));
    }
    for (const auto* deco : tables->GetDecoDatas())
        SaveStore::SetInt(DefsValue::KeyOf(DefsValue::saveDeco, deco->id), deco->id);
    SaveStore::SetInt(std::string(DefsValue::saveGold), 12345);
    t.Commit();
}

void BM_UserDataUpdateSecondThirtyPlacedCats(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
    BenchSave save;
    WriteFullSave(30);
    engine::Engine engine;
    ServeLoads(engine);
    auto* hub = Manager<GamePlayManager>("GamePlayManager");
    Manager<MessageManager>("MessageManager");
    Manager<MessageSender>("MessageSender");
    UserDataManager* user = StartPlayerData();
    hub->Intialized();
    RegisterStandInMode();
    auto* modes = Manager<ModeController>("ModeController");
    modes->LoadMode();
    for (const auto& cat : user->GetCatDecoList()) {
        auto* actor =
            engine::GameObject::Create("Cat", modes->CurMode()->transform())->AddComponent<UserActor>();
        actor->Init(cat->CatData());
        actor->goldPivotTr = actor->transform();
        actor->gaguePivotTr = actor->transform();
    }
    user->RemoveDrawCount(user->GetDrawCount() / 2);  // the recharge runs too
    for (auto _ : state) {
        // A second of the clock per tick: cats pay as their periods end, a few each tick.
        engine::SystemClock::Advance(1);
        user->UpdateSecond();
    }
    state.counters["placed"] = static_cast<double>(user->GetDecoCatCount());
    engine::SystemClock::Reset();
}
BENCHMARK(BM_UserDataUpdateSecondThirtyPlacedCats)->Unit(benchmark::kMicrosecond);

void BM_UserDataStartUpWithEveryCatAndDecoration(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    BenchSave save;
    WriteFullSave(12);
    engine::Engine engine;
    ServeLoads(engine);
    for (auto _ : state) {
        UserDataManager* user = StartPlayerData();
        benchmark::DoNotOptimize(user->GetDrawCatCount());
        state.PauseTiming();
        engine::DestroyImmediate(user->gameObject());
        engine::DestroyImmediate(Tavo::CSVData::CSVDataManager::Instance()->gameObject());
        engine.Frame();
        engine::Assets::Open(
            Content::GameBoot::BuildCatalogPath());  // the next start-up loads the tables anew
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UserDataStartUpWithEveryCatAndDecoration)->Unit(benchmark::kMicrosecond);

}  // namespace
