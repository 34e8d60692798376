// UI images drawn offscreen: fills, nine-slices, simple colour, canvas order and groups.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Destroy.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Shadow.h"

using engine::Color;
using engine::FillMethod;
using engine::ImageType;
using engine::Vec2;
using rendertest::Near;

namespace {

// Draws UI images into an offscreen frame and probes single pixels, or whole pictures, for the
// expected colour. Each fixture makes one canvas in its constructor; a test hangs images on it,
// sets their fields, calls Frame() and only then reads pixels with At(), since a change shows in
// the pixels once a frame is drawn. On the ImageTest canvas one unit is one pixel and an image at
// {0, 0} is centred on (360, 640), with y growing upwards. The last test works on a smaller screen
// and compares an image changed after a draw with a fresh one given the same change.
class ImageTest : public rendertest::RenderTest {
  protected:
    ImageTest() { canvas = MakeCanvas(); }
    engine::Canvas* canvas;
};

struct Probe {
    int dx, dy;  // from the image's centre (360, 640), in pixels
    bool filled;
};

struct FillCase {
    // Becomes both the test's name suffix and part of the saved picture's file name, so it must be
    // unique among the cases and hold only letters, digits and underscores.
    const char* name;
    FillMethod method;
    // Its meaning depends on the method, as the cases use it: Horizontal 0 is left and 1 right;
    // Vertical 0 is bottom and 1 top; Radial360 0 is bottom, 1 right, 2 top and 3 left.
    int origin;
    bool clockwise;
    // A fraction of the image, or of the full turn for Radial360. Values outside 0 to 1 are
    // allowed and are part of what is tested.
    float amount;
    std::vector<Probe> probes;
};

class ImageFillTest : public ImageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FillsThePartTheAmountSays) {
    const FillCase& c = GetParam();
    // No sprite is set, so the fill is tested on a plain white box covering 100 pixels to each
    // side of the centre.
    auto* image = MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color::white());
    image->type = ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    Frame();
    Save(std::string("fill_") + c.name + ".png");
    for (const Probe& p : c.probes)
        EXPECT_TRUE(Near(At(360 + p.dx, 640 + p.dy), p.filled ? Color::white() : Color::black()))
            << c.name << " at (" << p.dx << ", " << p.dy << ")";
    // The cases with -1 and 1.5 give this its point: drawing limits the amount to what the image
    // can show, but the field keeps the number it was given.
    EXPECT_FLOAT_EQ(image->fillAmount, c.amount);  // stored as given
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFillTest,
    ::testing::Values(
        FillCase{"h_left_quarter",
                 FillMethod::Horizontal,
                 0,
                 true,
                 0.25f,
                 {{-90, 0, true}, {-45, 0, false}, {90, 0, false}}},
        FillCase{"h_right_half", FillMethod::Horizontal, 1, true, 0.5f, {{50, 0, true}, {-50, 0, false}}},
        FillCase{"v_bottom",
                 FillMethod::Vertical,
                 0,
                 true,
                 0.3f,
                 {{0, -90, true}, {0, -45, true}, {0, -30, false}}},
        FillCase{"v_top_half", FillMethod::Vertical, 1, true, 0.5f, {{0, 50, true}, {0, -50, false}}},
        FillCase{"r_bottom_cw_quarter",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.25f,
                 {{-50, -50, true}, {50, -50, false}, {-50, 50, false}, {50, 50, false}}},
        FillCase{"r_bottom_ccw_quarter",
                 FillMethod::Radial360,
                 0,
                 false,
                 0.25f,
                 {{50, -50, true}, {-50, -50, false}}},
        FillCase{
            "r_top_cw_quarter", FillMethod::Radial360, 2, true, 0.25f, {{50, 50, true}, {-50, 50, false}}},
        FillCase{"r_right_cw_half", FillMethod::Radial360, 1, true, 0.5f, {{0, -50, true}, {0, 50, false}}},
        FillCase{"r_top_cw_three_quarters",
                 FillMethod::Radial360,
                 2,
                 true,
                 0.75f,
                 {{-50, 50, false}, {-50, -50, true}, {50, -50, true}, {50, 50, true}}},
        FillCase{"r_top_cw_eighth",
                 FillMethod::Radial360,
                 2,
                 true,
                 0.125f,
                 {{20, 80, true}, {80, 20, false}, {-20, 80, false}}},
        FillCase{"r_left_cw_sixty",
                 FillMethod::Radial360,
                 3,
                 true,
                 0.6f,
                 {{-50, 50, true}, {50, 50, true}, {50, -20, true}, {-50, -50, false}}},
        FillCase{"zero", FillMethod::Radial360, 0, true, 0.0f, {{0, 0, false}, {-50, -50, false}}},
        FillCase{"negative", FillMethod::Horizontal, 0, true, -1.0f, {{-90, 0, false}}},
        FillCase{"over_one", FillMethod::Vertical, 0, true, 1.5f, {{0, 90, true}, {0, 105, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 30 × 30 sprite with a 10-pixel border: red corners, green edges, blue middle.
std::shared_ptr<engine::Sprite> NineSlice() {
    std::vector<uint32_t> px(size_t{30} * 30);
    // The pattern is the same upside down and mirrored, so the probes hold whichever row of the
    // pixels is the bottom one.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Counts the directions in which the pixel lies in the border: (5, 5) gives 2, a
            // corner; (5, 15) gives 1, an edge; (15, 15) gives 0, the middle.
            int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
            px[y * 30 + x] = edges == 2 ? 0xFFFF0000u : edges == 1 ? 0xFF00FF00u : 0xFF0000FFu;
        }
    engine::SpriteSettings s;
    s.border = {10, 10, 10, 10};
    return engine::Sprite::Create(engine::Texture::FromPixels(30, 30, px, "nine"), {0, 0, 30, 30}, "nine", s);
}

TEST_F(ImageTest, SlicedKeepsCornersAndStretchesTheMiddle) {
    auto* image = MakeImage(canvas->transform(), {0, 0}, {200, 100}, Color::white());
    image->sprite = NineSlice();
    image->type = ImageType::Sliced;
    Frame();
    Save("sliced.png");
    // The image spans x 260..460, y 590..690.
    EXPECT_TRUE(Near(At(265, 595), Color::red()));
    EXPECT_TRUE(Near(At(455, 685), Color::red()));
    EXPECT_TRUE(Near(At(360, 594), Color::green()));  // bottom edge, stretched
    EXPECT_TRUE(Near(At(264, 640), Color::green()));  // left edge
    EXPECT_TRUE(Near(At(360, 640), Color::blue()));
    // Tells slicing from plain stretching: the left border ends at x 270, so 281 is blue.
    // Stretched whole, the border would be a third of 200, about 67 pixels, and this pixel would
    // be green.
    EXPECT_TRUE(Near(At(281, 640), Color::blue()));  // the border stays 10 wide

    // Leaves out the middle patch alone; the corner probed below must still be drawn.
    image->fillCenter = false;
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::black()));
    EXPECT_TRUE(Near(At(265, 595), Color::red()));

    image->fillCenter = true;
    image->rectTransform()->SetSizeDelta({10, 10});  // smaller than the borders: they shrink to meet
    Frame();
    // The image now spans x 355..365 and y 635..645. Borders of 10 + 10 do not fit into 10, so
    // each shrinks to 5 and the corners fill the box: both probes, in opposite corners, are red
    // with no green or blue between them.
    EXPECT_TRUE(Near(At(357, 637), Color::red()));
    EXPECT_TRUE(Near(At(362, 642), Color::red()));

    image->type = ImageType::Simple;  // the same sprite stretched whole
    image->rectTransform()->SetSizeDelta({300, 300});
    Frame();
    EXPECT_TRUE(Near(At(215, 495), Color::red()));
    // At 300 × 300 the sprite is drawn ten times its size, from x 210, so the left border reaches
    // x 310 and 300 is still green. Sliced, the border would end at 220 and this pixel would be
    // blue.
    EXPECT_TRUE(Near(At(300, 640), Color::green()));
}

TEST_F(ImageTest, SimpleColourBlendsByAlphaAndGroupAlpha) {
    MakeImage(canvas->transform(), {0, 0}, {200, 200}, Color::blue());
    // Spans x 310..510 against the blue image's 260..460, so (360, 640) lies in the overlap and
    // (490, 640) has only the black background beneath it.
    auto* top = MakeImage(canvas->transform(), {50, 0}, {200, 200}, Color(1, 0, 0, 0.5f));
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color(0.5f, 0, 0.5f)));  // later sibling on top, half see-through
    EXPECT_TRUE(Near(At(490, 640), Color(0.5f, 0, 0)));
    // The group sits on the red image's own object, so its alpha fades that image and leaves its
    // blue sibling alone.
    auto* group = top->gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::blue()));
    // The alpha goes back to 1 so that the blue seen next comes from the sibling order and not
    // from a red image still faded out.
    group->alpha = 1.0f;
    top->transform()->SetAsFirstSibling();  // now underneath
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::blue()));
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteInsideTheRect) {
    auto* image = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::white());
    image->sprite = engine::Sprite::FromTexture(rendertest::SolidTexture(200, 100, 0xFFFF0000u));
    image->preserveAspect = true;
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::red()));
    EXPECT_TRUE(Near(At(360, 613), Color::black()));  // drawn 100 × 50 (y 615..665), centred
    EXPECT_TRUE(Near(At(360, 616), Color::red()));
    EXPECT_TRUE(Near(At(360, 666), Color::black()));
    // Resizes the rect itself to the sprite's 200 × 100, unlike preserveAspect, which fits the
    // drawing inside an unchanged rect. The new size can be read without a frame.
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().size(), Vec2(200, 100));
}

TEST_F(ImageTest, CanvasesDrawBySortingOrderAndHideDisabledOrInactiveParts) {
    auto* front = MakeCanvas(0.0f, "Front");
    front->sortingOrder = 5;
    MakeImage(front->transform(), {0, 0}, {100, 100}, Color::green());
    // Made after the green image but on the canvas with the lower order, so green on top shows
    // that sorting order decides, not the order of creation.
    MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::red());
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::green()));
    front->sortingOrder = -1;
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::red()));

    auto* panel = MakeUI(canvas->transform(), {0, 0}, {300, 300}, "panel");
    auto* inner = MakeImage(panel->transform(), {0, 0}, {100, 100}, Color::blue());
    auto* nested = panel->AddComponent<engine::Canvas>();
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::blue()));  // a nested canvas draws in place
    // Switching off the nested canvas hides what is under it, though the image itself stays
    // enabled, and the red image of the outer canvas shows again.
    nested->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::red()));
    nested->SetEnabled(true);
    // With the nested canvas back on, only the inactive object can be what hides the blue image.
    inner->gameObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::red()));
}

TEST_F(ImageTest, ShadowAndOutlineDrawUnderneathInTheirColour) {
    auto* image = MakeImage(canvas->transform(), {0, 0}, {100, 100}, Color::white());
    auto* shadow = image->gameObject()->AddComponent<engine::Shadow>();
    shadow->effectColor = Color::red();
    shadow->effectDistance = {10, -10};
    Frame();
    EXPECT_TRUE(Near(At(360, 640), Color::white()));
    // The image covers x 310..410, y 590..690 and its shadow x 320..420, y 580..680. This pixel is
    // in the shadow but right of the image; (305, 685) is outside both.
    EXPECT_TRUE(Near(At(415, 595), Color::red()));  // below right
    EXPECT_TRUE(Near(At(305, 685), Color::black()));
    shadow->SetEnabled(false);
    auto* outline = image->gameObject()->AddComponent<engine::Outline>();
    outline->effectColor = Color::green();
    outline->effectDistance = {5, 5};
    Frame();
    // The outline reaches 5 pixels past the image on each side, to x 305..415 and y 585..695. The
    // two probes lie off opposite corners, where a single copy shifted by (5, 5) would cover
    // neither. Pixel 415 is just outside, and its black also shows that the disabled shadow is
    // gone.
    EXPECT_TRUE(Near(At(307, 687), Color::green()));
    EXPECT_TRUE(Near(At(413, 593), Color::green()));
    EXPECT_TRUE(Near(At(415, 595), Color::black()));
}

// An image keeps what it worked out for a drawing while its shape and place stay. After each change
// it must draw what an image made with that change from the start draws, pixel for pixel.
class ImageRedrawTest : public rendertest::RenderTest {
  public:
    ImageRedrawTest() : RenderTest(240, 240) { canvas = MakeCanvas(); }  // a third of a pixel a unit

    // Draws a frame and then reads it, so each call also gives the images a chance to keep or
    // reuse their worked-out drawing. Public, because the change functions call it through a
    // reference to the fixture.
    std::vector<uint32_t> Pixels() {
        Frame();
        std::vector<uint32_t> out;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 240; ++x) out.push_back(At(x, y));
        return out;
    }

    engine::Canvas* canvas;
};

// A 20 x 10 sprite, its halves yellow and magenta.
std::shared_ptr<engine::Sprite> Halves() {
    std::vector<uint32_t> px(size_t{20} * 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) px[y * 20 + x] = x < 10 ? 0xFFFFFF00u : 0xFFFF00FFu;
    return engine::Sprite::Create(engine::Texture::FromPixels(20, 10, px, "halves"), {0, 0, 20, 10},
                                  "halves");
}

// One row of the redraw test. Both steps are plain function pointers, so the lambdas given for
// them cannot capture anything; the fixture is therefore passed to change as an argument.
struct Redraw {
    const char* what;
    void (*setup)(engine::Image*);
    void (*change)(engine::Image*, ImageRedrawTest&);
    bool shows = true;  // the change shows in the picture
};

void Sliced(engine::Image* image) {
    image->sprite = NineSlice();
    image->type = ImageType::Sliced;
}
// Leaves method, origin and direction at their defaults. The rows that set Horizontal, origin 2
// and anticlockwise expect a visible change, so they need defaults that differ from those.
void Radial(engine::Image* image) {
    image->sprite = NineSlice();
    image->type = ImageType::Filled;
    image->fillAmount = 0.6f;
}
void Simple(engine::Image* image) {
    image->sprite = Halves();
    // Makes the image 180 × 120 in its 240 × 120 holder. With the height left at 90 it would
    // already have the sprite's 2:1 shape, and the preserveAspect row would change nothing.
    image->rectTransform()->SetSizeDelta({-60, 0});  // taller than the sprite
}
engine::RectTransform* Holder(engine::Image* image) {
    return image->rectTransform()->parent()->AsRect();
}

TEST_F(ImageRedrawTest, AChangedImageDrawsAsOneMadeThatWay) {
    const Redraw redraws[] = {
        {"another sprite", Sliced, [](engine::Image* i, ImageRedrawTest&) { i->sprite = Halves(); }},
        {"no sprite", Sliced, [](engine::Image* i, ImageRedrawTest&) { i->sprite = nullptr; }},
        {"the same picture, another sprite", Simple,
         [](engine::Image* i, ImageRedrawTest&) { i->sprite = Halves(); }, false},
        {"type", Sliced, [](engine::Image* i, ImageRedrawTest&) { i->type = ImageType::Simple; }},
        {"fillCenter", Sliced, [](engine::Image* i, ImageRedrawTest&) { i->fillCenter = false; }},
        {"pixelsPerUnitMultiplier", Sliced,
         [](engine::Image* i, ImageRedrawTest&) { i->pixelsPerUnitMultiplier = 0.5f; }},
        {"fillAmount", Radial, [](engine::Image* i, ImageRedrawTest&) { i->fillAmount = 0.3f; }},
        {"fillMethod", Radial,
         [](engine::Image* i, ImageRedrawTest&) { i->fillMethod = FillMethod::Horizontal; }},
        {"fillOrigin", Radial, [](engine::Image* i, ImageRedrawTest&) { i->fillOrigin = 2; }},
        {"fillClockwise", Radial, [](engine::Image* i, ImageRedrawTest&) { i->fillClockwise = false; }},
        {"preserveAspect", Simple, [](engine::Image* i, ImageRedrawTest&) { i->preserveAspect = true; }},
        {"colour", Sliced, [](engine::Image* i, ImageRedrawTest&) { i->color = Color(1, 1, 1, 0.5f); }},
        {"size", Sliced,
         [](engine::Image* i, ImageRedrawTest&) {
             i->rectTransform()->SetSizeDelta({60, 0});
         }},
        {"pivot", Radial,
         [](engine::Image* i, ImageRedrawTest&) {
             i->rectTransform()->SetPivot({0, 0});
         }},
        {"moved by a third of a pixel", Sliced,
         [](engine::Image* i, ImageRedrawTest&) {
             i->rectTransform()->SetAnchoredPosition({1, 0});
         }},
        {"the parent resized", Sliced,
         [](engine::Image* i, ImageRedrawTest&) {
             // Nothing is set on the image here: being stretched, it goes from 180 × 90 to 240 ×
             // 60 through its parent alone, and a kept drawing has to notice that.
             Holder(i)->SetSizeDelta({300, 90});
         }},
        {"the parent scaled", Radial,
         [](engine::Image* i, ImageRedrawTest&) {
             // The image's own rect keeps its size; only its placement on the screen changes, so
             // comparing sizes alone would miss it.
             Holder(i)->SetLocalScale({1.5f, 0.75f, 1});
         }},
        {"the parent turned", Sliced,
         [](engine::Image* i, ImageRedrawTest&) { Holder(i)->SetLocalRotationZ(30); }},
        {"a shadow added", Sliced,
         [](engine::Image* i, ImageRedrawTest&) {
             auto* shadow = i->gameObject()->AddComponent<engine::Outline>();
             shadow->effectColor = Color::red();
             shadow->effectDistance = {9, -6};
         }},
        {"disabled for a frame", Sliced,
         [](engine::Image* i, ImageRedrawTest& test) {
             i->SetEnabled(false);
             // Draws one frame without the image and drops the result. Enabled again, the image
             // must look as it did before, hence the false below.
             test.Pixels();
             i->SetEnabled(true);
         },
         false},
    };
    auto make = [&](const Redraw& r) {
        // The image is stretched over the middle of a 240 x 120 holder.
        engine::GameObject* holder = MakeUI(canvas->transform(), {0, 0}, {240, 120}, "holder");
        engine::Image* image = MakeImage(holder->transform(), {0, 0}, {-60, -30}, Color::white());
        // Stretching the anchors turns the negative size into an inset: 240 - 60 by 120 - 30 gives
        // 180 × 90 units, 60 × 30 pixels. The setup runs afterwards, so a size it sets replaces
        // this one.
        image->rectTransform()->SetAnchorMin({0, 0});
        image->rectTransform()->SetAnchorMax({1, 1});
        r.setup(image);
        return image;
    };
    for (const Redraw& r : redraws) {
        engine::Image* drawn = make(r);
        // Must come before the change: without this draw there would be nothing kept that could go
        // stale, and the test would compare two fresh images.
        const std::vector<uint32_t> before = Pixels();  // what it works out is kept from here
        r.change(drawn, *this);
        const std::vector<uint32_t> after = Pixels();
        // Destroys the holder and with it the image, so that the fresh image is alone in the
        // picture it is compared by.
        engine::Destroy(drawn->rectTransform()->parent()->gameObject());

        engine::Image* fresh = make(r);
        // Applied before the fresh image is first drawn, so its picture cannot rest on anything
        // worked out for the old state.
        r.change(fresh, *this);
        EXPECT_TRUE(after == Pixels()) << r.what;
        // Guards against an empty comparison: a change that left no trace would pass the check
        // above even if the image ignored it. Rows marked false must instead give the very same
        // picture as before.
        EXPECT_EQ(after != before, r.shows) << r.what;
        engine::Destroy(fresh->rectTransform()->parent()->gameObject());
        // Draws a frame between this row's clean-up and the making of the next row's image.
        Frame();
    }
}

}  // namespace
