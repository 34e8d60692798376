// The crew hands every job of a round to exactly one thread and returns once all are done, round
// after round, whatever the helpers taking part; its helpers really do work beside the caller; and a
// child forked while they run has none of them, and starts its own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/thread/WorkCrew.h"

using engine::WorkCrew;

namespace {

TEST(WorkCrewTest, EveryJobRunsOnceAndIsDoneWhenRunReturns) {
    WorkCrew crew;
    for (int round = 0; round < 2000; ++round) {
        const int jobs = 1 + round % 9, helpers = (round / 9) % 7;
        std::vector<std::atomic<int>> runs(static_cast<size_t>(jobs));
        std::vector<int> written(static_cast<size_t>(jobs), 0);  // plain memory, read after Run
        crew.Run(jobs, helpers, [&](int i) {
            runs[static_cast<size_t>(i)].fetch_add(1);
            written[static_cast<size_t>(i)] = round + i;
        });
        for (int i = 0; i < jobs; ++i) {
            ASSERT_EQ(runs[static_cast<size_t>(i)].load(), 1) << "round " << round << ", job " << i;
            ASSERT_EQ(written[static_cast<size_t>(i)], round + i) << "round " << round << ", job " << i;
        }
    }
    EXPECT_LE(crew.helperCount(), 6);
    crew.Run(0, 3, [](int) { FAIL() << "no job to run"; });
}

// Every job of a round of jobs = helpers + 1 waits for all to have started: true when they did, which
// on one thread alone they never would.
bool RanTogether(WorkCrew& crew, int helpers) {
    const int jobs = helpers + 1;
    std::atomic<int> started{0};
    std::atomic<bool> together{true};
    crew.Run(jobs, helpers, [&](int) {
        started.fetch_add(1);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (started.load() < jobs) {
            if (std::chrono::steady_clock::now() > give_up) {
                together = false;
                return;
            }
            std::this_thread::yield();
        }
    });
    return together.load();
}

TEST(WorkCrewTest, HelpersWorkBesideTheCaller) {
    WorkCrew crew;
    // Each job waits for all of them to have started: done on one thread alone, it never would.
    // Stopped between rounds, the helpers are gone and the next round starts them again.
    for (int helpers : {1, 3, 3}) {
        EXPECT_TRUE(RanTogether(crew, helpers)) << helpers << " helpers";
        EXPECT_EQ(crew.helperCount(), helpers);
        crew.StopHelpers();
        EXPECT_EQ(crew.helperCount(), 0) << "a helper left running";
    }
}

TEST(WorkCrewTest, AChildForkedWhileTheHelpersRunHasNoneOfThemAndStartsItsOwn) {
    // A test's child playing a game is forked from a process whose crew may have helpers: joined
    // in the child, where they never ran, they ended it.
    WorkCrew crew;
    ASSERT_TRUE(RanTogether(crew, 3));
    ASSERT_EQ(crew.helperCount(), 3);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int code = crew.helperCount() == 0 ? 0 : 1;
#if !defined(__SANITIZE_THREAD__)  // the thread checker cannot start threads in such a child
        if (code == 0 && (!RanTogether(crew, 3) || crew.helperCount() != 3)) code = 2;
#endif
        crew.StopHelpers();
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    EXPECT_TRUE(RanTogether(crew, 3)) << "the parent's helpers still work";
    EXPECT_EQ(crew.helperCount(), 3);
}

}  // namespace
