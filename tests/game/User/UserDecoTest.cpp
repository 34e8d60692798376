// Decorations: purchases refused without the gold or when owned, the owned list
// order, applying and releasing across restarts.
#include <gtest/gtest.h>

#include "UserTestEnv.h"

namespace {

using engine::SaveStore;

// Purchases, the owned lists and the applied decorations are checked here against the real effects
// on gold, saved keys and posted messages. Each test sets the gold and any owned decoration in the
// store before Start(), then buys, applies or releases through the player data. Restart() reloads
// from the same store, which separates what was saved from what was only held in memory. Buying
// and applying are separate steps: a decoration has to be owned before a test applies it.
class UserDecoTest : public UserTestEnv {};

// The price is 800, so 1000 gold become 200 both in memory and in the store. A purchase also posts
// UpdateMaxDrawCount, between the gold update and the purchase message.
TEST_F(UserDecoTest, APurchaseSpendsTheGoldOwnsTheDecorationAndAnnouncesItAfterTheSave) {
    SaveStore::SetInt("SaveGold", 1000);
    Start();
    log->Clear();
    engine::LogCapture capture;
    ASSERT_TRUE(user->BuyDeco(10002));
    EXPECT_EQ(user->GetGold(), 200);
    EXPECT_TRUE(user->CheckHaveDeco(10002));
    EXPECT_EQ(SaveStore::GetInt("SaveGold", 0), 200);
    EXPECT_EQ(SaveStore::GetInt("SaveDeco_10002", 0), 10002);
    EXPECT_EQ(log->codes,
              (std::vector<eMESSAGE_CODE>{eMESSAGE_CODE::UpdateGold, eMESSAGE_CODE::UpdateMaxDrawCount,
                                          eMESSAGE_CODE::BuyDeco}));
    EXPECT_EQ(log->Of<::BuyDeco>()[0].decoData->id, 10002);
    EXPECT_TRUE(capture.Contains("Your purchase has been completed"));
}

// With 799 gold the 800 price is missed by one. The three refusals and the later repeat purchase
// make the four log entries, and only the one successful purchase is confirmed. A refusal leaves
// the gold alone and posts nothing.
TEST_F(UserDecoTest, PurchasesWithoutTheGoldOrOfAnOwnedDecorationAreRefused) {
    SaveStore::SetInt("SaveGold", 799);
    Start();
    log->Clear();
    engine::LogCapture capture;
    EXPECT_FALSE(user->BuyDeco(10002)) << "800 gold";
    EXPECT_FALSE(user->BuyDeco(10010)) << "owned from the start";
    EXPECT_FALSE(user->BuyDeco(424242)) << "no such decoration";
    ASSERT_TRUE(user->BuyDeco(10001));
    const int gold = user->GetGold();
    log->Clear();
    EXPECT_FALSE(user->BuyDeco(10001)) << "bought twice";
    EXPECT_EQ(user->GetGold(), gold);
    EXPECT_TRUE(log->codes.empty());
    EXPECT_EQ(capture.Count("Your purchase has been completed"), 1);
    EXPECT_EQ(capture.Count("refused"), 4);
    EXPECT_FALSE(user->CheckHaveDeco(10002));
}

TEST_F(UserDecoTest, APurchaseJoinsTheOwnedListLastAndTheStartUpListsByOrder) {
    SaveStore::SetInt("SaveGold", 100000);
    SaveStore::SetInt("SaveDeco_20003", 20003);
    Start();
    ASSERT_TRUE(user->BuyDeco(20001));
    // The list is read anew on each call, so the same helper serves before and after the restart.
    auto ids = [&] {
        std::vector<int> out;
        for (const UserDecoData& d : user->GetDecoList(DecoType::Theme)) out.push_back(d.DecoData()->id);
        return out;
    };
    // 20001 stands last because it was bought during this session. Loading sorts the list, which
    // moves it ahead of 20003, so code must not rely on a position staying the same across
    // restarts.
    EXPECT_EQ(ids(), (std::vector<int>{20005, 20003, 20001}));
    Restart();
    EXPECT_EQ(ids(), (std::vector<int>{20005, 20001, 20003}));
}

TEST_F(UserDecoTest, AppliedAndReleasedDecorationsStayAcrossARestart) {
    SaveStore::SetInt("SaveGold", 1000);
    Start();
    ASSERT_TRUE(user->BuyDeco(30001));
    ASSERT_TRUE(user->ApplyDeco(DecoType::Object, 30001));
    log->Clear();
    // Given an id, a release works only if that decoration is the applied one. Without an id, as
    // below, it releases whatever is applied for the type.
    EXPECT_FALSE(user->ReleaseDeco(DecoType::Tomb, 10011)) << "not the applied tomb";
    EXPECT_TRUE(log->codes.empty());
    ASSERT_TRUE(user->ReleaseDeco(DecoType::Theme));
    EXPECT_EQ(log->Of<::ReleaseDeco>()[0].id, 0);
    // The fallback of -1 tells a stored 0 from a missing key. The difference matters after the
    // restart: 0 means released on purpose, while the tomb, which was never changed, comes back as
    // 10010.
    EXPECT_EQ(SaveStore::GetInt("SaveDecoApply_1", -1), 0);
    EXPECT_FALSE(user->ReleaseDeco(DecoType::Theme)) << "nothing left to release";
    EXPECT_TRUE(user->CheckApplayDecoAble(DecoType::Theme, 20005));

    Restart();
    EXPECT_EQ(user->GetApplayDeco(DecoType::Object), 30001);
    EXPECT_EQ(user->GetApplayDeco(DecoType::Theme), 0) << "released, not the default";
    EXPECT_EQ(user->GetApplayDeco(DecoType::Tomb), 10010);
    EXPECT_TRUE(user->CheckApplayDeco(DecoType::Tomb, 10010));
    ASSERT_TRUE(user->ReleaseDeco(DecoType::Tomb, 10010));
    // A release by id reports that id, whereas the release without one reported 0.
    EXPECT_EQ(log->Of<::ReleaseDeco>().back().id, 10010);
}

// The price is 150, and holding exactly that much is enough. After the purchase, the large sum
// rules out a lack of gold as the reason for the refusal.
TEST_F(UserDecoTest, TheFirstDecorationIsBuyableOnlyWhenNotOwnedAndAffordable) {
    Start();
    EXPECT_FALSE(user->CheckFirstDecoBuyAble()) << "150 gold";
    user->AddGold(150);
    EXPECT_TRUE(user->CheckFirstDecoBuyAble());
    ASSERT_TRUE(user->BuyDeco(DefsValue::firstDecoId));
    user->AddGold(100000);
    EXPECT_FALSE(user->CheckFirstDecoBuyAble());
}

// The row is removed before start-up, and plenty of gold is added so that affordability cannot
// explain the result. The tutorial check is false as well, and both calls together leave a single
// log entry.
TEST_F(UserDecoTest, WithoutTheFirstDecorationItsCheckIsLoggedOnceAndFalse) {
    std::erase_if(tables.decos.datas, [](const auto& row) { return row.id == DefsValue::firstDecoId; });
    Start();
    engine::LogCapture capture;
    user->AddGold(100000);
    EXPECT_FALSE(user->CheckFirstDecoBuyAble());
    EXPECT_FALSE(user->CheckTutorial(TutorialType::DecoShop));
    EXPECT_EQ(capture.Count("10001 is not in the table"), 1);
}

}  // namespace
