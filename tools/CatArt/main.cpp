// cat_art: draws the skeleton parts and writes the skeletons of the game.
//   cat_art --art DIR --cats CatData.csv --out DIR [--portraits ATLASDIR [--write-portraits]]
// Reads DIR/CatLooks.tsv, DIR/Cat.skel.in, DIR/Fish.skel and DIR/GoldFish.skel; writes
// Cat.skel, Fish.skel, GoldFish.skel, SkeletonParts.svg and SkeletonParts.atlas.
// Fails (with file and line) on a bad looks table and when a cat of CatData has no look.
// With --portraits, every CatData row's portrait (ATLASDIR/<icon_path>/<icon_name>.svg)
// is drawn from its skin: checked against the file there (any difference fails, naming
// the file), or written there with --write-portraits.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/CatArt/CatLooks.h"
#include "tools/CatArt/CatParts.h"
#include "tools/CatArt/CatPortraits.h"
#include "tools/CatArt/CatSkins.h"

namespace {

// Goes to PackSheet as the sheet's address. The SVG itself is written into the --out folder.
constexpr const char* kSheetAddress = "Assets/01BuiltInAssets/Spine/SkeletonParts.svg";

bool Read(const std::filesystem::path& path, std::string& text) {
    // Binary mode keeps line endings as they are, so the fish skeletons pass through this tool
    // byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    // An empty file still counts as read: inserting nothing sets the fail bit of s, not of in, and
    // text becomes empty.
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// The "prefab_path/prefab_name" of every CatData row.
std::set<std::string> CatSkins(const std::string& csv) {
    std::set<std::string> skins;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);  // header: id,prefab_path,prefab_name,...
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::string id, path, name;
        // A row with fewer than three cells is passed over. "7,Cats/A,Mimi,..." gives
        // "Cats/A/Mimi", the form in which a look names its skin. Commas split cells even inside
        // quotes.
        if (std::getline(cells, id, ',') && std::getline(cells, path, ',') && std::getline(cells, name, ','))
            skins.insert(path.append("/").append(name));
    }
    return skins;
}

// Draws every CatData row's portrait from its skin; checks or writes them under dir.
bool Portraits(const std::string& skeleton, const std::vector<CatArt::Part>& parts,
               const std::vector<CatArt::CatLook>& looks, const std::string& catCsv,
               const std::filesystem::path& dir, bool write) {
    bool ok = true;
    for (const CatArt::PortraitEntry& entry : CatArt::PortraitEntries(catCsv)) {
        bool special = false;
        for (const CatArt::CatLook& look : looks)
            if (look.skin == entry.skin) special = look.special;
        std::string error;
        std::string svg = CatArt::PortraitSvg(skeleton, parts, entry.skin, special, error);
        const std::filesystem::path path = dir / entry.file;
        // The table names a file in an atlas folder, never one elsewhere.
        if (entry.file.find("..") != std::string::npos || std::filesystem::path(entry.file).is_absolute()) {
            std::fprintf(stderr, "cat_art: the portrait \"%s\" of \"%s\" is outside the atlases\n",
                         entry.file.c_str(), entry.skin.c_str());
            return false;
        }
        if (svg.empty()) {
            std::fprintf(stderr, "cat_art: the portrait %s: %s\n", path.string().c_str(), error.c_str());
            return false;
        }
        if (write) {
            std::error_code ec;
            std::filesystem::create_directories(path.parent_path(), ec);
            if (!Write(path, svg)) {
                std::fprintf(stderr, "cat_art: cannot write %s\n", path.string().c_str());
                return false;
            }
            continue;
        }
        std::string kept;
        if (!Read(path, kept) || kept != svg) {
            std::fprintf(
                stderr,
                "cat_art: %s is not the portrait that the look of \"%s\" draws (content/art/CatLooks.tsv); "
                "scripts/make-art draws it again\n",
                path.string().c_str(), entry.skin.c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string art, cats, out, portraits;
    bool writePortraits = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--write-portraits") == 0)
            writePortraits = true;
        else if (i + 1 == argc)
            break;
        else if (std::strcmp(argv[i], "--portraits") == 0)
            portraits = argv[++i];
        else if (std::strcmp(argv[i], "--art") == 0)
            art = argv[++i];
        else if (std::strcmp(argv[i], "--cats") == 0)
            cats = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0)
            out = argv[++i];
    }
    if (art.empty() || cats.empty() || out.empty()) {
        std::fprintf(stderr,
                     "usage: cat_art --art DIR --cats CatData.csv --out DIR [--portraits ATLASDIR "
                     "[--write-portraits]]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    std::string looksText, rig, fish, goldFish, catCsv, error;
    fs::path looksPath = fs::path(art) / "CatLooks.tsv";
    for (auto [path, text] : {std::pair{looksPath, &looksText},
                              {fs::path(art) / "Cat.skel.in", &rig},
                              {fs::path(art) / "Fish.skel", &fish},
                              {fs::path(art) / "GoldFish.skel", &goldFish},
                              {fs::path(cats), &catCsv}}) {
        if (!Read(path, *text)) {
            std::fprintf(stderr, "cat_art: cannot read %s\n", path.string().c_str());
            return 1;
        }
    }
    std::vector<CatArt::CatLook> looks;
    if (!CatArt::ParseCatLooks(looksText, looksPath.string(), looks, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::set<std::string> listed;
    for (const auto& look : looks) listed.insert(look.skin);
    for (const std::string& skin : CatSkins(catCsv)) {
        if (!listed.count(skin)) {
            std::fprintf(stderr, "%s: the cat skin \"%s\" of %s has no look\n", looksPath.string().c_str(),
                         skin.c_str(), cats.c_str());
            return 1;
        }
    }
    std::vector<CatArt::Part> parts = CatArt::BaseParts();
    for (CatArt::Part& p : CatArt::AccessoryParts(looks)) parts.push_back(std::move(p));
    CatArt::Sheet sheet = CatArt::PackSheet(parts, kSheetAddress);
    const std::string skeleton = CatArt::CatSkeletonText(rig, looks);
    // Checked before anything is written, so a failed check runs again at the next build.
    if (!portraits.empty() && !Portraits(skeleton, parts, looks, catCsv, portraits, writePortraits)) return 1;
    std::error_code ec;
    fs::create_directories(out, ec);
    fs::path o(out);
    bool ok = Write(o / "Cat.skel", skeleton) && Write(o / "Fish.skel", fish) &&
              Write(o / "GoldFish.skel", goldFish) && Write(o / "SkeletonParts.svg", sheet.svg) &&
              Write(o / "SkeletonParts.atlas", sheet.atlas);
    if (!ok) {
        std::fprintf(stderr, "cat_art: cannot write to %s\n", out.c_str());
        return 1;
    }
    return 0;
}
