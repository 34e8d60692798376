// A child process plays the player data's rules against a SaveStore file and
// is killed with SIGKILL at a seeded random point. The parent replays the same
// rules in memory and knows the store after every rule. After reopening the
// file, the store must be exactly as it was after the last rule the child
// reported as returned, or after the one in flight: every returned change is
// there and no rule is half applied.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <random>

#include "TableFixture.h"
#include "UserSnapshot.h"
#include "content/scenes/GameBoot.h"
#include "engine/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/GamePlay/ModeController.h"
#include "game/Message/MessageManager.h"
#include "game/Message/MessageSender.h"
#include "game/System/GamePlayManager.h"
#include "game/System/Main.h"
#include "game/System/ResourceManager.h"
#include "game/User/UserActor.h"
#include "support/StandInMode.h"
#include "tests/support/KillHarness.h"

namespace {

using engine::SaveStore;

constexpr int kOps = 300;
constexpr uint32_t kSeed = 20260302;

template <class T>
T* Manager(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

// Every placed cat gets its actor, as the play mode would spawn it.
void SpawnActors(UserDataManager& user) {
    BaseMode* mode = ModeController::Instance()->CurMode();
    for (const auto& cat : user.GetCatDecoList()) {
        if (mode->GetUserActor(cat->CatData()->id)) continue;
        auto* actor = engine::GameObject::Create("Cat", mode->transform())->AddComponent<UserActor>();
        actor->Init(cat->CatData());
        actor->goldPivotTr = actor->transform();
        actor->gaguePivotTr = actor->transform();
    }
}

// One rule, chosen by the op generator from what the player can do.
void RunOp(UserDataManager& user, std::mt19937& ops, const TableFixture& tables) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(ops); };
    engine::SystemClock::Advance(1);
    switch (pick(10)) {
        case 0:
            user.AddFish(5 + pick(60));
            break;
        case 1:
            user.DrawCat({0, 0, 0});
            break;
        case 2:
            user.AddGold(50 + pick(2000));
            break;
        case 3:
            user.BuyDeco(
                tables.decos.datas[static_cast<size_t>(pick(static_cast<int>(tables.decos.datas.size())))]
                    .id);
            break;
        case 4:
            for (const auto& c : tables.collections.datas)
                if (user.CheckCatCollectionRewardAble(c.id)) user.GetCatCollectionReward(c.id);
            break;
        case 5:
            user.GetDrawCard(pick(2) ? MagnificationType::X5 : MagnificationType::X1);
            break;
        case 6: {
            const auto& cats = user.Cats().CatList();
            if (cats.empty()) break;
            int id = cats[static_cast<size_t>(pick(static_cast<int>(cats.size())))]->CatData()->id;
            if (user.CheckDecoCat(id))
                user.RemoveDecoCat(id);
            else if (user.CheckDecoCat())
                user.AddDecoCat(id);
            break;
        }
        case 7:
            engine::SystemClock::Advance(1 + pick(40));
            user.UpdateSecond();
            break;
        case 8:
            user.AddDef(1);
            break;
        default: {
            const auto& decos = user.Decos().DecoList();
            const auto* row = decos[static_cast<size_t>(pick(static_cast<int>(decos.size())))].DecoData();
            user.ApplyDeco(row->deco_type, row->id);
            break;
        }
    }
    SpawnActors(user);
}

// The whole session on the open store; afterOp(i) runs once rule i returned (0: the start-up).
void Play(const TableFixture& tables, const std::function<void(int)>& afterOp) {
    engine::SystemClock::SetFixed(*engine::DateTime::FromParts(2026, 3, 2, 9, 0, 0));
    engine::Assets::Open(Content::GameBoot::BuildCatalogPath());
    engine::Engine engine;
    Manager<ResourceManager>("ResourceManager");
    Manager<BasePlatform::BaseSystem::Main>("Main");
    engine.Frame();  // Main starts: asset loads are served
    engine::Random::InitState(kSeed);
    auto* hub = Manager<GamePlayManager>("GamePlayManager");
    Manager<MessageManager>("MessageManager");
    Manager<MessageSender>("MessageSender");
    Manager<Tavo::CSVData::CSVDataManager>("CSVDataManager");
    auto* user = Manager<UserDataManager>("UserDataManager");
    user->Init();
    afterOp(0);
    hub->Intialized();
    StandInMode::Register();
    Manager<ModeController>("ModeController")->LoadMode();
    SpawnActors(*user);
    std::mt19937 ops(kSeed);
    for (int i = 1; i <= kOps; ++i) {
        RunOp(*user, ops, tables);
        afterOp(i);
    }
}

[[noreturn]] void RunChild(const std::string& path, int fd, const TableFixture& tables) {
    engine::Log::SetStderrEnabled(false);
    if (!SaveStore::Open(path)) ::_exit(3);
    Play(tables, [fd](int i) { killtest::Send(fd, static_cast<int32_t>(i)); });
    ::pause();  // every rule ran: wait for the kill
    ::_exit(0);
}

TEST(UserDataKill, EveryReturnedRuleSurvivesAndNoRuleIsHalfApplied) {
    const TableFixture tables = TableFixture::Real();
    engine::Log::SetStderrEnabled(false);

    // The store after every rule, replayed in memory: [0] empty, [i + 1] after rule i.
    std::vector<std::string> expected;
    SaveStore::Close();
    SaveStore::DeleteAll();
    expected.push_back(StoreSnapshot(tables));
    Play(tables, [&](int) { expected.push_back(StoreSnapshot(tables)); });
    SaveStore::Close();
    engine::Assets::Close();
    engine::SystemClock::Reset();
    engine::Log::SetStderrEnabled(true);
    ASSERT_EQ(expected.size(), static_cast<size_t>(kOps + 2));
    ASSERT_NE(expected.back(), expected[1]) << "the session changes the progress";

    std::mt19937 rng(kSeed);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        TempFolder folder;
        std::string path = folder.File("save.db");
        const int killAfter = std::uniform_int_distribution<int>(0, 120)(rng);
        int last = -1;
        killtest::RunAndKill<int32_t>([&](int fd) { RunChild(path, fd, tables); },
                                      [&](int32_t report) {
                                          last = report;
                                          return last < killAfter;
                                      },
                                      [&](int32_t report) { last = report; }, rng, {.maxSpin = 300000});
        if (HasFatalFailure()) return;

        ASSERT_TRUE(SaveStore::Open(path));
        std::string found = StoreSnapshot(tables);
        SaveStore::Close();
        const int returnedAt = last + 1;
        const int inFlightAt = std::min(last + 2, kOps + 1);
        const std::string& returned = expected[static_cast<size_t>(returnedAt)];
        const std::string& inFlight = expected[static_cast<size_t>(inFlightAt)];
        EXPECT_TRUE(found == returned || found == inFlight) << "after rule " << last << " the store holds:\n"
                                                            << found << "\nexpected:\n"
                                                            << returned;
    }
}

}  // namespace
