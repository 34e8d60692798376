/*
 * Builds the cat skeleton's text by appending strings, with no state kept between calls.
 * CatSkeletonText copies the rig line by line, puts twinkle tracks behind the animation headers
 * that give a duration, then appends the default skin and one skin per look, whose attachment
 * lines come from Attach. AccessoryParts walks the same looks and names accessories through
 * AccessoryName with the same arguments as SkinText, so a change to one of the two needs the same
 * change in the other.
 */
#include "tools/CatArt/CatSkins.h"

#include <cstdio>
#include <set>
#include <sstream>

namespace CatArt {
namespace {

struct Place {
    // scaleX starts at 1, so an empty Place leaves an attachment unmoved, unturned and at its own
    // width; -1 mirrors it.
    float x = 0, y = 0, rotate = 0, scaleX = 1;
};

std::string Attach(const std::string& slot, const std::string& attachment, const std::string& sprite,
                   Place p = {}, const std::string& color = "") {
    // snprintf cuts the text at 255 characters, so slot, attachment and sprite names have to stay
    // short. The colour is appended afterwards and takes no room here.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "attach %s %s sprite=%s x=%g y=%g rotate=%g scaleX=%g", slot.c_str(),
                  attachment.c_str(), sprite.c_str(), p.x, p.y, p.rotate, p.scaleX);
    std::string line = buffer;
    // An empty colour leaves the whole field out instead of writing "color=" with nothing behind
    // it.
    if (!color.empty()) line += " color=" + color;
    return line + "\n";
}

// Where each head look sits on the hat bone (the top of the head).
Place HatPlace(const std::string& kind) {
    if (kind == "flower") return {30, -10, -10, 1};
    if (kind == "star") return {-30, -8, 12, 1};
    if (kind == "leaf") return {-16, -4, 16, 1};
    if (kind == "halo") return {0, 22, 0, 1};
    if (kind == "beret") return {4, -8, -8, 1};
    if (kind == "party") return {14, -6, -14, 1};
    if (kind == "beanie") return {0, -12, 0, 1};
    if (kind == "tiara") return {0, -6, 0, 1};
    // A kind without its own entry lands here, centred, so a new head accessory needs an entry
    // only when this place does not suit it.
    return {0, -4, 0, 1};
}

float NeckY(const std::string& kind) {
    if (kind == "scarf") return 4;
    if (kind == "bandana") return 2;
    return 0;
}

// Ears: the shape's tilt away from the head and its height on it.
Place EarPlace(const std::string& shape, bool right) {
    // A shape other than fold or round, such as pointy, keeps this zero place.
    Place p;
    if (shape == "fold") p = {4, -8, 34, 1};
    if (shape == "round") p = {0, -2, 0, 1};
    // The right ear is the left one mirrored: fold's {4, -8, 34, 1} becomes {-4, -8, -34, -1}. The
    // height stays the same.
    if (right) {
        p.x = -p.x;
        p.rotate = -p.rotate;
        p.scaleX = -1;
    }
    return p;
}

std::string FurLines(const std::string& coat, const std::string& ears, const std::string& tail) {
    std::string s;
    // Only "fluffy" swaps the sprite. "tip" keeps the plain tail here and gets its extra piece in
    // SkinText.
    s += Attach("tail", "tail", tail == "fluffy" ? "tail_fluffy" : "tail", {}, coat);
    s += Attach("legL", "leg", "leg", {}, coat);
    s += Attach("legR", "leg", "leg", {0, 0, 0, -1}, coat);
    s += Attach("body", "body", "body", {}, coat);
    s += Attach("armL", "arm", "arm", {}, coat);
    s += Attach("armR", "arm", "arm", {0, 0, 0, -1}, coat);
    s += Attach("earL", "ear", "ear_" + ears, EarPlace(ears, false), coat);
    // The inner ear takes the same place as the outer one so that the two stay aligned, and no
    // coat colour.
    s += Attach("earInnerL", "earInner", "ear_" + ears + "_in", EarPlace(ears, false));
    s += Attach("earR", "ear", "ear_" + ears, EarPlace(ears, true), coat);
    s += Attach("earInnerR", "earInner", "ear_" + ears + "_in", EarPlace(ears, true));
    s += Attach("head", "head", "head", {}, coat);
    return s;
}

std::string SkinText(const CatLook& look) {
    std::string s = "\nskin " + look.skin + "\n";
    s += FurLines(look.coat, look.ears, look.tail);
    if (look.tail == "tip") s += Attach("tailTip", "tailTip", "tail_tip", {}, look.patternColor);
    if (look.pattern != "none") {
        // A rainbow pattern gets ffffff and ignores the look's patternColor; body and head share
        // the one tint.
        std::string tint = look.pattern == "rainbow" ? "ffffff" : look.patternColor;
        s += Attach("bodyPattern", "pattern", "body_" + look.pattern, {}, tint);
        s += Attach("headPattern", "pattern", "head_" + look.pattern, {}, tint);
    }
    s += Attach("eyes", "eyes", "eyes_" + look.eyes);
    // "none" means nothing is worn, so no line may be written for it: AccessoryParts makes no part
    // of that kind.
    if (look.neck != "none")
        s += Attach("neck", "neck", AccessoryName(look.neck, look.neckColor), {0, NeckY(look.neck), 0, 1});
    if (look.head != "none")
        s += Attach("hat", "hat", AccessoryName(look.head, look.headColor), HatPlace(look.head));
    // The colour is fixed because a look has none for the face; AccessoryParts passes the same
    // 000000 to reach the same name.
    if (look.face != "none") s += Attach("glasses", "glasses", AccessoryName(look.face, "000000"));
    if (look.special) {
        s += Attach("aura", "aura", "aura");
        // These slot names, and "aura" above, are the ones Twinkle's tracks move.
        for (const char* slot : {"sparkle1", "sparkle2", "sparkle3"}) s += Attach(slot, "sparkle", "sparkle");
    }
    return s;
}

std::string DefaultSkin() {
    std::string s = "\n# Shared by every cat: a plain cream cat, its faces and its tears.\nskin default\n";
    s += FurLines("f3e6d4", "pointy", "plain");
    s += Attach("shadow", "shadow", "shadow");
    s += Attach("muzzle", "muzzle", "muzzle");
    s += Attach("blush", "blush", "blush");
    s += Attach("eyes", "eyes", "eyes_round");
    // The faces share the slot "eyes" under different attachment names. "eyes" is the one name
    // among them that each look's skin sets again.
    s += Attach("eyes", "blink", "eyes_closed");
    s += Attach("eyes", "happy", "eyes_happy");
    s += Attach("eyes", "sad", "eyes_sad");
    s += Attach("eyes", "fierce", "eyes_fierce");
    s += Attach("tearL", "tear", "tear");
    s += Attach("tearR", "tear", "tear");
    return s;
}

// The special cats' sparkles and aura pulse over one animation's length, so they loop with it.
std::string Twinkle(float d) {
    char buffer[512];
    // The values are pairs of half and full length, one pair per track, so a new track needs its
    // own pair. With d = 2 the keys fall at 0, 1 and 2. The first and last key of a track are
    // equal, which keeps the loop from jumping, and sparkle2 is small when sparkle1 is large.
    std::snprintf(buffer, sizeof buffer,
                  "scale sparkle1 0=1,1@InOutSine %g=0.35,0.35@InOutSine %g=1,1\n"
                  "scale sparkle2 0=0.35,0.35@InOutSine %g=1,1@InOutSine %g=0.35,0.35\n"
                  "rotate sparkle3 0=0@InOutSine %g=45@InOutSine %g=0\n"
                  "scale aura 0=1,1@InOutSine %g=1.08,1.08@InOutSine %g=1,1\n",
                  d / 2, d, d / 2, d, d / 2, d, d / 2, d);
    return buffer;
}

}  // namespace

std::string CatSkeletonText(const std::string& rig, const std::vector<CatLook>& looks) {
    std::string out = "# Made by tools/CatArt from content/art/Cat.skel.in and content/art/CatLooks.tsv.\n";
    std::istringstream in(rig);
    for (std::string line; std::getline(in, line);) {
        out += line + "\n";
        // The tracks go directly below the header so that they fall under that animation and not
        // the next one.
        if (line.rfind("animation ", 0) == 0) {
            size_t at = line.find("duration=");
            // Skips the 9 characters of "duration="; std::stof then reads up to the first
            // character that is not part of the number. It throws when no number follows. A header
            // without a duration gets no twinkle.
            if (at != std::string::npos) out += Twinkle(std::stof(line.substr(at + 9)));
        }
    }
    out += DefaultSkin();
    for (const CatLook& look : looks) out += SkinText(look);
    return out;
}

std::vector<Part> AccessoryParts(const std::vector<CatLook>& looks) {
    std::vector<Part> parts;
    std::set<std::string> made;
    auto add = [&](const std::string& kind, const std::string& color) {
        if (kind == "none") return;
        std::string name = AccessoryName(kind, color);
        // insert reports true only for a name not seen before, so two cats with the same red scarf
        // give one part. The vector keeps the order of first use, which makes the result follow
        // the order of the looks.
        if (made.insert(name).second) parts.push_back(AccessoryPart(kind, color));
    };
    for (const CatLook& look : looks) {
        add(look.neck, look.neckColor);
        add(look.head, look.headColor);
        add(look.face, "000000");
    }
    return parts;
}

}  // namespace CatArt
