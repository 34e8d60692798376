// Every text colour the screens put on a background reads: 4.5:1 for body text,
// 3:1 for large text and button labels; and every text shown on the way through
// the tutorial reads 4.5:1 against the picture actually drawn behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/UISkin.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Shadow.h"
#include "game/GamePlay/ModeController.h"
#include "game/GamePlay/VelmoorMode.h"
#include "game/Message/MessageSender.h"
#include "game/Message/WorldUI_BaseData.h"
#include "game/User/UserActor.h"
#include "tests/game/UI/TutorialWalkEnv.h"

TEST(TextContrastTest, EveryPairOfTheScreensReads) {
    using namespace Content::UI;
    for (const TextOnBack& pair : TextPairs())
        EXPECT_GE(ContrastRatio(pair.text, pair.back), pair.least) << pair.what;
}

TEST(TextContrastTest, TheRatioIsTheStandardOne) {
    using Content::UI::ContrastRatio;
    EXPECT_NEAR(ContrastRatio(engine::Color{1, 1, 1, 1}, engine::Color{0, 0, 0, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(engine::Color{0, 0, 0, 1}, engine::Color{1, 1, 1, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(ContrastRatio(Content::UI::Tint::white, Content::UI::Tint::white), 1.0f, 0.001f);
    // The old white-on-orange button is the fault this look mends.
    EXPECT_LT(ContrastRatio(Content::UI::Tint::white, Content::UI::Tint::orange), 3.0f);
}

// ---- Measured on the picture ----
// In every state of the tutorial, and over the map with the world's texts up (the
// gold pop-ups over paying cats), each text a player can see is measured against
// what is drawn behind it: the frame is drawn with the label and again without it
// (its shadow and outline go with it), and once in black and once in white (labels
// whose places do not meet are changed together). The pixels the black and the
// white label differ in are its glyphs, whatever lies behind them; each is read as
// drawn and compared with the same pixel drawn without the label. A text passes
// when nine in ten of them reach 4.5:1. Texts under a dim over the whole screen (a
// popup's backdrop, the draw's, the summon's) are out of play and not measured.
// A text with an outline or a shadow has its own effect behind its glyphs: the
// frame is drawn once more with the effect alone (the glyphs left clear), and each
// glyph pixel is compared with that picture, so the fill is measured against its
// outline where the outline lies and against the background where it does not; the
// 4.5:1 applies to that. The outline is measured against the background too (its
// pixels: those the effect alone changes, off the glyphs) and must reach 3:1, as
// the edge that sets the text off a busy ground (the ratio asked of graphics).
// With CATCARDS_CONTRAST_LOG set, every text's ratios are printed.
namespace {

engine::Color ColorOf(uint32_t argb) {
    return engine::Color::FromBytes((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}
int Difference(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return d;
}

class TextContrastPictureTest : public TutorialWalkEnv, public ::testing::WithParamInterface<const char*> {
  protected:
    void BeforePlay() override { PlayIn(GetParam()); }
    // One label being measured: where it is looked at and the four pictures of that place.
    struct Sample {
        engine::Text* label;
        UIBase* screen;
        engine::Rect box;
        std::vector<uint32_t> with, black, white, without;
        std::vector<uint32_t> effect;  // the label's outline or shadow alone, if it has one
    };
    // The outline and shadow effects a label draws under its glyphs.
    static std::vector<engine::Shadow*> Effects(const engine::Text* label) {
        std::vector<engine::Shadow*> out;
        for (engine::Shadow* e : label->gameObject()->GetComponents<engine::Shadow>())
            if (e->enabled() && e->effectColor.a > 0.0f) out.push_back(e);
        return out;
    }
    void Redraw() {
        game->Renderer()->DrawNextFrame();
        game->Renderer()->Render();
    }
    std::vector<uint32_t> Read(const engine::Rect& box) {
        std::vector<uint32_t> pixels;
        for (int y = int(box.yMin()); y < int(std::ceil(box.yMax())); ++y)
            for (int x = int(box.xMin()); x < int(std::ceil(box.xMax())); ++x)
                pixels.push_back(game->Renderer()->PixelAt(x, y));
        return pixels;
    }
    static constexpr size_t kNone = static_cast<size_t>(-1);
    // For each pixel of a rows × columns box that something (a label, its effect) changes
    // about as much as the pixel it changes most near it (so not the soft edge of a
    // stroke), that most changed pixel: the colour drawn there is read from it; else
    // kNone. What is drawn over the label (a glow, a veil) weakens a whole stroke and
    // leaves it in.
    static std::vector<size_t> FullPixels(const std::vector<int>& seen, int columns) {
        const int rows = columns > 0 ? static_cast<int>(seen.size()) / columns : 0;
        auto at = [columns](int x, int y) {
            return static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x);
        };
        std::vector<size_t> out(seen.size(), kNone);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                const size_t i = at(x, y);
                int near = 0;
                size_t full = i;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        if (x + dx < 0 || x + dx >= columns || y + dy < 0 || y + dy >= rows) continue;
                        const size_t j = at(x + dx, y + dy);
                        if (seen[j] > near) near = seen[j], full = j;
                    }
                if (near >= 24 && seen[i] * 4 >= near * 3) out[i] = full;
            }
        return out;
    }
    // The ratio nine in ten of them reach, or 0 for none.
    static float NineInTen(std::vector<float> ratios) {
        if (ratios.empty()) return 0.0f;
        std::sort(ratios.begin(), ratios.end());
        return ratios[ratios.size() / 10];
    }
    // The ratio nine in ten of the label's glyph pixels reach against what is behind
    // them, or 0 when the label does not show (covered, or drawn in the colour behind
    // it); and for a label with an effect, the ratio nine in ten of the effect's own
    // pixels (off the glyphs) reach against the background.
    static float Measure(const Sample& s, int& glyphPixels, float& effectRatio) {
        const int columns = static_cast<int>(std::ceil(s.box.xMax())) - static_cast<int>(s.box.xMin());
        std::vector<int> seen(s.with.size());
        for (size_t i = 0; i < s.with.size(); ++i) seen[i] = Difference(s.black[i], s.white[i]);
        const std::vector<uint32_t>& behind = s.effect.empty() ? s.without : s.effect;
        const std::vector<size_t> glyph = FullPixels(seen, columns);
        std::vector<float> ratios;
        for (size_t i = 0; i < glyph.size(); ++i)
            if (glyph[i] != kNone)
                ratios.push_back(Content::UI::ContrastRatio(ColorOf(s.with[glyph[i]]), ColorOf(behind[i])));
        glyphPixels = static_cast<int>(ratios.size());
        std::vector<int> effectSeen(s.effect.size(), 0);
        for (size_t i = 0; i < s.effect.size(); ++i)
            if (seen[i] < 8) effectSeen[i] = Difference(s.effect[i], s.without[i]);  // off the glyphs
        const std::vector<size_t> ring = FullPixels(effectSeen, columns);
        std::vector<float> effectRatios;
        for (size_t i = 0; i < ring.size(); ++i)
            if (ring[i] != kNone)
                effectRatios.push_back(
                    Content::UI::ContrastRatio(ColorOf(s.effect[ring[i]]), ColorOf(s.without[i])));
        effectRatio = NineInTen(effectRatios);
        return NineInTen(ratios);
    }
    void CheckTexts(const std::string& state) {
        const engine::Graphic* dim = TopDim();
        const std::vector<int> dimKey = dim ? DrawKey(dim->transform()) : std::vector<int>{};
        std::vector<Sample> samples;
        for (UIBase* screen : ShownScreens())
            for (engine::Text* label : ShownLabels(screen)) {
                if (dim && DrawKey(label->transform()) < dimKey) continue;  // dimmed, out of play
                const engine::Rect ink = InkBox(label);
                const engine::Rect box =
                    Intersection(engine::Rect::MinMax(ink.xMin() - 3.0f, ink.yMin() - 3.0f, ink.xMax() + 3.0f,
                                                      ink.yMax() + 3.0f),
                                 engine::Rect(0.0f, 0.0f, 720.0f, 1280.0f));
                samples.push_back({label, screen, box, {}, {}, {}, {}, {}});
            }
        Redraw();
        for (Sample& s : samples) s.with = Read(s.box);
        // Labels whose places do not meet are changed together: each group is drawn
        // with its labels in black, in white and left out.
        std::vector<bool> done(samples.size(), false);
        for (size_t first = 0; first < samples.size(); ++first) {
            if (done[first]) continue;
            std::vector<Sample*> group;
            for (size_t i = first; i < samples.size(); ++i) {
                if (done[i]) continue;
                bool apart = true;
                for (const Sample* g : group) apart = apart && !Overlap(g->box, samples[i].box);
                if (!apart) continue;
                group.push_back(&samples[i]);
                done[i] = true;
            }
            std::vector<engine::Color> own;
            own.reserve(group.size());
            for (Sample* g : group) own.push_back(g->label->color);
            for (Sample* g : group) g->label->color = engine::Color{0.0f, 0.0f, 0.0f, g->label->color.a};
            Redraw();
            for (Sample* g : group) g->black = Read(g->box);
            for (Sample* g : group) g->label->color = engine::Color{1.0f, 1.0f, 1.0f, g->label->color.a};
            Redraw();
            for (Sample* g : group) g->white = Read(g->box);
            for (size_t i = 0; i < group.size(); ++i) {
                group[i]->label->color = own[i];
                group[i]->label->SetEnabled(false);
            }
            Redraw();
            for (Sample* g : group) {
                g->without = Read(g->box);
                g->label->SetEnabled(true);
            }
            // The effects alone: the glyphs clear, each effect as strong as it is drawn.
            struct Kept {
                engine::Shadow* effect;
                engine::Color color;
                bool useGraphicAlpha;
            };
            std::vector<Kept> kept;
            for (Sample* g : group)
                for (engine::Shadow* e : Effects(g->label)) {
                    kept.push_back({e, e->effectColor, e->useGraphicAlpha});
                    if (e->useGraphicAlpha) e->effectColor.a *= g->label->color.a;
                    e->useGraphicAlpha = false;
                }
            if (kept.empty()) continue;
            for (Sample* g : group) g->label->color.a = 0.0f;
            Redraw();
            for (size_t i = 0; i < group.size(); ++i) {
                if (!Effects(group[i]->label).empty()) group[i]->effect = Read(group[i]->box);
                group[i]->label->color = own[i];
            }
            for (const Kept& k : kept) {
                k.effect->effectColor = k.color;
                k.effect->useGraphicAlpha = k.useGraphicAlpha;
            }
        }
        for (const Sample& s : samples) {
            int glyphs = 0;
            float outline = 0.0f;
            const float ratio = Measure(s, glyphs, outline);
            if (glyphs == 0) continue;
            ++measured;
            if (s.screen->uiType() == UIType::WorldUI) ++measuredInTheWorld;
            const std::string what = state + ": \"" + s.label->text + "\" on " +
                                     std::string(BasePlatform::Util::EnumName(s.screen->uiType()));
            EXPECT_GE(ratio, 4.5f) << what << " reads " << ratio << ":1 over " << glyphs << " glyph pixels"
                                   << (s.effect.empty()
                                           ? ""
                                           : ", against its own outline or shadow where it lies");
            if (s.label->gameObject()->GetComponent<engine::Outline>() != nullptr) {
                EXPECT_GE(outline, 3.0f)
                    << what << ": its outline stands " << outline << ":1 off the background";
            }
            if (std::getenv("CATCARDS_CONTRAST_LOG") != nullptr)
                std::printf("%s: %.2f:1, outline %.2f:1\n", what.c_str(), ratio, outline);
        }
    }
    int measured = 0;
    int measuredInTheWorld = 0;  // texts of the world's overlay
};

TEST_P(TextContrastPictureTest, EveryTextOfTheTutorialReadsAgainstWhatIsDrawnBehindIt) {
    Walk([&](const std::string& state) { CheckTexts(state); });
    EXPECT_GT(measured, 100) << "texts measured on the way";
}

// The world's texts over the map: the gold pop-ups of three paying cats on the grass,
// in full view (faded in, not yet rising away).
TEST_P(TextContrastPictureTest, TheWorldsTextsReadOverTheMap) {
    CloseComic();
    Frames(2);
    for (int id : {1001, 1002, 1003}) {
        User()->AddCat(id);
        User()->AddDecoCat(id);
    }
    Frames(30);
    auto* mode = dynamic_cast<VelmoorMode*>(ModeController::Instance()->CurMode());
    ASSERT_NE(mode, nullptr);
    ASSERT_EQ(mode->Actors().size(), 3u);
    const engine::Vec3 spots[] = {{-1.6f, 0.6f, 0.0f}, {0.2f, -1.4f, 0.0f}, {1.7f, 1.2f, 0.0f}};
    size_t spot = 0;
    for (UserActor* actor : mode->Actors()) {
        actor->transform()->SetPosition(spots[spot++]);
        MessageSender::Instance()->UpdateWorldIconSlot(
            WorldUIUpdateType::Only, WorldUISlotType::CatGold,
            std::make_shared<WorldUI_CatData>(actor->goldPivotTr, actor->CatData()), {});
    }
    Frames(40);
    CheckTexts("world_gold");
    EXPECT_EQ(measuredInTheWorld, 3) << "gold pop-ups measured";
}

INSTANTIATE_TEST_SUITE_P(Languages, TextContrastPictureTest, ::testing::Values("en", "ja", "th"));

}  // namespace
