/*
 * Reads the tab-separated table of cat looks into a list, checking each cell as it goes. Blank
 * lines and lines starting with # are passed over, the first other line must be the exact header,
 * and each later line becomes one look. The first fault ends the reading with a message giving the
 * source and line. Looks are added to the caller's list one by one, so after a failure it still
 * holds the rows read before the fault.
 */
#include "tools/CatArt/CatLooks.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace CatArt {
namespace {

// Empty cells in the middle are kept, but getline yields nothing after a final tab: "a\t\tb" gives
// three cells and "a\tb\t" gives two. The carriage return is dropped so that files with Windows
// line ends compare equal to the expected words.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) {
        if (!cell.empty() && cell.back() == '\r') cell.pop_back();
        out.push_back(cell);
    }
    return out;
}

// Takes exactly six digits in either case and no leading #: ff8800 passes, #ff880 does not. The
// cast is needed because isxdigit is undefined for negative char values.
bool IsHexColor(const std::string& s) {
    return s.size() == 6 && std::all_of(s.begin(), s.end(),
                                        [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Comparing a std::string with each word compares the text, not the pointers. The array's length
// is deduced, so a word can be added to a list without changing a count.
template <size_t N>
bool OneOf(const std::string& s, const std::array<const char*, N>& words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return s == w; });
}

// The order matters twice: the header must match it, and the cells of a row are taken by position
// to fill the look.
constexpr std::array<const char*, 13> kColumns = {"skin",      "coat", "pattern", "patternColor", "ears",
                                                  "eyes",      "tail", "neck",    "neckColor",    "head",
                                                  "headColor", "face", "special"};

}  // namespace

bool ParseCatLooks(const std::string& text, const std::string& source, std::vector<CatLook>& looks,
                   std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool header = false;
    // Captures number by reference, so the message carries the line being read at the time of the
    // fault. It returns false so that a check can report and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = source + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        // Counted before the skip below, so comments and blank lines keep the reported numbers
        // equal to those in an editor.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = SplitTabs(line);
        if (!header) {
            // The size is compared first, since std::equal would otherwise read past the end of a
            // short header.
            if (cells.size() != kColumns.size() ||
                !std::equal(kColumns.begin(), kColumns.end(), cells.begin()))
                return fail("the header must be the columns skin coat pattern ... special, tab-separated");
            header = true;
            continue;
        }
        if (cells.size() != kColumns.size())
            return fail("a row needs " + std::to_string(kColumns.size()) + " tab-separated cells");
        // The values go in by position, so this order must follow the fields of CatLook. The
        // thirteenth cell becomes true only for "yes"; the check further down looks at the raw
        // cell, because by then a misspelt word and "no" would both be false.
        CatLook look{cells[0], cells[1], cells[2], cells[3],  cells[4],  cells[5],           cells[6],
                     cells[7], cells[8], cells[9], cells[10], cells[11], cells[12] == "yes", number};
        if (look.skin.find('/') == std::string::npos)
            return fail("skin \"" + look.skin + "\" must be group/name");
        for (const std::string* c : {&look.coat, &look.patternColor, &look.neckColor, &look.headColor})
            if (!IsHexColor(*c)) return fail("colour \"" + *c + "\" must be RRGGBB");
        if (!OneOf(look.pattern, std::array{"none", "stripes", "patches", "tuxedo", "spots", "rainbow"}))
            return fail("unknown pattern \"" + look.pattern + "\"");
        if (!OneOf(look.ears, std::array{"pointy", "round", "fold", "tuft"}))
            return fail("unknown ears \"" + look.ears + "\"");
        if (!OneOf(look.eyes, std::array{"round", "big", "green", "blue", "gold", "sleepy"}))
            return fail("unknown eyes \"" + look.eyes + "\"");
        if (!OneOf(look.tail, std::array{"plain", "tip", "fluffy"}))
            return fail("unknown tail \"" + look.tail + "\"");
        if (!OneOf(look.neck, std::array{"none", "collar", "bow", "scarf", "bandana"}))
            return fail("unknown neck \"" + look.neck + "\"");
        if (!OneOf(look.head, std::array{"none", "beret", "party", "beanie", "tophat", "flower", "sprout",
                                         "leaf", "star", "crown", "tiara", "halo"}))
            return fail("unknown head \"" + look.head + "\"");
        if (!OneOf(look.face, std::array{"none", "glasses"}))
            return fail("unknown face \"" + look.face + "\"");
        if (cells[12] != "yes" && cells[12] != "no") return fail("special must be yes or no");
        // The search covers the whole list passed in, so a skin that was there before the call
        // also counts as listed twice.
        for (const CatLook& other : looks)
            if (other.skin == look.skin) return fail("skin \"" + look.skin + "\" is listed twice");
        looks.push_back(std::move(look));
    }
    if (!header) return fail("the table has no header");
    return true;
}

}  // namespace CatArt
