// Tutorial hints: counted only when done, each against its own limit, shown only
// while their precondition holds, and saved.
#include <gtest/gtest.h>

#include "UserTestEnv.h"

namespace {

using engine::SaveStore;

// Drives the hints through UpdateTutorial and CheckTutorial and reads the messages that reach the
// bus log. Passing true announces a hint and leaves its count alone, while passing false counts
// and saves it until the limit from the tables is reached. Adding a cat, gold or a decoration
// changes which hints are allowed, and gold can announce one by itself.
class UserTutorialTest : public UserTestEnv {
  protected:
    void SetUp() override {
        UserTestEnv::SetUp();
        // A limit of 2 lets the test see a count below the limit as well as one that reaches it.
        tables.constants.draw_tutorial_count = 2;
        tables.constants.inven_tutorial_count = 1;
        tables.constants.deco_tutorial_count = 1;
    }
};

TEST_F(UserTutorialTest, AHintIsCountedWhenDoneUntilItsLimit) {
    Start();
    // Drops the start-up messages, so that posts[0] is the first one this test causes.
    log->Clear();
    user->UpdateTutorial(TutorialType::Draw, true);
    EXPECT_EQ(user->Numbers().TutorialCountDic().at(TutorialType::Draw), 0) << "showing does not count";
    user->UpdateTutorial(TutorialType::Draw, false);
    user->UpdateTutorial(TutorialType::Draw, false);
    EXPECT_EQ(SaveStore::GetInt("SaveTutorialCount_1", 0), 2);
    EXPECT_FALSE(user->CheckTutorial(TutorialType::Draw));
    // The count stands at its limit of 2, so neither doing nor showing the hint posts again: five
    // calls, three messages.
    user->UpdateTutorial(TutorialType::Draw, false);
    user->UpdateTutorial(TutorialType::Draw, true);
    auto posts = log->Of<UpdateTutorial>();
    ASSERT_EQ(posts.size(), 3u) << "nothing once the limit is reached";
    EXPECT_TRUE(posts[0].isOpen);
    EXPECT_FALSE(posts[1].isOpen);
    EXPECT_EQ(posts[1].tutorialType, TutorialType::Draw);
    Restart();
    EXPECT_FALSE(user->CheckTutorial(TutorialType::Draw));
    EXPECT_TRUE(user->CheckTutorial(TutorialType::Inven)) << "each hint has its own count";
}

TEST_F(UserTutorialTest, HintsWaitForTheirPreconditions) {
    Start();
    EXPECT_TRUE(user->CheckTutorial(TutorialType::Inven));
    EXPECT_FALSE(user->CheckTutorial(TutorialType::InvenCat)) << "no cat yet";
    EXPECT_FALSE(user->CheckTutorial(TutorialType::DecoShop)) << "10001 not affordable";
    EXPECT_FALSE(user->CheckTutorial(TutorialType::DecoInven)) << "10001 not owned";
    EXPECT_FALSE(user->CheckTutorial(TutorialType::Max));
    // Max is no hint of its own, and this call only has to return without harm.
    user->UpdateTutorial(TutorialType::Max, false);

    user->AddCat(1001);
    EXPECT_TRUE(user->CheckTutorial(TutorialType::InvenCat));
    EXPECT_TRUE(user->CheckTutorial(TutorialType::CatDetail));

    log->Clear();
    user->AddGold(150);
    auto shown = log->Of<UpdateTutorial>();
    ASSERT_EQ(shown.size(), 1u) << "gold that makes 10001 affordable shows the shop hint";
    EXPECT_EQ(shown[0].tutorialType, TutorialType::DecoShop);
    EXPECT_TRUE(shown[0].isOpen);
    // The gold message comes first, so a listener hears of the new amount before the hint it
    // brings about.
    EXPECT_EQ(log->codes.front(), eMESSAGE_CODE::UpdateGold);

    ASSERT_TRUE(user->BuyDeco(10001));
    // The purchase flips both sides: the hint to buy ends, and the hints that need 10001 to be
    // owned begin.
    EXPECT_FALSE(user->CheckTutorial(TutorialType::ShopDeco));
    for (TutorialType t : {TutorialType::DecoInven, TutorialType::InvenDeco, TutorialType::InvenWear,
                           TutorialType::InvenDecoClose})
        EXPECT_TRUE(user->CheckTutorial(t)) << static_cast<int>(t);
}

}  // namespace
