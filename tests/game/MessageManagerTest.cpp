/*
 * Checks the message bus: who receives a post, in what order, and what happens when subscriptions
 * change or receivers die around it. Receivers subscribe a method to a code, the sender or the bus
 * posts, and each handler that runs adds a tagged entry to one shared log. Comparing that log with
 * an expected list tests both the set of deliveries and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestEnv.h"
#include "engine/core/Destroy.h"
#include "game/Message/MessageManager.h"
#include "game/Message/MessageSender.h"
#include "game/Message/SystemMessage.h"
#include "game/Message/UserMessage.h"

namespace {

// One list for all receivers, so the order between them shows. It outlives a test, which is why
// SetUp clears it.
std::vector<std::string> g_log;

class Receiver : public engine::Behaviour {
  public:
    std::string tag;
    // Runs inside the delivery, after the log entry, so a test can change subscriptions or post
    // again midway. May be left empty.
    std::function<void()> then;
    void OnGold(const IMessage& m) {
        EXPECT_EQ(m.GetCode(), eMESSAGE_CODE::UpdateGold);
        g_log.push_back(tag + ".gold");
        if (then) then();
    }
    void OnFish(const IMessage& m) {
        // The unchecked cast is valid only while this method is subscribed to AddFish and no other
        // code.
        g_log.push_back(tag + ".fish" + std::to_string(static_cast<const AddFish&>(m).addFish));
    }
    void OnOther(const IMessage&) { g_log.push_back(tag + ".other"); }
};

class MessageBusTest : public GameTestEnv {
  protected:
    void SetUp() override {
        GameTestEnv::SetUp();
        g_log.clear();
        bus = Make<MessageManager>("MessageManager");
        sender = Make<MessageSender>("MessageSender");
        a = Make<Receiver>();
        b = Make<Receiver>();
        a->tag = "a";
        b->tag = "b";
    }
    MessageManager* bus = nullptr;
    MessageSender* sender = nullptr;
    Receiver* a = nullptr;
    Receiver* b = nullptr;
};

// The number is pinned too: 131074 is 2 * 65536 + 2, or 0x20002, so renumbering the codes fails
// here.
TEST(MessageCodes, CategoryIsTheUpperBits) {
    struct Case {
        eMESSAGE_CODE code;
        eMESSAGE_CATE cate;
    } cases[] = {{eMESSAGE_CODE::LocalChange, eMESSAGE_CATE::System},
                 {eMESSAGE_CODE::ShowRewardAnimation, eMESSAGE_CATE::Common},
                 {eMESSAGE_CODE::UpdateMaxDrawCount, eMESSAGE_CATE::User},
                 {eMESSAGE_CODE::BuyDeco, eMESSAGE_CATE::Shop}};
    for (const Case& c : cases) EXPECT_EQ(CategoryOf(c.code), c.cate);
    AddFish fish;
    EXPECT_EQ(fish.GetCate(), eMESSAGE_CATE::User);
    EXPECT_EQ(static_cast<int>(fish.GetCode()), 131074);
}

TEST_F(MessageBusTest, DeliversInSubscriptionOrderAndOnlyToTheCode) {
    // b subscribes first although a was created first, so the expected order can come only from
    // the subscriptions.
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, b, &Receiver::OnGold);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, a, &Receiver::OnGold);
    bus->AddMessageEvent(eMESSAGE_CODE::AddFish, a, &Receiver::OnFish);
    sender->UpdateGold();
    sender->AddFish(7);
    sender->UpdateDef();  // nobody listens: dropped without a word
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.gold", "a.gold", "a.fish7"}));
}

// A handler is the pair of receiver and method. Three adds therefore leave two handlers, and
// removing OnGold once undoes both of its adds.
TEST_F(MessageBusTest, SameHandlerTwiceRunsOnceAndOneRemovalClearsTheCode) {
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, a, &Receiver::OnGold);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, a, &Receiver::OnGold);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, a,
                         &Receiver::OnOther);  // another operation: a new handler
    EXPECT_EQ(bus->HandlerCount(eMESSAGE_CODE::UpdateGold), 2u);
    sender->UpdateGold();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.gold", "a.other"}));
    bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateGold, a, &Receiver::OnGold);
    bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateGold, a, &Receiver::OnOther);
    EXPECT_EQ(bus->HandlerCount(eMESSAGE_CODE::UpdateGold), 0u);
    bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateGold, a, &Receiver::OnOther);  // not subscribed: nothing
    g_log.clear();
    sender->UpdateGold();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(MessageBusTest, ChangesDuringADeliveryShowFromTheNextPost) {
    auto* c = Make<Receiver>();
    c->tag = "c";
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, a, &Receiver::OnGold);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, b, &Receiver::OnGold);
    // Called from a's handler while the post is still being delivered. That delivery keeps the
    // receivers it began with: b, already removed, still runs, and c waits for the next post.
    a->then = [&] {
        bus->RemoveMessageEvent(eMESSAGE_CODE::UpdateGold, b, &Receiver::OnGold);
        bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, c, &Receiver::OnGold);
    };
    sender->UpdateGold();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.gold", "b.gold"})) << "b still runs, c not yet";
    g_log.clear();
    // Without this the second post would change the subscriptions again.
    a->then = nullptr;
    sender->UpdateGold();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.gold", "c.gold"}));
}

TEST_F(MessageBusTest, ReentrantPostIsDeliveredInsideTheOuterOne) {
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, a, &Receiver::OnGold);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, b, &Receiver::OnGold);
    bus->AddMessageEvent(eMESSAGE_CODE::AddFish, b, &Receiver::OnFish);
    // The inner post finishes before the outer one goes on, so b gets the fish before the gold
    // that was posted first.
    a->then = [&] { sender->AddFish(1); };
    sender->UpdateGold();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.gold", "b.fish1", "b.gold"}));
}

TEST_F(MessageBusTest, DelayedPostWaitsForTheNextDrainAndRemoveAllClearsEverything) {
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, a, &Receiver::OnGold);
    // The second argument asks for a delayed post: it is held until a frame runs, so the log is
    // still empty right after the call.
    bus->PostMessage(std::make_shared<UpdateGold>(), true);
    EXPECT_TRUE(g_log.empty());
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.gold"}));
    bus->PostMessage(std::make_shared<UpdateGold>(), true);
    // Called with a post still waiting. Neither that post nor the direct one after it reaches a,
    // and the log stays at its one entry.
    bus->RemoveAllEvent();
    Frames(1);
    sender->UpdateGold();
    EXPECT_EQ(g_log.size(), 1u);
}

TEST_F(MessageBusTest, DeadReceiverIsSkipped) {
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, a, &Receiver::OnGold);
    bus->AddMessageEvent(eMESSAGE_CODE::UpdateGold, b, &Receiver::OnGold);
    // a never unsubscribes and no frame runs before the post, so the bus itself has to pass over
    // the destroyed receiver.
    engine::Destroy(a->gameObject());
    sender->UpdateGold();
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.gold"}));
}

}  // namespace
