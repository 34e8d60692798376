#pragma once
// The player data on a fresh engine and an in-memory save: the managers the
// boot scene holds, the design tables (real, or changed by the test), a log of
// the bus messages, and helpers to restart, to go live and to place actors.
#include <string>
#include <vector>

#include "MessageLog.h"
#include "TableFixture.h"
#include "engine/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Destroy.h"
#include "engine/log/Log.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "game/Defs/DefsValue.h"
#include "game/GamePlay/ModeController.h"
#include "game/GameTestEnv.h"
#include "game/Message/MessageSender.h"
#include "game/System/GamePlayManager.h"
#include "game/System/Main.h"
#include "game/System/ResourceManager.h"
#include "game/System/UserDataManager.h"
#include "game/User/UserActor.h"
#include "support/StandInMode.h"

class UserTestEnv : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        engine::AnalyticsSdk::Reset();
        tables = TableFixture::Real();
    }
    void TearDown() override {
        GameTestEnv::TearDown();
        engine::Assets::Close();
        engine::AnalyticsSdk::Reset();
    }

    // Writes the tables, creates the managers and runs the player data's start-up, as the boot does:
    // Main has started (asset loads are served) before the player data is read.
    UserDataManager* Start() {
        engine::Assets::Open(tables.WriteTo(_tableFolder.Path()));
        _Add<ResourceManager>("ResourceManager");
        _Add<BasePlatform::BaseSystem::Main>("Main");
        Frames(1);
        hub = _Add<GamePlayManager>("GamePlayManager");
        _Add<MessageManager>("MessageManager");
        _Add<MessageSender>("MessageSender");
        _Add<Tavo::CSVData::CSVDataManager>("CSVDataManager");
        log = _Add<MessageLog>("MessageLog");
        log->Listen();
        user = _Add<UserDataManager>("UserDataManager");
        user->Init();
        return user;
    }
    // Every manager goes, as at a restart; the save stays.
    void Stop() {
        for (engine::Ref<engine::GameObject>& go : _objects) engine::DestroyImmediate(go.Get());
        _objects.clear();
        user = nullptr;
        Frames(1);
    }
    // What a restart does to the player data: new managers read the same save back.
    UserDataManager* Restart() {
        Stop();
        return Start();
    }
    // The game is live: initialised, with a play mode whose actors the gold production asks for.
    void GoLive() {
        hub->Intialized();
        StandInMode::Register();
        auto* modes = _Add<ModeController>("ModeController");
        modes->LoadMode();
    }
    // A wandering cat on the map for an owned cat (the play mode does this when it spawns one).
    UserActor* SpawnActor(int catId) {
        BaseMode* mode = ModeController::Instance()->CurMode();
        auto* actor = engine::GameObject::Create("Cat", mode->transform())->AddComponent<UserActor>();
        actor->Init(user->GetCatData(catId)->CatData());
        actor->goldPivotTr = engine::GameObject::Create("Gold", actor->transform())->transform();
        actor->gaguePivotTr = engine::GameObject::Create("Gauge", actor->transform())->transform();
        return actor;
    }

    static std::string Key(std::string_view pattern, int id) { return DefsValue::KeyOf(pattern, id); }
    static std::string Key(std::string_view key) { return std::string(key); }
    static engine::DateTime Now() { return engine::SystemClock::UtcNow(); }
    // Saves a time text the way the game does.
    static void SaveTime(const std::string& key, engine::DateTime time) {
        engine::SaveStore::SetString(key, DefsValue::ToTimeString(time));
    }

    TableFixture tables;
    GamePlayManager* hub = nullptr;
    MessageLog* log = nullptr;
    UserDataManager* user = nullptr;

  private:
    template <class T>
    T* _Add(const char* name) {
        T* c = Make<T>(name);
        _objects.emplace_back(c->gameObject());
        return c;
    }
    TempFolder _tableFolder;
    std::vector<engine::Ref<engine::GameObject>> _objects;
};
