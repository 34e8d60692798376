// The crew hands every job of a round to exactly one thread and returns once all are done, round
// after round, whatever the helpers taking part; and its helpers really do work beside the caller.
#include <gtest/gtest.h>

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

TEST(WorkCrewTest, HelpersWorkBesideTheCaller) {
    WorkCrew crew;
    // Each job waits for all of them to have started: done on one thread alone, it never would.
    // Stopped between rounds, the helpers are gone and the next round starts them again.
    for (int helpers : {1, 3, 3}) {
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
        EXPECT_TRUE(together.load()) << helpers << " helpers";
        EXPECT_EQ(crew.helperCount(), helpers);
        crew.StopHelpers();
        EXPECT_EQ(crew.helperCount(), 0) << "a helper left running";
    }
}

}  // namespace
