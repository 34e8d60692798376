/*
 * Draws the pieces of cats, fish and accessories as SVG text and packs them into one sheet with an
 * atlas that says where each piece lies. BaseParts collects the fixed pieces from the Add
 * functions, and AccessoryPart draws one accessory in a given colour. PackSheet takes a list of
 * such parts, sets them out in rows and writes the drawing and the atlas side by side, so both
 * agree on positions. All parts end up in one SVG document, so part names and gradient ids share a
 * single set of names.
 */
#include "tools/CatArt/CatParts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

namespace CatArt {
namespace {

// Formats like printf into a fixed buffer: anything past 2047 characters is cut off without
// notice, so long drawings are joined from several calls or added outside it. Strings must be
// passed with c_str(), and a literal percent sign is written twice in a format, but once in text
// that doesn't pass through here.
std::string F(const char* format, auto... args) {
    char buffer[2048];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// A colour darkened (f < 1) or lightened toward white (f > 1), "rrggbb".
std::string Shade(const std::string& hex, float f) {
    // hex has no leading '#'. stoul throws when the text doesn't start with a hex number, and the
    // shifts then take out red, green and blue.
    unsigned v = std::stoul(hex, nullptr, 16);
    int c[3] = {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                static_cast<int>(v & 255)};
    // Below 1 each channel is scaled toward black; above 1 it moves that share of the way to 255,
    // so 2 gives white. For 804020, a factor of 0.62 gives 4f2713 and 1.45 gives b99584. Fractions
    // are dropped, not rounded.
    for (int& x : c) x = f <= 1.0f ? static_cast<int>(x * f) : static_cast<int>(x + (255 - x) * (f - 1.0f));
    // Clamping keeps each channel at two hex digits even for a factor below 0 or above 2.
    return F("%02x%02x%02x", std::clamp(c[0], 0, 255), std::clamp(c[1], 0, 255), std::clamp(c[2], 0, 255));
}

// The fur look: white to light grey shading, grey outline.
std::string FurGradient(const std::string& id, float cx = 0.42f, float cy = 0.35f) {
    // The centre comes in as fractions and is written as percentages, so the defaults become 42%
    // and 35%, a highlight a little up and left of the middle.
    return F(
        "<defs><radialGradient id='%s' cx='%.0f%%' cy='%.0f%%' r='75%%'><stop offset='0' "
        "stop-color='#ffffff'/>"
        "<stop offset='0.7' stop-color='#f4f4f4'/><stop offset='1' "
        "stop-color='#d8d8d8'/></radialGradient></defs>",
        id.c_str(), cx * 100.0f, cy * 100.0f);
}
// Defines the gradient and then fills the path with it by id. The id must differ between fur
// shapes, because after packing they all stand in the same SVG document and a repeated id would be
// ambiguous.
std::string Fur(const std::string& id, const std::string& path) {
    return FurGradient(id) +
           F("<path d='%s' fill='url(#%s)' stroke='#6a6a6a' stroke-width='2.6' stroke-linejoin='round'/>",
             path.c_str(), id.c_str());
}
// The shared dark brown for eyes, mouth and brows. It includes the '#', unlike the colours handed
// to AccessoryPart.
const char* kDark = "#3a2a26";

// The outline runs from about 3 to 77 across and 3 to 64 down, inside the 80 by 67 box given to
// the body. Half of the 2.6 wide stroke lies outside the path, so a larger shape needs a larger
// box too.
const std::string kBody = "M40,3 C62,3 76,26 77,44 C78,60 66,64 40,64 C14,64 2,60 3,44 C4,26 18,3 40,3 Z";
const std::string kHead = "M52,5 C84,5 101,24 101,48 C101,71 82,82 52,82 C22,82 3,71 3,48 C3,24 20,5 52,5 Z";
const std::string kTail = "M12,64 C34,62 42,42 32,28 C24,16 28,7 38,7";
// Follows the last curve of kTail, starting close to where that curve begins. If the tail's upper
// end is reshaped, this path has to change with it or the tip no longer covers the tail.
const std::string kTailTip = "M31,27 C24,16 28,7 38,7";

Part Make(std::string name, int w, int h, float px, float py, std::string svg) {
    return {std::move(name), w, h, px, py, std::move(svg)};
}

void AddFur(std::vector<Part>& parts) {
    parts.push_back(Make("body", 80, 67, 0.5f, 0.03f, Fur("gBody", kBody)));
    parts.push_back(Make("head", 104, 86, 0.5f, 0.1f, Fur("gHead", kHead)));
    // Ears: the fur part and its pink inside.
    parts.push_back(
        Make("ear_pointy", 34, 40, 0.5f, 0.05f, Fur("gEarP", "M3,38 C5,24 10,10 17,2 C24,10 29,24 31,38 Z")));
    // Each inner ear has the same box and pivot as its fur part, so the two line up when placed at
    // the same point. Change the size or pivot of one and the other must follow.
    parts.push_back(Make("ear_pointy_in", 34, 40, 0.5f, 0.05f,
                         "<path d='M10,37 C11,27 14,17 17,10 C20,17 23,27 24,37 Z' fill='#ffb3c4'/>"));
    parts.push_back(
        Make("ear_round", 34, 34, 0.5f, 0.06f, Fur("gEarR", "M3,32 C3,14 10,3 17,3 C24,3 31,14 31,32 Z")));
    parts.push_back(Make("ear_round_in", 34, 34, 0.5f, 0.06f,
                         "<path d='M9,31 C9,18 13,10 17,10 C21,10 25,18 25,31 Z' fill='#ffb3c4'/>"));
    parts.push_back(Make("ear_fold", 34, 28, 0.5f, 0.08f,
                         Fur("gEarF", "M3,26 C2,13 10,4 20,5 C27,6 32,12 31,19 C26,15 17,16 13,26 Z")));
    parts.push_back(Make("ear_fold_in", 34, 28, 0.5f, 0.08f,
                         "<path d='M11,22 C11,15 16,11 22,11 C18,13 15,17 14,22 Z' fill='#ffb3c4'/>"));
    // The tuft is two short strokes joined on after the fur shape, so they are drawn over the tip
    // of the ear.
    parts.push_back(Make("ear_tuft", 34, 48, 0.5f, 0.04f,
                         Fur("gEarT", "M3,46 C5,32 10,18 17,10 C24,18 29,32 31,46 Z") +
                             "<path d='M17,11 L15,1 M17,11 L20,2' stroke='#6a6a6a' stroke-width='2.4' "
                             "stroke-linecap='round'/>"));
    parts.push_back(Make("ear_tuft_in", 34, 48, 0.5f, 0.04f,
                         "<path d='M10,45 C11,35 14,25 17,18 C20,25 23,35 24,45 Z' fill='#ffb3c4'/>"));
    // Tails: an outlined tube, and its tip for the pattern colour.
    auto tube = [](int outer, int inner) {
        // Strokes the same path twice, first wide in grey and then narrower in near white. What
        // still shows of the wide stroke is the outline: with 15 and 10 it is 2.5 on each side.
        return FurGradient("gTail") +
               F("<path d='%s' fill='none' stroke='#6a6a6a' stroke-width='%d' stroke-linecap='round'/>",
                 kTail.c_str(), outer) +
               F("<path d='%s' fill='none' stroke='#fafafa' stroke-width='%d' stroke-linecap='round'/>",
                 kTail.c_str(), inner);
    };
    parts.push_back(Make("tail", 52, 76, 0.23f, 0.16f, tube(15, 10)));
    // 21 and 16 also differ by 5, so the fluffy tail is thicker but keeps the same outline width.
    // Box and pivot match the plain tail, so one can stand in for the other.
    parts.push_back(Make("tail_fluffy", 52, 76, 0.23f, 0.16f, tube(21, 16)));
    // The tip's width of 10 equals the inner stroke of the plain tail, and the 16 of the fluffy
    // tip below equals the inner stroke of the fluffy one. That way the tip covers the light part
    // and leaves the grey outline visible.
    parts.push_back(
        Make("tail_tip", 52, 76, 0.23f, 0.16f,
             F("<path d='%s' fill='none' stroke='#ffffff' stroke-width='10' stroke-linecap='round'/>",
               kTailTip.c_str())));
    parts.push_back(
        Make("tail_fluffy_tip", 52, 76, 0.23f, 0.16f,
             F("<path d='%s' fill='none' stroke='#ffffff' stroke-width='16' stroke-linecap='round'/>",
               kTailTip.c_str())));
    // Paws and feet, with toe lines.
    parts.push_back(
        Make("arm", 20, 24, 0.5f, 0.85f,
             Fur("gArm", "M4,8 C4,4 7,2 10,2 C13,2 16,4 16,8 L17,15 C18,20 15,22 10,22 C5,22 2,20 3,15 Z") +
                 "<path d='M8,22 L8,18.5 M12,22 L12,18.5' stroke='#8a8a8a' stroke-width='1.5' "
                 "stroke-linecap='round'/>"));
    parts.push_back(
        Make("leg", 30, 18, 0.5f, 0.45f,
             Fur("gLeg", "M3,10 C3,4 8,2 15,2 C22,2 27,4 27,10 C27,15 22,16 15,16 C8,16 3,15 3,10 Z") +
                 "<path d='M11,16 L11,12 M15,16 L15,12 M19,16 L19,12' stroke='#8a8a8a' stroke-width='1.5' "
                 "stroke-linecap='round'/>"));
}

// The renderer draws SVG without clip paths, so every pattern shape is drawn
// inside the outline of the fur part it lies on.
void AddPatterns(std::vector<Part>& parts) {
    std::string bodyStripes;
    // Each pass draws one stripe on either side of the body, mirrored about x = 40. For y = 24 the
    // left one runs from (9,24) through the control point (15,29) to (22,23), and the right one
    // from (71,24) through (65,29) to (58,23).
    for (int y : {24, 36, 48})
        bodyStripes +=
            F("<path d='M9,%d Q15,%d 22,%d M71,%d Q65,%d 58,%d' stroke='#fff' stroke-width='5.5' fill='none' "
              "stroke-linecap='round'/>",
              y, y + 5, y - 1, y, y + 5, y - 1);
    // Three strokes on the forehead and two on each cheek, mirrored about x = 52, the middle of
    // the 104 wide head.
    std::string headStripes =
        "<path d='M41,10 L44,21 M52,9 L52,20 M63,10 L60,21 M8,45 L18,47 M9,55 L18,55 M96,45 L86,47 M95,55 "
        "L86,55' "
        "stroke='#fff' stroke-width='4.5' fill='none' stroke-linecap='round'/>";
    // Body patterns repeat the body's box and pivot, and head patterns repeat the head's, so a
    // pattern falls exactly on its fur part without an offset of its own.
    parts.push_back(Make("body_stripes", 80, 67, 0.5f, 0.03f, bodyStripes));
    parts.push_back(Make("head_stripes", 104, 86, 0.5f, 0.1f, headStripes));
    parts.push_back(Make("body_patches", 80, 67, 0.5f, 0.03f,
                         "<ellipse cx='25' cy='30' rx='14' ry='12' fill='#fff'/><ellipse cx='57' cy='47' "
                         "rx='12' ry='9' fill='#fff'/>"));
    parts.push_back(Make("head_patches", 104, 86, 0.5f, 0.1f,
                         "<path d='M14,36 C14,20 26,12 40,13 C50,14 54,24 52,36 C50,48 40,54 30,52 C20,50 "
                         "14,46 14,36 Z' fill='#fff'/>"
                         "<ellipse cx='80' cy='62' rx='10' ry='8' fill='#fff'/>"));
    parts.push_back(
        Make("body_tuxedo", 80, 67, 0.5f, 0.03f, "<ellipse cx='40' cy='41' rx='18' ry='20' fill='#fff'/>"));
    parts.push_back(Make("head_tuxedo", 104, 86, 0.5f, 0.1f,
                         "<path d='M52,26 C58,38 74,50 76,64 C76,74 66,79 52,79 C38,79 28,74 28,64 C30,50 "
                         "46,38 52,26 Z' fill='#fff'/>"));
    using Spot = std::array<int, 3>;
    std::string bodySpots, headSpots;
    // Each entry is a centre x, a centre y and a radius in the body's own coordinates. A spot
    // moved or enlarged must still stay inside kBody, since nothing clips it.
    for (const Spot& sp : {Spot{20, 26, 5}, Spot{34, 14, 4}, Spot{58, 22, 5}, Spot{64, 42, 4},
                           Spot{16, 44, 4}, Spot{48, 34, 3}})
        bodySpots += F("<circle cx='%d' cy='%d' r='%d' fill='#fff'/>", sp[0], sp[1], sp[2]);
    for (const Spot& sp :
         {Spot{40, 15, 4}, Spot{54, 12, 3}, Spot{66, 17, 4}, Spot{14, 42, 4}, Spot{90, 44, 4}})
        headSpots += F("<circle cx='%d' cy='%d' r='%d' fill='#fff'/>", sp[0], sp[1], sp[2]);
    parts.push_back(Make("body_spots", 80, 67, 0.5f, 0.03f, bodySpots));
    parts.push_back(Make("head_spots", 104, 86, 0.5f, 0.1f, headSpots));
    // The aurora cat's shimmer: soft colour drops and a rainbow on the forehead, in their own colours.
    const char* bands[] = {"#ffb8cf", "#ffe08a", "#b8edc8", "#b0d8ff", "#d4bcff"};
    std::string bodyBands, headBands;
    for (int i = 0; i < 5; ++i) {
        // The drops stand 12 apart at x 16, 28, 40, 52 and 64. Their heights work out as 36, 46,
        // 32, 46 and 36: odd ones sit 10 lower and the middle one is raised by 4.
        bodyBands += F("<ellipse cx='%d' cy='%d' rx='6' ry='8' fill='%s'/>", 16 + i * 12,
                       36 + (i % 2) * 10 - (i == 2) * 4, bands[i]);
        // Nested arcs around x = 52. The first runs from 32 to 72 with its control point at y 6,
        // the last from 48 to 56 with it at y 22, so each colour lies inside the one before.
        headBands += F("<path d='M%d,30 Q52,%d %d,30' stroke='%s' stroke-width='4' fill='none'/>", 32 + i * 4,
                       6 + i * 4, 72 - i * 4, bands[i]);
    }
    parts.push_back(Make("body_rainbow", 80, 67, 0.5f, 0.03f, bodyBands));
    parts.push_back(Make("head_rainbow", 104, 86, 0.5f, 0.1f, headBands));
}

// Centres the eyes at 16 and 50, equally far from the middle of a 66 wide box. The eye is shifted
// and not mirrored, so highlights fall on the same side of both. The text is written twice, so it
// must not define an id; shared gradients go in front of the pair.
std::string EyePair(const std::string& one) {
    // one is drawn around (0, 0); the pair sits at x 16 and 50.
    return "<g transform='translate(16,14)'>" + one + "</g><g transform='translate(50,14)'>" + one + "</g>";
}

// Layers the iris, a tall pupil and two highlights, in that order because later shapes cover
// earlier ones. The iris colour comes with its '#', and the outline and pupil use kDark.
std::string IrisEye(const char* iris) {
    return F(
        "<ellipse cx='0' cy='0' rx='8.5' ry='9.5' fill='%s' stroke='%s' stroke-width='1.6'/>"
        "<ellipse cx='0' cy='0.5' rx='3.6' ry='6.5' fill='%s'/>"
        "<circle cx='-3' cy='-4' r='2.8' fill='#fff'/><circle cx='3' cy='3.5' r='1.3' fill='#fff'/>",
        iris, kDark, kDark);
}

void AddFaces(std::vector<Part>& parts) {
    parts.push_back(Make("eyes_round", 66, 28, 0.5f, 0.5f,
                         EyePair(F("<circle r='8.5' fill='%s'/><circle cx='-3' cy='-3' r='3.2' fill='#fff'/>"
                                   "<circle cx='3' cy='3' r='1.5' fill='#fff'/>",
                                   kDark))));
    // The gradient is defined once before the pair, and both eyes refer to it. This text doesn't
    // pass through F, so its percent signs are single.
    parts.push_back(Make(
        "eyes_big", 66, 28, 0.5f, 0.5f,
        "<defs><radialGradient id='gEye' cx='50%' cy='70%' r='70%'><stop offset='0' stop-color='#7a4f3a'/>"
        "<stop offset='1' stop-color='#24160f'/></radialGradient></defs>" +
            EyePair(
                "<circle r='11' fill='url(#gEye)'/><circle cx='-4' cy='-4' r='4' fill='#fff'/>"
                "<circle cx='4' cy='4' r='2' fill='#fff'/><circle cx='5' cy='-5' r='1.2' fill='#fff'/>")));
    parts.push_back(Make("eyes_green", 66, 28, 0.5f, 0.5f, EyePair(IrisEye("#8cc84b"))));
    parts.push_back(Make("eyes_blue", 66, 28, 0.5f, 0.5f, EyePair(IrisEye("#6cb8f0"))));
    parts.push_back(Make("eyes_gold", 66, 28, 0.5f, 0.5f, EyePair(IrisEye("#f2c23a"))));
    parts.push_back(
        Make("eyes_sleepy", 66, 28, 0.5f, 0.5f,
             // Half-open and relaxed: the lid bows up in the middle.
             EyePair(F("<path d='M-8.5,0 Q0,-3 8.5,0 A8.5,7.5 0 0 1 -8.5,0 Z' fill='%s'/>"
                       "<circle cx='-3' cy='2.5' r='1.9' fill='#fff'/>"
                       "<path d='M-10,0.5 Q0,-4 10,0.5' stroke='%s' stroke-width='2.4' fill='none' "
                       "stroke-linecap='round'/>",
                       kDark, kDark))));
    parts.push_back(Make(
        "eyes_closed", 66, 28, 0.5f, 0.5f,
        EyePair(F(
            "<path d='M-9,-1 Q0,7 9,-1' stroke='%s' stroke-width='2.8' fill='none' stroke-linecap='round'/>",
            kDark))));
    parts.push_back(Make(
        "eyes_happy", 66, 28, 0.5f, 0.5f,
        EyePair(
            F("<path d='M-9,4 Q0,-8 9,4' stroke='%s' stroke-width='3' fill='none' stroke-linecap='round'/>",
              kDark))));
    // The brows are added after the pair because they slope in opposite directions, which a
    // repeated eye can't do. Each rises toward the middle, the left from (8,6) to (22,1) and the
    // right from (44,1) to (58,6).
    parts.push_back(Make(
        "eyes_sad", 66, 28, 0.5f, 0.5f,
        EyePair(F("<circle r='8.5' fill='%s'/><ellipse cx='0' cy='5' rx='7' ry='3.2' fill='#8fd3ff'/>"
                  "<circle cx='-3' cy='-3' r='3.6' fill='#fff'/><circle cx='3' cy='2' r='1.6' fill='#fff'/>",
                  kDark)) +
            F("<path d='M8,6 L22,1 M44,1 L58,6' stroke='%s' stroke-width='2.4' stroke-linecap='round'/>",
              kDark)));
    parts.push_back(Make("eyes_fierce", 66, 28, 0.5f, 0.5f,
                         EyePair(F("<path d='M-8,-6 L8,0 L-8,6' stroke='%s' stroke-width='3.2' fill='none' "
                                   "stroke-linecap='round' stroke-linejoin='round'/>",
                                   kDark))));
    // The right eye of the pair points the other way.
    parts.back().svg =
        F("<g transform='translate(16,14)'><path d='M-8,-6 L8,0 L-8,6' stroke='%s' stroke-width='3.2' "
          "fill='none' "
          "stroke-linecap='round' stroke-linejoin='round'/></g><g transform='translate(50,14)'><path "
          "d='M8,-6 L-8,0 L8,6' "
          "stroke='%s' stroke-width='3.2' fill='none' stroke-linecap='round' stroke-linejoin='round'/></g>",
          kDark, kDark);
    // Drawn from back to front: two cheeks, the nose, then the mouth line. The cheeks are slightly
    // see-through, so a little of the fur beneath still shows.
    parts.push_back(Make("muzzle", 40, 26, 0.5f, 0.5f,
                         F("<ellipse cx='13' cy='15' rx='11' ry='8.5' fill='#fffaf3' opacity='0.92'/>"
                           "<ellipse cx='27' cy='15' rx='11' ry='8.5' fill='#fffaf3' opacity='0.92'/>"
                           "<path d='M16.5,7 L23.5,7 Q20,12.5 20,12.5 Q20,12.5 16.5,7 Z' fill='#ff8fa6' "
                           "stroke='#e0607c' stroke-width='1' stroke-linejoin='round'/>"
                           "<path d='M20,12 L20,15 M14,15 Q17,19 20,15 Q23,19 26,15' stroke='%s' "
                           "stroke-width='1.7' fill='none' stroke-linecap='round'/>",
                           kDark)));
    // Both cheeks are in one part, centred at 11 and 73 of an 84 wide box, so their distance is
    // fixed by the drawing and the gap between them stays empty.
    parts.push_back(Make("blush", 84, 16, 0.5f, 0.5f,
                         "<ellipse cx='11' cy='8' rx='9' ry='5' fill='#ff8ea6'/><ellipse cx='73' cy='8' "
                         "rx='9' ry='5' fill='#ff8ea6'/>"));
    // With the pivot at 0.8 of the height, the drop hangs from a point near its narrow upper end.
    parts.push_back(Make("tear", 12, 16, 0.5f, 0.8f,
                         "<path d='M6,1 C9,6 11,9 11,11 A5,5 0 0 1 1,11 C1,9 3,6 6,1 Z' fill='#9ad8ff' "
                         "stroke='#4aa3e0' stroke-width='1'/>"
                         "<circle cx='4.5' cy='10.5' r='1.4' fill='#fff'/>"));
    parts.push_back(Make("shadow", 96, 20, 0.5f, 0.5f,
                         "<ellipse cx='48' cy='10' rx='46' ry='9' fill='#3a2418' opacity='0.22'/>"));
}

void AddSpecial(std::vector<Part>& parts) {
    // The gradient fades to fully transparent at the edge of the circle, which touches the box on
    // all sides, so no hard rim appears. At 180 px it is the tallest of the base parts and
    // therefore the first one packed.
    parts.push_back(
        Make("aura", 180, 180, 0.5f, 0.5f,
             "<defs><radialGradient id='gAura'><stop offset='0' stop-color='#fff3b0' stop-opacity='0.85'/>"
             "<stop offset='0.55' stop-color='#ffd86a' stop-opacity='0.35'/><stop offset='1' "
             "stop-color='#ffc940' stop-opacity='0'/>"
             "</radialGradient></defs><circle cx='90' cy='90' r='90' fill='url(#gAura)'/>"));
    parts.push_back(Make("sparkle", 26, 26, 0.5f, 0.5f,
                         "<path d='M13,0 Q15,11 26,13 Q15,15 13,26 Q11,15 0,13 Q11,11 13,0 Z' fill='#fff6c2' "
                         "stroke='#f2b930' stroke-width='1.2'/>"));
}

// Draws one fish as body, tail and fin. The prefix goes into the part names and into the gradient
// id, so the two fish made by BaseParts get gfishB and ggoldfishB and each keeps its own colours.
void AddFish(std::vector<Part>& parts, const char* prefix, const char* light, const char* mid,
             const char* dark) {
    std::string p = prefix;
    // light and mid are the upper and lower ends of the gradient. dark draws the outline, gill and
    // mouth, while the pupil takes kDark. The eye lies at x 45 of 60, so the fish faces right.
    parts.push_back(
        Make(p + "_body", 60, 40, 0.5f, 0.5f,
             F("<defs><linearGradient id='g%sB' x1='0%%' y1='0%%' x2='0%%' y2='100%%'><stop offset='0' "
               "stop-color='%s'/>"
               "<stop offset='1' stop-color='%s'/></linearGradient></defs>"
               "<path d='M3,20 C10,4 36,1 57,20 C36,39 10,36 3,20 Z' fill='url(#g%sB)' stroke='%s' "
               "stroke-width='2.4'/>"
               "<path d='M24,9 Q19,20 24,31' stroke='%s' stroke-width='2' fill='none' opacity='0.7'/>"
               "<ellipse cx='30' cy='27' rx='14' ry='5' fill='#ffffff' opacity='0.35'/>"
               "<circle cx='45' cy='17' r='4' fill='#fff'/><circle cx='46' cy='17' r='2.4' fill='%s'/>"
               "<path d='M52,24 Q49,26 47,24' stroke='%s' stroke-width='1.4' fill='none'/>",
               prefix, light, mid, prefix, dark, dark, kDark, dark)));
    // The pivot at 0.92 across and 0.5 up is the narrow end at (24,16) of the 26 by 32 box, where
    // the tail meets the body. Turning the part about it swings the wide end.
    parts.push_back(
        Make(p + "_tail", 26, 32, 0.92f, 0.5f,
             F("<path d='M24,16 L4,3 Q8,16 4,29 Z' fill='%s' stroke='%s' stroke-width='2.2' "
               "stroke-linejoin='round'/>"
               "<path d='M20,16 L9,9 M20,16 L9,23' stroke='%s' stroke-width='1.4' opacity='0.6'/>",
               mid, dark, dark)));
    // The pivot is near the fin's upper right, about (12.6,2.8) in the 18 by 14 box, so the fin
    // turns about its root and the free end moves.
    parts.push_back(Make(p + "_fin", 18, 14, 0.7f, 0.8f,
                         F("<path d='M13,2 Q4,4 2,12 Q10,11 16,4 Z' fill='%s' stroke='%s' stroke-width='1.6' "
                           "stroke-linejoin='round'/>",
                           light, dark)));
}

}  // namespace

// The order of these calls doesn't set the layout, because PackSheet sorts by height. It only
// decides which of two equally tall parts comes first.
std::vector<Part> BaseParts() {
    std::vector<Part> parts;
    AddFur(parts);
    AddPatterns(parts);
    AddFaces(parts);
    AddSpecial(parts);
    AddFish(parts, "fish", "#9ad7ff", "#3f95e0", "#25609e");
    AddFish(parts, "goldfish", "#ffe27a", "#f7a21c", "#b4650c");
    return parts;
}

// Kinds with fixed colours drop the colour from the name, so a halo is "halo" whatever colour is
// asked for, while a bow in ff8899 is "bow_ff8899". Two requests that differ only in the colour of
// a fixed kind therefore name the same part. A new kind drawn without the colour belongs in this
// set.
std::string AccessoryName(const std::string& kind, const std::string& color) {
    static const std::set<std::string> fixed = {"sprout", "glasses", "halo"};
    return fixed.count(kind) ? kind : kind + "_" + color;
}

Part AccessoryPart(const std::string& kind, const std::string& color) {
    // The plain colour, a darker one for outlines and a lighter one for accents. All three are
    // worked out before the kind is looked at, so color must be "rrggbb" without '#' even for
    // kinds that ignore it; stoul throws on an empty text.
    std::string c = "#" + color, d = "#" + Shade(color, 0.62f), l = "#" + Shade(color, 1.45f);
    std::string name = AccessoryName(kind, color);
    if (kind == "collar")
        return Make(
            name, 64, 22, 0.5f, 0.6f,
            F("<rect x='4' y='2' width='56' height='10' rx='5' fill='%s' stroke='%s' stroke-width='1.8'/>"
              "<circle cx='32' cy='14' r='6' fill='#ffd54a' stroke='#b98912' stroke-width='1.5'/>"
              "<path d='M28,16 L36,16' stroke='#b98912' stroke-width='1.4'/><circle cx='30' cy='11.5' "
              "r='1.6' fill='#fff6c8'/>",
              c.c_str(), d.c_str()));
    // The loops are drawn first and the knot over them, so the knot hides the point where the
    // loops meet.
    if (kind == "bow")
        return Make(
            name, 50, 26, 0.5f, 0.5f,
            F("<path d='M25,13 L5,3 Q1,13 5,23 Z M25,13 L45,3 Q49,13 45,23 Z' fill='%s' stroke='%s' "
              "stroke-width='1.8' stroke-linejoin='round'/>"
              "<circle cx='25' cy='13' r='5.5' fill='%s' stroke='%s' stroke-width='1.6'/>"
              "<path d='M8,8 Q12,12 8,18 M42,8 Q38,12 42,18' stroke='%s' stroke-width='1.4' fill='none'/>",
              c.c_str(), d.c_str(), l.c_str(), d.c_str(), l.c_str()));
    // The hanging end is drawn before the band, which then covers its top. The pivot at 0.8 is
    // about 8.4 px below the top edge, the middle of the band, so the scarf is placed by its band
    // and not by the middle of the whole drawing.
    if (kind == "scarf")
        return Make(
            name, 72, 42, 0.5f, 0.8f,
            F("<path d='M46,8 L58,8 L60,38 L48,38 Z' fill='%s' stroke='%s' stroke-width='1.8' "
              "stroke-linejoin='round'/>"
              "<rect x='3' y='2' width='66' height='13' rx='6.5' fill='%s' stroke='%s' stroke-width='1.8'/>"
              "<path d='M14,3 L14,14 M26,3 L26,14 M38,3 L38,14 M50,3 L50,14 M47.5,24 L59,24 M48,31 L59.5,31' "
              "stroke='%s' stroke-width='2.2'/>"
              "<path d='M49,38 L49,41 M53,38 L53,41 M57,38 L57,41' stroke='%s' stroke-width='1.6'/>",
              c.c_str(), d.c_str(), c.c_str(), d.c_str(), l.c_str(), d.c_str()));
    if (kind == "bandana")
        return Make(name, 62, 32, 0.5f, 0.85f,
                    F("<path d='M3,3 L59,3 L32,30 Z' fill='%s' stroke='%s' stroke-width='1.8' "
                      "stroke-linejoin='round'/>"
                      "<circle cx='20' cy='9' r='2' fill='#fff'/><circle cx='42' cy='9' r='2' "
                      "fill='#fff'/><circle cx='31' cy='18' r='2' fill='#fff'/>",
                      c.c_str(), d.c_str()));
    // A pivot of 0.2 up in a 28 px box lies 22.4 px from the top, right at the lower edge of the
    // cap at y 22. Hats are placed by the edge that rests on the head.
    if (kind == "beret")
        return Make(
            name, 62, 28, 0.5f, 0.2f,
            F("<path d='M6,22 C2,10 22,3 38,4 C54,5 62,14 56,22 Z' fill='%s' stroke='%s' stroke-width='2'/>"
              "<path d='M32,4 L34,0' stroke='%s' stroke-width='3' stroke-linecap='round'/>"
              "<path d='M14,12 Q30,6 46,9' stroke='%s' stroke-width='2' fill='none' opacity='0.7'/>",
              c.c_str(), d.c_str(), d.c_str(), l.c_str()));
    if (kind == "party")
        return Make(name, 38, 50, 0.5f, 0.06f,
                    F("<path d='M4,46 L19,8 L34,46 Z' fill='%s' stroke='%s' stroke-width='2' "
                      "stroke-linejoin='round'/>"
                      "<path d='M10,32 L28,36 M14,21 L25,24' stroke='#fff' stroke-width='3.4'/>"
                      "<circle cx='19' cy='7' r='5.5' fill='#ffe36a' stroke='#d9a520' stroke-width='1.5'/>",
                      c.c_str(), d.c_str()));
    // The pivot falls about 34 px from the top, inside the folded band that runs from 28 to 38, so
    // the band and not the bottom of the box marks the place on the head.
    if (kind == "beanie")
        return Make(
            name, 66, 40, 0.5f, 0.14f,
            F("<path d='M6,30 C6,12 20,6 33,6 C46,6 60,12 60,30 Z' fill='%s' stroke='%s' stroke-width='2'/>"
              "<rect x='3' y='28' width='60' height='10' rx='5' fill='%s' stroke='%s' stroke-width='2'/>"
              "<circle cx='33' cy='6' r='6' fill='#fff' stroke='%s' stroke-width='1.5'/>",
              c.c_str(), d.c_str(), l.c_str(), d.c_str(), d.c_str()));
    // Only the ribbon takes the colour. The hat itself is always dark, so two top hats differ just
    // by that strip.
    if (kind == "tophat")
        return Make(name, 50, 44, 0.5f, 0.08f,
                    F("<rect x='11' y='3' width='28' height='32' rx='3' fill='#3a3340' stroke='#1e1a22' "
                      "stroke-width='2'/>"
                      "<rect x='11' y='24' width='28' height='7' fill='%s'/>"
                      "<rect x='2' y='34' width='46' height='7' rx='3.5' fill='#3a3340' stroke='#1e1a22' "
                      "stroke-width='2'/>",
                      c.c_str()));
    // The function is called where it is defined, because the drawing needs a loop. One petal
    // above the centre is turned about (16,16) in steps of 72 degrees, 0 to 288, and the round
    // middle is drawn last to cover the inner ends.
    if (kind == "flower")
        return Make(name, 32, 32, 0.5f, 0.5f, [&] {
            std::string s;
            for (int i = 0; i < 5; ++i)
                s += F(
                    "<ellipse cx='16' cy='8' rx='5.5' ry='7.5' fill='%s' stroke='#e68aa8' stroke-width='1.2' "
                    "transform='rotate(%d 16 16)'/>",
                    c.c_str(), i * 72);
            return s + "<circle cx='16' cy='16' r='5' fill='#ffd23f' stroke='#d99a12' stroke-width='1.2'/>";
        }());
    if (kind == "sprout")
        return Make(name, 34, 34, 0.5f, 0.05f,
                    "<path d='M17,33 L17,16' stroke='#4e9a44' stroke-width='3' stroke-linecap='round'/>"
                    "<path d='M17,18 C10,20 2,14 3,6 C11,5 17,10 17,18 Z' fill='#7fd16a' stroke='#4e9a44' "
                    "stroke-width='1.8'/>"
                    "<path d='M17,16 C23,18 32,12 31,3 C23,2 17,8 17,16 Z' fill='#8fdc74' stroke='#4e9a44' "
                    "stroke-width='1.8'/>");
    if (kind == "leaf")
        return Make(name, 34, 34, 0.5f, 0.1f,
                    F("<path d='M17,32 L17,24' stroke='#8a4a1e' stroke-width='2.6' stroke-linecap='round'/>"
                      "<path d='M17,25 L5,22 L9,17 L2,11 L9,10 L8,3 L14,7 L17,1 L20,7 L26,3 L25,10 L32,11 "
                      "L25,17 L29,22 Z' "
                      "fill='%s' stroke='%s' stroke-width='1.6' stroke-linejoin='round'/>"
                      "<path d='M17,25 L17,8' stroke='%s' stroke-width='1.2'/>",
                      c.c_str(), d.c_str(), d.c_str()));
    if (kind == "star")
        return Make(name, 34, 34, 0.5f, 0.5f,
                    F("<path d='M17,2 L21,12 L32,13 L23.5,20 L26.5,31 L17,25 L7.5,31 L10.5,20 L2,13 L13,12 "
                      "Z' fill='%s' "
                      "stroke='%s' stroke-width='1.8' stroke-linejoin='round'/><circle cx='14' cy='13' r='2' "
                      "fill='#fff'/>",
                      c.c_str(), d.c_str()));
    // The colour is part of the gradient's id so that crowns with different gems can stand in one
    // sheet without repeating an id. It is used without '#' there, because an id inside url(#...)
    // can't contain a second one. The gold is the same for each crown; only the gems take the
    // colour.
    if (kind == "crown")
        return Make(
            name, 58, 40, 0.5f, 0.08f,
            F("<defs><linearGradient id='gCr%s' x1='0%%' y1='0%%' x2='0%%' y2='100%%'><stop offset='0' "
              "stop-color='#fff08a'/>"
              "<stop offset='1' stop-color='#f0b020'/></linearGradient></defs>"
              "<path d='M4,36 L4,10 L17,22 L29,4 L41,22 L54,10 L54,36 Z' fill='url(#gCr%s)' "
              "stroke='#b07d10' stroke-width='2' stroke-linejoin='round'/>"
              "<circle cx='29' cy='27' r='4.5' fill='%s' stroke='%s' stroke-width='1.2'/>"
              "<circle cx='14' cy='29' r='3' fill='%s'/><circle cx='44' cy='29' r='3' fill='%s'/>"
              "<circle cx='4' cy='9' r='3' fill='#fff6c8'/><circle cx='29' cy='4' r='3' "
              "fill='#fff6c8'/><circle cx='54' cy='9' r='3' fill='#fff6c8'/>",
              color.c_str(), color.c_str(), c.c_str(), d.c_str(), l.c_str(), l.c_str()));
    // The metal is a fixed pale silver. The middle gem takes the plain colour with a dark rim, and
    // the two side gems take the lighter shade.
    if (kind == "tiara")
        return Make(
            name, 60, 28, 0.5f, 0.1f,
            F("<path d='M3,25 Q30,14 57,25 L52,14 L42,17 L36,6 L30,13 L24,6 L18,17 L8,14 Z' fill='#f2f4ff' "
              "stroke='#a8a8c8' "
              "stroke-width='1.8' stroke-linejoin='round'/><circle cx='30' cy='15' r='4' fill='%s' "
              "stroke='%s' stroke-width='1.2'/>"
              "<circle cx='18' cy='19' r='2.4' fill='%s'/><circle cx='42' cy='19' r='2.4' fill='%s'/>",
              c.c_str(), d.c_str(), l.c_str(), l.c_str()));
    // Two ellipses on the same path, a wide faint one under a thin bright one, give the ring a
    // glow. No colour is used, which matches its place in the fixed set of AccessoryName.
    if (kind == "halo")
        return Make(
            name, 74, 24, 0.5f, 0.5f,
            "<ellipse cx='37' cy='12' rx='33' ry='8' fill='none' stroke='#ffe680' stroke-width='6' "
            "opacity='0.55'/>"
            "<ellipse cx='37' cy='12' rx='33' ry='8' fill='none' stroke='#ffcf33' stroke-width='3'/>");
    if (kind == "glasses")
        return Make(name, 78, 30, 0.5f, 0.5f,
                    "<circle cx='18' cy='15' r='12' fill='#dff2ff' fill-opacity='0.35' stroke='#5a3a2a' "
                    "stroke-width='3'/>"
                    "<circle cx='60' cy='15' r='12' fill='#dff2ff' fill-opacity='0.35' stroke='#5a3a2a' "
                    "stroke-width='3'/>"
                    "<path d='M30,14 Q39,9 48,14' stroke='#5a3a2a' stroke-width='3' fill='none'/>");
    // An unknown kind is not reported as an error: it yields an empty 8 by 8 part under the usual
    // name, which still takes a place in the sheet and the atlas.
    return Make(name, 8, 8, 0.5f, 0.5f, "");
}

Sheet PackSheet(const std::vector<Part>& parts, const std::string& sheetAddress) {
    // Shelves of rows, tallest parts first, 6 px apart so sampling never bleeds. Every part
    // keeps its drawing (strokes included) inside its own box.
    constexpr int kWidth = 1024, kGap = 6;
    // Sorts pointers, so the drawings aren't copied and the caller's list keeps its order. The
    // pointers stay valid because parts isn't changed here.
    std::vector<const Part*> order;
    order.reserve(parts.size());
    for (const Part& p : parts) order.push_back(&p);
    // With the tallest first, a row's first part sets its height and little space is lost under
    // the others. The stable sort keeps equally tall parts in the given order, so the same list
    // gives the same sheet.
    std::stable_sort(order.begin(), order.end(),
                     [](const Part* a, const Part* b) { return a->height > b->height; });
    // Starting one gap in from the left and the top keeps the border of the sheet free as well.
    int x = kGap, y = kGap, rowHeight = 0;
    std::string body, atlas = "# Made by tools/CatArt: the parts of the cat, fish and gold-fish skeletons.\n";
    atlas += "image " + sheetAddress + "\n";
    for (const Part* p : order) {
        // Starts a new row when the part and the gap after it would pass 1024. At x = 900 a 104
        // wide part fits, since 900 + 104 + 6 = 1010, and a 180 wide one moves down. With the base
        // parts the 180 px aura opens the first row, so the second starts at y = 6 + 180 + 6 =
        // 192. A part wider than 1012 would not fit any row.
        if (x + p->width + kGap > kWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        // The id tells the engine that this group alone draws the sprite of that name.
        body += F("<g id='%s' transform='translate(%d,%d)'>", p->name.c_str(), x, y) + p->svg + "</g>\n";
        // Position and size in pixels from the top left, the same x and y as in the group's
        // translate. For the base parts the first such line is "sprite aura 6 6 180 180".
        atlas += F("sprite %s %d %d %d %d\n", p->name.c_str(), x, y, p->width, p->height);
        // The pivot is written as fractions of the part's box, so it doesn't depend on where the
        // part lands in the sheet.
        atlas += F("pivot %s %.3f %.3f\n", p->name.c_str(), p->pivotX, p->pivotY);
        x += p->width + kGap;
        rowHeight = std::max(rowHeight, p->height);
    }
    // The last row never went through the wrap above, so its height and the bottom gap are added
    // here. An empty list gives a height of 12 and a sheet without groups.
    int height = y + rowHeight + kGap;
    Sheet sheet;
    // The size and the viewBox carry the same numbers, so one unit in the drawing is one pixel and
    // the atlas positions hold without scaling. The parts are appended outside F, because together
    // they are far longer than its buffer.
    sheet.svg = F("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>\n",
                  kWidth, height, kWidth, height) +
                body + "</svg>\n";
    sheet.atlas = atlas;
    return sheet;
}

}  // namespace CatArt
