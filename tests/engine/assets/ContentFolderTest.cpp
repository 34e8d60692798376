/*
 * Checks where a game's content is looked for, first as candidate paths computed from an
 * executable's folder, then by finding the real folder on disk.
 */
#include "engine/assets/ContentFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(ContentFolder, NextToTheExecutableThenUnderItsInstallPrefix) {
    struct Case {
        std::string exe;
        std::vector<std::string> expected;
    };
    // The second candidate replaces the last folder of the path, whatever its name:
    // /home/me/build/release gives /home/me/build/share/game/content.
    for (const Case& c : {
             Case{"/opt/cat/bin", {"/opt/cat/bin/content", "/opt/cat/share/game/content"}},
             Case{"/home/me/build/release",
                  {"/home/me/build/release/content", "/home/me/build/share/game/content"}},
             Case{"/usr/local/bin", {"/usr/local/bin/content", "/usr/local/share/game/content"}},
         }) {
        EXPECT_EQ(engine::ContentFolderCandidates("game", c.exe), c.expected) << c.exe;
    }
}

TEST(ContentFolder, TheTestsFindTheBuiltContentBesideThem) {
    // The test programs sit in the build folder, next to its content.
    const std::string folder = engine::FindContentFolder("catcards");
    // An empty string means no folder was found.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(std::filesystem::path(folder),
              std::filesystem::weakly_canonical(CATCARDS_BINARY_DIR "/content"));
}

}  // namespace
