// One saved change on the store, next to what a plain file save pays for the
// same change: the whole JSON text of 200 keys rewritten to a temporary file,
// synced and renamed over the old one. Both run in one folder, on one disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own next to the others' temporary files, removed at the end.
class BenchFolder {
  public:
    explicit BenchFolder(const char* name) {
        _dir = fs::temp_directory_path() / fmt::format("catcards-bench-{}-{}", name, ::getpid());
        fs::create_directories(_dir);
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    std::string File(const char* name) const { return (_dir / name).string(); }

  private:
    fs::path _dir;
};

void BM_SaveStoreSetInt(benchmark::State& state) {
    BenchFolder folder("store");
    engine::Log::SetStderrEnabled(false);
    engine::SaveStore::Open(folder.File("save.db"));
    for (int i = 0; i < 200; ++i) engine::SaveStore::SetInt(fmt::format("SaveCat_{}", i), i);
    int32_t value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::SaveStore::SetInt("SaveGold", ++value));
    }
    engine::SaveStore::Close();
}
BENCHMARK(BM_SaveStoreSetInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

bool WriteFileSynced(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// The usual safe way to save a whole file: write a temporary copy, sync it, rename it into place, sync
// the folder so the rename itself is kept.
void BM_JsonSaveOf200KeysRewritten(benchmark::State& state) {
    BenchFolder folder("json");
    std::string path = folder.File("save.json");
    std::string temp = path + ".tmp";
    std::map<std::string, int> keys;
    for (int i = 0; i < 199; ++i) keys[fmt::format("SaveCat_{}", i)] = i;
    int folderFd = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    int32_t value = 0;
    for (auto _ : state) {
        keys["SaveGold"] = ++value;
        std::string text = "{";
        for (const auto& [key, v] : keys)
            text += fmt::format("{}\"{}\":{}", text.size() > 1 ? "," : "", key, v);
        text += "}\n";
        bool ok = WriteFileSynced(temp, text) && ::rename(temp.c_str(), path.c_str()) == 0 &&
                  ::fsync(folderFd) == 0;
        if (!ok) state.SkipWithError("the JSON save failed");
    }
    ::close(folderFd);
}
BENCHMARK(BM_JsonSaveOf200KeysRewritten)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
