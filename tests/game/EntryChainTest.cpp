/*
 * Drives a chain of entry steps and checks the order in which they run. Each step writes to one
 * shared list as it is entered and processed, and its Leave lets the chain go on to the next; the
 * callback given to Init runs after the last step. No frames are stepped here, so all progress
 * comes from Init or from a step's own Leave.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "game/Scene/EntryPointProcessor.h"

namespace {

std::vector<std::string> g_steps;

class RecordingStep : public BaseEntryProcessor {
  public:
    std::string tag;
    bool finish = true;
    void Enter(std::function<void()> cb) override {
        g_steps.push_back(tag + ".enter");
        // The entry is recorded before the base call, so nothing that call sets off can get ahead
        // of it in the list.
        BaseEntryProcessor::Enter(std::move(cb));
    }
    void Process() override {
        g_steps.push_back(tag + ".process");
        if (finish) Leave();
    }
    using BaseEntryProcessor::Leave;
};

class EntryChainTest : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        g_steps.clear();
        chain = Make<EntryPointProcessor>("Chain");
    }
    RecordingStep* AddStep(const char* tag) {
        auto* s = Make<RecordingStep>(tag);
        s->tag = tag;
        chain->processors.push_back(engine::Ref<BaseEntryProcessor>(s));
        return s;
    }
    EntryPointProcessor* chain = nullptr;
};

TEST_F(EntryChainTest, StepsThatFinishAtOnceRunToTheEndInsideInit) {
    AddStep("1");
    AddStep("2");
    AddStep("3");
    int done = 0;
    chain->Init([&] {
        ++done;
        g_steps.push_back("done");
    });
    EXPECT_EQ(g_steps, (std::vector<std::string>{"1.enter", "1.process", "2.enter", "2.process", "3.enter",
                                                 "3.process", "done"}));
    EXPECT_EQ(done, 1);
}

TEST_F(EntryChainTest, EmptyChainCompletesAtOnce) {
    int done = 0;
    chain->Init([&] { ++done; });
    EXPECT_EQ(done, 1);
}

TEST_F(EntryChainTest, AStepThatWaitsHoldsTheChainAndReportsOnce) {
    AddStep("1");
    RecordingStep* slow = AddStep("2");
    // Must be set before Init, which runs the steps synchronously; the test then finishes this
    // step by hand.
    slow->finish = false;
    AddStep("3");
    int done = 0;
    chain->Init([&] { ++done; });
    EXPECT_EQ(g_steps.back(), "2.process");
    EXPECT_EQ(done, 0);
    slow->Leave();
    slow->Leave();  // a second report does nothing
    EXPECT_EQ(done, 1);
    EXPECT_EQ(g_steps.back(), "3.process");
}

}  // namespace
