// A save that cannot be written (read-only folder or file) still plays from
// its values, says once that progress will not be kept, and is left as it was.
// The store runs in a child process; as root, the child drops to "nobody" so
// the permissions hold.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"

using engine::SaveStore;

namespace {

// A file that cannot be opened gives an empty string, so the case without a save compares empty
// with empty.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The modes are applied after the save is made. fileMode is used only when withSave is set.
struct ReadOnlyCase {
    const char* name;
    bool withSave;
    mode_t folderMode;
    mode_t fileMode;
};

void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
    *os << c.name;
}

// What the child found wrong, one line each; empty when all held.
std::string PlayReadOnly(const std::string& path, bool withSave) {
    std::string wrong;
    // Collects failures as text, because expectations that fail in a forked child would never
    // reach the parent's results.
    auto check = [&wrong](bool ok, const char* what) {
        if (!ok) wrong += std::string(what) + "\n";
    };
    engine::LogCapture log;
    check(SaveStore::Open(path), "Open gives true: the game plays");
    check(SaveStore::isOpen(), "isOpen()");
    check(!SaveStore::isKept(), "isKept() is false");
    check(SaveStore::GetInt("SaveGold", -1) == (withSave ? 123456 : -1), "the saved gold reads back");
    check(SaveStore::GetString("SaveDrawTime") == (withSave ? "2026-01-01 12:00:00" : ""), "the saved time");
    check(SaveStore::SetInt("SaveGold", 5), "a set works (in memory)");
    {
        // Transactions must behave as usual in memory: Commit reports success although nothing can
        // reach the disk.
        SaveStore::Transaction t;
        SaveStore::SetInt("SaveFish", 9);
        check(t.Commit(), "a transaction commits (in memory)");
    }
    check(SaveStore::GetInt("SaveGold") == 5 && SaveStore::GetInt("SaveFish") == 9, "play goes on in memory");
    check(SaveStore::Flush(), "a flush has nothing to do");
    SaveStore::Close();
    // Counted after Close, so a repeat of the message at any point from opening to closing would
    // show.
    check(log.Count("progress will not be kept") == 1, "said once that progress will not be kept");
    for (const auto& line : log.lines())
        if (line.text.find("failed") != std::string::npos) wrong += "a write failed: " + line.text + "\n";
    return wrong;
}

class SaveStoreReadOnly : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(SaveStoreReadOnly, PlaysFromTheSaveAndKeepsNothing) {
    const ReadOnlyCase& c = GetParam();
    TempFolder folder;
    std::string path = folder.File("save.db");
    if (c.withSave) {
        ASSERT_TRUE(SaveStore::Open(path));
        SaveStore::SetInt("SaveGold", 123456);
        SaveStore::SetString("SaveDrawTime", "2026-01-01 12:00:00");
        SaveStore::Close();
        ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
    }
    std::string before = ReadAll(path);
    // Comes last, since the save could not be created in a folder without write permission.
    ASSERT_EQ(::chmod(folder.Path().c_str(), c.folderMode), 0);

    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        engine::Log::SetStderrEnabled(false);
        // Root ignores permission bits, so the child gives up its rights. The group goes first:
        // once the user is changed, the process may no longer change its group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::string wrong = PlayReadOnly(path, c.withSave);
        // The findings go to the parent through the pipe, and a short write becomes exit code 4.
        // Leaving by _exit runs no destructors, so the child's copy of the folder object does not
        // act on the shared folder.
        ssize_t n = ::write(fds[1], wrong.data(), wrong.size());
        ::_exit(n == static_cast<ssize_t>(wrong.size()) ? 0 : 4);
    }
    ::close(fds[1]);
    std::string wrong;
    char buffer[512];
    // Reads to the end before waiting: a child blocked on a full pipe would never exit. The end
    // arrives only because the parent has closed its own writing side.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        wrong.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Separates a child that crashed or could not drop its rights (code 3) from one that ran and
    // reported findings.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(wrong, "");

    // Gives the folder its write permission back, without which its contents could not be removed.
    ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    EXPECT_TRUE(ReadAll(path) == before) << "the save is left as it was";
    EXPECT_FALSE(std::filesystem::exists(path + ".salvage"));
    if (c.withSave) {
        ASSERT_TRUE(SaveStore::Open(path));
        // The child had set the gold to 5 and added SaveFish, so the old value and the missing key
        // show that both stayed in its memory.
        EXPECT_EQ(SaveStore::GetInt("SaveGold"), 123456);
        EXPECT_FALSE(SaveStore::HasKey("SaveFish"));
        SaveStore::Close();
    }
}

// The first case denies both folder and file. The second allows new files beside the save but no
// writing to it. The third has no save, so its file mode of 0 is never applied.
INSTANTIATE_TEST_SUITE_P(Kinds, SaveStoreReadOnly,
                         ::testing::Values(ReadOnlyCase{"Folder", true, 0555, 0444},
                                           ReadOnlyCase{"FileInAWritableFolder", true, 0777, 0444},
                                           ReadOnlyCase{"FolderWithNoSave", false, 0555, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
