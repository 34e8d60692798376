// The HUD's rules on the whole game with the real tables: refusals spend
// nothing, forced event draws follow the saved counter, one draw per double
// tap, a draw whose task ended with its object refuses nothing later, the
// drawn-cat popup's completion runs once and the previous cat is put back when
// it opens again, the steal popup's scene restarts cleanly and keeps to its
// bounds, counters are fresh when the HUD shows again, and the last cat still
// gets its popup.
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldRenderer.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shine.h"
#include "engine/ui/Text.h"
#include "game/Animation/SpineAnimation.h"
#include "game/CSV/CSVDataManager.h"
#include "game/CSV/CardData.h"
#include "game/CSV/EnemyData.h"
#include "game/Defs/DefsValue.h"
#include "game/GamePlay/BaseMode.h"
#include "game/GamePlay/ModeController.h"
#include "game/Hud/HudTestEnv.h"
#include "game/System/CameraManager.h"
#include "game/UI/Card/AtkCardUI.h"
#include "game/UI/Common/CatDrawResultUI.h"
#include "game/UI/Common/MenuUI_DrawSupport.h"
#include "game/User/UserActor.h"
#include "game/User/UserCatData.h"
#include "tests/game/User/MessageLog.h"

using Tavo::CSVData::CardData;
using Tavo::CSVData::CSVDataManager;

// Every test here begins with the HUD open. If StartHud fails fatally, GoogleTest skips the test
// body, so the bodies may use Draw() without checking it.
class HudRulesTest : public HudTestEnv {
  protected:
    void SetUp() override {
        HudTestEnv::SetUp();
        StartHud();
    }
    static int Counter() { return engine::SaveStore::GetInt(std::string(DefsValue::saveGuideDrawCount), 0); }
    // A draw compares this saved number with the configured counts, so setting it to one of them
    // makes the next draw that forced event.
    static void SetCounter(int c) {
        engine::SaveStore::SetInt(std::string(DefsValue::saveGuideDrawCount), c);
    }
    static const auto& Constants() { return CSVDataManager::Instance()->ConstantDatas(); }
    // A counter value that is none of the forced event draws.
    static int PlainCounter() {
        // All three counts are compared again after each step, so neighbouring ones are passed
        // too: with forced counts at 100 and 101 the result is 102. Tests that expect a draw to
        // cost energy start from here, as a forced draw is free.
        int c = 100;
        while (c == Constants().fever_force_event_count || c == Constants().steal_force_event_count ||
               c == Constants().def_force_event_count)
            ++c;
        return c;
    }
};

TEST_F(HudRulesTest, RefusedDrawsSpendNothingAndCountNothing) {
    // Emptied first and then filled, so the energy is exactly the given number whatever the save
    // started with.
    auto setEnergy = [](int energy) {
        User().RemoveDrawCount(User().GetDrawCount());
        User().AddDrawCount(energy);
    };
    // Five-fold chosen with enough energy, then the energy falls to 4.
    setEnergy(10);
    // The choice is refused when energy is short, so it has to be made while there are 10 and the
    // energy lowered afterwards.
    Draw()->OnClickBtnMagnification();
    ASSERT_EQ(Draw()->Magnification(), MagnificationType::X5);
    struct Case {
        const char* what;
        int energy;
        bool allCatsOwned;
    };
    // The order matters. The first case needs the five-fold choice made above, the second goes
    // back to single, and the last gives the player every cat, which nothing here undoes.
    const Case cases[] = {{"energy 4 for a five-fold draw", 4, false},
                          {"no energy for a single draw", 0, false},
                          {"every cat already owned", 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setEnergy(c.energy);
        // A second press returns to single, so the refusal that follows is about having no energy
        // at all and not about the five-fold price.
        if (c.energy == 0 && Draw()->Magnification() == MagnificationType::X5)
            Draw()->OnClickBtnMagnification();
        if (c.allCatsOwned)
            for (const auto* cat : CSVDataManager::Instance()->GetCatDatas()) User().AddCat(cat->id);
        const int counter = Counter();
        Draw()->OnClickBtnDraw();
        // One frame is stepped so that a draw started by mistake would have a chance to show.
        Frame();
        EXPECT_FALSE(Draw()->IsDrawing());
        EXPECT_EQ(User().GetDrawCount(), c.energy);
        EXPECT_EQ(Counter(), counter);
    }
}

TEST_F(HudRulesTest, FiveFoldCannotBeChosenWithoutTheEnergy) {
    User().RemoveDrawCount(User().GetDrawCount());
    // One energy short of five, yet enough for a single draw, so only the five-fold choice may be
    // refused.
    User().AddDrawCount(4);
    Draw()->OnClickBtnMagnification();
    EXPECT_EQ(Draw()->Magnification(), MagnificationType::X1);
    EXPECT_EQ(Draw()->magnificationText->text, "X1");
    EXPECT_EQ(Draw()->magnificationText->color, engine::Color::white()) << "4 is enough for a single draw";
    User().RemoveDrawCount(4);
    // No frame is stepped after the energy is removed, so the colour has to change within that
    // call and not at some later update.
    EXPECT_EQ(Draw()->magnificationText->color, DrawSupport::kShortRed);
}

TEST_F(HudRulesTest, ForcedEventDrawsComeAtTheirCountsAndSpendNothing) {
    struct Case {
        int counter;
        CardType type;
        UIType popup;
    };
    // UIType::None marks the fever case, which opens no popup and is checked through CheckFever
    // instead.
    const Case cases[] = {{Constants().steal_force_event_count, CardType::Atk, UIType::AtkCardUI},
                          {Constants().def_force_event_count, CardType::Def, UIType::DefCardUI},
                          {Constants().fever_force_event_count, CardType::Fever, UIType::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        SetCounter(c.counter);
        const int energy = User().GetDrawCount();
        // Cleared so that the count of 1 checked after the landing can only be this draw's shield.
        User().RemoveDef(User().GetDef());
        Draw()->OnClickBtnDraw();
        ASSERT_TRUE(Draw()->IsDrawing());
        // The cards are read straight after the tap: the outcome is settled then, and the reveal
        // only shows it.
        const auto& cards = Draw()->LastDraw().cards;
        ASSERT_EQ(cards.size(), 3u);
        for (const CardData* card : cards) EXPECT_EQ(card->card_type, c.type);
        EXPECT_EQ(User().GetDrawCount(), energy) << "a forced draw is free";
        // The counter moves on even though the draw was free. If it stayed, the next draw would
        // match the same count and be forced again.
        EXPECT_EQ(Counter(), c.counter + 1);
        ASSERT_TRUE(RunUntil([&] { return !Draw()->IsDrawing(); }, 400));
        if (c.popup == UIType::AtkCardUI) {
            EXPECT_TRUE(IsUp(c.popup));
            UI().CloseUI(c.popup);
        } else if (c.popup == UIType::DefCardUI) {
            // The shield flies to its counter, is added when it lands, and the popup closes itself.
            EXPECT_TRUE(IsUp(c.popup));
            EXPECT_TRUE(RunUntil([] { return !IsUp(UIType::DefCardUI); }, 600));
            EXPECT_EQ(User().GetDef(), 1);
        } else {
            EXPECT_TRUE(User().CheckFever());
        }
        // A fever or summon left running would spill into the next case, so both must end before
        // the remaining popups are closed.
        ASSERT_TRUE(RunUntil([&] { return !User().CheckFever() && !Draw()->IsDrawCat(); }, 1200));
        for (UIType t : {UIType::CardGuideUI, UIType::CatDrawResultUI}) UI().CloseUI(t);
        Frames(30);
    }
}

TEST_F(HudRulesTest, ADoubleTapDrawsOnce) {
    // A plain counter is needed because a forced draw costs nothing, and the energy check below
    // would then fail.
    SetCounter(PlainCounter());
    const int energy = User().GetDrawCount();
    Draw()->OnClickBtnDraw();
    // The second tap comes in the same frame and the third one frame later, so the guard must hold
    // both at once and while the draw runs. From 10 energy and counter 100, all three taps
    // together leave 9 and 101.
    Draw()->OnClickBtnDraw();
    Frame();
    Draw()->OnClickBtnDraw();
    EXPECT_EQ(User().GetDrawCount(), energy - 1);
    EXPECT_EQ(Counter(), PlainCounter() + 1);
}

TEST_F(HudRulesTest, TheCardsShineFromTheStartAtEveryOpening) {
    MenuUI_DrawCardSlot* slot = Draw()->drawCardSlots.front().Get();
    ASSERT_NE(slot, nullptr);
    ASSERT_FALSE(slot->shinys.empty());
    const auto* card = CSVDataManager::Instance()->GetCardData(CardType::Normal);
    ASSERT_NE(card, nullptr);
    // The slot is opened directly, without a draw, so no draw's timing affects the shine.
    slot->Open(MagnificationType::X1, card);
    Frames(3);
    // Progress below zero means that no band is sweeping; zero or more means a sweep is on.
    for (const auto& shine : slot->shinys) EXPECT_GE(shine->progress(), 0.0f) << "sweeping after the opening";
    slot->Close(false);
    for (const auto& shine : slot->shinys) EXPECT_LT(shine->progress(), 0.0f) << "no band once closed";
    slot->Open(MagnificationType::X1, card);
    // Read before any frame is stepped, so Open itself must have set the sweep back. A sweep
    // carried over from the first opening could already be past 0.05.
    const float restarted = slot->shinys.front()->progress();
    EXPECT_GE(restarted, 0.0f);
    EXPECT_LT(restarted, 0.05f) << "a new opening sweeps from the beginning";
}

TEST_F(HudRulesTest, ACardsPictureIsMadeAtItsFullSizeAtTheEndOfItsOpeningFrame) {
    MenuUI_DrawCardSlot* slot = Draw()->drawCardSlots.front().Get();
    ASSERT_NE(slot, nullptr);
    const auto* card = CSVDataManager::Instance()->GetCardData(CardType::Normal);
    ASSERT_NE(card, nullptr);
    // Rasters made by earlier tests go (the pictures are shared for the process's life).
    engine::Texture::SetRasterBudget(0);
    for (int i = 0; i <= engine::Texture::kWorkingFrames; ++i) engine::Texture::TrimRasters();
    engine::Texture::SetRasterBudget(engine::Texture::kDefaultRasterBudget);
    slot->Open(MagnificationType::X1, card);
    ASSERT_TRUE(slot->normalIcon && slot->normalIcon->sprite);
    const engine::Texture* picture = slot->normalIcon->sprite->texture().get();
    Frames(1);
    const size_t made = picture->rasterCount();
    EXPECT_GE(made, 1u);
    Frames(60);  // settled, nothing drawn meanwhile
    game->Renderer()->DrawNextFrame();
    Frames(1);
    EXPECT_EQ(picture->rasterCount(), made) << "drawn at rest with the raster made ahead";
}

TEST_F(HudRulesTest, ADrawWhoseTaskEndedWithItsObjectRefusesNothingLater) {
    SetCounter(PlainCounter());
    Draw()->OnClickBtnDraw();
    ASSERT_TRUE(Draw()->IsDrawing());
    // Hiding the HUD mid-draw deactivates its object, which ends the task silently.
    UI().HideUI(UIType::MenuUI);
    Frames(2);
    UI().ShowUI(UIType::MenuUI);
    Frames(2);
    // The task never reached its own end, so the drawing state must not depend on the task having
    // cleared it.
    EXPECT_FALSE(Draw()->IsDrawing());
    // Read after the first draw has been paid for, so the difference of one below belongs to the
    // second draw alone.
    const int energy = User().GetDrawCount();
    Draw()->OnClickBtnDraw();
    EXPECT_TRUE(Draw()->IsDrawing());
    EXPECT_EQ(User().GetDrawCount(), energy - 1);
}

TEST_F(HudRulesTest, TheResultPopupRunsItsCompletionOnceHoweverOftenItCloses) {
    int completions = 0;
    const auto* cat = CSVDataManager::Instance()->GetCatDatas().front();
    // Opened directly with a cat from the table, so no summon is needed and the completion is this
    // test's own counter.
    UI().OpenUI(UIType::CatDrawResultUI, std::make_shared<UIParamDrawCatData>(cat, [&] { ++completions; }));
    Frames(20);
    auto* popup = UI().GetUI<CatDrawResultUI>(UIType::CatDrawResultUI);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(IsUp(UIType::MenuUI)) << "the HUD hides behind the popup";
    popup->Close();
    // Called before any frame passes, so the completion must be used up by the first close and not
    // cleared some frames later.
    popup->OnCloseStart();  // a second close of the same opening
    Frames(30);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(IsUp(UIType::MenuUI));
}

TEST_F(HudRulesTest, OpeningTheResultPopupAgainPutsThePreviousCatBack) {
    // Each summon costs the current price, so it is paid in again before the second one. The two
    // places differ only to keep the actors apart.
    User().AddFish(User().GetCatNeedFish());
    auto first = User().DrawCat({0.0f, 0.0f, 0.0f});
    User().AddFish(User().GetCatNeedFish());
    auto second = User().DrawCat({1.0f, 0.0f, 0.0f});
    ASSERT_TRUE(first && second);
    // Gives the mode a few frames to have both actors in place before they are looked up by cat
    // id.
    Frames(5);
    BaseMode* mode = ModeController::Instance()->CurMode();
    UserActor* a = mode->GetUserActor(first->CatData()->id);
    UserActor* b = mode->GetUserActor(second->CatData()->id);
    ASSERT_TRUE(a && b);
    // Without the skeleton asset in the build an actor has no skeleton: a stand-in renderer carries the
    // order.
    for (UserActor* actor : {a, b}) {
        // An actor that already has its skeleton keeps it; only a missing one is replaced.
        if (actor->spineAnimation) continue;
        auto* spine = actor->gameObject()->AddComponent<SpineAnimation>();
        spine->meshRenderer =
            engine::Ref<engine::WorldRenderer>(actor->gameObject()->AddComponent<engine::SpriteRenderer>());
        actor->spineAnimation = engine::Ref<SpineAnimation>(spine);
    }
    // At rest an actor's order equals its cat's id, and while the popup shows it the order is
    // 999999. A cat with id 12 thus goes from 999999 back to 12.
    auto order = [](UserActor* actor) { return actor->spineAnimation->meshRenderer->sortingOrder; };

    UI().OpenUI(UIType::CatDrawResultUI, std::make_shared<UIParamDrawCatData>(first->CatData(), nullptr));
    Frames(2);
    EXPECT_EQ(order(a), 999999);
    // Opened again with no close between, so the popup must restore the first actor before it
    // raises the second. Otherwise the first would stay in front for good.
    UI().OpenUI(UIType::CatDrawResultUI, std::make_shared<UIParamDrawCatData>(second->CatData(), nullptr));
    Frames(2);
    EXPECT_EQ(order(a), first->CatData()->id) << "the previous cat went back to its place";
    EXPECT_EQ(order(b), 999999);
    EXPECT_TRUE(CameraManager::Instance()->IsFollowing());
    UI().CloseUI(UIType::CatDrawResultUI);
    Frames(2);
    EXPECT_EQ(order(b), second->CatData()->id);
    // Following ends with the popup; while it is open, the camera stays on the shown cat, even
    // after the switch from one to the other.
    EXPECT_FALSE(CameraManager::Instance()->IsFollowing());
}

TEST_F(HudRulesTest, TheStealSceneStartsOverWhenReopenedAndStealsWithinItsBounds) {
    // Rows with their bounds the wrong way round still steal within them.
    std::set<const Tavo::CSVData::EnemyData*> rows;
    // Many random picks gather the rows the popup may choose from. The set keeps each row once,
    // which matters because swapping a row twice would put its bounds back.
    for (int i = 0; i < 200; ++i) rows.insert(CSVDataManager::Instance()->GetRandomEnemyData());
    for (const auto* row : rows) {
        // The swap changes the loaded rows themselves, not copies, so the popup's own random pick
        // meets the reversed bounds.
        auto* r = const_cast<Tavo::CSVData::EnemyData*>(row);
        std::swap(r->min_fish, r->max_fish);
    }
    UI().OpenUI(UIType::AtkCardUI, std::make_shared<UIParamAtkCardData>(MagnificationType::X1, nullptr));
    auto* atk = UI().GetUI<AtkCardUI>(UIType::AtkCardUI);
    ASSERT_NE(atk, nullptr);
    // A single steal stays between 15 and 100 fish even though min_fish now holds the larger
    // number.
    EXPECT_GE(atk->FishCount(), 15);
    EXPECT_LE(atk->FishCount(), 100);
    Seconds(2.0);
    UI().ClosePopup();  // the back key
    Frames(20);
    UI().OpenUI(UIType::AtkCardUI, std::make_shared<UIParamAtkCardData>(MagnificationType::X1, nullptr));
    // The first opening's scene would show the close button 8.533 s after it began.
    Seconds(7.0);
    EXPECT_FALSE(atk->closeButtonObj->activeSelf());
    // 7.0 s + 1.7 s is 8.7 s, just past 8.533 s, so the restarted scene now shows the button on
    // its own time.
    Seconds(1.7);
    EXPECT_TRUE(atk->closeButtonObj->activeSelf());
}

TEST_F(HudRulesTest, CountersAreFreshWhenTheHudShowsAgain) {
    UI().HideUI(UIType::MenuUI);
    Frames(2);
    // Changed while the HUD is hidden, so the texts can only be right if showing it again
    // refreshes them.
    User().AddGold(12345);
    User().AddDrawCount(3);
    UI().ShowUI(UIType::MenuUI);
    Frames(2);
    // Expects a save that began with no gold, and the thousands separated by a comma.
    EXPECT_EQ(Hud()->decoGoodsInfo->goldCountText->text, "12,345");
    EXPECT_EQ(Hud()->draw->drawCountText->text,
              std::to_string(User().GetDrawCount()) + "/" + std::to_string(User().GetMaxDrawCount()));
}

TEST_F(HudRulesTest, TheLastCatStillGetsItsResultPopup) {
    const auto& cats = CSVDataManager::Instance()->GetCatDatas();
    // Leaves out just the last cat: with 20 cats, indexes 0 to 18 are added. Writing i + 1 on the
    // left also keeps an empty table from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < cats.size(); ++i) User().AddCat(cats[i]->id);
    ASSERT_TRUE(User().CheckDrawCat());
    User().AddFish(User().GetCatNeedFish());
    // True without a frame stepped: reaching the price starts the summon inside AddFish.
    ASSERT_TRUE(Draw()->IsDrawCat());
    ASSERT_TRUE(RunUntil([] { return IsUp(UIType::CatDrawResultUI); }, 400));
    // No cat is left to draw by the time the popup is up, so opening it must not depend on
    // CheckDrawCat still being true.
    EXPECT_FALSE(User().CheckDrawCat()) << "that was the last cat";
}

// Draws of each kind, tapped on a chosen random state: a mixed draw, three equal normal cards
// (doubled) and the forced fever, steal and shield draws. Returns false when no state within
// the search gives the kind.
class DrawPaceTest : public HudRulesTest {
  protected:
    enum class Kind { Mixed, Doubled, Forced };
    // Taps a draw of that kind; for Mixed and Doubled it looks for a random state whose cards are so.
    bool TapDraw(Kind kind, int forcedCounter = 0) {
        User().AddDrawCount(10);
        if (kind == Kind::Forced) {
            SetCounter(forcedCounter);
            Draw()->OnClickBtnDraw();
            return Draw()->IsDrawing();
        }
        SetCounter(PlainCounter());
        for (uint32_t seed = 1; seed < 20000; ++seed) {
            engine::Random::InitState(seed);
            const auto cards = CSVDataManager::Instance()->GetDrawCardList();
            const bool same = DrawSupport::AllSameId(cards);
            if (kind == Kind::Mixed ? same : !DrawSupport::Judge(cards).isDouble) continue;
            engine::Random::InitState(seed);
            Draw()->OnClickBtnDraw();
            return Draw()->IsDrawing() && Draw()->LastDraw().cards == cards;
        }
        return false;
    }
    // Lets what the draw set off end: popups closed, fever over, icons landed, any summon shown.
    void Settle() {
        for (int i = 0; i < 3000; ++i) {
            for (UIType t : {UIType::AtkCardUI, UIType::CardGuideUI, UIType::CatDrawResultUI})
                if (IsUp(t)) UI().CloseUI(t);
            if (!Draw()->IsDrawing() && !Draw()->IsDrawCat() && !User().CheckFever() &&
                User().RewardDebt().OwedFish() == 0 && User().RewardDebt().OwedDef() == 0 &&
                !IsUp(UIType::DefCardUI) && !IsUp(UIType::AtkCardUI))
                break;
            Frame();
        }
        Frames(30);
    }
};

// From the tap: the three openings (0.4 s), 0.5 s, then 1 s (0.5 s and the double's 1 s for three
// equal normal cards), the fly-ins, 1 s, idle.
TEST_F(DrawPaceTest, EveryDrawTakesItsTimeFromTheTapToIdle) {
    struct Case {
        const char* what;
        Kind kind;
        int counter;
        double flyIns;  // seconds from the tap to the first fish fly-in
        double idle;    // seconds from the tap to the next draw being accepted
    };
    const Case cases[] = {
        {"mixed", Kind::Mixed, 0, 1.9, 2.9},
        {"three equal normal cards", Kind::Doubled, 0, 2.4, 3.4},
        {"fever", Kind::Forced, Constants().fever_force_event_count, 1.9, 2.9},
        {"steal", Kind::Forced, Constants().steal_force_event_count, 1.9, 2.9},
        {"shield", Kind::Forced, Constants().def_force_event_count, 1.9, 2.9},
    };
    auto* log = engine::GameObject::Create("MessageLog")->AddComponent<MessageLog>();
    log->Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settle();
        log->Clear();
        ASSERT_TRUE(TapDraw(c.kind, c.counter));
        int frames = 0;
        int flyIn = -1;
        while (Draw()->IsDrawing() && frames < 600) {
            Frame();
            ++frames;
            if (flyIn < 0 && !log->Of<ShowRewardAnimation>().empty()) flyIn = frames;
        }
        EXPECT_NEAR(flyIn / 60.0, c.flyIns, 0.05) << flyIn << " frames";
        EXPECT_NEAR(frames / 60.0, c.idle, 0.05) << frames << " frames";
    }
}

// What a draw's fish owe is priced once, when it is owed (the tap; a steal's haul when it is
// collected): a buff bought while the icons fly pays neither more nor less than was owed, and the
// ledger ends at 0.
TEST_F(DrawPaceTest, TheDrawsFishArePricedAtTheTapWhateverTheBuffDoesInFlight) {
    struct Case {
        const char* what;
        Kind kind;
        int counter;
        std::vector<int> decos;  // owned mid-flight: each buff sums to 0.9 or more, 2 fish an icon
    };
    const Case cases[] = {
        {"mixed, fish buff", Kind::Mixed, 0, {10001, 10005, 20001, 30001, 30005, 30007}},
        {"fever, fever-fish buff", Kind::Forced, Constants().fever_force_event_count, {10003, 20003, 30004}},
        {"steal, steal-fish buff", Kind::Forced, Constants().steal_force_event_count, {10004, 20004, 30003}},
    };
    auto* log = engine::GameObject::Create("MessageLog")->AddComponent<MessageLog>();
    log->Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settle();
        ASSERT_EQ(User().RewardDebt().OwedFish(), 0);
        log->Clear();
        ASSERT_TRUE(TapDraw(c.kind, c.counter));
        int owed = User().RewardDebt().OwedFish();
        double flying =
            c.kind == Kind::Forced ? 3.5 : 2.5;  // the fly-ins (and a fever's first fish) in the air
        if (c.counter == Constants().steal_force_event_count) {
            // The cards' own fish land first; then the haul is collected and flies.
            auto stealReady = [] {
                auto* atk = UI().GetUI<AtkCardUI>(UIType::AtkCardUI);
                return IsUp(UIType::AtkCardUI) && atk && atk->closeButtonObj->activeSelf() &&
                       User().RewardDebt().OwedFish() == 0;
            };
            ASSERT_TRUE(RunUntil(stealReady, 1200));
            UI().GetUI<AtkCardUI>(UIType::AtkCardUI)->OnClickBtnClose();
            owed += User().RewardDebt().OwedFish();
            flying = 1.0;
        }
        ASSERT_GT(owed, 0);
        Seconds(flying);
        ASSERT_GT(User().RewardDebt().OwedFish(), 0) << "still in flight";
        for (int deco : c.decos) ASSERT_TRUE(User().AddDeco(deco));
        Settle();
        int paid = 0;
        for (const auto& m : log->Of<::AddFish>()) paid += m.addFish;
        EXPECT_EQ(paid, owed);
        EXPECT_EQ(User().RewardDebt().OwedFish(), 0);
    }
}

TEST(DrawSupportTest, GaugeRatiosAreGuardedAndClamped) {
    struct Case {
        int value, total;
        float ratio;
    };
    // 15 of 10 is held at 1 and -2 of 10 at 0. A total of zero or less gives 0 instead of a
    // division.
    for (const Case& c :
         {Case{5, 10, 0.5f}, Case{15, 10, 1.0f}, Case{3, 0, 0.0f}, Case{-2, 10, 0.0f}, Case{4, -1, 0.0f}})
        EXPECT_FLOAT_EQ(DrawSupport::Ratio(c.value, c.total), c.ratio) << c.value << "/" << c.total;
}

TEST(DrawSupportTest, ThreeCardsAreJudged) {
    // The cases below hold plain pointers into these owners, so the owners must live until the
    // loop ends.
    auto card = [](int id, CardType type) {
        auto* c = new CardData();
        c->id = id;
        c->card_type = type;
        return std::unique_ptr<CardData>(c);
    };
    auto n1 = card(1, CardType::Normal), n2 = card(2, CardType::Normal), f = card(3, CardType::Fever),
         s = card(4, CardType::Atk), d = card(5, CardType::Def);
    struct Case {
        std::vector<const CardData*> cards;
        CardType all;
        GuideType guide;
        bool isDouble;
    };
    // Three normal cards count as a double only when they are the same card: ids 1, 1, 1 do and 1,
    // 2, 1 do not. Such a double still reports CardType::None, as that field names only special
    // triples. Two normals with a fever card give nothing at all.
    const Case cases[] = {
        {{n1.get(), n1.get(), n1.get()}, CardType::None, GuideType::NormalDouble, true},
        {{n1.get(), n2.get(), n1.get()}, CardType::None, GuideType::None, false},
        {{f.get(), f.get(), f.get()}, CardType::Fever, GuideType::None, false},
        {{s.get(), s.get(), s.get()}, CardType::Atk, GuideType::Atk, false},
        {{d.get(), d.get(), d.get()}, CardType::Def, GuideType::Def, false},
        {{n1.get(), n1.get(), f.get()}, CardType::None, GuideType::None, false},
    };
    for (const Case& c : cases) {
        DrawSupport::DrawOutcome o = DrawSupport::Judge(c.cards);
        EXPECT_EQ(o.cardAllType, c.all);
        EXPECT_EQ(o.guideType, c.guide);
        EXPECT_EQ(o.isDouble, c.isDouble);
    }
}
