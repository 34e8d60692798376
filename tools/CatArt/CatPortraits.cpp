/*
 * Turns a skeleton's text and a set of drawn parts into one cropped SVG portrait, and reads from a
 * CSV table which portraits there are. ParseSkeleton builds the bones' world maps, the slot order
 * and the skins; PortraitSvg then walks the slots, picks an attachment for each, and places, tints
 * and appends its part. Placement is a chain of Affine products, and tints are multiplied channel
 * by channel. main.cpp compares the result with a stored file character by character, so number
 * formats, element order and id suffixes are part of the output's contract.
 */
#include "tools/CatArt/CatPortraits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <sstream>

namespace CatArt {
namespace {

// A 2D affine map, y up: x' = a x + c y + e, y' = b x + d y + f (SVG's matrix order).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // Applies o first and then this map, so parent * child takes a point from the child's space to
    // the parent's.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
};

// The skeleton's local map of a bone or an attachment, as the animation runtime builds it.
Affine Local(double x, double y, double degrees, double sx, double sy) {
    double r = degrees * 3.14159265358979323846 / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    // Scale comes first, then rotation, then the shift: with 90 degrees and sx = 2, the point (1,
    // 0) goes to (0, 2) before x and y are added.
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
}

struct Options {
    std::map<std::string, std::string> values;
    double Num(const std::string& key, double fallback) const {
        auto it = values.find(key);
        // A missing key gives the fallback, but a value that is present and does not start with a
        // number makes std::stod throw.
        return it == values.end() ? fallback : std::stod(it->second);
    }
    std::string Str(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

// The words of a line, and its key=value options.
std::vector<std::string> Words(const std::string& line, Options& options) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        // Only the first '=' splits, so a value may hold more of them; a key repeated on the line
        // keeps its last value.
        size_t eq = w.find('=');
        if (eq == std::string::npos)
            words.push_back(w);
        else
            options.values[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return words;
}

struct Attachment {
    std::string sprite;
    Options at;
};

struct Skeleton {
    std::map<std::string, Affine> bones;  // world maps of the setup pose
    struct Slot {
        std::string name, bone, attachment;
        std::string color;  // RRGGBB or RRGGBBAA
    };
    std::vector<Slot> slots;  // back to front
    // skin -> slot/attachment -> attachment
    std::map<std::string, std::map<std::string, Attachment>> skins;
};

Skeleton ParseSkeleton(const std::string& text) {
    Skeleton s;
    std::istringstream in(text);
    std::string skin;
    for (std::string line; std::getline(in, line);) {
        Options o;
        std::vector<std::string> w = Words(line, o);
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "bone" && w.size() > 1) {
            Affine local = Local(o.Num("x", 0), o.Num("y", 0), o.Num("rotate", 0), o.Num("scaleX", 1),
                                 o.Num("scaleY", 1));
            // The parent's world map must be finished by now, so a parent's line has to stand
            // before its children's. A bone whose parent is not found is treated as a root.
            auto parent = s.bones.find(o.Str("parent"));
            s.bones[w[1]] = parent == s.bones.end() ? local : parent->second * local;
        } else if (w[0] == "slot" && w.size() > 1) {
            s.slots.push_back({w[1], o.Str("bone"), o.Str("attachment"), o.Str("color")});
        } else if (w[0] == "skin" && w.size() > 1) {
            skin = w[1];
            // Creates the entry even if no attach line follows, so an empty skin still counts as
            // present in PortraitSvg.
            s.skins[skin];
        } else if (w[0] == "attach" && w.size() > 2 && !skin.empty()) {
            s.skins[skin][w[1] + "/" + w[2]] = {o.Str("sprite"), o};
        } else if (w[0] == "animation") {
            // Ends the current skin, so attach lines below are ignored until another skin line.
            skin.clear();
        }
    }
    return s;
}

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

Rgba ParseColor(const std::string& hex) {
    Rgba c;
    // Any other length, the empty string of an absent option included, gives opaque white, which
    // leaves a product of tints unchanged.
    if (hex.size() != 6 && hex.size() != 8) return c;
    auto at = [&](size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0; };
    c = {at(0), at(2), at(4), hex.size() == 8 ? at(6) : 1.0};
    return c;
}

// The part's drawing in the tint (every colour multiplied, as the runtime tints a
// sprite), its gradient ids made its own with suffix.
std::string Tinted(const std::string& svg, const Rgba& tint, const std::string& suffix) {
    static const std::regex kColor("#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})(?![0-9a-zA-Z_])");
    static const std::regex kId("id='([^']+)'");
    static const std::regex kUrl("url\\(#([^)]+)\\)");
    std::string out;
    // Marks the end of the text already copied; each match appends the gap before it, then the new
    // colour.
    auto last = svg.cbegin();
    for (std::sregex_iterator it(svg.begin(), svg.end(), kColor), end; it != end; ++it) {
        out.append(last, svg.cbegin() + it->position());
        std::string hex = (*it)[1];
        // Doubles each digit of the short form, so #fa0 becomes #ffaa00.
        if (hex.size() == 3) hex = {hex[0], hex[0], hex[1], hex[1], hex[2], hex[2]};
        Rgba c = ParseColor(hex);
        char buffer[8];
        // Tint channels run from 0 to 1, so each result fits two digits and the buffer holds '#',
        // six digits and the terminator. For example, 80 under a tint of 80 is 128 * 128 / 255,
        // rounded to 64, written 40.
        std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x",
                      static_cast<int>(std::lround(c.r * tint.r * 255)),
                      static_cast<int>(std::lround(c.g * tint.g * 255)),
                      static_cast<int>(std::lround(c.b * tint.b * 255)));
        out += buffer;
        last = svg.cbegin() + it->position() + it->length();
    }
    out.append(last, svg.cend());
    // The suffix must not begin with a digit, or it would be read as part of the group number
    // after $1; the caller starts it with an underscore.
    out = std::regex_replace(out, kId, "id='$1" + suffix + "'");
    return std::regex_replace(out, kUrl, "url(#$1" + suffix + ")");
}

std::string Matrix(const Affine& m) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "matrix(%.4g %.4g %.4g %.4g %.4g %.4g)", m.a, m.b, m.c, m.d, m.e,
                  m.f);
    return buffer;
}

// The crop, in skeleton units (y up, origin at the feet): the head and shoulders,
// ears, hats and halos included.
constexpr double kLeft = -66, kTop = 184, kSize = 132;

// Whether any of the part's box, placed by m, lies in the crop.
bool InCrop(const Affine& m, const Part& p) {
    // Takes the extent of all four corners, because rotation or a negative scale can make any of
    // them the outermost.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (double u : {0.0, static_cast<double>(p.width)})
        for (double v : {0.0, static_cast<double>(p.height)}) {
            const double x = m.a * u + m.c * v + m.e, y = m.b * u + m.d * v + m.f;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    // The crop spans -66 to 66 across and 52 to 184 up; a box that only touches its edge is left
    // out.
    return maxX > kLeft && minX < kLeft + kSize && maxY > kTop - kSize && minY < kTop;
}

}  // namespace

std::string PortraitSvg(const std::string& skeleton, const std::vector<Part>& parts, const std::string& skin,
                        bool special, std::string& error) {
    Skeleton s = ParseSkeleton(skeleton);
    auto own = s.skins.find(skin);
    if (own == s.skins.end()) {
        error = "the skeleton has no skin \"" + skin + "\"";
        return {};
    }
    // Adds an empty default skin if there is none; inserting into a std::map leaves the iterator
    // own valid.
    const auto& fallback = s.skins["default"];
    std::map<std::string, const Part*> byName;
    for (const Part& p : parts) byName[p.name] = &p;

    // 160 px wide, as the screens' other pictures, over the crop.
    char head[400];
    // The group's matrix flips y and moves the crop to the view box: (-66, 184) lands on (0, 0)
    // and (66, 52) on (132, 132).
    std::snprintf(head, sizeof head,
                  "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='160' viewBox='0 0 %g %g'>\n"
                  "<circle cx='%g' cy='%g' r='%g' fill='%s'/>\n<g transform='matrix(1 0 0 -1 %g %g)'>\n",
                  kSize, kSize, kSize / 2, kSize / 2, kSize * 0.475, special ? "#f3e6ff" : "#fff1e0", -kLeft,
                  kTop);
    std::string out = head;
    int index = 0;
    // SVG paints later elements over earlier ones, so keeping the slots' order keeps the layering.
    for (const Skeleton::Slot& slot : s.slots) {
        if (slot.attachment.empty()) continue;
        const std::string key = slot.name + "/" + slot.attachment;
        // The skin's own attachment wins over the default skin's; a slot with neither draws
        // nothing.
        const Attachment* a = nullptr;
        if (auto mine = own->second.find(key); mine != own->second.end())
            a = &mine->second;
        else if (auto shared = fallback.find(key); shared != fallback.end())
            a = &shared->second;
        if (a == nullptr) continue;
        auto part = byName.find(a->sprite);
        if (part == byName.end()) {
            error = "the skin \"" + skin + "\" names the part \"" + a->sprite + "\", which is not drawn";
            return {};
        }
        const Part& p = *part->second;
        Rgba slotColor = ParseColor(slot.color), color = ParseColor(a->at.Str("color"));
        Rgba tint{slotColor.r * color.r, slotColor.g * color.g, slotColor.b * color.b, slotColor.a * color.a};
        // Comes after the part lookup, so an undrawn part is an error even where it would be
        // invisible.
        if (tint.a <= 0) continue;
        const Affine bone = s.bones.count(slot.bone) ? s.bones[slot.bone] : Affine{};
        const Affine place = Local(a->at.Num("x", 0), a->at.Num("y", 0), a->at.Num("rotate", 0),
                                   a->at.Num("scaleX", 1), a->at.Num("scaleY", 1));
        // The part's box (y down) on the attachment's rectangle around its pivot (y up).
        const Affine box{1, 0, 0, -1, -p.pivotX * p.width, (1.0 - p.pivotY) * p.height};
        // Read from right to left: part box, attachment, bone. A 40 by 20 part with its pivot at
        // 0.5, 0.5 has its top left corner at (-20, 10) after box.
        const Affine m = bone * place * box;
        if (!InCrop(m, p)) continue;  // below the shoulders (the legs, the feet's shadow): not in the picture
        out += "<g transform='" + Matrix(m) + "'";
        // Tinted multiplies only red, green and blue, so alpha goes on the group.
        if (tint.a < 1) {
            char opacity[32];
            std::snprintf(opacity, sizeof opacity, " opacity='%.3g'", tint.a);
            out += opacity;
        }
        // A fresh suffix for each drawn part keeps gradient ids apart within the document, even
        // when two slots show the same part.
        out += ">" + Tinted(p.svg, tint, "_" + std::to_string(index++)) + "</g>\n";
    }
    return out + "</g>\n</svg>\n";
}

std::vector<PortraitEntry> PortraitEntries(const std::string& catDataCsv) {
    std::vector<PortraitEntry> entries;
    std::istringstream in(catDataCsv);
    std::string line;
    auto cells = [](const std::string& row) {
        std::vector<std::string> out;
        std::istringstream s(row);
        for (std::string cell; std::getline(s, cell, ',');) {
            // Drops the carriage return that getline leaves at the end of a row with Windows line
            // endings.
            if (!cell.empty() && cell.back() == '\r') cell.pop_back();
            out.push_back(cell);
        }
        return out;
    };
    if (!std::getline(in, line)) return entries;
    std::vector<std::string> header = cells(line);
    auto column = [&](const char* name) {
        // An absent column gives header.size(), an index past the end of any row no longer than
        // the header, so the size check below skips such rows.
        return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const size_t path = column("prefab_path"), name = column("prefab_name"), atlas = column("icon_path"),
                 icon = column("icon_name");
    while (std::getline(in, line)) {
        std::vector<std::string> row = cells(line);
        if (row.size() <= std::max({path, name, atlas, icon})) continue;
        entries.push_back({row[path] + "/" + row[name], row[atlas] + "/" + row[icon] + ".svg"});
    }
    return entries;
}

}  // namespace CatArt
