// The play mode on the real boot: actors for the placed cats with their gauges,
// the reactions to each message it hears (cats placed, removed and drawn,
// decorations applied and released, fever), its end, and missing templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "content/world/WorldTemplates.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManagement.h"
#include "game/Animation/SpineAnimation.h"
#include "game/Defs/DefsPath.h"
#include "game/Message/MessageManager.h"
#include "game/Message/MessageSender.h"
#include "game/Message/WorldUI_BaseData.h"
#include "game/Pooling/InstancePoolManager.h"
#include "game/System/UIManager.h"
#include "game/UI/World/WorldUI.h"
#include "game/UI/World/WorldUI_Base.h"
#include "game/UI/World/WorldUI_SlotPool.h"
#include "game/User/MessageLog.h"
#include "game/User/UserCatData.h"
#include "tests/game/World/WorldTestEnv.h"

namespace {

// Every test boots for real and goes through the Lobby into play. Changes are made through the
// user data or straight on the bus, and checked on the actors, the map and the messages that
// MessageLog recorded. The two routes differ: a bare message changes what is shown but may leave
// the user data as it was.
class WorldModeTest : public WorldTestEnv {
  protected:
    // Boots to the Lobby, places the cats there, then starts play.
    void PlayWith(std::initializer_list<int> cats) {
        // A failed assertion leaves only this helper, not the test that called it, which is why
        // log may still be null and play not started afterwards.
        ASSERT_TRUE(RunUntil([] { return InScene("Lobby"); }));
        for (int id : cats) PlaceCat(id);
        // The log starts listening before play does, so it also catches the gauge requests sent
        // while the world is being built. It is marked to survive scene loads because it is
        // created in the Lobby.
        log = engine::GameObject::Create("MessageLog")->AddComponent<MessageLog>();
        engine::SceneManagement::DontDestroyOnLoad(log->gameObject());
        log->Listen();
        log->ListenWorld();
        StartPlay();
    }
    static MessageSender* Send() { return MessageSender::Instance(); }
    static std::string Background() { return Map()->mapImage->sprite ? Map()->mapImage->sprite->name() : ""; }
    static UserAnimationType Animation(UserActor* actor) { return actor->spineAnimation->currentType(); }

    MessageLog* log = nullptr;
};

TEST_F(WorldModeTest, PlacedCatsGetActorsAtRandomPointsWithTheirGauges) {
    PlayWith({1001, 1002, 1003});
    ASSERT_NE(Mode(), nullptr);
    const std::vector<UserActor*> actors = Mode()->Actors();
    ASSERT_EQ(actors.size(), 3u);
    // A copy of the requests recorded so far; each cat's own is picked out below.
    const auto gauges = log->Of<UpdateWorldIconSlot>();
    for (int id : {1001, 1002, 1003}) {
        UserActor* actor = Mode()->GetUserActor(id);
        ASSERT_NE(actor, nullptr) << id;
        EXPECT_TRUE(actor->gameObject()->activeInHierarchy());
        // The cat's id serves as its sorting order, so two cats never share one and overlap in a
        // fixed order.
        EXPECT_EQ(actor->spineAnimation->meshRenderer->sortingOrder, id);
        const engine::Vec3 p = actor->transform()->position();
        EXPECT_GE(p.x, -3.0f);
        EXPECT_LE(p.x, 3.0f);
        EXPECT_GE(p.y, -2.0f);
        EXPECT_LE(p.y, 5.0f);
        // Requests are matched by the actor's gauge pivot, because nothing here fixes the order in
        // which cats are built. The data is checked for null before its target is read.
        auto gauge = std::find_if(gauges.begin(), gauges.end(), [&](const UpdateWorldIconSlot& m) {
            return m.targetData && m.targetData->target.Get() == actor->gaguePivotTr.Get();
        });
        ASSERT_NE(gauge, gauges.end()) << id;
        EXPECT_EQ(gauge->slotType, WorldUISlotType::CatGague);
        EXPECT_EQ(gauge->updateType, WorldUIUpdateType::Only);
        auto* data = dynamic_cast<WorldUI_CatGagueData*>(gauge->targetData.get());
        ASSERT_NE(data, nullptr);
        const int period = actor->CatData()->product_gold_sec;
        EXPECT_FLOAT_EQ(data->totalDuration, static_cast<float>(period));
        EXPECT_GE(data->duration, 0.0f);
        EXPECT_LE(data->duration, data->totalDuration);
    }
    EXPECT_EQ(Mode()->GetUserActor(1004), nullptr);
}

TEST_F(WorldModeTest, GaugeTimeLeftIsClampedAfterTimeAway) {
    ASSERT_TRUE(RunUntil([] { return InScene("Lobby"); }));
    PlaceCat(1001);
    // For a 15-second period, taking 1000 s from it would leave -985. The request must instead
    // carry a value between 0 and the total.
    engine::SystemClock::Advance(1000);  // far past the cat's period before the map is built
    log = engine::GameObject::Create("MessageLog")->AddComponent<MessageLog>();
    engine::SceneManagement::DontDestroyOnLoad(log->gameObject());
    log->Listen();
    StartPlay();
    const auto gauges = log->Of<UpdateWorldIconSlot>();
    ASSERT_FALSE(gauges.empty());
    auto* data = dynamic_cast<WorldUI_CatGagueData*>(gauges.front().targetData.get());
    ASSERT_NE(data, nullptr);
    EXPECT_GE(data->duration, 0.0f);
    EXPECT_LE(data->duration, data->totalDuration);
}

// Each payout asks for the next period's gauge in the frame the old one fills up: the new
// request must carry the seconds left, or the old gauge removes itself and the cat goes
// without one until the next payout.
TEST_F(WorldModeTest, EveryPlacedCatShowsItsGaugeInEveryFrameOverManyPeriods) {
    PlayWith({1001, 1002, 1003});
    WorldUI* layer = UIManager::Instance()->GetUI<WorldUI>(UIType::WorldUI);
    ASSERT_NE(layer, nullptr);
    WorldUI_SlotPool* pool = layer->PoolOf(WorldUISlotType::CatGague);
    ASSERT_NE(pool, nullptr);
    // Gold is compared as a difference, so whatever the user already owned does not matter.
    const int gold = User()->GetGold();
    int period = 0;
    // Reading a missing key gives 0, so a cat that was never without its gauge passes the last
    // check with no entry of its own.
    std::map<int, int> framesWithout;
    const int frames = 90 * 60;  // six periods of these 15-second cats
    for (int frame = 0; frame < frames; ++frame) {
        // The clock is moved just before each frame by the same 1/60 s. If only the frames
        // advanced, gauges would fill while the clock stood still, and the two would drift apart.
        engine::SystemClock::Advance(1.0 / 60.0);  // the device clock moves with the frames, as headless
        Frame();
        for (int id : {1001, 1002, 1003}) {
            UserActor* actor = Mode()->GetUserActor(id);
            ASSERT_NE(actor, nullptr);
            period = actor->CatData()->product_gold_sec;
            // A slot in the pool is not enough: it must also be active in the hierarchy, since a
            // hidden gauge would count as present but not be seen.
            const auto slots = pool->TargetSlots(actor->gaguePivotTr.Get());
            const bool shown = std::any_of(slots.begin(), slots.end(), [](WorldUI_Base* slot) {
                return slot && slot->gameObject()->activeInHierarchy();
            });
            if (!shown) ++framesWithout[id];
        }
    }
    ASSERT_GT(period, 0);
    // With 15-second periods this is 5400/60/15 - 1 = 5 payouts for each of three cats, so at
    // least 3 * 5 * 5 = 75 gold. One period is taken off because the run need not start on a
    // payout.
    EXPECT_GE(User()->GetGold() - gold, 3 * (frames / 60 / period - 1) * 5) << "the cats paid every period";
    for (int id : {1001, 1002, 1003}) EXPECT_EQ(framesWithout[id], 0) << "cat " << id << " of " << frames;
}

// The shadow and the grade's glow ring lie at the cat's feet however high its bob has carried it.
TEST_F(WorldModeTest, ACatsShadowAndGlowStayAtItsFeetThroughItsBob) {
    // Two cats from different id ranges are used, and both effect rings are checked on each,
    // whichever one its grade shows.
    PlayWith({1001, 2001});
    auto child = [](UserActor* actor, const char* name) -> engine::Transform* {
        for (engine::Transform* t : actor->gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name == name) return t;
        return nullptr;
    };
    // Guards against an empty pass: if the bob never ran, the rings would sit at the feet without
    // following anything.
    float highest = 0.0f;
    // Covers 8 s in steps of five frames, 96 samples. The frame number in a failure message is the
    // one before the step.
    for (int frame = 0; frame < 8 * 60; frame += 5) {
        Frames(5);
        for (int id : {1001, 2001}) {
            UserActor* actor = Mode()->GetUserActor(id);
            ASSERT_NE(actor, nullptr);
            // The bob lifts the spine object, not the actor's root, so the difference between the
            // two heights is how far the cat has been carried.
            const float feet = actor->spineAnimation->transform()->position().y;
            highest = std::max(highest, feet - actor->transform()->position().y);
            for (const char* ring : {"Shadow", "NormalEffect", "SpecialEffect"}) {
                engine::Transform* t = child(actor, ring);
                ASSERT_NE(t, nullptr) << ring;
                EXPECT_NEAR(t->position().y, feet, 0.06f) << id << " " << ring << " at frame " << frame;
            }
        }
    }
    EXPECT_GT(highest, 0.4f) << "the bob did carry the cats up";
}

// A walk whose drawn end lies on the tomb ends just in front of it instead: no cat stands on the
// tombstone, whatever its bob does there.
TEST_F(WorldModeTest, NoCatStopsOnTheTomb) {
    PlayWith({1001});
    UserActor* actor = Mode()->GetUserActor(1001);
    ASSERT_NE(actor, nullptr);
    engine::SpriteRenderer* tomb = Map()->tombImage.Get();
    // The tomb must be showing, because the rule is tested against the area its sprite covers.
    ASSERT_TRUE(tomb && tomb->gameObject()->activeInHierarchy() && tomb->sprite);
    const engine::Vec3 at = tomb->transform()->position();
    const engine::Vec2 size = tomb->sprite->worldSize();
    // The pivot is a fraction of the height, measured from the bottom. A sprite 2 units high with
    // its pivot at 0.5, placed at y = 1, has its base at 0 and its top at 2.
    const float base = at.y - size.y * tomb->sprite->pivot().y;
    const float top = base + size.y;
    // Random states whose walk ends on the tomb (the wander draws x, then y).
    std::vector<uint32_t> seeds;
    // Seeds are searched for, not written down, so the test still finds its cases when the tomb is
    // moved or resized. The upper limit ends the search if too few draws land there.
    for (uint32_t seed = 1; seeds.size() < 4 && seed < 100000; ++seed) {
        engine::Random::InitState(seed);
        // These two draws must match the wander's own first two in order and range. If the wander
        // changes, the seeds found here no longer lead to the tomb and the test loses its point.
        const float x = engine::Random::Range(-3.0f, 3.0f);
        const float y = engine::Random::Range(-2.0f, 5.0f);
        if (std::abs(x - at.x) < size.x * 0.5f && y > base && y < top) seeds.push_back(seed);
    }
    ASSERT_EQ(seeds.size(), 4u);
    for (uint32_t seed : seeds) {
        SCOPED_TRACE(seed);
        // Seeded directly before the walk starts, so that no other draw comes between and shifts
        // the sequence.
        engine::Random::InitState(seed);
        actor->StartWandering();
        // The target is read after the start, so it is the corrected end of the walk and not the
        // point drawn on the tomb.
        const engine::Vec3 target = actor->WalkTarget();
        // Allows up to 1800 frames, 30 s, for the cat to arrive.
        ASSERT_TRUE(RunUntil(
            [&] { return engine::Vec3::Distance(actor->transform()->position(), target) < 1e-3f; }, 30 * 60));
        const float feet = actor->spineAnimation->transform()->position().y;
        EXPECT_LT(feet, base) << "the cat stopped in front of the tomb, not on it";
        // The feet were measured at one moment of the bob only. The root plus 0.5 stands for a
        // later, higher moment and must be below the base too.
        EXPECT_LT(actor->transform()->position().y + 0.5f, base) << "and its next bob keeps it there";
        actor->StopWandering();
    }
}

TEST_F(WorldModeTest, PlacingRemovingAndDrawingCats) {
    PlayWith({});
    ASSERT_TRUE(Mode()->Actors().empty());

    PlaceCat(1005);
    UserActor* actor = Mode()->GetUserActor(1005);
    ASSERT_NE(actor, nullptr);
    // This and the next message go out without touching the user data, so they test the mode's own
    // checks for a cat already shown and for one not owned.
    Send()->AddDecoCat(1005);  // already shown: no second actor
    EXPECT_EQ(Mode()->Actors().size(), 1u);
    Send()->AddDecoCat(1006);  // not owned: nothing
    EXPECT_EQ(Mode()->Actors().size(), 1u);

    // Taken off: the gauge goes first, then the actor is parked.
    engine::Transform* pivot = actor->gaguePivotTr.Get();
    // Cleared so that the count below covers this removal alone and not earlier traffic.
    log->Clear();
    ASSERT_TRUE(User()->RemoveDecoCat(1005));
    const auto removed = log->Of<RemoveWorldIconTargetSlot>();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].slotType, WorldUISlotType::CatGague);
    EXPECT_EQ(removed[0].target.Get(), pivot);
    EXPECT_EQ(Mode()->GetUserActor(1005), nullptr);
    // The mode no longer knows the actor, but the object is parked and not destroyed, so the old
    // pointer can still be read.
    EXPECT_FALSE(actor->gameObject()->activeSelf());
    EXPECT_FALSE(actor->IsWandering());
    Send()->RemoveDecoCat(1005);  // no actor: nothing
    EXPECT_TRUE(Mode()->Actors().empty());

    // Placed again: a parked copy comes back from the pool, dressed anew.
    ASSERT_TRUE(User()->AddDecoCat(1005));
    // Found by id again, since the pool need not hand back the same object; hence the checks that
    // it is active, wandering and carrying this cat's data.
    UserActor* again = Mode()->GetUserActor(1005);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_TRUE(again->IsWandering());
    EXPECT_EQ(again->CatData()->id, 1005);

    // A drawn cat stands where the message says; an unplaced one gets no actor.
    User()->AddCat(1007);
    // Owning a cat is not placing it: AddCat alone leaves IsDecoCat false, and a draw message must
    // then show nothing.
    std::shared_ptr<UserCatData> unplaced = User()->GetCatData(1007);
    ASSERT_FALSE(unplaced->IsDecoCat());
    Send()->DrawCat(unplaced, {1.0f, 2.0f, 0.0f});
    EXPECT_EQ(Mode()->GetUserActor(1007), nullptr);
    ASSERT_TRUE(User()->AddDecoCat(1007));
    // The placement already made the actor, so the draw adds none: 1005 and 1007 make two.
    Send()->DrawCat(User()->GetCatData(1007), {1.0f, 2.0f, 0.0f});  // already shown by the placement
    EXPECT_EQ(Mode()->Actors().size(), 2u);
    User()->AddCat(1008);
    User()->AddDecoCat(1008);
    UserActor* placed = Mode()->GetUserActor(1008);
    ASSERT_NE(placed, nullptr);
    // Only the actor goes. The user data still counts the cat as placed, which is the one state in
    // which a draw message has to make an actor itself.
    Send()->RemoveDecoCat(1008);
    std::shared_ptr<UserCatData> drawn = User()->GetCatData(1008);
    ASSERT_TRUE(drawn->IsDecoCat());
    Send()->DrawCat(drawn, {1.0f, 2.0f, 0.0f});
    UserActor* shown = Mode()->GetUserActor(1008);
    ASSERT_NE(shown, nullptr);
    // Read before any frame runs, so wandering has not yet moved the cat from the given point.
    EXPECT_FLOAT_EQ(shown->transform()->position().x, 1.0f);
    EXPECT_FLOAT_EQ(shown->transform()->position().y, 2.0f);
}

TEST_F(WorldModeTest, DecorationsAppliedAndReleased) {
    PlayWith({});
    ASSERT_NE(Map(), nullptr);
    Apply(DecoType::Theme, 20003);
    EXPECT_EQ(Background(), "Assets/01BuiltInAssets/Texture/theme_20003.png");
    // Releasing a theme does not leave the map bare: the default background returns.
    Send()->ReleaseDeco(DecoType::Theme, 20003);
    EXPECT_EQ(Background(), std::string(MapObject::kDefaultBackground));

    Apply(DecoType::Tomb, 10004);
    EXPECT_TRUE(Map()->tombImage->gameObject()->activeSelf());
    EXPECT_EQ(Map()->tombImage->sprite->name(), Content::World::MapSpriteAddress("tomb_10004"));
    Send()->ReleaseDeco(DecoType::Tomb, 10004);
    EXPECT_FALSE(Map()->tombImage->gameObject()->activeSelf());

    // A second object replaces the first at once; releasing leaves none.
    Apply(DecoType::Object, 30001);
    DecoObject* first = Map()->CurrentDecoObject();
    ASSERT_NE(first, nullptr);
    // The reference becomes null when its object is destroyed, so it can be tested safely where
    // the plain pointer could not.
    engine::Ref<engine::GameObject> firstObject(first->gameObject());
    // The same id is applied again, and the object is still rebuilt, not kept. No frame runs
    // before the check, so the old one must be gone immediately.
    Send()->ApplyDeco(DecoType::Object, 30001);
    EXPECT_EQ(firstObject.Get(), nullptr);
    ASSERT_NE(Map()->CurrentDecoObject(), nullptr);
    EXPECT_EQ(Map()->CurrentDecoObject()->transform()->parent(), Map()->transform());
    // The id is 0 although 30001 is showing: for objects, the release goes by kind and takes away
    // whatever is there.
    Send()->ReleaseDeco(DecoType::Object, 0);
    EXPECT_EQ(Map()->CurrentDecoObject(), nullptr);

    // Other kinds are ignored; an id the table lacks shows the default look and says so.
    Send()->ApplyDeco(DecoType::None, 20001);
    EXPECT_EQ(Background(), std::string(MapObject::kDefaultBackground));
    engine::LogCapture capture;
    // Each kind falls back in its own way: the theme to the default background, the tomb to
    // hidden, the object to none.
    Send()->ApplyDeco(DecoType::Theme, 29999);
    Send()->ApplyDeco(DecoType::Tomb, 19999);
    Send()->ApplyDeco(DecoType::Object, 39999);
    EXPECT_EQ(Background(), std::string(MapObject::kDefaultBackground));
    EXPECT_FALSE(Map()->tombImage->gameObject()->activeSelf());
    EXPECT_EQ(Map()->CurrentDecoObject(), nullptr);
    EXPECT_TRUE(capture.Contains("29999"));
}

TEST_F(WorldModeTest, FeverMakesEveryCatDanceAndLightsTheMap) {
    PlayWith({1001, 1002});
    MapFeverMode* fever = Map()->feverMode.Get();
    ASSERT_NE(fever, nullptr);
    EXPECT_FALSE(fever->gameObject()->activeSelf());
    Send()->UpdateFeverMode(true);
    EXPECT_TRUE(fever->gameObject()->activeSelf());
    EXPECT_TRUE(fever->IsCycling());
    for (UserActor* actor : Mode()->Actors()) EXPECT_EQ(Animation(actor), UserAnimationType::Dance1);
    // A cat placed during fever does not dance.
    PlaceCat(1003);
    // The message reaches the actors present when it is sent; fever is not passed on to later
    // ones.
    EXPECT_EQ(Animation(Mode()->GetUserActor(1003)), UserAnimationType::Idle1);
    Send()->UpdateFeverMode(false);
    EXPECT_FALSE(fever->gameObject()->activeSelf());
    // The end of fever reaches all three cats, including the one that never danced.
    for (UserActor* actor : Mode()->Actors()) EXPECT_EQ(Animation(actor), UserAnimationType::Idle1);
}

TEST_F(WorldModeTest, EndingTheModeParksEverythingAndStopsListeningAtOnce) {
    PlayWith({1001, 1002});
    // Taken before the mode ends, because afterwards there is no mode to ask for its actors.
    const std::vector<UserActor*> actors = Mode()->Actors();
    const eMESSAGE_CODE codes[] = {eMESSAGE_CODE::UpdateFeverMode, eMESSAGE_CODE::DrawCat,
                                   eMESSAGE_CODE::AddDecoCat,      eMESSAGE_CODE::RemoveDecoCat,
                                   eMESSAGE_CODE::ApplyDeco,       eMESSAGE_CODE::ReleaseDeco};
    std::map<eMESSAGE_CODE, size_t> before;
    // Others, the test's log among them, may listen to the same codes, so counts are compared with
    // their earlier values and not with zero. Each must drop by exactly one, the mode's own
    // handler.
    for (eMESSAGE_CODE code : codes) before[code] = MessageManager::Instance()->HandlerCount(code);
    log->Clear();
    ModeController::Instance()->EndMode();
    EXPECT_EQ(ModeController::Instance()->CurMode(), nullptr);
    // One gauge removal for each of the two cats; without them gauges would stay on screen, bound
    // to parked actors.
    EXPECT_EQ(log->Of<RemoveWorldIconTargetSlot>().size(), 2u);
    for (UserActor* actor : actors) {
        EXPECT_FALSE(actor->gameObject()->activeSelf());
        EXPECT_FALSE(actor->IsWandering());
    }
    // Before the frame ends the old mode object still exists: it must not hear the bus.
    for (eMESSAGE_CODE code : codes)
        EXPECT_EQ(MessageManager::Instance()->HandlerCount(code), before[code] - 1) << static_cast<int>(code);
    // With no mode running, messages and a new placement must pass without effect on the world and
    // without bringing a mode back.
    Send()->UpdateFeverMode(true);
    Send()->ApplyDeco(DecoType::Theme, 20001);
    PlaceCat(1003);
    Frames(2);
    EXPECT_EQ(ModeController::Instance()->CurMode(), nullptr);
}

TEST_F(WorldModeTest, StartModeRebuildsTheWorldAndChangeModeToTheSameKindOpensNothing) {
    PlayWith({1001});
    BaseMode* old = Mode();
    // Serves as the baseline: a rebuild has to end with the same number, one handler gone and one
    // added.
    const size_t handlers = MessageManager::Instance()->HandlerCount(eMESSAGE_CODE::ApplyDeco);
    ModeController::Instance()->ChangeMode(ModeType::Deco);
    EXPECT_FALSE(UIManager::Instance()->IsOpen(UIType::GameLoadingUI));
    ModeController::Instance()->StartMode();
    ASSERT_NE(Mode(), nullptr);
    // Only the addresses are compared; the old mode must not be read through this pointer any
    // more.
    EXPECT_NE(Mode(), old);
    EXPECT_NE(Mode()->GetUserActor(1001), nullptr);
    // Gives the old mode time to be destroyed. A higher count afterwards would mean it still
    // listens, a lower one that its end also cut off the new mode.
    Frames(2);
    EXPECT_EQ(MessageManager::Instance()->HandlerCount(eMESSAGE_CODE::ApplyDeco), handlers);
}

TEST_F(WorldModeTest, MissingTemplatesAreLoggedAndNothingIsMade) {
    PlayWith({});
    engine::LogCapture capture;
    // Registering under a known address replaces the template. They are broken from the inside
    // out, actor, then map, then mode, because without a mode the map and actor steps could no
    // longer be reached.
    engine::Assets::RegisterTemplate(std::string(DefsPath::user_actor_path), [] { return nullptr; });
    PlaceCat(1001);
    EXPECT_EQ(Mode()->GetUserActor(1001), nullptr);
    EXPECT_TRUE(capture.Contains("actor"));

    engine::Assets::RegisterTemplate(Content::World::kMapAddress, [] { return nullptr; });
    // The map is made when the mode starts, so a restart is needed for the broken template to
    // matter. The mode itself still comes up, only without a map.
    ModeController::Instance()->StartMode();
    ASSERT_NE(Mode(), nullptr);
    EXPECT_EQ(Map(), nullptr);
    // Both messages would normally change the map, so here they must notice that there is none.
    Send()->UpdateFeverMode(true);
    Send()->ApplyDeco(DecoType::Theme, 20001);
    EXPECT_TRUE(capture.Contains("no map"));

    engine::Assets::RegisterTemplate(Content::World::kModeAddress, [] { return nullptr; });
    ModeController::Instance()->StartMode();
    EXPECT_EQ(ModeController::Instance()->CurMode(), nullptr);
    EXPECT_TRUE(capture.Contains("no play mode"));
    // Two more frames show that running on with no mode at all does not fail either.
    Frames(2);
}

}  // namespace
