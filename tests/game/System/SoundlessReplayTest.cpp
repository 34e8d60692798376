// What a seed, a clock and a script give depends on nothing cosmetic: the
// tutorial replay on a copy of the game whose every sound file is gone (each
// sound fails to load) ends with the same save, key by key, as on the whole
// game. The sound draws its layers, pitches and delays from a generator of its
// own, so the cards and cats never hear of it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScript = fs::path(CATCARDS_SOURCE_DIR) / "tests/game/Play/TutorialPlay.script";

// Every row of the save, key to "kind|value".
std::map<std::string, std::string> ReadSave(const fs::path& db) {
    std::map<std::string, std::string> rows;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << db;
        sqlite3_close(handle);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(handle, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int column) {
            const unsigned char* t = sqlite3_column_text(st, column);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string("NULL");
        };
        rows[text(0)] = text(1) + "|" + text(2);
    }
    sqlite3_finalize(st);
    sqlite3_close(handle);
    return rows;
}

// Replays the tutorial with the game at `binary` into a save folder of its own; the run's output is kept.
std::map<std::string, std::string> Replay(const fs::path& binary, const fs::path& dir) {
    fs::create_directories(dir);
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \"" + binary.string() +
                                "\" --headless --seed 20261227 --clock 2026-03-02T09:00:00 --lang en "
                                "--frames 3700 --save-dir \"" +
                                dir.string() + "\" --script \"" + kScript.string() + "\" > \"" +
                                (dir / "run.txt").string() + "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadSave(dir / "save.db");
}

}  // namespace

TEST(SoundlessReplay, EverySoundFailingToLoadLeavesTheSaveAsItIs) {
    TempFolder folder;
    const fs::path game = fs::path(CATCARDS_BINARY_DIR) / "catcards";
    // A copy of the game whose content has no sound files: it finds its content next to itself.
    const fs::path mute = folder.Path() / "mute";
    fs::create_directories(mute);
    fs::copy_file(game, mute / "catcards");
    fs::copy(fs::path(CATCARDS_BINARY_DIR) / "content", mute / "content", fs::copy_options::recursive);
    int removed = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(mute / "content")) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".wav" || ext == ".ogg")) ++removed;
    }
    fs::remove_all(mute / "content" / "Sound");
    ASSERT_GT(removed, 10) << "the content had its sounds";

    const auto whole = Replay(game, folder.Path() / "whole");
    const auto soundless = Replay(mute / "catcards", folder.Path() / "soundless");
    ASSERT_GT(whole.size(), 20u) << "the replay played the tutorial";
    EXPECT_EQ(soundless.size(), whole.size());
    for (const auto& [key, value] : whole) {
        auto it = soundless.find(key);
        if (it == soundless.end())
            ADD_FAILURE() << key << " is missing from the soundless replay";
        else
            EXPECT_EQ(it->second, value) << key;
    }
}
