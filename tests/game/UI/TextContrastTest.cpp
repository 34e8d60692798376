// Every text colour the screens put on a background reads: 4.5:1 for body text,
// 3:1 for large text and button labels; and every text shown on the way through
// the tutorial reads 4.5:1 against the picture actually drawn behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/templates/UISkin.h"
#include "engine/render/Renderer.h"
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
// In every state of the tutorial, each text a player can see is measured against
// what is drawn behind it: the frame is drawn with the label and again without it
// (its shadow and outline go with it), and once in black and once in white (labels
// whose places do not meet are changed together). The pixels the black and the
// white label differ in are its glyphs, whatever lies behind them; each is read as
// drawn and compared with the same pixel drawn without the label. A text passes
// when nine in ten of them reach 4.5:1. Texts under a dim over the whole screen (a
// popup's backdrop, the draw's, the summon's) are out of play and not measured.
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
    };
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
    // The ratio nine in ten of the label's glyph pixels reach, or 0 when the label
    // does not show (covered, or drawn in the colour behind it).
    static float Measure(const Sample& s, int& glyphPixels) {
        // A glyph pixel is one the label covers about as much as the most covered
        // pixel near it (so not the soft edge of a stroke); what is drawn over the
        // label (a glow, a veil) weakens a whole stroke and leaves it in. It is read
        // in the colour of that most covered pixel, as drawn.
        const int columns = static_cast<int>(std::ceil(s.box.xMax())) - static_cast<int>(s.box.xMin());
        const int rows = columns > 0 ? static_cast<int>(s.with.size()) / columns : 0;
        std::vector<int> seen(s.with.size());
        for (size_t i = 0; i < s.with.size(); ++i) seen[i] = Difference(s.black[i], s.white[i]);
        auto at = [columns](int x, int y) {
            return static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x);
        };
        std::vector<float> ratios;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                const size_t i = at(x, y);
                int near = 0;
                size_t full = i;  // the most covered pixel near: the text's colour as drawn there
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        if (x + dx < 0 || x + dx >= columns || y + dy < 0 || y + dy >= rows) continue;
                        const size_t j = at(x + dx, y + dy);
                        if (seen[j] > near) near = seen[j], full = j;
                    }
                if (near < 24 || seen[i] * 4 < near * 3) continue;
                ratios.push_back(Content::UI::ContrastRatio(ColorOf(s.with[full]), ColorOf(s.without[i])));
            }
        glyphPixels = static_cast<int>(ratios.size());
        if (ratios.empty()) return 0.0f;
        std::sort(ratios.begin(), ratios.end());
        return ratios[ratios.size() / 10];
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
                samples.push_back({label, screen, box, {}, {}, {}, {}});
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
        }
        for (const Sample& s : samples) {
            int glyphs = 0;
            const float ratio = Measure(s, glyphs);
            if (glyphs == 0) continue;
            ++measured;
            EXPECT_GE(ratio, 4.5f) << state << ": \"" << s.label->text << "\" on "
                                   << BasePlatform::Util::EnumName(s.screen->uiType()) << " reads " << ratio
                                   << ":1 over " << glyphs << " glyph pixels";
        }
    }
    int measured = 0;
};

TEST_P(TextContrastPictureTest, EveryTextOfTheTutorialReadsAgainstWhatIsDrawnBehindIt) {
    Walk([&](const std::string& state) { CheckTexts(state); });
    EXPECT_GT(measured, 100) << "texts measured on the way";
}

INSTANTIATE_TEST_SUITE_P(Languages, TextContrastPictureTest, ::testing::Values("en", "ja", "th"));

}  // namespace
