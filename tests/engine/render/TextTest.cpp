// Text in every language the game ships, drawn offscreen, and the layout rules
// (wrapping, spacing in 1/100 em, truncation, alignment) measured in pixels.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/FontFace.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBreaks.h"

using engine::Color;
using engine::Fonts;
using engine::TextAnchor;
using engine::TextLayoutSettings;
using engine::TextOverflow;

namespace {

// Draws labels offscreen and counts their lit pixels, then checks layout numbers directly without
// a renderer. The drawing tests build a canvas and one label, run a frame and probe the rectangle
// the label must stay in; they run once per language sample or once with fixed text. The layout
// tests go through one helper that fixes the em at 40 pixels, so spacing and wrapping widths can
// be worked out by hand. The last fixture repeats the drawing on a larger screen, where canvas
// units and pixels differ.
struct LanguageCase {
    const char* code;
    const char* sample;
};

// Serves both TEST_P and TEST_F. GetParam() is valid only in the TEST_P cases, so a TEST_F on this
// fixture must not call it.
class TextRenderTest : public rendertest::RenderTest, public ::testing::WithParamInterface<LanguageCase> {
  protected:
    // Each call makes its own canvas. The screen is as wide as the scaler's 720 reference, so one
    // canvas unit is one pixel and the default 600 × 100 label, centred at (360, 640), covers x
    // 60..660 and y 590..690. The pixel loops below rely on those numbers.
    engine::Text* MakeText(const std::string& s, std::shared_ptr<engine::Font> font,
                           engine::Vec2 size = {600, 100}) {
        engine::Canvas* canvas = MakeCanvas();
        auto* t = MakeUI(canvas->transform(), {0, 0}, size, "label")->AddComponent<engine::Text>();
        t->text = s;
        t->SetFont(std::move(font));
        t->fontSize = 48;
        t->alignment = TextAnchor::MiddleCenter;
        return t;
    }
    // Lit pixels inside and outside the box x0..x1, y0..y1.
    void CountLit(int x0, int y0, int x1, int y1, int& inside, int& outside) {
        inside = outside = 0;
        // Only 40 rows above and below the box are scanned, though over the full screen width. Ink
        // further away goes unnoticed, and the box must lie at least 40 rows from the screen's
        // edges.
        for (int y = y0 - 40; y < y1 + 40; ++y)
            for (int x = 0; x < renderer->width(); ++x) {
                // The mask drops the alpha byte. The screen is cleared to black, so a non-zero
                // colour channel means something was drawn there.
                bool lit = (At(x, y) & 0xFFFFFF) != 0;
                bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
                (in ? inside : outside) += lit;
            }
    }
};

TEST_P(TextRenderTest, DrawsInsideItsRectWithEveryGlyphPresent) {
    const LanguageCase& c = GetParam();
    auto font = Fonts::ForLanguage(c.code);
    ASSERT_TRUE(font->IsAvailable()) << font->path();
    // Every character is in the font or its fallbacks: no boxes instead of letters.
    std::string s = c.sample;
    // DecodeAt reports the byte length of the character at i, and the loop advances by that, since
    // a UTF-8 character can take several bytes. A Japanese kana, for example, moves i by 3.
    for (size_t i = 0, len = 1; i < s.size(); i += len) {
        uint32_t cp = engine::textbreaks::DecodeAt(s, i, &len);
        bool found = false;
        // Walks from the language's own font along its fallback chain and stops at the first face
        // that has the glyph, so a glyph found only in a fallback passes too.
        for (const engine::Font* f = font.get(); f && !found; f = f->fallback().get())
            found = f->Face(48)->HasGlyph(cp);
        EXPECT_TRUE(found) << c.code << " lacks U+" << std::hex << cp;
    }
    engine::Text* t = MakeText(s, font);
    t->color = Color::white();
    Frame();
    Save(std::string("text_") + c.code + ".png");
    int inside = 0, outside = 0;
    CountLit(60, 590, 660, 690, inside, outside);
    // The lower bound keeps a blank frame from passing, as the check for nothing outside the box
    // would hold on an empty screen as well.
    EXPECT_GT(inside, 500) << c.code;
    EXPECT_EQ(outside, 0) << c.code;
    EXPECT_EQ(t->Layout().lineCount, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TextRenderTest,
    ::testing::Values(LanguageCase{"en", "Cat Cards 123"}, LanguageCase{"ja", "ねこカードを引く"},
                      LanguageCase{"ko", "고양이 카드 뽑기"}, LanguageCase{"zh-CN", "抽取猫咪卡片"},
                      LanguageCase{"zh-TW", "抽取貓咪卡片"}, LanguageCase{"th", "ที่นี่มีแมว 5 ตัว"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameterized test names, so
        // "zh-CN" has to become "zh_CN".
        std::string n = info.param.code;
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

TEST(ThaiShapingTest, MarksStackOnTheirConsonantInsteadOfTakingSpace) {
    engine::FontFace* face = Fonts::ForLanguage("th")->Face(48);
    ASSERT_NE(face, nullptr);
    std::string word = "ที่นี่";  // consonants carrying a vowel and a tone mark each
    int separate = 0;
    // Adds up the width of each code point measured alone. The word has six: two consonants, each
    // with a vowel and a tone mark.
    for (size_t i = 0, len = 1; i < word.size(); i += len) {
        engine::textbreaks::DecodeAt(word, i, &len);
        separate += face->Measure(word.substr(i, len));  // a lone mark gets a dotted circle of its own
    }
    int shaped = face->Measure(word);
    EXPECT_GT(shaped, 0);
    // Shaped together, the marks sit over their consonants and add little or no width. The
    // three-quarters limit leaves room for differences in glyph widths while still failing if the
    // marks were laid out side by side.
    EXPECT_LT(shaped, separate * 3 / 4);
    EXPECT_FALSE(face->Run(word)->raster.empty());
}

TEST_F(TextRenderTest, ColourShadowAndCrispEdges) {
    engine::Text* t = MakeText("Hello", Fonts::Default(), {600, 100});
    t->color = Color::red();
    Frame();
    int red = 0, other = 0;
    for (int y = 590; y < 690; ++y)
        for (int x = 60; x < 660; ++x) {
            rendertest::Rgb p = rendertest::ToRgb(At(x, y));
            if (p.r > 0) ++red;
            if (p.g > 0 || p.b > 0) ++other;
        }
    EXPECT_GT(red, 500);
    // Red text blended over black can only give darker reds, so a green or blue value would mean
    // that edge smoothing or tinting leaked into another channel.
    EXPECT_EQ(other, 0);
    auto* outline = t->gameObject()->AddComponent<engine::Outline>();
    outline->effectColor = Color::green();
    outline->effectDistance = {2, 2};
    Frame();
    Save("text_outline.png");
    int green = 0;
    // The threshold counts strongly green pixels and passes over faint blended edges. The text
    // itself is still red, so this green can only come from the outline.
    for (int y = 590; y < 690; ++y)
        for (int x = 60; x < 660; ++x) green += rendertest::ToRgb(At(x, y)).g > 200;
    EXPECT_GT(green, 200);
}

// A hidden label lets its glyph runs go (the font's cache alone holds them) and draws the same
// pixels when shown again.
TEST_F(TextRenderTest, AHiddenTextLetsItsGlyphRunsGo) {
    engine::Text* t = MakeText("Hidden cat 7", Fonts::Default(), {600, 100});
    auto pixels = [&] {
        std::vector<uint32_t> all;
        for (int y = 0; y < renderer->height(); ++y)
            for (int x = 0; x < renderer->width(); ++x) all.push_back(At(x, y));
        return all;
    };
    Frame();
    const std::vector<uint32_t> shown = pixels();
    ASSERT_FALSE(t->Layout().runs.empty());
    std::shared_ptr<const engine::GlyphRun> run = t->Layout().runs[0].run;
    const long held = run.use_count();
    t->gameObject()->SetActive(false);
    Frame();
    EXPECT_EQ(run.use_count(), held - 1) << "the hidden text still holds its run";
    t->gameObject()->SetActive(true);
    Frame();
    EXPECT_TRUE(pixels() == shown);
}

// Layout measured directly, at 40 pixels an em.
class TextLayoutTest : public ::testing::Test {
  protected:
    // The settings come in by value, so setting the pixel size here leaves the caller's copy alone
    // and overrides whatever it held. At 40 pixels an em, one hundredth of an em is 0.4 pixels.
    engine::TextLayoutResult Lay(const std::string& s, TextLayoutSettings st = {}, const char* code = "en") {
        st.pixelSize = 40;
        return engine::LayoutText(*Fonts::ForLanguage(code), s, st);
    }
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndSplitsWordsLongerThanTheBox) {
    auto one = Lay("Cats and cards");
    EXPECT_EQ(one.lineCount, 1);
    TextLayoutSettings st;
    // Deriving the box from the measured one-line width makes the text overflow whatever the
    // font's metrics are, so the test needs no fixed pixel width here.
    st.width = one.width * 0.75f;
    auto two = Lay("Cats and cards", st);
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_LE(two.width, st.width + 0.01f);
    st.width = 60;  // narrower than "Cats"
    auto split = Lay("Cats", st);
    EXPECT_GE(split.lineCount, 2);
    // The width is still 60 here, so one line shows that turning wrap off makes the layout ignore
    // the width for breaking.
    st.wrap = false;
    EXPECT_EQ(Lay("Cats and cards", st).lineCount, 1);
    // A "\r\n" pair counts as one break; counted as two it would give four lines.
    EXPECT_EQ(Lay("one\ntwo\r\nthree", {}).lineCount, 3);
}

TEST_F(TextLayoutTest, CjkAndThaiWrapWithoutSpacesBetweenWholeCharacters) {
    TextLayoutSettings st;
    st.width = 200;
    auto ja = Lay("ねこがカードをひきました。ねこがふえます。", st, "ja");
    // The sample has 21 characters. At about one em each that is some 840 pixels, or roughly five
    // lines of 200; the bound of three leaves room for narrower glyphs.
    EXPECT_GE(ja.lineCount, 3);
    EXPECT_LE(ja.width, 200.01f);
    std::string thai = "แมวของคุณกำลังรอคุณอยู่ที่บ้าน";
    auto th = Lay(thai, st, "th");
    EXPECT_GE(th.lineCount, 2);
    // No line may start with a mark that belongs on the previous consonant.
    std::vector<size_t> clusters = engine::textbreaks::Clusters(thai);
    // Both calls give offsets into the same string, so a break missing from the cluster list would
    // cut a consonant from its marks.
    for (size_t b : engine::textbreaks::LineBreaks(thai))
        EXPECT_TRUE(std::find(clusters.begin(), clusters.end(), b) != clusters.end()) << b;
}

// Where a line may start: Japanese (text with kana) only between phrases, never before closing
// punctuation, a small kana or the long-vowel mark, never inside a katakana word, never between a
// kanji and its ending, inside a sentence's last word or after an honorific "お"; Chinese between
// characters; Thai only between words.
TEST(LineBreakRulesTest, BreaksOnlyWhereTheLanguageAllows) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"コレクション", {"コレクション"}},
        {"ねこコレクション", {"ねこ", "コレクション"}},
        {"きって", {"きって"}},
        {"ひこう！", {"ひこう！"}},
        {"ドローしゃ", {"ドローしゃ"}},
        {"やってきて、ここ", {"やってきて、", "ここ"}},
        {"カード・ガチャ", {"カード・", "ガチャ"}},
        // The hints that split a word ("ひこ/う！", "会/おう！", "かざろ/う！").
        {"タップしてカードをひこう！", {"タップして", "カードをひこう！"}},
        {"新しいねこに会おう！", {"新しい", "ねこに", "会おう！"}},
        {"デコをかざろう！", {"デコをかざろう！"}},
        {"同じお魚カードが3枚そろうと、", {"同じ", "お魚", "カードが", "3枚そろうと、"}},
        {"收集猫咪", {"收", "集", "猫", "咪"}},
        {"แมวตัวน้อย", {"แมว", "ตัว", "น้อย"}},
        {"กระเป๋า", {"กระเป๋า"}},
        {"Cat Cards", {"Cat ", "Cards"}},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        std::vector<std::string> pieces;
        size_t start = 0;
        for (size_t b : engine::textbreaks::LineBreaks(text)) {
            pieces.push_back(text.substr(start, b - start));
            start = b;
        }
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

// A label whose text does not fit its box on the allowed breaks is drawn smaller (down to half
// its size) instead of splitting a word or running past the box.
TEST_F(TextLayoutTest, TextThatDoesNotFitOnItsBreaksShrinks) {
    struct Case {
        const char* name;
        const char* code;
        const char* text;
        float width, height;
        int expectLines;
        bool expectShrunk;
    } cases[] = {
        {"a katakana word in the bottom bar", "ja", "コレクション", 150, 0, 1, true},
        {"a Thai word", "th", "กระเป๋า", 80, 0, 1, true},
        {"Thai words on two lines", "th", "แมวตัวน้อยตามกลิ่นปลามา", 250, 200, 2, false},
        {"lines past the box's height", "ja", "小さなねこがお魚につられてやってきて、\nここに住むことに。",
         600, 100, 2, true},
        {"English that wraps and fits", "en", "Cats and cards", 200, 200, 2, false},
    };
    for (const Case& c : cases) {
        TextLayoutSettings st;
        st.width = c.width;
        st.height = c.height;
        st.shrinkToFit = true;
        auto lay = Lay(c.text, st, c.code);
        EXPECT_TRUE(lay.fits) << c.name;
        EXPECT_EQ(lay.lineCount, c.expectLines) << c.name;
        EXPECT_EQ(lay.pixelSize < 40, c.expectShrunk) << c.name << ": " << lay.pixelSize;
        EXPECT_GE(lay.pixelSize, 20) << c.name;
        EXPECT_LE(lay.width, c.width + 0.01f) << c.name;
        EXPECT_LE(lay.height, c.height > 0 ? c.height + 1.0f : lay.height) << c.name;
        st.shrinkToFit = false;
        EXPECT_EQ(Lay(c.text, st, c.code).fits, !c.expectShrunk) << c.name;
    }
    // Too narrow even at half the size: the word is split at the smallest size.
    TextLayoutSettings tiny;
    tiny.width = 20;
    tiny.shrinkToFit = true;
    auto split = Lay("Cats", tiny);
    EXPECT_FALSE(split.fits);
    EXPECT_EQ(split.pixelSize, 20);
    EXPECT_GE(split.lineCount, 2);
}

// Every font falls back through faces that draw all six languages and the tick, the bold number
// font too (the Thai energy timer "1 more in 34 วินาที" drew boxes for its unit).
TEST(FontFallbackTest, EveryFontDrawsEveryLanguage) {
    const std::string everything = "Draw 1,234 ✓ ねこ カード 猫咪图鉴 貓咪圖鑑 고양이 도감 แมว 34 วินาที…";
    for (const char* code : {"en", "ja", "th", "zh-CN", "zh-TW", "ko", "numbers"}) {
        auto font = code == std::string("numbers") ? Fonts::Numbers() : Fonts::ForLanguage(code);
        TextLayoutSettings st;
        auto lay = engine::LayoutText(*font, everything, st);
        EXPECT_TRUE(lay.missingGlyphs.empty())
            << code << " lacks U+" << std::hex << (lay.missingGlyphs.empty() ? 0 : lay.missingGlyphs.front());
    }
    auto cat = engine::LayoutText(*Fonts::Default(), "cat \xF0\x9F\x98\xBA", {});  // no font has the emoji
    EXPECT_EQ(cat.missingGlyphs, std::vector<uint32_t>{0x1F63A});
}

// A face file is opened once and drawn at every size; a fallback is opened only when a character
// needs it, so English text never opens the Thai or CJK files.
TEST(FontFileTest, OneOpenPerFaceFileAndFallbacksOnlyWhenNeeded) {
    auto cjk = engine::Font::Create("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0, {}, nullptr);
    auto thai =
        engine::Font::Create("/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", 0, "Thai", cjk);
    auto latin = engine::Font::Create("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0, {}, thai);
    TextLayoutSettings st;
    st.pixelSize = 20;
    EXPECT_GT(engine::LayoutText(*latin, "Draw 123", st).width, 0.0f);
    const int opens = engine::FontFile::openCount();
    for (int size : {30, 40, 20, 57}) {
        st.pixelSize = size;
        auto lay = engine::LayoutText(*latin, "Draw 123", st);
        EXPECT_FALSE(lay.runs.empty());
        EXPECT_EQ(lay.runs[0].run->raster.height, latin->Face(size)->height()) << size;
    }
    auto sameFace = engine::Font::Create(latin->path(), 0, {}, nullptr, "another name");
    EXPECT_NE(sameFace->Face(33), nullptr);
    EXPECT_EQ(engine::FontFile::openCount(), opens) << "one open for every size and every Font of the face";
    EXPECT_TRUE(latin->opened());
    EXPECT_FALSE(thai->opened());
    EXPECT_FALSE(cjk->opened());
    EXPECT_TRUE(engine::LayoutText(*latin, "ねこ", st).missingGlyphs.empty());
    EXPECT_TRUE(cjk->opened());
}

// Sizes drawn in turn each keep a handle of their own on a small file (setting another size on a
// handle flushes its glyphs), up to a bound past which the least recently used is set to the new
// size and draws what a fresh handle draws; the CJK collection keeps one handle.
TEST(FontFileTest, SmallFilesKeepAHandlePerSizeUpToABound) {
    const std::string latinPath = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    std::string error;
    auto latin = engine::FontFile::Open(latinPath, 0, {}, 20, error);
    ASSERT_NE(latin, nullptr) << error;
    engine::FontRasteriser* at20 = latin->At(20);
    engine::FontRasteriser* at30 = latin->At(30);
    EXPECT_NE(at20, at30);
    EXPECT_EQ(latin->At(20), at20) << "each size keeps its handle";
    EXPECT_LT(at20->height(), at30->height());
    for (int size = 101; size <= 100 + int(engine::FontFile::kMaxSizedHandles) + 2; ++size)
        ASSERT_NE(latin->At(size), nullptr);
    EXPECT_EQ(latin->handleCount(), engine::FontFile::kMaxSizedHandles);
    auto fresh = engine::FontRasteriser::Open(latinPath, 0, 41, {}, error);
    ASSERT_NE(fresh, nullptr) << error;
    engine::Raster resized = latin->At(41)->Draw("Draw 123 fish");
    engine::Raster opened = fresh->Draw("Draw 123 fish");
    EXPECT_EQ(resized.width, opened.width);
    EXPECT_EQ(resized.height, opened.height);
    EXPECT_TRUE(resized.pixels == opened.pixels) << "a handle set to a size draws as one opened at it";

    auto cjk =
        engine::FontFile::Open("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0, {}, 20, error);
    ASSERT_NE(cjk, nullptr) << error;
    EXPECT_GT(cjk->At(30)->height(), cjk->At(20)->height());
    EXPECT_EQ(cjk->handleCount(), 1u);
}

// The runs of every face and size share one byte budget: a size drawn long ago gives its runs up
// to the text drawn now at another size, and never more than the budget stays cached.
TEST(FontFileTest, GlyphRunsOfEverySizeShareOneBudget) {
    auto font = engine::Font::Create("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf");
    engine::FontFace* old = font->Face(61);
    engine::FontFace* now = font->Face(62);
    ASSERT_NE(old, nullptr);
    ASSERT_NE(now, nullptr);
    for (int i = 0; i < 20; ++i) old->Run("old run " + std::to_string(i));
    EXPECT_EQ(old->cachedRuns(), 20u);
    const size_t perRun = now->Run("a long line of text that takes pixels 0")->raster.pixels.size() * 4;
    const size_t lines = engine::FontFace::kMaxCachedBytes / perRun + 2;
    for (size_t i = 1; i <= lines; ++i)
        now->Run("a long line of text that takes pixels " + std::to_string(i));
    EXPECT_EQ(old->cachedRuns(), 0u) << "the size drawn long ago gave its runs up";
    EXPECT_GT(now->cachedRuns(), lines / 2);
    EXPECT_LE(engine::FontFace::cachedBytes(), engine::FontFace::kMaxCachedBytes);
    auto held = now->Run("a long line of text that takes pixels 1");
    EXPECT_FALSE(held->raster.empty()) << "an evicted run is drawn again when asked for";
}

TEST_F(TextLayoutTest, SpacingIsInHundredthsOfAnEm) {
    TextLayoutSettings tight, loose;
    tight.characterSpacing = -4;  // -0.04 em = -1.6 px per gap
    loose.characterSpacing = 6;   //  0.06 em =  2.4 px per gap
    std::string s = "abcdef";     // five gaps
    // Subtracting the two widths cancels the glyph advances and leaves only the spacing: 10
    // hundredths of an em is 4 pixels a gap, 20 over five gaps.
    EXPECT_NEAR(Lay(s, loose).width - Lay(s, tight).width, 5 * 4.0f, 0.01f);
    TextLayoutSettings lines;
    float base = Lay("a\nb", lines).height;
    lines.lineSpacing = 12;  // 0.12 em more between the two baselines
    EXPECT_NEAR(Lay("a\nb", lines).height - base, 4.8f, 0.01f);
    lines.lineSpacing = -22;
    EXPECT_NEAR(Lay("a\nb", lines).height - base, -8.8f, 0.01f);
    // The settings still carry the -22 line spacing, which must have no effect when there is no
    // second baseline.
    EXPECT_NEAR(Lay("abc", lines).height, Lay("abc", {}).height, 0.01f);  // one line: no line spacing
}

TEST_F(TextLayoutTest, TruncateAndEllipsisKeepWhatFits) {
    TextLayoutSettings st;
    st.width = 400;
    float lineHeight = Lay("x").height;
    st.height = lineHeight * 2.5f;  // room for two lines
    std::string s = "one\ntwo\nthree\nfour";
    // With the default overflow the height limits nothing, and all four lines are kept. This is
    // the baseline for the two cut layouts below.
    EXPECT_EQ(Lay(s, st).lineCount, 4);
    st.overflow = TextOverflow::Truncate;
    auto cut = Lay(s, st);
    EXPECT_EQ(cut.lineCount, 2);
    EXPECT_TRUE(cut.truncated);
    st.overflow = TextOverflow::Ellipsis;
    auto dots = Lay(s, st);
    EXPECT_EQ(dots.lineCount, 2);
    // The last run is the ellipsis. Lying to the right of the run before it shows that it follows
    // the last kept line instead of starting a line of its own.
    EXPECT_GT(dots.runs.back().x, dots.runs[dots.runs.size() - 2].x);  // "…" after "two"
    TextLayoutSettings narrow;
    narrow.width = 100;
    narrow.wrap = false;
    narrow.overflow = TextOverflow::Ellipsis;
    auto shortened = Lay("A very long name for a cat", narrow);
    EXPECT_TRUE(shortened.truncated);
    EXPECT_LE(shortened.width, 100.01f);
    // These settings still use the ellipsis overflow, which would otherwise leave no line at all
    // in a box one pixel high.
    st.height = 1;  // even a box too low keeps the first line
    EXPECT_EQ(Lay(s, st).lineCount, 1);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInItsBox) {
    TextLayoutSettings st;
    st.width = 400;
    st.height = 200;
    auto left = Lay("Cat", st);
    ASSERT_EQ(left.runs.size(), 1u);
    EXPECT_NEAR(left.runs[0].x, 0, 0.01f);
    st.alignment = TextAnchor::MiddleCenter;
    auto mid = Lay("Cat", st);
    EXPECT_NEAR(mid.runs[0].x, (400 - mid.width) / 2, 0.01f);
    EXPECT_NEAR(mid.runs[0].y, (200 - mid.height) / 2,
                1.01f);  // the run's top sits at ascent above the baseline
    st.alignment = TextAnchor::LowerRight;
    auto lr = Lay("Cat", st);
    EXPECT_NEAR(lr.runs[0].x, 400 - lr.width, 0.01f);
    // Run positions grow downwards from the top of the box, so bottom alignment gives the larger
    // y.
    EXPECT_GT(lr.runs[0].y, mid.runs[0].y);
}

}  // namespace

namespace {

class TextScaleTest : public rendertest::RenderTest {
  protected:
    // The width is 1.5 times the 720 reference, and the canvas made with the default match scales
    // by width.
    TextScaleTest() : RenderTest(1080, 1920) {}
};

TEST_F(TextScaleTest, GlyphsAreRenderedAtTheScreensPixelSize) {
    engine::Canvas* canvas = MakeCanvas();  // 1.5 pixels per canvas unit
    auto* t = MakeUI(canvas->transform(), {0, 0}, {600, 100}, "label")->AddComponent<engine::Text>();
    t->text = "Fish";
    t->fontSize = 40;
    t->color = Color::white();
    const engine::TextLayoutResult& layout = t->Layout();
    ASSERT_FALSE(layout.runs.empty());
    // A font size of 40 at scale 1.5 must be rasterized from the 60-pixel face. Drawing the
    // 40-pixel glyphs and stretching them would give a smaller raster height here.
    EXPECT_EQ(layout.runs[0].run->raster.height, Fonts::Default()->Face(60)->height());
    // The layout is measured in pixels while the preferred size is in canvas units, hence the
    // division by the scale.
    EXPECT_NEAR(t->GetPreferredSize().x, layout.width / 1.5f, 0.01f);
    Frame();
    int lit = 0;
    // The 600 × 100 label becomes 900 × 150 pixels around (540, 960), which gives these bounds.
    // Values above 128 count only pixels that are more than half lit.
    for (int y = 885; y < 1035; ++y)
        for (int x = 90; x < 990; ++x) lit += (At(x, y) & 0xFF) > 128;
    EXPECT_GT(lit, 1000);
}

}  // namespace
