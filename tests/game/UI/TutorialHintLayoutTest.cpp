// Every tutorial hint where the player meets it, in English, Japanese and Thai:
// its paw's tip lies inside the control it marks and the paw covers no text but
// the control's own and no other bubble; its bubble covers neither that control,
// nor any text shown on its screen, nor another bubble; paw and bubble are both
// on the screen. With CATCARDS_SCREENS_DIR set, the HUD with
// its hints is kept for docs/screens/.
#include <cmath>
#include <map>

#include "engine/app/Screen.h"
#include "tests/game/UI/TutorialWalkEnv.h"

namespace {

struct HintOf {
    UIType screen;
    const char* hint;    // the hint's object under the screen
    const char* target;  // the control it marks (the first row's, in a list)
};
const HintOf kHints[] = {
    {UIType::MenuUI, "HintDraw", "DrawButton"},
    {UIType::MenuUI, "HintInventory", "InventoryButton"},
    {UIType::MenuUI, "HintShop", "ShopButton"},
    {UIType::MenuUI, "HintDecoInventory", "DecoInventoryButton"},
    {UIType::InventoryUI, "TutorialInven", "Cell0"},
    {UIType::CatDetailUI, "TutorialConfirm", "ConfirmButton"},
    {UIType::ShopUI, "TutorialShop", "Cell0"},
    {UIType::ShopDetailUI, "TutorialBuy", "BuyButton"},
    {UIType::DecoInventoryUI, "TutorialInven", "Cell1"},
    {UIType::DecoInventoryUI, "TutorialWear", "ApplyButton"},
    {UIType::DecoInventoryUI, "TutorialClose", "CloseButton"},
};

// The Japanese hints cut into their phrases by hand: a bubble's line may start only where a
// phrase does ("タップしてカードをひこ/う！" split the verb).
const std::map<std::string, std::vector<std::string>> kJapanesePhrases = {
    {"タップしてカードをひこう！", {"タップして", "カードを", "ひこう！"}},
    {"新しいねこに会おう！", {"新しい", "ねこに", "会おう！"}},
    {"デコをかざろう！", {"デコを", "かざろう！"}},
    {"デコが買えるよ！", {"デコが", "買えるよ！"}},
    {"最初のお墓をえらぼう！", {"最初の", "お墓を", "えらぼう！"}},
    {"ゴールドで買おう！", {"ゴールドで", "買おう！"}},
    {"新しいお墓をえらんでね", {"新しい", "お墓を", "えらんでね"}},
    {"マップにかざろう！", {"マップに", "かざろう！"}},
    {"できた！ここで閉じてね", {"できた！", "ここで", "閉じてね"}},
    {"OKをタップしてね", {"OKを", "タップしてね"}},
};

// Where a line of a Japanese hint starts inside a phrase: the phrase it splits, else "".
std::string SplitPhrase(const std::string& text, const engine::TextLayoutResult& layout) {
    auto phrases = kJapanesePhrases.find(text);
    if (phrases == kJapanesePhrases.end()) return "";
    for (size_t start : layout.lineStarts) {
        size_t at = 0;
        for (const std::string& phrase : phrases->second) {
            if (start > at && start < at + phrase.size()) return phrase;
            at += phrase.size();
        }
    }
    return "";
}

std::string Span(const engine::Rect& r) {
    return "(" + std::to_string(int(r.xMin())) + ", " + std::to_string(int(r.yMin())) + ")-(" +
           std::to_string(int(r.xMax())) + ", " + std::to_string(int(r.yMax())) + ")";
}

class TutorialHintLayoutTest : public TutorialWalkEnv, public ::testing::WithParamInterface<const char*> {
  protected:
    void BeforePlay() override { PlayIn(GetParam()); }
    struct Shown {
        const HintOf* of;
        engine::GameObject* hint;
    };
    // The hints shown in this state.
    static std::vector<Shown> ShownHints() {
        std::vector<Shown> out;
        for (const HintOf& of : kHints) {
            if (!UI()->IsActivated(of.screen)) continue;
            auto* screen = UI()->GetUI<UIBase>(of.screen);
            engine::GameObject* hint = Find(screen->gameObject(), of.hint);
            if (hint && hint->activeInHierarchy()) out.push_back({&of, hint});
        }
        return out;
    }
    static engine::GameObject* Part(engine::GameObject* hint, const char* name) {
        engine::GameObject* part = Find(hint, name);
        return part && part->activeInHierarchy() ? part : nullptr;
    }
    // The tip of the paw: the corner of its picture nearest the pointer it hangs from.
    static engine::Vec2 Tip(engine::GameObject* paw, engine::GameObject* pointer) {
        const engine::Rect box = Box(paw->rectTransform());
        const engine::Vec3 at = pointer->transform()->position();
        return {std::fabs(box.xMin() - at.x) < std::fabs(box.xMax() - at.x) ? box.xMin() : box.xMax(),
                std::fabs(box.yMin() - at.y) < std::fabs(box.yMax() - at.y) ? box.yMin() : box.yMax()};
    }

    void CheckHints(const std::string& state) {
        SCOPED_TRACE(state);
        const engine::Rect screenBox(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                     static_cast<float>(engine::Screen::height()));
        std::vector<std::pair<std::string, engine::Rect>> bubbles, paws;
        for (const Shown& shown : ShownHints()) {
            const std::string name = shown.of->hint;
            ++seen[name];
            auto* screen = UI()->GetUI<UIBase>(shown.of->screen);
            engine::GameObject* target = Topmost(screen, shown.of->target);
            engine::GameObject* pointer = Part(shown.hint, "Pointer");
            engine::GameObject* paw = Part(shown.hint, "Paw");
            engine::GameObject* bubble = Part(shown.hint, "Bubble");
            ASSERT_NE(target, nullptr) << name;
            ASSERT_TRUE(pointer && paw && bubble) << name << " has a pointer, a paw and a bubble";
            const engine::Rect targetBox = Box(target->rectTransform());
            const engine::Vec2 tip = Tip(paw, pointer);
            EXPECT_TRUE(tip.x > targetBox.xMin() && tip.x < targetBox.xMax() && tip.y > targetBox.yMin() &&
                        tip.y < targetBox.yMax())
                << name << "'s paw tip at " << tip.x << ", " << tip.y << " is outside " << shown.of->target
                << " " << Span(targetBox);
            const engine::Rect bubbleBox = Box(bubble->rectTransform());
            EXPECT_FALSE(Overlap(bubbleBox, targetBox))
                << name << "'s bubble " << Span(bubbleBox) << " covers " << shown.of->target;
            for (engine::GameObject* part : {paw, bubble}) {
                const engine::Rect box = Box(part->rectTransform());
                EXPECT_EQ(Intersection(box, screenBox).width * Intersection(box, screenBox).height,
                          box.width * box.height)
                    << name << "'s " << part->name << " " << Span(box) << " leaves the screen";
            }
            for (engine::Text* label : bubble->GetComponentsInChildren<engine::Text>()) {
                const engine::TextLayoutResult& layout = label->Layout();
                EXPECT_FALSE(layout.truncated) << name << ": \"" << label->text << "\"";
                EXPECT_LE(layout.height, label->rectTransform()->rect().height + 2.0f)
                    << name << ": \"" << label->text << "\" is " << layout.height << " high in its bubble";
                EXPECT_EQ(SplitPhrase(label->text, layout), "") << name << ": \"" << label->text << "\"";
                if (std::string_view(GetParam()) == "ja") {
                    EXPECT_EQ(kJapanesePhrases.count(label->text), 1u)
                        << "\"" << label->text << "\" has its phrases";
                }
            }
            const engine::Rect pawBox = Box(paw->rectTransform());
            for (engine::Text* label : ShownLabels(screen)) {
                if (label->transform()->IsChildOf(shown.hint->transform())) continue;
                const engine::Rect ink = InkBox(label);
                EXPECT_FALSE(Overlap(bubbleBox, ink)) << name << "'s bubble " << Span(bubbleBox)
                                                      << " covers \"" << label->text << "\" " << Span(ink);
                if (label->transform()->IsChildOf(target->transform())) continue;  // the control's own
                EXPECT_FALSE(Overlap(pawBox, ink))
                    << name << "'s paw " << Span(pawBox) << " covers \"" << label->text << "\" " << Span(ink);
            }
            for (const auto& [other, box] : bubbles)
                EXPECT_FALSE(Overlap(bubbleBox, box)) << name << "'s bubble covers " << other << "'s";
            bubbles.emplace_back(name, bubbleBox);
            paws.emplace_back(name, pawBox);
        }
        ExpectPawsClear(paws, bubbles);
    }
    std::map<std::string, int> seen;
    // No paw lies on another hint's bubble.
    static void ExpectPawsClear(const std::vector<std::pair<std::string, engine::Rect>>& paws,
                                const std::vector<std::pair<std::string, engine::Rect>>& bubbles) {
        for (const auto& [pawOf, paw] : paws)
            for (const auto& [bubbleOf, bubble] : bubbles)
                EXPECT_FALSE(pawOf != bubbleOf && Overlap(paw, bubble))
                    << pawOf << "'s paw covers " << bubbleOf << "'s bubble";
    }  // states each hint was seen in
};

TEST_P(TutorialHintLayoutTest, EveryHintMarksItsControlAndCoversNoTextNoControlNoBubble) {
    const std::string language = GetParam();
    Walk([&](const std::string& state) {
        CheckHints(state);

        if (state == "hud_draw_hint" || state == "hud_shop_hint" || state == "hud_no_energy")
            Shot(state + "_" + language);
    });
    for (const HintOf& of : kHints) EXPECT_GT(seen[of.hint], 0) << of.hint << " was shown on the way";

    // The HUD's hints that may be up together (a cat to meet while a decoration
    // waits to be bought or placed) keep apart.
    for (const char* name : {"HintInventory", "HintShop", "HintDecoInventory"})
        Find(Hud()->gameObject(), name)->SetActive(true);
    CheckHints("hud_all_hints");
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialHintLayoutTest, ::testing::Values("en", "ja", "th"));

}  // namespace
