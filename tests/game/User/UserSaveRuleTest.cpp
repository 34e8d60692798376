// The rule scope of the player data: all of a rule's keys or none, memory that
// follows the store, and messages only after the commit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TempFolder.h"
#include "engine/log/Log.h"
#include "engine/save/SaveStore.h"
#include "game/User/UserSaveRule.h"

namespace {

using engine::SaveStore;

// Makes changes inside nested or single rules on one UserSaveContext, then compares what is left
// in three places: the keys in SaveStore, the memory field and the posts list. Change touches all
// three in turn, so a test can tell which of them survived a commit, a refusal or a failure.
// SaveStore is static, so SetUp closes and empties it to keep the keys of one test out of the
// next.
class UserSaveRuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SaveStore::Close();
        SaveStore::DeleteAll();
    }
    void TearDown() override { SaveStore::Close(); }

    // One change of a rule: the key, the memory value and its undo, and a post.
    bool Change(const std::string& key, int value) {
        // A refused write returns before memory changes, so no undo or post is registered for a
        // value the store did not take.
        if (!save.SetInt(key, value)) return false;
        int previous = memory;
        memory = value;
        save.OnUndo([this, previous] { memory = previous; });
        save.Post([this, key] { posts.push_back(key); });
        return true;
    }

    UserSaveContext save;
    int memory = 0;
    std::vector<std::string> posts;
};

TEST_F(UserSaveRuleTest, PostsWaitForTheOutermostCommit) {
    {
        UserSaveRule outer(save);
        Change("a", 1);
        {
            UserSaveRule inner(save);
            Change("b", 2);
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(posts.empty()) << "an inner commit posts nothing yet";
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(posts, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SaveStore::GetInt("b", 0), 2);
    EXPECT_FALSE(save.InRule());
}

TEST_F(UserSaveRuleTest, AnInnerRuleThatGivesUpUndoesTheWholeRule) {
    SaveStore::SetInt("a", 7);
    memory = 7;
    {
        UserSaveRule outer(save);
        Change("a", 1);
        {
            UserSaveRule inner(save);
            Change("b", 2);
        }  // no Commit: refused
        // The outer rule does ask to commit, but the inner scope already ended without one, and
        // that refusal decides for both.
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(SaveStore::GetInt("a", 0), 7);
    EXPECT_FALSE(SaveStore::HasKey("b"));
    // Memory went 7, 1, 2, and the undos hold 7 and 1. Only running the newest first ends at 7;
    // the other order would leave 1.
    EXPECT_EQ(memory, 7);
    EXPECT_TRUE(posts.empty());
}

TEST_F(UserSaveRuleTest, ACommitThatFailsUndoesMemoryAndPostsNothing) {
    TempFolder folder;
    ASSERT_TRUE(SaveStore::Open(folder.File("save.db")));
    engine::LogCapture capture;
    {
        UserSaveRule rule(save);
        Change("a", 1);
        SaveStore::Close();  // the transaction goes inert: its commit cannot succeed
        EXPECT_FALSE(rule.Commit());
    }
    EXPECT_EQ(memory, 0);
    EXPECT_TRUE(posts.empty());
    EXPECT_TRUE(capture.Contains("could not be saved"));
    ASSERT_TRUE(SaveStore::Open(folder.File("save.db")));
    EXPECT_FALSE(SaveStore::HasKey("a"));
}

TEST_F(UserSaveRuleTest, AHandlerMayStartARuleOfItsOwn) {
    {
        UserSaveRule rule(save);
        Change("a", 1);
        save.Post([this] {
            // The handler runs once the first rule is closed, so next is an outermost rule and its
            // own commit delivers the post of b.
            EXPECT_FALSE(save.InRule());
            UserSaveRule next(save);
            Change("b", 2);
            next.Commit();
        });
        rule.Commit();
    }
    EXPECT_EQ(posts, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SaveStore::GetInt("b", 0), 2);
}

TEST_F(UserSaveRuleTest, OutsideARuleWritesAndPostsHappenAtOnce) {
    Change("a", 3);
    EXPECT_EQ(posts, (std::vector<std::string>{"a"}));
    EXPECT_EQ(SaveStore::GetInt("a", 0), 3);
}

}  // namespace
